"""shopcersol.png: the level-up page cursor (138 x 38), framing one row of two
item pictures; the middle stays see-through."""
from svgkit import *

d = Doc(138, 38)
d.add(rect(2, 2, 134, 34, stroke=STRAW, sw=3, rx=8))
d.add(rect(2, 2, 134, 34, fill=PINK, rx=8, opacity=0.18))
for x, y in ((2, 2), (136, 2), (2, 36), (136, 36)):
    d.add(circle(x, y, 2.5, fill=WHITE, stroke=STRAW, sw=1))
d.write()
