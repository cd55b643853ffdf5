"""bar.png: the customers' patience (ten tiles of 160 x 40 laid over
menu5.png). Tile 0: no customer. Tiles 1..9: a waiting customer, from just
arrived (1, happy, full gauge) to about to leave (9, cross, empty gauge)."""
from svgkit import *

d = Doc(160, 400)
for k in range(10):
    y = 40 * k
    if k == 0:
        d.add(text(26, y + 25, "・・・", size=10, fill=CHOCO_L, anchor="middle"))
        continue
    left = 9 - k  # 8 .. 0 steps of patience left
    frac = (left + 1) / 9.0
    col = MINT_D if k <= 3 else (LEMON_D if k <= 6 else STRAW)
    # gauge: vertical bar at the very left
    d.add(rect(5, y + 5, 7, 30, fill=WHITE, stroke=CHOCO, sw=1, rx=3))
    h = 28 * frac
    d.add(rect(6, y + 34 - h, 5, h, fill=col, rx=2))
    # customer face
    cx, cy = 32, y + 20
    skin = "#ffe1c8"
    d.add(circle(cx, cy + 1, 13, fill="#8a5a3a"))
    d.add(circle(cx, cy + 3, 11, fill=skin, stroke=CHOCO, sw=1))
    d.add(path("M%g,%g Q%g,%g %g,%g" % (cx - 11, cy, cx, cy - 12, cx + 11, cy), fill="#8a5a3a"))
    if k <= 3:
        d.add(path("M%g,%g q2,-2 4,0 M%g,%g q2,-2 4,0" % (cx - 7, cy + 3, cx + 3, cy + 3), stroke=CHOCO, sw=1.3))
        d.add(path("M%g,%g q4,4 8,0" % (cx - 4, cy + 7), stroke=CHOCO, sw=1.3))
        d.add(circle(cx - 7, cy + 8, 2, fill=PINK, opacity=0.7))
        d.add(circle(cx + 7, cy + 8, 2, fill=PINK, opacity=0.7))
    elif k <= 6:
        d.add(circle(cx - 4, cy + 3, 1.3, fill=CHOCO))
        d.add(circle(cx + 4, cy + 3, 1.3, fill=CHOCO))
        d.add(line(cx - 3, cy + 9, cx + 3, cy + 9, stroke=CHOCO, sw=1.3))
    else:
        d.add(path("M%g,%g l4,2 M%g,%g l-4,2" % (cx - 7, cy, cx + 7, cy), stroke=CHOCO, sw=1.3))
        d.add(circle(cx - 4, cy + 4, 1.3, fill=CHOCO))
        d.add(circle(cx + 4, cy + 4, 1.3, fill=CHOCO))
        d.add(path("M%g,%g q4,-3 8,0" % (cx - 4, cy + 10), stroke=CHOCO, sw=1.3))
        d.add(path("M%g,%g l3,-3 l0,3 l3,-3" % (cx + 8, cy - 10), stroke=STRAW, sw=1.5))
d.write()
