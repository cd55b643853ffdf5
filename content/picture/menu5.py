"""menu5.png: one customer's row (160 x 40), centred at (720, 460 + 40 i).
The order's products sit centred at x 70, 105, 140; the patience face of
bar.png takes the left end."""
from svgkit import *

d = Doc(160, 40)
d.add(rect(1, 1, 158, 38, fill=d.lin([(0, PAPER), (1, CREAM2)]), stroke=CHOCO, sw=2, rx=8))
d.add(rect(4, 4, 44, 32, fill=PINK_L, rx=6, opacity=0.6))
for x in (70, 105, 140):
    d.add(circle(x, 20, 15, fill=WHITE, stroke=CARAMEL, sw=1, stroke_dasharray="2 2"))
d.write()
