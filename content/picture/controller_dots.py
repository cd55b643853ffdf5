"""制御機まる.png: the uses-left column of the controller panel (five tiles
of 40 x 200): tile n shows n uses left today as n lit dots out of four."""
from svgkit import *

d = Doc(200, 200)
for n in range(5):
    x = 40 * n
    d.add(text(x + 20, 22, say("のこり", "left"), size=9, anchor="middle", fill=CHOCO_L))
    for k in range(4):
        cy = 160 - 36 * k
        lit = k < n
        d.add(circle(x + 20, cy, 13, fill=LEMON if lit else WHITE, stroke=CHOCO if lit else STEEL, sw=2))
        if lit:
            d.add(poly(star(x + 20, cy, 7, 3), fill=WHITE))
d.write()
