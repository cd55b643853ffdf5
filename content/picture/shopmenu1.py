"""shopmenu1.png: a spare shop panel (620 x 440) in the style of the menu
pages: a title ribbon, a list and a description column."""
from svgkit import *

d = Doc(620, 440)
d.add(ribbon(210, 22, 200, 32, say("おみせ", "Shop"), size=18))
d.add(panel(80, 92, 258, 300, r=12))
d.add(panel(342, 110, 260, 210, r=12))
for i in range(8):
    d.add(line(108, 128 + 24 * i, 324, 128 + 24 * i, stroke=PINK_L, sw=1))
d.add(path(heart_path(580, 360, 12), fill=PINK))
d.write()
