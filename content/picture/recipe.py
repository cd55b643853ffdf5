"""recipe.png: the product families on sale (twelve strips of 320 x 32, drawn
opaque): strip i names family i with its pictures and the materials its
basic recipe takes: the recipe row that puts the family on sale in
text/recipe.csv (see content/data-tables.md). The floor shows them in
the carried-items view; strips 0..2 also explain the first recipes in the
tutorial."""
from svgkit import *
from items import icon

FAMILIES = [
    (say("クッキー", "Cookies"), (16, 17, 18, 19), (0, 1, 6)),
    (say("やきがし", "Baked Sweets"), (20, 21, 22, 23), (0, 4, 6)),
    (say("パン", "Bread"), (24, 25, 26, 27), (0, 5, 6)),
    (say("ケーキ", "Cakes"), (40, 41, 42, 43), (0, 4, 7)),
    (say("チョコレート", "Chocolates"), (32, 33, 35, 37), (1, 2, 5)),
    (say("キャンディ", "Candies"), (28, 29, 30, 31), (1, 1, 5)),
    (say("ゼリー", "Jellies"), (48, 49, 50, 51), (1, 5, 7)),
    (say("プリン", "Puddings"), (56, 57, 58, 59), (1, 4, 5)),
    (say("わがし", "Japanese Sweets"), (60, 61, 62, 63), (0, 1, 3)),
    (say("パフェ", "Parfaits"), (52, 53, 54, 55), (1, 5, 7, 7)),
    (say("とくせいティラミス", "House Tiramisu"), (38,), (0, 1, 2, 2, 4, 5)),
    (say("スペシャル", "Specials"), (39, 46, 47), (1, 3, 5, 5, 7)),
]

d = Doc(320, 384)
for i, (name, products, mats) in enumerate(FAMILIES):
    y = 32 * i
    d.add(rect(0, y, 320, 32, fill=PAPER if i % 2 == 0 else CREAM))
    d.add(rect(0, y, 6, 32, fill=PINK_D))
    d.add(line(0, y + 31.5, 320, y + 31.5, stroke=CARAMEL, sw=1))
    d.add(group(icon(products[0]), transform="translate(8,%d)" % y))
    d.add(text(44, y + 21, name, size=13, fill=CHOCO))
    x = 318 - 22 * len(mats)
    d.add(text(x - 6, y + 21, say("＝", "="), size=12, anchor="end", fill=CHOCO_L))
    for k, m in enumerate(mats):
        d.add(group(icon(m), transform="translate(%d,%d) scale(0.66)" % (x + 22 * k, y + 5)))
d.write()
