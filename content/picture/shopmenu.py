"""shopmenu.png: the six pages of the management menu (640 x 440 each, three
across, two down), drawn with transparency over back2.png:
 0 top page: seven entries, the arrow allow.png moving at x 203, y 150 + 30 i
 1 quest status: four deliveries (items at (115 + 96 c, 142 + 82 r)), sales
   written at (401, 140) and the target at (481, 156)
 2 shop: list rows at y 108.. (x 124), description column from x 362
 3 level-up: four rows at y 145 + 44 i with the item now (x 110) and after
   (x 210), description from x 362
 4 assistants' work: a band for each assistant at y 106 and 154 (her name
   at its top, her work at y 124 and 172), the work list from
   y 201, description from x 362
 5 skill slots: three slots at y 108.., the stock from y 201, description
   from x 362, NP figures at (362, 270) and (362, 293)."""
from svgkit import *

ENTRIES = say(["クエストのようす", "おみせでかう", "レベルアップ・スキル", "アシスタントのしごと",
               "つぎの日へすすむ", "クエストをあきらめる", "セーブしてタイトルへ"],
              ["Quest Status", "Shop", "Level Up & Skills", "Assistants' Work",
               "On to the Next Day", "Give Up the Quest", "Save & Quit to Title"])
TITLES = say(["メニュー", "クエストのようす", "おみせ", "レベルアップ", "アシスタントのしごと", "スキルスロット"],
             ["Menu", "Quest Status", "Shop", "Level Up", "Assistants' Work", "Skill Slots"])

d = Doc(1920, 880)


def page(n):
    # The ribbon sits below the status bar, which covers the top 40 pixels.
    out = [ribbon(220, 46, 200, 32, TITLES[n], size=18)]
    if n == 0:
        out.append(panel(170, 120, 300, 256, r=14))
        for i, label in enumerate(ENTRIES):
            y = 150 + 30 * i
            out.append(rect(232, y + 2, 220, 26, fill=PINK_L if i < 4 else CREAM2, rx=13, opacity=0.8))
            out.append(text(244, y + 21, label, size=16, fill=CHOCO))
        return out
    if n == 1:
        out.append(panel(90, 90, 220, 200, r=12))
        out.append(text(200, 118, say("のうひん", "Deliveries"), size=14, anchor="middle", fill=CHOCO_L))
        for r in range(2):
            for c in range(2):
                x, y = 108 + 96 * c, 132 + 82 * r
                out.append(rect(x, y, 90, 62, fill=PAPER, stroke=CARAMEL, sw=1.2, rx=8))
                out.append(rect(x + 4, y + 8, 36, 36, fill=WHITE, stroke=CARAMEL_D, sw=1, rx=6))
                out.append(line(x + 72, y + 20, x + 62, y + 34, stroke=CHOCO_L, sw=1.6))
        out.append(panel(370, 90, 210, 110, r=12))
        out.append(text(386, 132, say("うりあげ", "Sales"), size=12, fill=CHOCO_L))
        out.append(text(386, 170, say("もくひょう", "Target"), size=12, fill=CHOCO_L))
        out.append(line(380, 178, 570, 178, stroke=CARAMEL, sw=1, stroke_dasharray="3 3"))
        return out
    # pages 2..5: list on the left, description on the right
    out.append(panel(92, 92, 258, 300, r=12))
    out.append(panel(352, 110, 270, 210, r=12))
    out.append(text(487, 108, say("せつめい", "About"), size=12, anchor="middle", fill=CHOCO_L))
    if n == 2:
        for i in range(8):
            y = int(108 + 1.3 * 18 * i)
            out.append(line(120, y + 20, 336, y + 20, stroke=PINK_L, sw=1))
    if n == 3:
        for i in range(4):
            y = 145 + 44 * i
            out.append(rect(110, y, 32, 32, fill=WHITE, stroke=CARAMEL_D, sw=1, rx=6))
            out.append(rect(210, y, 32, 32, fill=WHITE, stroke=CARAMEL_D, sw=1, rx=6))
            out.append(path("M156,%g H196 M188,%g L196,%g L188,%g" % (y + 16, y + 10, y + 16, y + 22), stroke=STRAW, sw=3))
        out.append(text(126, 138, say("いま", "Now"), size=12, anchor="middle", fill=CHOCO_L))
        out.append(text(226, 138, say("つぎ", "Next"), size=12, anchor="middle", fill=CHOCO_L))
    if n == 4:
        out.append(line(104, 192, 338, 192, stroke=CARAMEL, sw=1.5, stroke_dasharray="4 3"))
        for y in (108, 156):
            out.append(rect(104, y - 2, 236, 40, fill=PINK_L, rx=8, opacity=0.5))
    if n == 5:
        out.append(line(104, 188, 338, 188, stroke=CARAMEL, sw=1.5, stroke_dasharray="4 3"))
        for j in range(3):
            y = int(108 + 1.3 * 18 * j)
            out.append(rect(104, y - 1, 236, 21, fill=LEMON, rx=8, opacity=0.35))
            out.append(text(114, y + 15, str(j + 1), size=10, anchor="middle", fill=CHOCO_L))
        out.append(line(360, 262, 612, 262, stroke=CARAMEL, sw=1, stroke_dasharray="3 3"))
    return out


for n, x, y in tiles(3, 2, 640, 440):
    d.add(clip_tile(d, x, y, 640, 440, group(page(n), transform="translate(%d,%d)" % (x, y))))
d.write()
