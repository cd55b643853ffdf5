"""allow.png: the menu arrow (32 x 32), a strawberry-red pointer."""
from svgkit import *

d = Doc(32, 32)
d.add(path("M6,8 L22,16 L6,24 L10,16 Z", fill=STRAW, stroke=CHOCO, sw=1.6))
d.add(circle(25, 16, 3, fill=PINK, stroke=CHOCO, sw=1))
d.add(path("M9,12 L16,15.5", stroke=WHITE, sw=1.4, opacity=0.8))
d.write()
