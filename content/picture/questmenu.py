"""questmenu.png: the quest-select panel (620 x 440, drawn at (0, 0) with
transparency). Left: the list of eight quests (titles written at x 99, rows
y 112 + 24 i down to 280, the "NEW" tag at x 67), the panel ending at y 308;
the tab marker クエスト矢印.png sits at (154, 296), its tabs from y 316. Right: the four deliveries (item at (355 + 96 k, 142 + 82 r) with
the counts written beside it), the day limit written at (365, 300) and the
sales target at (411, 300) in large type."""
from svgkit import *

d = Doc(620, 440)
d.add(ribbon(200, 22, 220, 34, say("クエストえらび", "Choose a Quest"), size=20))
# list panel, tall enough for the eighth row (y 280) and its descenders;
# a rule between rows, none under the last, which the rim closes
d.add(panel(40, 72, 290, 236, r=12))
for i in range(7):
    y = 112 + 24 * i
    d.add(line(80, y + 21, 316, y + 21, stroke=PINK_L, sw=1))
d.add(text(185, 98, say("クエスト", "Quests"), size=14, anchor="middle", fill=CHOCO_L))
# info panel
d.add(panel(336, 72, 270, 300, r=12))
d.add(text(470, 98, say("のうひん", "Deliveries"), size=14, anchor="middle", fill=CHOCO_L))
for r in range(2):
    for k in range(2):
        x = 350 + 96 * k
        y = 132 + 82 * r
        d.add(rect(x, y, 90, 62, fill=PAPER, stroke=CARAMEL, sw=1.2, rx=8))
        d.add(rect(x + 3, y + 8, 36, 36, fill=WHITE, stroke=CARAMEL_D, sw=1, rx=6))
        d.add(line(x + 72, y + 20, x + 62, y + 34, stroke=CHOCO_L, sw=1.6))
d.add(line(350, 278, 594, 278, stroke=CARAMEL, sw=1.2, stroke_dasharray="4 3"))
d.add(text(370, 294, say("きげん", "Days"), size=11, fill=CHOCO_L))
d.add(text(480, 294, say("もくひょう うりあげ", "Sales target"), size=11, fill=CHOCO_L))
d.add(text(352, 362, say("日", ""), size=14, fill=CHOCO_L))
d.add(text(590, 362, say("円", "yen"), size=14, fill=CHOCO_L, anchor="end"))
d.write()
