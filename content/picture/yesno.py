"""Yes or No.png: the yes/no dialog (144 x 96, drawn with transparency at
(320, 240)); say("はい", "Yes") on the left, say("いいえ", "No") on the right, as Left and Right pick
them. maru.png marks the chosen answer over it."""
from svgkit import *

d = Doc(144, 96)
d.add(panel(0, 0, 144, 96, r=12))
d.add(text(72, 30, say("よろしいですか？", "Are you sure?"), size=13, anchor="middle"))
d.add(line(20, 40, 124, 40, stroke=CARAMEL, sw=1, stroke_dasharray="3 3"))
d.add(text(40, 72, say("はい", "Yes"), size=18, anchor="middle", fill=PINK_D))
d.add(text(104, 72, say("いいえ", "No"), size=18, anchor="middle", fill=SKY_D))
d.write()
