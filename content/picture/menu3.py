"""menu3.png: the pot's loading panel (200 x 100), centred 160 px right of the
pot. Six places for the loaded ingredients centred at x 32, 68, 104 and
y 38, 74; the first product the load allows centred at (167, 56)."""
from svgkit import *

d = Doc(200, 100)
d.add(panel(0, 0, 200, 100, r=10))
d.add(text(68, 17, say("なべにいれる", "In the pot"), size=11, anchor="middle"))
d.add(text(167, 26, say("できる", "Makes"), size=11, anchor="middle"))
for n in range(6):
    cx = 32 + 36 * (n % 3)
    cy = 38 if n < 3 else 74
    d.add(cell(cx - 17, cy - 17, 34))
d.add(path("M124,56 L138,56 M133,51 L139,56 L133,61", stroke=STRAW, sw=3))
d.add(circle(167, 56, 19, fill=LEMON, stroke=LEMON_D, sw=2))
d.add(circle(167, 56, 16, fill=PAPER))
d.write()
