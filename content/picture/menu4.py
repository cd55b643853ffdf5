"""menu4.png: the product choice of a pot (160 x 204), centred 160 px right of
the pot. The game draws the sixteen choices 36 px apart around the pot's own
height, so inside the picture their centres are x 26, 62, 98, 134 and
y 66, 102, 138, 174: the caption sits above the grid."""
from svgkit import *

d = Doc(160, 204)
d.add(panel(0, 0, 160, 204, r=10))
d.add(rect(14, 12, 132, 26, fill=PINK_L, rx=13))
d.add(text(80, 30, say("なにをつくる？", "What to make?"), size=13, anchor="middle"))
for n in range(16):
    cx = 26 + 36 * (n % 4)
    cy = 66 + 36 * (n // 4)
    d.add(cell(cx - 17, cy - 17, 34))
d.write()
