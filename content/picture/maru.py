"""maru.png: the two highlight marks of the yes/no dialog, each 144 x 96 and
laid exactly over "Yes or No.png": tile 0 rings "はい", tile 1 rings "いいえ"."""
from svgkit import *

d = Doc(144, 192)
for i, cx in ((0, 40), (1, 104)):
    y = 96 * i
    d.add(rect(cx - 30, y + 50, 60, 32, stroke=STRAW, sw=3, rx=16))
    d.add(rect(cx - 30, y + 50, 60, 32, fill=PINK, rx=16, opacity=0.25))
    d.add(path(heart_path(cx - 30, y + 52, 5), fill=STRAW, stroke=WHITE, sw=1))
d.write()
