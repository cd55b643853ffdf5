"""menu4.png: the product choice of a pot (160 x 204), centred 160 px right of
the pot: a 4 x 4 grid of choices centred at x 26, 62, 98, 134 and
y 30, 66, 102, 138, a caption below."""
from svgkit import *

d = Doc(160, 204)
d.add(panel(0, 0, 160, 204, r=10))
for n in range(16):
    cx = 26 + 36 * (n % 4)
    cy = 30 + 36 * (n // 4)
    d.add(cell(cx - 17, cy - 17, 34))
d.add(rect(14, 164, 132, 26, fill=PINK_L, rx=13))
d.add(text(80, 182, "なにをつくる？", size=13, anchor="middle"))
d.write()
