"""三択.png: the three-choice window of the menu (192 x 96 at (320, 240)). The
game writes the labels at x 32 and y 16, 38, 60 and moves allow.png at x 8."""
from svgkit import *

d = Doc(192, 96)
d.add(panel(0, 0, 192, 96, r=10))
for i in range(3):
    d.add(rect(28, 14 + 22 * i, 152, 20, fill=PINK_L, rx=10, opacity=0.55))
d.write()
