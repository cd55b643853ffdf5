"""pop.png: two small tags (32 x 16 each); tile 1, "NEW", marks the newest
quest on the quest list (drawn at 1.5 times)."""
from svgkit import *

d = Doc(32, 32)
d.add(rect(1, 1, 30, 14, fill=SKY_D, stroke=WHITE, sw=1.2, rx=7))
d.add(text(16, 12, "UP", size=10, anchor="middle", fill=WHITE))
d.add(rect(1, 17, 30, 14, fill=STRAW, stroke=WHITE, sw=1.2, rx=7))
d.add(text(16, 28, "NEW", size=10, anchor="middle", fill=WHITE))
d.write()
