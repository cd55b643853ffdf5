"""Frame.png: the frame laid over the portrait corner (160 x 160); the middle
is see-through so the face shows."""
from svgkit import *

d = Doc(160, 160)
d.add(path("M0,0 H160 V160 H0 Z M10,10 V150 H150 V10 Z", fill=CHOCO, fill_rule="evenodd"))
d.add(rect(4, 4, 152, 152, stroke=CARAMEL, sw=3, rx=6))
d.add(rect(9, 9, 142, 142, stroke=WHITE, sw=1.5, rx=4))
for x, y in ((10, 10), (150, 10), (10, 150), (150, 150)):
    d.add(circle(x, y, 6, fill=PINK, stroke=CHOCO, sw=1.5))
d.add(path(heart_path(80, 152, 5), fill=STRAW, stroke=WHITE, sw=1))
d.write()
