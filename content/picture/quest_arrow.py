"""クエスト矢印.png: the tab marker of the quest-select screen (two tiles of
192 x 64): tile 0 with the quest list chosen, tile 1 with the system menu
chosen; Left and Right switch. The tabs start 20 pixels down, clear of the
list panel above them (questmenu.png ends it 12 pixels into the tile)."""
from svgkit import *

d = Doc(192, 128)
for t in range(2):
    y = 64 * t
    for k, label in enumerate((say("クエスト", "Quests"), say("システム", "System"))):
        x = 8 + 92 * k
        on = (k == t)
        d.add(rect(x, y + 20, 84, 34, fill=PINK_D if on else CREAM2, stroke=CHOCO, sw=2, rx=17))
        d.add(text(x + 42, y + 43, label, size=14, anchor="middle", fill=WHITE if on else CHOCO_L))
    ax = 4 if t == 1 else 188
    d.add(path("M%g,%g l%g,9 l0,-18 Z" % (ax, y + 37, -8 if t == 1 else 8), fill=STRAW, transform="translate(%g,9)" % (4 if t == 1 else -4)))
d.write()
