"""bottan.png: the start-cooking button (32 x 32), grid cell 23 of the pot
menu: a red round button with a flame."""
from svgkit import *

d = Doc(32, 32)
d.add(circle(16, 17, 14, fill=CHOCO))
d.add(circle(16, 15.5, 13, fill=d.rad([(0, "#ff8a8a"), (1, STRAW)], cx=0.4, cy=0.35, r=0.7),
             stroke=CHOCO, sw=1.5))
d.add(path("M16,7 C20,12 22,15 20,20 C19,23 13,23 12,20 C10,16 13,14 14,11 C15,14 16,15 17,14 C17,12 16,9 16,7 Z",
           fill=LEMON, stroke=WHITE, sw=1))
d.add(ellipse(11, 10, 3, 2, fill=WHITE, opacity=0.6))
d.write()
