"""制御機本体.png: the belt controller standing on the floor (two tiles of
32 x 64): 0 while its settings run (lamp red, busy), 1 ready to be set
(lamp green)."""
from svgkit import *

d = Doc(64, 64)
for t in range(2):
    x = 32 * t
    d.add(ellipse(x + 16, 60, 13, 3, fill="#000000", opacity=0.2))
    d.add(rect(x + 4, 14, 24, 46, fill=STEEL_L, stroke=CHOCO, sw=1.5, rx=4))
    d.add(rect(x + 7, 18, 18, 14, fill="#2f4a3a" if t else "#4a2f2f", stroke=CHOCO, sw=1, rx=2))
    d.add(path("M%g,28 l4,-6 l4,3 l4,-5" % (x + 9), stroke=MINT if t else PINK, sw=1.4))
    for i, c in enumerate((SKY_D, PINK_D, LEMON_D, MINT_D)):
        d.add(rect(x + 7 + 5 * i, 37, 3, 12, fill=WHITE, stroke=CHOCO, sw=0.6))
        d.add(rect(x + 6 + 5 * i, 41 - 2 * (i % 2), 5, 3, fill=c))
    d.add(line(x + 16, 14, x + 16, 5, stroke=CHOCO, sw=1.5))
    d.add(circle(x + 16, 5, 4, fill=MINT_D if t else STRAW, stroke=CHOCO, sw=1.2))
    d.add(circle(x + 15, 4, 1.3, fill=WHITE))
d.write()
