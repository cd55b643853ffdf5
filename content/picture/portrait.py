"""Shared drawing of the three character portraits (ティラミス, ジュレ,
ゲラーレ). Each character is drawn once, standing, in a design box 1000
units tall; the six expressions are variations of the face:
0 normal, 1 happy, 2 surprised, 3 troubled, 4 angry, 5 embarrassed.
sheet() lays six copies out as a 3 x 2 sheet for one sheet size."""
import sys
from svgkit import *

O = "#4a2a17"
SKIN = "#ffe6d2"
SKIN_S = "#f5c8b0"


def eyes(cx, cy, expr, iris, gap=52):
    out = []
    for side in (-1, 1):
        x = cx + side * gap
        if expr == 1:  # happy: closed arcs
            out.append(path("M%g,%g q18,-22 36,0" % (x - 18, cy + 6), stroke=O, sw=7))
        elif expr == 4:  # angry: sharp half eyes
            out.append(path("M%g,%g L%g,%g L%g,%g Q%g,%g %g,%g Z" % (
                x - 20, cy - 8 - side * -6, x + 20, cy - 8 + side * -6 * -1, x + 18, cy + 14, x, cy + 24, x - 18, cy + 14),
                fill=WHITE, stroke=O, sw=5))
            out.append(circle(x + side * -2, cy + 8, 10, fill=iris))
            out.append(circle(x + side * -2, cy + 8, 5, fill=O))
        else:
            ry = 30 if expr != 2 else 34
            rx = 20 if expr != 2 else 22
            out.append(ellipse(x, cy, rx, ry, fill=WHITE, stroke=O, sw=5))
            ir = 16 if expr != 2 else 11
            out.append(ellipse(x, cy + 4, ir, ir * 1.35, fill=iris))
            out.append(ellipse(x, cy + 6, ir * 0.55, ir * 0.8, fill=O))
            out.append(circle(x - 6, cy - 8, 6, fill=WHITE))
            out.append(circle(x + 6, cy + 14, 3, fill=WHITE))
            out.append(path("M%g,%g q%g,-14 %g,-4" % (x - 24, cy - 26, 24, 48), stroke=O, sw=6))
    return out


def brows(cx, cy, expr, col, gap=52):
    out = []
    for side in (-1, 1):
        x = cx + side * gap
        if expr == 3:      # troubled: inner ends up
            d = "M%g,%g L%g,%g" % (x - side * 22, cy + 4, x + side * 18, cy - 14 * 0 - 2 + 8)
            out.append(path("M%g,%g Q%g,%g %g,%g" % (x + side * 22, cy + 2, x, cy - 4, x - side * 20, cy - 14), stroke=col, sw=6))
        elif expr == 4:    # angry: inner ends down
            out.append(path("M%g,%g L%g,%g" % (x + side * 22, cy - 14, x - side * 18, cy + 6), stroke=col, sw=8))
        elif expr == 2:
            out.append(path("M%g,%g Q%g,%g %g,%g" % (x - 20, cy - 14, x, cy - 28, x + 20, cy - 14), stroke=col, sw=6))
        else:
            out.append(path("M%g,%g Q%g,%g %g,%g" % (x - 20, cy - 4, x, cy - 14, x + 20, cy - 4), stroke=col, sw=6))
    return out


def mouth(cx, cy, expr):
    if expr == 0:
        return [path("M%g,%g q12,9 24,0" % (cx - 12, cy), stroke=O, sw=5)]
    if expr == 1:
        return [path("M%g,%g Q%g,%g %g,%g Z" % (cx - 22, cy - 4, cx, cy + 34, cx + 22, cy - 4), fill="#e8607a", stroke=O, sw=5),
                path("M%g,%g Q%g,%g %g,%g" % (cx - 10, cy + 14, cx, cy + 8, cx + 10, cy + 14), stroke="#ff9aaa", sw=5)]
    if expr == 2:
        return [ellipse(cx, cy + 6, 12, 16, fill="#c84a60", stroke=O, sw=5)]
    if expr == 3:
        return [path("M%g,%g q10,-8 18,0 q8,8 16,0" % (cx - 17, cy + 4), stroke=O, sw=5)]
    if expr == 4:
        return [path("M%g,%g Q%g,%g %g,%g Z" % (cx - 18, cy + 10, cx, cy - 8, cx + 18, cy + 10), fill="#c84a60", stroke=O, sw=5)]
    return [path("M%g,%g q8,-6 14,0 q6,6 12,0" % (cx - 13, cy + 4), stroke=O, sw=5)]


def extras(cx, cy, expr):
    out = []
    blush_op = 0.85 if expr == 5 else 0.45
    for side in (-1, 1):
        out.append(ellipse(cx + side * 62, cy + 52, 26, 12, fill="#ff8aa0", opacity=blush_op))
        if expr == 5:
            for k in range(3):
                x = cx + side * 62 - 14 + 12 * k
                out.append(line(x + 4, cy + 44, x - 2, cy + 58, stroke="#e8506a", sw=3))
    if expr == 3:
        out.append(path("M%g,%g q-14,26 0,32 q14,-6 0,-32 Z" % (cx + 112, cy - 40), fill="#bfe6ff", stroke=SKY_D, sw=3))
    if expr == 4:
        out.append(path("M%g,%g l18,0 m-9,-9 l0,18 M%g,%g l12,12 m0,-12 l-12,12" % (cx + 110, cy - 90, cx + 118, cy - 92),
                        stroke=STRAW, sw=7, transform="rotate(45 %g %g)" % (cx + 118, cy - 88)))
    if expr == 2:
        out.append(path("M%g,%g l10,-30 M%g,%g l22,-18 M%g,%g l-10,-30" % (cx + 96, cy - 110, cx + 112, cy - 90, cx - 96, cy - 110),
                        stroke=LEMON_D, sw=6))
    if expr == 1:
        out.append(poly(star(cx + 118, cy - 70, 18, 7), fill=LEMON, stroke=O, sw=3))
    return out


def head(c, cx, cy, expr):
    """Face and hair. c is the character's style dict."""
    out = []
    out.append(ellipse(cx, cy, 128, 122, fill=SKIN, stroke=O, sw=6))
    out.append(ellipse(cx - 128, cy + 10, 16, 26, fill=SKIN, stroke=O, sw=5))
    out.append(ellipse(cx + 128, cy + 10, 16, 26, fill=SKIN, stroke=O, sw=5))
    out += extras(cx, cy + 10, expr)
    out += eyes(cx, cy + 24, expr, c["iris"])
    out += brows(cx, cy - 32, expr, c["hair_d"])
    out += mouth(cx, cy + 82, expr)
    out += c["hair_front"](cx, cy)
    return out


def character(c, expr):
    W = c["w"]
    cx = W / 2.0
    hy = 230
    out = []
    out += c["hair_back"](cx, hy)
    out += c["body"](cx)
    out += head(c, cx, hy, expr)
    # the whole figure, hat included, fits the box of 1000 units
    return [group(out, transform="translate(%g,92) scale(0.9)" % (W * 0.05))]


def sheet(c):
    """Writes the six-expression sheet for the size the build asks for
    (argv: svg path, sheet w, sheet h, tile w, tile h)."""
    sw, sh, tw, th = (int(a) for a in sys.argv[2:6])
    d = Doc(sw, sh)
    W, H = c["w"], 1000.0
    s = min(tw / W, th / H)
    for n, x, y in tiles(3, 2, tw, th):
        ox = x + (tw - W * s) / 2.0
        oy = y + (th - H * s)
        d.add(clip_tile(d, x, y, tw, th, group(character(c, n), transform="translate(%g,%g) scale(%g)" % (ox, oy, s))))
    d.write()


# --- pieces of the bodies ------------------------------------------------------

def legs(cx, top, sock, shoe, gap=34):
    out = []
    for side in (-1, 1):
        x = cx + side * gap
        out.append(path("M%g,%g L%g,%g" % (x, top, x + side * 2, 950), stroke=O, sw=40))
        out.append(path("M%g,%g L%g,%g" % (x, top, x + side * 2, 950), stroke=SKIN, sw=30))
        out.append(path("M%g,%g L%g,%g" % (x + side * 1.5, 860, x + side * 2, 950), stroke=sock, sw=31))
        out.append(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
            x - 22 + side * 4, 975, x - 20 + side * 4, 935, x + side * 4, 938, x + 28 + side * 4, 945, x + 26 + side * 4, 978),
            fill=shoe, stroke=O, sw=5))
    return out


def arm(x0, y0, x1, y1, sleeve, hand=SKIN):
    return [path("M%g,%g L%g,%g" % (x0, y0, x1, y1), stroke=O, sw=48),
            path("M%g,%g L%g,%g" % (x0, y0, x1, y1), stroke=sleeve, sw=38),
            circle(x1, y1 + 8, 22, fill=hand, stroke=O, sw=5)]
