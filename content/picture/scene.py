"""Shared scenery of the backdrops: the sky, the hills and the factory
building of ポルメリア seen from outside, and a kitchen interior."""
from svgkit import *
import math


def sky(d, top, bottom, w=800, h=600):
    return rect(0, 0, w, h, fill=d.lin([(0, top), (1, bottom)]))


def clouds(seed=0):
    out = []
    for i, (x, y, s) in enumerate(((90, 90, 1.0), (330, 60, 0.7), (620, 110, 1.2), (760, 40, 0.6))):
        x = (x + seed * 140) % 860 - 30
        for dx, dy, r in ((0, 0, 26), (28, -12, 32), (60, 0, 26), (30, 8, 26)):
            out.append(circle(x + dx * s, y + dy * s, r * s, fill=WHITE, opacity=0.92))
    return out


def hills(d, base=430, col1="#b8e0a0", col2="#9fd08a"):
    return [path("M0,%g Q150,%g 320,%g T800,%g V600 H0 Z" % (base, base - 70, base - 10, base - 40), fill=col1),
            path("M0,%g Q250,%g 500,%g T800,%g V600 H0 Z" % (base + 40, base - 10, base + 30, base + 10), fill=col2)]


def factory(cx=400, base=470, s=1.0, night=False):
    """The confectionery factory: a cream building with a pink roof, a
    chimney puffing sweet smoke, a shop front with an awning and a sign."""
    out = []
    g = []
    win = "#fff2a8" if night else "#cfeaff"
    # chimney and smoke
    g += [rect(150, -10, 40, 90, fill="#d89a7a", stroke=CHOCO, sw=3),
          rect(144, -18, 52, 14, fill="#b9783a", stroke=CHOCO, sw=3)]
    for i, (x, y, r) in enumerate(((170, -40, 16), (190, -70, 20), (215, -105, 24), (250, -140, 28))):
        g.append(circle(x, y, r, fill=WHITE, opacity=0.85))
        if i % 2 == 0:
            g.append(path(heart_path(x, y, r * 0.35), fill=PINK, opacity=0.8))
    # main building
    g += [rect(-260, 40, 520, 240, fill="#fff2e0", stroke=CHOCO, sw=4),
          poly([(-290, 50), (0, -90), (290, 50)], fill=PINK, stroke=CHOCO, sw=4),
          path("M-250,40 L0,-75 L250,40", stroke=WHITE, sw=4, opacity=0.6)]
    for k in range(-6, 7):
        g.append(path("M%g,%g L%g,%g" % (k * 40, 50 - (290 - abs(k * 40)) * 140 / 290.0 + 5, k * 40, 50), stroke=PINK_D, sw=2,
                      opacity=0.5))
    # round window in the gable
    g += [circle(0, -8, 30, fill=win, stroke=CHOCO, sw=4), path("M-30,-8 H30 M0,-38 V22", stroke=CHOCO, sw=3)]
    # windows
    for x in (-220, -140, 100, 180):
        g += [rect(x, 80, 50, 60, fill=win, stroke=CHOCO, sw=3, rx=25),
              path("M%g,110 H%g M%g,80 V140" % (x, x + 50, x + 25), stroke=CHOCO, sw=2)]
    # shop front with awning
    g += [rect(-90, 150, 180, 130, fill="#f8e0c8", stroke=CHOCO, sw=4),
          rect(-40, 190, 80, 90, fill="#a8683a", stroke=CHOCO, sw=3, rx=6),
          rect(-34, 196, 32, 40, fill=win, stroke=CHOCO, sw=2), rect(2, 196, 32, 40, fill=win, stroke=CHOCO, sw=2),
          circle(26, 250, 4, fill=LEMON, stroke=CHOCO, sw=1.5)]
    aw = []
    for k in range(9):
        x = -110 + k * 24.4
        aw.append(path("M%g,150 L%g,185 Q%g,198 %g,185 L%g,150 Z" % (x, x, x + 12.2, x + 24.4, x + 24.4),
                       fill=STRAW if k % 2 == 0 else WHITE, stroke=CHOCO, sw=2))
    g += aw
    g += [rect(-120, 100, 240, 44, fill=CHOCO, rx=12), rect(-114, 104, 228, 36, fill=LEMON, rx=10),
          text(0, 131, say("ポルメリア", "Polmeria"), size=26, anchor="middle", fill=CHOCO)]
    # little plants and sweets by the door
    g += [rect(-150, 250, 30, 30, fill=PINK_D, stroke=CHOCO, sw=2), circle(-135, 240, 20, fill="#7ac06a", stroke=CHOCO, sw=2),
          rect(120, 250, 30, 30, fill=PINK_D, stroke=CHOCO, sw=2), circle(135, 240, 20, fill="#7ac06a", stroke=CHOCO, sw=2)]
    out.append(group(g, transform="translate(%g,%g) scale(%g) translate(0,-280)" % (cx, base, s)))
    return out


def kitchen(d):
    """A warm kitchen interior: wallpaper, shelves, an oven and a table."""
    out = [rect(0, 0, 800, 600, fill="#fde3ea")]
    for x in range(0, 800, 40):
        out.append(rect(x, 0, 20, 380, fill="#f8d0dc"))
    out += [rect(0, 380, 800, 220, fill="#e3b47c")]
    for y in range(380, 600, 30):
        out.append(line(0, y, 800, y, stroke="#c9965c", sw=2))
    out += [rect(0, 370, 800, 14, fill=CHOCO)]
    # window
    out += [rect(80, 70, 200, 170, fill="#cfeaff", stroke=WHITE, sw=10, rx=8),
            path("M180,70 V240 M80,155 H280", stroke=WHITE, sw=8),
            path("M60,60 Q90,150 60,250 L40,250 L40,60 Z M300,60 Q270,150 300,250 L320,250 L320,60 Z", fill=PINK_D)]
    # shelf with jars
    out += [rect(400, 120, 320, 14, fill=CARAMEL_D, stroke=CHOCO, sw=3)]
    for i, c in enumerate((STRAW, LEMON, MINT_D, SKY_D, PINK_D, "#ff9a3c")):
        x = 415 + i * 50
        out += [rect(x, 70, 36, 50, fill=c, stroke=CHOCO, sw=3, rx=6), rect(x - 2, 62, 40, 12, fill=WHITE, stroke=CHOCO, sw=2, rx=3)]
    # oven
    out += [rect(480, 200, 200, 190, fill=STEEL_L, stroke=CHOCO, sw=4, rx=12),
            rect(500, 260, 160, 110, fill="#3a2a2a", stroke=CHOCO, sw=3, rx=8),
            rect(510, 270, 140, 90, fill="#ff9a3c", opacity=0.45),
            circle(520, 225, 10, fill=STRAW), circle(550, 225, 10, fill=STEEL_D)]
    # table with sweets
    out += [rect(60, 420, 380, 30, fill="#c98a5a", stroke=CHOCO, sw=4, rx=8), rect(90, 450, 20, 120, fill="#a8683a"),
            rect(390, 450, 20, 120, fill="#a8683a")]
    return out
