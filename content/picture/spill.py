"""spill.png: spilled batter and powder on the floor (32 x 32 each), four
splashes of growing size."""
from svgkit import *
import math

d = Doc(64, 64)
cols = ["#f7e3b8", "#f3d08e", "#e8c2a0", "#f9d6de"]
for k, x, y in tiles(2, 2, 32, 32):
    r = 6 + 2.2 * k
    pts = []
    for i in range(14):
        a = 2 * math.pi * i / 14
        rr = r * (1.0 + 0.28 * math.sin(5 * a + k))
        pts.append((x + 16 + rr * math.cos(a), y + 17 + rr * 0.8 * math.sin(a)))
    d.add(poly(pts, fill=cols[k], stroke=CARAMEL_D, sw=1))
    d.add(ellipse(x + 13, y + 14, r * 0.35, r * 0.2, fill=WHITE, opacity=0.7))
    for i in range(k + 1):
        d.add(circle(x + 5 + 7 * i, y + 27 - 2 * (i % 2), 1.6, fill=cols[k], stroke=CARAMEL_D, sw=0.6))
d.write()
