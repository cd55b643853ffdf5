"""pointer2.png: the row highlight (160 x 40) of the counter dialog and the
controller panel; see-through in the middle so the row shows."""
from svgkit import *

d = Doc(160, 40)
d.add(rect(2, 2, 156, 36, stroke=STRAW, sw=3, rx=9))
d.add(rect(2, 2, 156, 36, fill=LEMON, rx=9, opacity=0.22))
d.add(path("M-2,12 L8,20 L-2,28 Z", fill=STRAW, stroke=CHOCO, sw=1))
d.add(path("M162,12 L152,20 L162,28 Z", fill=STRAW, stroke=CHOCO, sw=1))
d.write()
