"""star.png: level marks drawn over an item picture (32 x 32 each): one, two
and three golden stars for levels 2, 3 and 4, tucked in the lower corner."""
from svgkit import *

d = Doc(96, 32)
for k in range(3):
    for s in range(k + 1):
        cx = 32 * k + 26 - 8 * s
        d.add(poly(star(cx, 25, 6, 2.7), fill=LEMON, stroke=CHOCO, sw=1.2))
d.write()
