"""map.png: the floor tiles of the factory (16 x 16 tiles of 32 x 32). The
floor map (text/map2.csv) names these tiles by index = row * 16 + column:

  0 kitchen floor (cream checker)   1 kitchen floor (pink checker)
  2 wooden floor                    3 wooden floor, knot
  4 shop floor (terracotta)         5 door mat
  6 kitchen floor with drain        7 kitchen floor, wall shadow above
  8 lawn (outside)                  9 stepping stones on the lawn
 16 wall top (seen from above)     17 wall face (striped wallpaper)
 18 wall face with window          19 wall face with a shelf of jars
 20 wall face with clock           21 wall face with recipe board
 22 wall face, lower panel         23 door
 24 pillar
 32 work table, left end           33 work table, middle
 34 work table, right end          35 sink
 36 oven                           37 fridge, upper half
 38 fridge, lower half             39 shelf of sacks
 40 sugar barrel                   41 potted plant
 42 stove plate (where a pot stands)
 43 crate of eggs                  44 bin
 48 shop counter, top end          49 shop counter, middle
 50 shop counter, bottom end       51 shop counter with till
 52 cake showcase, left            53 cake showcase, right
 54 delivery box                   55 delivery sign
 56 lobby floor (customers' side)  57 shop sign
 58 chair                          59 round table
 64 feeder A (powder hopper, start of belt A)
 65 feeder B (ingredient hopper, start of belt B)
 66 drop bin at a belt's end       67 controller base plate

Every other index repeats the kitchen floor, so a stray index still looks
like floor."""
from svgkit import *

d = Doc(512, 512)
T = {}


def tile(n):
    def deco(f):
        T[n] = f
        return f
    return deco


def checker(a, b, line_col):
    out = [rect(0, 0, 32, 32, fill=a), rect(0, 0, 16, 16, fill=b), rect(16, 16, 16, 16, fill=b)]
    out.append(path("M0,0.5 H32 M0.5,0 V32 M0,16 H32 M16,0 V32", stroke=line_col, sw=0.8, opacity=0.6))
    return out


@tile(0)
def floor0():
    return checker("#fff4e2", "#fbe6c8", "#e8cfa8")


@tile(1)
def floor1():
    return checker("#fde9ee", "#f8d5de", "#e8b8c6")


def wood(knot=False):
    out = [rect(0, 0, 32, 32, fill="#e3b47c")]
    for i, y in enumerate((0, 8, 16, 24)):
        out.append(rect(0, y, 32, 8, fill="#e8bc86" if i % 2 else "#deae74"))
        out.append(line(0, y + 0.5, 32, y + 0.5, stroke="#b9824a", sw=1))
        off = (i * 11) % 32
        out.append(line(off, y, off, y + 8, stroke="#b9824a", sw=1))
        out.append(path("M%g,%g q6,-1.5 12,0" % ((off + 6) % 26, y + 4.5), stroke="#cf9b60", sw=0.7))
    if knot:
        out.append(ellipse(22, 20, 2.5, 1.5, fill="#b9824a"))
    return out


@tile(2)
def wood0():
    return wood()


@tile(3)
def wood1():
    return wood(True)


@tile(4)
def shopfloor():
    out = [rect(0, 0, 32, 32, fill="#e8a088")]
    out.append(path("M0,0.5 H32 M0.5,0 V32", stroke="#c27a64", sw=1))
    out.append(poly([(16, 6), (26, 16), (16, 26), (6, 16)], fill="#f0b8a0", stroke="#c27a64", sw=0.8))
    out.append(circle(16, 16, 2.5, fill="#fff0e0"))
    return out


@tile(5)
def mat():
    out = floor0()
    out.append(rect(2, 6, 28, 20, fill=PINK_D, stroke=CHOCO, sw=1, rx=3))
    out.append(rect(5, 9, 22, 14, stroke=WHITE, sw=1, rx=2, stroke_dasharray="2 2"))
    out.append(path(heart_path(16, 16, 3.5), fill=WHITE))
    return out


@tile(6)
def drain():
    out = floor0()
    out.append(circle(16, 16, 6, fill=STEEL, stroke=STEEL_D, sw=1))
    out.append(path("M12,14 H20 M12,16 H20 M12,18 H20", stroke=STEEL_D, sw=1))
    return out


@tile(7)
def shadowfloor():
    out = floor0()
    out.append(rect(0, 0, 32, 8, fill=d.lin([(0, "#000000", 0.25), (1, "#000000", 0)])))
    return out


@tile(8)
def lawn():
    out = [rect(0, 0, 32, 32, fill="#9fd88a")]
    for x, y in ((5, 7), (20, 5), (12, 18), (26, 22), (4, 27), (18, 28)):
        out.append(path("M%g,%g l1,-3 l1,3 l1,-2" % (x, y), stroke="#6ab05a", sw=1))
    out.append(circle(24, 13, 1.5, fill=WHITE))
    out.append(circle(24, 13, 0.6, fill=LEMON))
    return out


@tile(9)
def stones():
    out = lawn()
    out.append(ellipse(10, 11, 7, 5, fill="#e8e0d0", stroke="#b8a890", sw=1))
    out.append(ellipse(22, 23, 7, 5, fill="#e8e0d0", stroke="#b8a890", sw=1))
    return out


@tile(16)
def walltop():
    return [rect(0, 0, 32, 32, fill=CHOCO),
            rect(0, 0, 32, 4, fill=CHOCO_L),
            path("M0,16 H32", stroke=CHOCO_D, sw=1),
            rect(0, 28, 32, 4, fill=CARAMEL)]


def wallface():
    out = [rect(0, 0, 32, 32, fill="#fde3ea")]
    for x in (4, 12, 20, 28):
        out.append(rect(x - 2, 0, 4, 22, fill="#f8cdd8"))
    out.append(rect(0, 22, 32, 10, fill="#c98a5a"))
    out.append(rect(0, 21, 32, 2, fill=CHOCO))
    out.append(line(0, 31.5, 32, 31.5, stroke=CHOCO, sw=1))
    out.append(rect(0, 0, 32, 2, fill="#e8b8c6"))
    return out


@tile(17)
def wall():
    return wallface()


@tile(18)
def wallwindow():
    out = wallface()
    out += [rect(6, 3, 20, 16, fill="#cfeaff", stroke=WHITE, sw=2, rx=2),
            path("M16,3 V19 M6,11 H26", stroke=WHITE, sw=1.5),
            path("M8,5 L12,5 L8,9 Z", fill=WHITE, opacity=0.8),
            path("M4,3 Q6,11 4,19 M28,3 Q26,11 28,19", stroke=PINK_D, sw=2)]
    return out


@tile(19)
def wallshelf():
    out = wallface()
    out += [rect(2, 14, 28, 3, fill=CARAMEL_D, stroke=CHOCO, sw=0.8)]
    for x, c in ((5, STRAW), (12, LEMON), (19, MINT_D), (25, SKY_D)):
        out += [rect(x, 6, 5, 8, fill=c, stroke=CHOCO, sw=0.8, rx=1), rect(x, 5, 5, 2, fill=WHITE, stroke=CHOCO, sw=0.6)]
    return out


@tile(20)
def wallclock():
    out = wallface()
    out += [circle(16, 11, 8, fill=WHITE, stroke=CHOCO, sw=1.5), line(16, 11, 16, 6, stroke=CHOCO, sw=1.2),
            line(16, 11, 20, 11, stroke=STRAW, sw=1.2), circle(16, 11, 1, fill=CHOCO)]
    return out


@tile(21)
def wallboard():
    out = wallface()
    out += [rect(5, 3, 22, 16, fill="#3a5a48", stroke=CARAMEL_D, sw=2, rx=1),
            path("M8,8 H20 M8,12 H24 M8,16 H16", stroke=WHITE, sw=1, opacity=0.8),
            path(heart_path(22, 15, 1.8), fill=PINK)]
    return out


@tile(22)
def walllow():
    return [rect(0, 0, 32, 32, fill="#c98a5a"), path("M0,10 H32 M0,21 H32", stroke="#a86a3a", sw=1),
            path("M8,0 V10 M24,0 V10 M16,10 V21 M0,21 M8,21 V32 M24,21 V32", stroke="#a86a3a", sw=1)]


@tile(23)
def door():
    out = wallface()
    out += [rect(5, 1, 22, 31, fill="#a8683a", stroke=CHOCO, sw=1.5, rx=2),
            rect(8, 4, 7, 12, fill="#c08050", rx=1), rect(17, 4, 7, 12, fill="#c08050", rx=1),
            circle(23, 20, 1.5, fill=LEMON, stroke=CHOCO, sw=0.6)]
    return out


@tile(24)
def pillar():
    return [rect(0, 0, 32, 32, fill="#fff4e2"), rect(6, 0, 20, 32, fill="#f0d8b8", stroke=CHOCO, sw=1),
            rect(10, 0, 4, 32, fill=WHITE, opacity=0.5)]


def table(part):
    out = floor0()
    out.append(rect(0, 24, 32, 6, fill="#000000", opacity=0.15))
    l = 3 if part == 0 else 0
    r = 29 if part == 2 else 32
    out.append(rect(l, 4, r - l, 22, fill="#f8f8f4", stroke=STEEL_D, sw=1))
    out.append(rect(l, 4, r - l, 4, fill=WHITE))
    out.append(rect(l, 22, r - l, 5, fill=STEEL, stroke=STEEL_D, sw=1))
    if part == 1:
        out.append(ellipse(16, 14, 6, 3, fill=CREAM2, stroke=CARAMEL_D, sw=0.8))
    if part == 0:
        out.append(rect(8, 10, 8, 6, fill=PINK_L, stroke=CHOCO, sw=0.6, rx=1))
    if part == 2:
        out.append(circle(20, 13, 4, fill=WHITE, stroke=STEEL_D, sw=1))
    return out


@tile(32)
def t0():
    return table(0)


@tile(33)
def t1():
    return table(1)


@tile(34)
def t2():
    return table(2)


@tile(35)
def sink():
    out = table(1)
    out += [rect(6, 8, 20, 13, fill="#cfe6f4", stroke=STEEL_D, sw=1.2, rx=3),
            path("M16,5 V9 Q16,11 18,11", stroke=STEEL_D, sw=2), circle(11, 16, 1, fill=WHITE)]
    return out


@tile(36)
def oven():
    return [rect(0, 0, 32, 32, fill="#fff4e2"), rect(2, 2, 28, 28, fill=STEEL_L, stroke=STEEL_D, sw=1.5, rx=3),
            rect(5, 11, 22, 15, fill="#3a2a2a", stroke=STEEL_D, sw=1.2, rx=2),
            rect(7, 13, 18, 11, fill="#ff9a3c", opacity=0.55), circle(8, 6, 2, fill=STRAW), circle(14, 6, 2, fill=STEEL_D),
            rect(19, 5, 8, 3, fill=STEEL_D, rx=1)]


@tile(37)
def fridge_top():
    return [rect(0, 0, 32, 32, fill="#fff4e2"), rect(3, 2, 26, 30, fill="#e8f4ff", stroke=STEEL_D, sw=1.5, rx=3),
            line(24, 8, 24, 26, stroke=STEEL_D, sw=2), rect(6, 5, 8, 6, fill=PINK_L, rx=1), circle(10, 8, 1, fill=STRAW)]


@tile(38)
def fridge_bottom():
    return [rect(0, 0, 32, 32, fill="#fff4e2"), rect(3, 0, 26, 28, fill="#e8f4ff", stroke=STEEL_D, sw=1.5, rx=3),
            line(3, 3, 29, 3, stroke=STEEL_D, sw=1.5), line(24, 8, 24, 22, stroke=STEEL_D, sw=2),
            rect(3, 28, 26, 3, fill="#000000", opacity=0.15)]


@tile(39)
def shelf():
    out = [rect(0, 0, 32, 32, fill="#fff4e2"), rect(1, 2, 30, 28, fill="#c98a5a", stroke=CHOCO, sw=1.2),
           line(1, 16, 31, 16, stroke=CHOCO, sw=1.5)]
    for x, c in ((4, "#fffaf0"), (12, "#b07a52"), (20, "#fffaf0")):
        out.append(path("M%g,15 Q%g,5 %g,5 Q%g,5 %g,15 Z" % (x, x, x + 4, x + 8, x + 8), fill=c, stroke=CHOCO, sw=0.8))
    for x, c in ((4, "#a8d08a"), (13, PINK), (22, LEMON)):
        out.append(rect(x, 20, 7, 9, fill=c, stroke=CHOCO, sw=0.8, rx=1))
    return out


@tile(40)
def barrel():
    out = floor0()
    out += [ellipse(16, 27, 11, 3, fill="#000000", opacity=0.18),
            rect(6, 8, 20, 19, fill="#c98a5a", stroke=CHOCO, sw=1.2, rx=4),
            line(6, 13, 26, 13, stroke=CHOCO, sw=1.2), line(6, 22, 26, 22, stroke=CHOCO, sw=1.2),
            ellipse(16, 8, 10, 3.5, fill=WHITE, stroke=CHOCO, sw=1.2)]
    return out


@tile(41)
def plant():
    out = floor0()
    out += [ellipse(16, 28, 8, 2.5, fill="#000000", opacity=0.18), path("M10,19 L22,19 L20,28 L12,28 Z", fill=PINK_D, stroke=CHOCO, sw=1.2)]
    for a, b in ((16, 4), (8, 8), (24, 8), (11, 13), (21, 13)):
        out.append(ellipse(a, b + 3, 4.5, 3, fill="#6ab05a", stroke="#3a7a3a", sw=0.8))
    out.append(circle(16, 9, 2, fill=LEMON))
    return out


@tile(42)
def stove():
    out = floor0()
    out += [rect(2, 2, 28, 28, fill="#d8dde2", stroke=STEEL_D, sw=1.2, rx=4),
            circle(16, 16, 10, fill="#50565c", stroke=STEEL_D, sw=1), circle(16, 16, 6, stroke="#ff7a3c", sw=1.2, opacity=0.6)]
    return out


@tile(43)
def eggs():
    out = floor0()
    out += [rect(4, 8, 24, 18, fill="#d8b088", stroke=CHOCO, sw=1.2, rx=2)]
    for i in range(3):
        for j in range(2):
            out.append(ellipse(9 + 7 * i, 13 + 7 * j, 2.8, 3.3, fill="#fff4dc", stroke=CHOCO, sw=0.6))
    return out


@tile(44)
def trash():
    out = floor0()
    out += [ellipse(16, 28, 8, 2.5, fill="#000000", opacity=0.18), path("M9,10 L23,10 L21,28 L11,28 Z", fill=MINT, stroke=CHOCO, sw=1.2),
            rect(8, 7, 16, 4, fill=MINT_D, stroke=CHOCO, sw=1.2, rx=1), path("M13,14 V25 M16,14 V25 M19,14 V25", stroke=MINT_D, sw=1)]
    return out


def counter(top, bottom, till=False):
    out = shopfloor()
    y0 = 3 if top else 0
    y1 = 29 if bottom else 32
    out.append(rect(6, y0, 22, y1 - y0, fill="#b9783a", stroke=CHOCO, sw=1.5, rx=3 if (top or bottom) else 0))
    out.append(rect(9, y0 + 2 if top else 0, 16, (y1 - y0 - 4) if (top and bottom) else (y1 - y0 - 2), fill="#e8c090"))
    out.append(rect(6, y0, 3, y1 - y0, fill=PINK_D))
    if till:
        out += [rect(10, 8, 13, 14, fill=STEEL_L, stroke=CHOCO, sw=1, rx=2), rect(12, 10, 9, 4, fill="#3a5a48"),
                text(16.5, 13.5, "¥", size=4, anchor="middle", fill=WHITE), rect(12, 16, 9, 4, fill=STEEL, rx=1)]
    return out


@tile(48)
def c0():
    return counter(True, False)


@tile(49)
def c1():
    return counter(False, False)


@tile(50)
def c2():
    return counter(False, True)


@tile(51)
def c3():
    return counter(False, False, True)


def showcase(side):
    out = shopfloor()
    out += [rect(0 if side else 2, 4, 30 if side else 30, 24, fill="#e8f4ff", stroke=CHOCO, sw=1.2),
            rect(0 if side else 2, 22, 30, 6, fill="#b9783a", stroke=CHOCO, sw=1)]
    from items import icon
    out.append(group(icon(40 if side == 0 else 56), transform="translate(%d,5) scale(0.55)" % (6 if side == 0 else 6)))
    out.append(group(icon(32 if side == 0 else 52), transform="translate(%d,9) scale(0.45)" % 17))
    out.append(path("M4,6 L10,6 L4,14 Z", fill=WHITE, opacity=0.6))
    return out


@tile(52)
def sc0():
    return showcase(0)


@tile(53)
def sc1():
    return showcase(1)


@tile(54)
def dbox():
    out = floor0()
    out += [rect(3, 10, 26, 19, fill="#c98a5a", stroke=CHOCO, sw=1.5, rx=2),
            path("M3,10 L8,4 L24,4 L29,10 Z", fill="#e0a86a", stroke=CHOCO, sw=1.5),
            rect(12, 4, 8, 6, fill="#3a2418"),
            rect(8, 15, 16, 9, fill=PAPER, stroke=CHOCO, sw=0.8, rx=1),
            path("M10,18 H22 M10,21 H18", stroke=CHOCO_L, sw=0.9),
            path("M16,0 V5 M13,2.5 L16,5.5 L19,2.5", stroke=STRAW, sw=1.8)]
    return out


@tile(55)
def dsign():
    out = wallface()
    out += [rect(3, 3, 26, 15, fill=LEMON, stroke=CHOCO, sw=1.2, rx=3),
            text(16, 14, say("のうひん", "BOX"), size=6.5, anchor="middle", fill=CHOCO),
            path("M16,19 V22 M13,20 L16,23 L19,20", stroke=STRAW, sw=1.5)]
    return out


@tile(56)
def lobby():
    out = [rect(0, 0, 32, 32, fill="#f8e0c8")]
    out.append(path("M0,0.5 H32 M0.5,0 V32", stroke="#e0c0a0", sw=1))
    out.append(circle(16, 16, 3, fill="#f0c8b0"))
    return out


@tile(57)
def shopsign():
    out = wallface()
    out += [rect(1, 3, 30, 16, fill=PINK_D, stroke=CHOCO, sw=1.2, rx=4),
            text(16, 14, say("ポルメリア", "Polmeria"), size=5.6, anchor="middle", fill=WHITE)]
    return out


@tile(58)
def chair():
    out = lobby()
    out += [ellipse(16, 27, 8, 2, fill="#000000", opacity=0.15), rect(9, 5, 14, 8, fill=PINK, stroke=CHOCO, sw=1.2, rx=3),
            rect(8, 13, 16, 9, fill=PINK_L, stroke=CHOCO, sw=1.2, rx=3), path("M10,22 V28 M22,22 V28", stroke=CHOCO, sw=1.6)]
    return out


@tile(59)
def rtable():
    out = lobby()
    out += [ellipse(16, 28, 10, 2.5, fill="#000000", opacity=0.15), line(16, 18, 16, 27, stroke=CHOCO, sw=2.5),
            ellipse(16, 14, 13, 7, fill=WHITE, stroke=CHOCO, sw=1.2), ellipse(16, 14, 10, 5, stroke=PINK, sw=1, stroke_dasharray="2 2"),
            circle(16, 13, 2.5, fill=STRAW)]
    return out


def feeder(body, light, label):
    out = floor0()
    out += [rect(2, 18, 28, 12, fill=STEEL, stroke=CHOCO, sw=1.2, rx=2),
            path("M4,4 L28,4 L22,18 L10,18 Z", fill=body, stroke=CHOCO, sw=1.5),
            ellipse(16, 4, 12, 3, fill=light, stroke=CHOCO, sw=1.2),
            text(16, 14, label, size=9, anchor="middle", fill=WHITE, stroke=CHOCO, sw=1.5),
            rect(12, 24, 8, 5, fill="#3a2418", rx=1), circle(6, 24, 1.6, fill=MINT_D), circle(26, 24, 1.6, fill=STRAW)]
    return out


@tile(64)
def fa():
    return feeder(SKY_D, "#fffaf0", "A")


@tile(65)
def fb():
    return feeder(PINK_D, "#fff4dc", "B")


@tile(66)
def dropbin():
    out = floor0()
    out += [rect(4, 6, 24, 22, fill=LEMON, stroke=CHOCO, sw=1.5, rx=3), rect(7, 8, 18, 8, fill="#3a2418", rx=2),
            path("M10,21 H22", stroke=LEMON_D, sw=2)]
    return out


@tile(67)
def ctrlbase():
    out = floor0()
    out += [rect(3, 3, 26, 26, fill=STEEL_L, stroke=STEEL_D, sw=1.2, rx=4),
            path("M3,3 L8,8 M29,3 L24,8 M3,29 L8,24 M29,29 L24,24", stroke=LEMON_D, sw=2)]
    return out


for n, x, y in tiles(16, 16, 32, 32):
    f = T.get(n, floor0)
    d.add(clip_tile(d, x, y, 32, 32, group(f(), transform="translate(%d,%d)" % (x, y))))
d.write()
