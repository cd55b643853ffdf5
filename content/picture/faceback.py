"""faceback.png: the backdrop of the portrait corner (160 x 160 at (640, 0)),
pink with soft polka dots."""
from svgkit import *

d = Doc(160, 160)
d.add(rect(0, 0, 160, 160, fill=d.rad([(0, "#fff0f4"), (1, PINK_L)], r=0.75)))
for j in range(6):
    for i in range(6):
        x = 14 + 28 * i + (14 if j % 2 else 0)
        y = 14 + 28 * j
        d.add(circle(x, y, 4, fill=WHITE, opacity=0.7))
d.write()
