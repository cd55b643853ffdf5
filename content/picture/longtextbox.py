"""longtextbox.png: the text box of full-screen story scenes (800 x 600,
drawn with transparency at (0, -8)). Only the band at the bottom is painted;
the scene shows through everywhere else. Lines are written at screen x 26 and
y 452, 489, 526, that is picture y 460.. in this picture."""
from svgkit import *

d = Doc(800, 600)
top = 428
d.add(rect(4, top + 3, 792, 600 - top - 4, fill="#000000", rx=14, opacity=0.25))
d.add(rect(6, top, 788, 600 - top - 6, fill=d.lin([(0, PAPER, 0.94), (1, CREAM2, 0.94)]),
           stroke=CHOCO, sw=3, rx=14))
d.add(rect(12, top + 6, 776, 600 - top - 18, stroke=CARAMEL, sw=1.5, rx=10,
           stroke_dasharray="4 3"))
for y in (484, 521, 558):
    d.add(line(22, y, 778, y, stroke=PINK_L, sw=1.2))
d.add(path(heart_path(770, 576, 7), fill=PINK))
d.add(path(heart_path(752, 580, 4), fill=PINK_L))
d.write()
