"""制御機バー.png: a material's setting on the controller panel (eleven tiles
of 160 x 40), tile s for setting s = 0..10: a gauge of ten blocks right of the
material's picture, with the number."""
from svgkit import *

d = Doc(160, 440)
for s in range(11):
    y = 40 * s
    d.add(rect(42, y + 12, 102, 16, fill=WHITE, stroke=CHOCO, sw=1.2, rx=8))
    for k in range(s):
        col = MINT_D if s <= 3 else (LEMON_D if s <= 7 else STRAW)
        d.add(rect(44 + 10 * k, y + 14, 8, 12, fill=col, rx=3))
    d.add(text(152, y + 26, str(s), size=11, anchor="middle", fill=CHOCO))
    d.add(path("M38,%g l-4,4 l4,4" % (y + 16), stroke=CHOCO_L, sw=1.5))
d.write()
