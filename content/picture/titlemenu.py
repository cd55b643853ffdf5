"""titlemenu.png: the card of the title menu (320 x 240, drawn opaque at
(400, 260)). The game writes its three labels at x 56 and y 40, 80, 120 of the
card in 24-point type and its arrow at x 32."""
from svgkit import *

d = Doc(320, 240)
d.add(rect(0, 0, 320, 240, fill=CHOCO))
d.add(rect(3, 3, 314, 234, fill=d.lin([(0, PAPER), (1, PINK_L)]), rx=10))
d.add(rect(9, 9, 302, 222, stroke=PINK_D, sw=1.5, rx=8, stroke_dasharray="5 3"))
for i in range(3):
    y = 40 + 40 * i
    d.add(rect(24, y - 4, 272, 34, fill=WHITE, rx=17, opacity=0.7))
    d.add(circle(40, y + 13, 3, fill=PINK))
d.add(text(160, 218, say("Z：けってい　↑↓：えらぶ", "Z: choose \u00a0·\u00a0 ↑↓: move"), size=13, fill=CHOCO_L, anchor="middle"))
d.write()
