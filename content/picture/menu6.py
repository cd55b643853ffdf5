"""menu6.png: the counter's serving dialog (160 x 204), centred at (440, 240).
Four customer rows of 40 px from y 44 (row centres 64, 104, 144, 184) with
the order's products centred at x 70, 105, 140; a title above."""
from svgkit import *

d = Doc(160, 204)
d.add(panel(0, 0, 160, 204, r=10))
d.add(ribbon(22, 8, 116, 24, say("おきゃくさま", "Customers"), size=14))
for i in range(4):
    y = 44 + 40 * i
    d.add(rect(6, y + 3, 148, 34, fill=PAPER, stroke=CARAMEL, sw=1, rx=7))
    d.add(text(26, y + 27, str(i + 1), size=18, anchor="middle", fill=PINK_D))
    for x in (70, 105, 140):
        d.add(circle(x, y + 20, 15, fill=CREAM2, opacity=0.7))
d.write()
