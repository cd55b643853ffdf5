"""textbox.png: the message box at the bottom of the floor, the menu and the
quest-select screen (620 x 180, drawn opaque at (10, 416)). Text lines start
at x 24 and run at y 36, 66..73 and 97..110 inside it."""
from svgkit import *

d = Doc(620, 180)
d.add(rect(0, 0, 620, 180, fill=CHOCO))
d.add(rect(3, 3, 614, 174, fill=d.lin([(0, PAPER), (1, CREAM2)]), rx=8))
d.add(rect(8, 8, 604, 164, stroke=CARAMEL, sw=1.5, rx=6, stroke_dasharray="4 3"))
# faint ruled lines under the three text lines
for y in (62, 96, 130):
    d.add(line(22, y, 598, y, stroke=PINK_L, sw=1.2))
# corner sweets: a small strawberry and hearts
d.add(path(heart_path(600, 160, 6), fill=PINK))
d.add(path(heart_path(584, 163, 3.5), fill=PINK_L))
d.add(circle(16, 16, 3, fill=PINK))
d.add(circle(604, 16, 3, fill=PINK))
d.add(circle(16, 164, 3, fill=PINK))
d.write()
