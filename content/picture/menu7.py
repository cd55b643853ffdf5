"""menu7.png: the delivery box (160 x 240, drawn opaque, centred at (360, 240)).
Four wanted items centred at (26 + 72 c, 52 + 42 r) with the delivered count
written at (48, 36) and the needed count at (62, 52) beside each; below, twelve
cells for the products picked to hand in, centred at (26 + 36 c, 138 + 36 r)."""
from svgkit import *

d = Doc(160, 240)
d.add(rect(0, 0, 160, 240, fill=CHOCO))
d.add(rect(3, 3, 154, 234, fill=d.lin([(0, PAPER), (1, CREAM2)]), rx=8))
d.add(rect(3, 3, 154, 24, fill=CARAMEL, rx=8))
d.add(rect(3, 17, 154, 10, fill=CARAMEL))
d.add(text(80, 21, say("のうひんばこ", "Delivery Box"), size=14, anchor="middle", fill=WHITE, stroke=CHOCO, sw=2))
for i in range(4):
    cx = 26 + 72 * (i % 2)
    cy = 52 + 42 * (i // 2)
    d.add(cell(cx - 17, cy - 17, 34, fill=WHITE))
    d.add(line(cx + 26, cy + 4, cx + 34, cy - 6, stroke=CHOCO_L, sw=1.5))
d.add(line(10, 110, 150, 110, stroke=CARAMEL, sw=1.5, stroke_dasharray="4 3"))
d.add(text(80, 118, say("わたすもの", "to hand in"), size=10, anchor="middle", fill=CHOCO_L))
for n in range(12):
    cx = 26 + 36 * (n % 4)
    cy = 138 + 36 * (n // 4)
    d.add(cell(cx - 17, cy - 17, 34))
d.write()
