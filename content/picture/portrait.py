"""Shared drawing of the three character portraits (ティラミス, ジュレ,
ゲラーレ). Each character is drawn once, standing, in a design box 1000
units tall; the six expressions are variations of the face:
0 normal, 1 happy, 2 surprised, 3 troubled, 4 angry, 5 embarrassed.
sheet() lays six copies out as a 3 x 2 sheet for one sheet size."""
import math
import sys
from svgkit import *

O = "#4a2a17"
SKIN = "#ffe6d2"
SKIN_S = "#f5c8b0"


GAZE = {3: (-7, 5)}          # troubled looks down and aside


def eye_open(x, cy, iris, side, expr):
    """One open eye: white, iris with pupil and catch-lights, a heavy upper
    lash with a flick at the outer corner, a light lower lash."""
    out = []
    big = expr == 2
    rx, ry = (25, 34) if big else (22, 30)
    gx, gy = GAZE.get(expr, (0, 0))
    out.append(ellipse(x, cy, rx, ry, fill=WHITE))
    ir = 10 if big else 17
    ix, iy = x + gx, cy + 5 + gy
    out.append(ellipse(ix, iy, ir, ir * 1.38, fill=iris))
    out.append(path("M%g,%g A%g,%g 0 0 1 %g,%g Z" % (ix - ir, iy, ir, ir * 1.38, ix + ir, iy),
                    fill=O, opacity=0.35))                       # darker upper iris
    out.append(ellipse(ix, iy + ir * 0.65, ir * 0.62, ir * 0.42, fill=WHITE, opacity=0.28))
    out.append(ellipse(ix, iy + 1, ir * 0.5, ir * 0.72, fill=O))
    out.append(circle(ix - ir * 0.38, iy - ir * 0.55, ir * 0.42, fill=WHITE))
    out.append(circle(ix + ir * 0.42, iy + ir * 0.55, ir * 0.2, fill=WHITE))
    out.append(ellipse(x, cy, rx, ry, stroke=O, sw=3.5))
    lash = 6 if big else 9
    out.append(path("M%g,%g Q%g,%g %g,%g" % (x - rx - 3, cy - 2, x, cy - ry - 12, x + rx + 3, cy - 2),
                    stroke=O, sw=lash))
    out.append(path("M%g,%g q%g,%g %g,%g" % (x + side * (rx + 1), cy - 6, side * 8, -4, side * 14, -12),
                    stroke=O, sw=5))                              # flick
    out.append(path("M%g,%g Q%g,%g %g,%g" % (x - rx * 0.6, cy + ry + 2, x, cy + ry + 6, x + rx * 0.6, cy + ry + 2),
                    stroke=O, sw=2.5, opacity=0.6))
    if big:
        out.append(path("M%g,%g Q%g,%g %g,%g" % (x - rx * 0.8, cy + ry + 6, x, cy + ry + 12, x + rx * 0.8, cy + ry + 6),
                        stroke=O, sw=3))
    return out


def eyes(cx, cy, expr, iris, gap=52):
    out = []
    for side in (-1, 1):
        x = cx + side * gap
        if expr == 1:  # happy: smiling arcs
            out.append(path("M%g,%g Q%g,%g %g,%g" % (x - 24, cy + 10, x, cy - 26, x + 24, cy + 10), stroke=O, sw=9))
            out.append(path("M%g,%g q%g,%g %g,%g" % (x + side * 24, cy + 10, side * 4, 2, side * 8, 0), stroke=O, sw=4))
        elif expr == 5:  # embarrassed: squeezed shut, > <
            out.append(path("M%g,%g L%g,%g L%g,%g" % (x + side * 18, cy - 16, x - side * 14, cy + 2, x + side * 18, cy + 18),
                            stroke=O, sw=9))
        else:
            out += eye_open(x, cy, iris, side, expr)
            if expr in (3, 4):
                # the upper lid cuts across the eye: sad (outer end low) or
                # cross (inner end low)
                inner, outer = x - side * 30, x + side * 30
                yi, yo = (cy - 2, cy - 30) if expr == 4 else (cy - 26, cy - 12)
                out.append(poly([(inner, cy - 50), (outer, cy - 50), (outer, yo), (inner, yi)],
                                fill=SKIN, stroke="none"))
                out.append(path("M%g,%g L%g,%g" % (inner + side * 2, yi, outer + side * 2, yo), stroke=O, sw=8))
    return out


def brows(cx, cy, expr, col, gap=52):
    """Eyebrows, drawn over the fringe as in most comic art."""
    out = []
    for side in (-1, 1):
        x = cx + side * gap
        i, o = x - side * 22, x + side * 22   # inner and outer ends
        if expr == 3:      # troubled: inner ends raised
            d = "M%g,%g Q%g,%g %g,%g" % (o, cy + 6, x, cy - 2, i, cy - 18)
        elif expr == 4:    # angry: inner ends pulled down
            d = "M%g,%g L%g,%g" % (o, cy - 18, i, cy + 8)
        elif expr == 2:    # surprised: raised high
            d = "M%g,%g Q%g,%g %g,%g" % (o, cy - 22, x, cy - 40, i, cy - 24)
        elif expr == 5:    # embarrassed: a little worried
            d = "M%g,%g Q%g,%g %g,%g" % (o, cy, x, cy - 8, i, cy - 12)
        elif expr == 1:
            d = "M%g,%g Q%g,%g %g,%g" % (o, cy - 6, x, cy - 20, i, cy - 8)
        else:
            d = "M%g,%g Q%g,%g %g,%g" % (o, cy - 2, x, cy - 14, i, cy - 4)
        out.append(path(d, stroke=WHITE, sw=14, opacity=0.55))
        out.append(path(d, stroke=col, sw=8 if expr == 4 else 7))
    return out


def mouth(cx, cy, expr):
    RED, TONGUE = "#c8485e", "#ff8fa0"
    if expr == 0:
        return [path("M%g,%g Q%g,%g %g,%g" % (cx - 15, cy, cx, cy + 12, cx + 15, cy), stroke=O, sw=5)]
    if expr == 1:
        return [path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (cx - 26, cy - 6, cx, cy - 2, cx + 26, cy - 6,
                                                             cx + 18, cy + 36, cx - 26, cy - 6), fill=RED, stroke=O, sw=5),
                path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (cx - 14, cy + 18, cx, cy + 8, cx + 14, cy + 18,
                                                             cx, cy + 32, cx - 14, cy + 18), fill=TONGUE)]
    if expr == 2:
        return [ellipse(cx, cy + 8, 13, 18, fill=RED, stroke=O, sw=5),
                ellipse(cx, cy + 17, 7, 5, fill=TONGUE)]
    if expr == 3:
        return [path("M%g,%g q6,-8 12,0 q6,8 12,0 q6,-8 12,0 q6,8 12,0" % (cx - 24, cy + 6), stroke=O, sw=5)]
    if expr == 4:   # shouting, the corners pulled down
        return [path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (cx - 24, cy + 16, cx, cy - 10, cx + 24, cy + 16,
                                                             cx, cy + 30, cx - 24, cy + 16), fill=RED, stroke=O, sw=5),
                path("M%g,%g Q%g,%g %g,%g" % (cx - 15, cy + 9, cx, cy - 1, cx + 15, cy + 9), stroke=WHITE, sw=6,
                     stroke_linecap="butt")]
    return [path("M%g,%g q5,-7 10,0 q5,7 10,0 q5,-7 10,0" % (cx - 15, cy + 6), stroke=O, sw=5)]


def blush(cx, cy, expr):
    out = []
    op = {5: 0.9, 1: 0.6, 4: 0.55}.get(expr, 0.4)
    rx = 34 if expr == 5 else 26
    for side in (-1, 1):
        out.append(ellipse(cx + side * 64, cy + 52, rx, 13, fill="#ff8aa0", opacity=op))
        if expr in (5, 1):
            for k in range(3):
                x = cx + side * 64 - 14 + 12 * k
                out.append(line(x + 5, cy + 44, x - 3, cy + 60, stroke="#e8506a", sw=3.5))
    if expr == 5:   # the blush runs across the nose
        out.append(ellipse(cx, cy + 50, 40, 10, fill="#ff8aa0", opacity=0.6))
    return out


def sparkle(x, y, r, fill=LEMON):
    return poly(star(x, y, r, r * 0.3, 4), fill=fill, stroke=O, sw=3)


def overlays(cx, cy, expr):
    """Comic marks drawn over the hair: sparkles, shock lines, a sweat drop,
    an anger mark, steam."""
    out = []
    if expr == 1:
        out += [sparkle(cx - 168, cy - 40, 24), sparkle(cx - 140, cy + 40, 13, WHITE),
                sparkle(cx + 172, cy + 70, 18, PINK_L)]
    if expr == 2:
        for side in (-1, 1):
            for a, l in ((-30, 30), (0, 36), (30, 30)):
                x0, y0 = cx + side * 172, cy - 20
                dx, dy = math.cos(math.radians(a)), math.sin(math.radians(a))
                out.append(line(x0 + side * dx * 8, y0 + dy * 8 - 20, x0 + side * dx * (8 + l), y0 + dy * (8 + l) - 20,
                                stroke=O, sw=7))
    if expr == 3:
        # a big sweat drop at her temple and a small one
        for x, y, s in ((cx - 132, cy - 30, 1.0), (cx - 160, cy + 40, 0.55)):
            out.append(path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
                x, y - 40 * s, x + 8 * s, y - 20 * s, x + 24 * s, y - 4 * s, x + 22 * s, y + 12 * s,
                x + 18 * s, y + 30 * s, x - 18 * s, y + 30 * s, x - 22 * s, y + 12 * s) +
                " C%g,%g %g,%g %g,%g Z" % (x - 24 * s, y - 4 * s, x - 8 * s, y - 20 * s, x, y - 40 * s),
                fill="#c8ecff", stroke=SKY_D, sw=4))
            out.append(ellipse(x - 8 * s, y + 10 * s, 5 * s, 8 * s, fill=WHITE))
    if expr == 4:
        # the cross-shaped anger mark
        x, y = cx + 150, cy - 80
        arcs = []
        for rot in (0, 90, 180, 270):
            arcs.append(path("M%g,%g Q%g,%g %g,%g" % (x + 6, y - 26, x + 6, y - 6, x + 26, y - 6),
                             stroke=STRAW, sw=10, transform="rotate(%d %g %g)" % (rot, x, y)))
        out.append(group(arcs))
    if expr == 5:
        out.append(path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
            cx + 140, cy - 60, cx + 148, cy - 44, cx + 158, cy - 30, cx + 150, cy - 20,
            cx + 142, cy - 12, cx + 130, cy - 20, cx + 132, cy - 34), fill="#c8ecff", stroke=SKY_D, sw=3))
        for k, (x, y) in enumerate(((cx - 170, cy - 20), (cx + 176, cy + 30))):
            out.append(path(heart_path(x, y, 12 - k * 3), fill=PINK, stroke=O, sw=3))
    return out


def head(c, cx, cy, expr):
    """Face and hair. c is the character's style dict."""
    out = []
    out.append(ellipse(cx, cy, 128, 122, fill=SKIN, stroke=O, sw=6))
    out.append(ellipse(cx - 128, cy + 10, 16, 26, fill=SKIN, stroke=O, sw=5))
    out.append(ellipse(cx + 128, cy + 10, 16, 26, fill=SKIN, stroke=O, sw=5))
    out.append(ellipse(cx, cy + 30, 110, 80, fill=WHITE, opacity=0.12))
    out += blush(cx, cy + 10, expr)
    out += eyes(cx, cy + 24, expr, c["iris"])
    out.append(path("M%g,%g q3,4 6,2" % (cx - 2, cy + 62), stroke=SKIN_S, sw=4))   # nose
    out += mouth(cx, cy + 84, expr)
    out += c["hair_front"](cx, cy)
    out += brows(cx, cy - 24, expr, c["hair_d"])
    out += overlays(cx, cy + 10, expr)
    return out


# Arm poses: (elbow, hand) from the shoulder, x counted outwards.
POSES = {
    "down": ((22, 105), (42, 200)),
    "hip": ((78, 80), (12, 150)),
    "raise": ((64, -20), (52, -140)),
    "wave": ((78, 30), (96, -90)),
    "chest": ((24, 118), (-68, 112)),
    "cheek": ((34, 122), (-28, -88)),
    "up": ((76, 76), (66, -26)),
    "front": ((14, 118), (-56, 192)),
    "fist": ((46, 100), (74, 176)),
    "head": ((86, -10), (30, -190)),
}


def arms(c, cx, expr):
    out = []
    sx = c["shoulder"]
    for side, pose in zip((-1, 1), c["poses"][expr]):
        (ex, ey), (hx, hy) = POSES[pose]
        x0, y0 = cx + side * sx, 410
        x1, y1 = x0 + side * ex, y0 + ey
        x2, y2 = x0 + side * hx, y0 + hy
        d = "M%g,%g L%g,%g L%g,%g" % (x0, y0, x1, y1, x2, y2)
        out.append(path(d, stroke=O, sw=48))
        out.append(path(d, stroke=c["sleeve"], sw=38))
        # cuff, then the hand a little past the wrist
        dx, dy = x2 - x1, y2 - y1
        n = (dx * dx + dy * dy) ** 0.5 or 1
        ux, uy = dx / n, dy / n
        out.append(path("M%g,%g L%g,%g" % (x2 - ux * 14, y2 - uy * 14, x2 - ux * 2, y2 - uy * 2),
                        stroke=c.get("cuff", c["sleeve"]), sw=38, stroke_linecap="butt"))
        out.append(circle(x2 + ux * 12, y2 + uy * 12, 22, fill=SKIN, stroke=O, sw=5))
    return out


def character(c, expr):
    W = c["w"]
    cx = W / 2.0
    hy = 230
    out = []
    out += c["hair_back"](cx, hy)
    out += c["body"](cx)
    out += head(c, cx, hy, expr)
    out += arms(c, cx, expr)
    # the whole figure, hat included, fits the box of 1000 units
    return [group(out, transform="translate(%g,92) scale(0.9)" % (W * 0.05))]


def sheet(c, place=None):
    """Writes the six-expression sheet for the size the build asks for
    (argv: svg path, sheet w, sheet h, tile w, tile h). The character
    fills her tile, standing on its bottom edge, unless `place` gives
    (centre x, top, height) as fractions of the tile."""
    sw, sh, tw, th = (int(a) for a in sys.argv[2:6])
    d = Doc(sw, sh)
    W, H = c["w"], 1000.0
    s = min(tw / W, th / H)
    if place:
        s = place[2] * th / H
    for n, x, y in tiles(3, 2, tw, th):
        ox = x + (tw - W * s) / 2.0
        oy = y + (th - H * s)
        if place:
            ox = x + place[0] * tw - W * s / 2.0
            oy = y + place[1] * th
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
