"""制御機.png: the controller's settings panel (200 x 240). Four rows of
160 x 40 from y 40 (one per material, the material's picture at (3, 42 + 40 j),
the setting bar 制御機バー.png over the row), a confirm row at y 200, the
uses-left column 制御機まる.png at x 160."""
from svgkit import *

d = Doc(200, 240)
d.add(panel(0, 0, 200, 240, r=10))
d.add(rect(6, 6, 150, 28, fill=CARAMEL, rx=8))
d.add(text(81, 26, say("ざいりょうのわりあい", "Material mix"), size=12, anchor="middle", fill=WHITE))
for j in range(4):
    y = 40 + 40 * j
    d.add(rect(2, y + 2, 156, 36, fill=PAPER, stroke=CARAMEL, sw=1, rx=6))
    d.add(rect(2, y + 4, 34, 34, fill=WHITE, stroke=CARAMEL_D, sw=1, rx=5))
d.add(rect(30, 205, 100, 30, fill=PINK_D, stroke=CHOCO, sw=2, rx=15))
d.add(text(80, 226, say("けってい", "OK"), size=14, anchor="middle", fill=WHITE))
d.add(rect(162, 6, 34, 194, fill=CREAM2, stroke=CARAMEL, sw=1, rx=8))
d.write()
