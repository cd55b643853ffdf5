"""ティラミス: the heroine, a cheerful young pastry chef with cocoa-brown
hair, a side ponytail, a chef's hat, a white coat and a pink apron. One
drawing, six expressions; rendered for the 50% and 70% sheets (and mirrored
for the 反転 sheets)."""
from svgkit import *
import portrait as P

HAIR = "#8a4f2a"
HAIR_D = "#5e321a"


def hair_back(cx, cy):
    return [path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        cx - 140, cy - 10, cx - 160, cy + 130, cx - 120, cy + 190, cx, cy + 150, cx + 120, cy + 190,
        cx + 160, cy + 130, cx + 140, cy - 10, cx, cy - 60, cx - 140, cy - 10),
        fill=HAIR, stroke=P.O, sw=6),
            # side ponytail with a pink ribbon
            path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
                cx + 120, cy - 60, cx + 230, cy - 20, cx + 220, cy + 160, cx + 250, cy + 300, cx + 170, cy + 200,
                cx + 150, cy + 60, cx + 120, cy - 60), fill=HAIR, stroke=P.O, sw=6)]


def hair_front(cx, cy):
    out = [path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        cx - 138, cy + 40, cx - 150, cy - 130, cx, cy - 132, cx + 150, cy - 130, cx + 138, cy + 40,
        cx + 110, cy - 30, cx + 70, cy - 40, cx + 40, cy - 20, cx + 20, cy - 60,
        cx - 20, cy - 30, cx - 60, cy - 50, cx - 100, cy - 20, cx - 138, cy + 40),
        fill=HAIR, stroke=P.O, sw=6),
           path("M%g,%g Q%g,%g %g,%g" % (cx - 60, cy - 100, cx - 20, cy - 115, cx + 20, cy - 108), stroke="#b8794a", sw=10),
           # ribbon on the ponytail
           path("M%g,%g l40,-30 l0,60 Z M%g,%g l-10,-44 l-40,20 Z" % (cx + 150, cy - 50, cx + 150, cy - 50),
                fill=STRAW, stroke=P.O, sw=5),
           circle(cx + 150, cy - 50, 12, fill=PINK, stroke=P.O, sw=4)]
    # chef's hat
    out += [rect(cx - 100, cy - 150, 200, 44, fill=WHITE, stroke=P.O, sw=6, rx=10),
            path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
                cx - 100, cy - 146, cx - 160, cy - 250, cx - 60, cy - 250, cx, cy - 310, cx + 70, cy - 260,
                cx + 170, cy - 260, cx + 100, cy - 146, cx, cy - 140, cx - 100, cy - 146),
                fill=WHITE, stroke=P.O, sw=6),
            path("M%g,%g Q%g,%g %g,%g" % (cx - 40, cy - 160, cx - 50, cy - 210, cx - 30, cy - 240), stroke="#e8e4e0", sw=6),
            path(heart_path(cx + 60, cy - 128, 14), fill=STRAW, stroke=P.O, sw=3)]
    return out


def body(cx):
    out = []
    out += P.legs(cx, 700, WHITE, "#8a4f2a")
    # skirt
    out.append(path("M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g Z" % (
        cx - 95, 580, cx - 150, 770, cx, 800, cx + 150, 770, cx + 95, 580), fill="#9a6a48", stroke=P.O, sw=6))
    out.append(path("M%g,%g Q%g,%g %g,%g" % (cx - 140, 750, cx, 785, cx + 140, 750), stroke="#c8a080", sw=6))
    # coat
    out.append(path("M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (
        cx - 60, 340, cx - 120, 350, cx - 115, 430, cx - 100, 620, cx, 640, cx + 100, 620, cx + 115, 430,
        cx + 120, 350, cx + 60, 340), fill=WHITE, stroke=P.O, sw=6))
    for y in (420, 480, 540):
        out.append(circle(cx - 40, y, 8, fill=CARAMEL, stroke=P.O, sw=3))
        out.append(circle(cx + 40, y, 8, fill=CARAMEL, stroke=P.O, sw=3))
    # apron
    out.append(path("M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g Z" % (
        cx - 70, 470, cx - 100, 740, cx, 760, cx + 100, 740, cx + 70, 470), fill=PINK_L, stroke=P.O, sw=5))
    out.append(path("M%g,%g Q%g,%g %g,%g" % (cx - 100, 740, cx, 790, cx + 100, 740), stroke=WHITE, sw=10,
                    stroke_dasharray="14 8"))
    out.append(rect(cx - 110, 455, 220, 28, fill=PINK_D, stroke=P.O, sw=5, rx=10))
    out.append(rect(cx - 40, 560, 80, 60, fill=WHITE, stroke=PINK_D, sw=4, rx=10))
    out.append(path(heart_path(cx, 590, 14), fill=STRAW))
    # scarf
    out.append(path("M%g,%g L%g,%g L%g,%g Z" % (cx - 60, 340, cx, 410, cx + 60, 340), fill=STRAW, stroke=P.O, sw=5))
    out.append(path("M%g,%g l-20,70 l40,0 Z" % (cx + 10, 380), fill=STRAW, stroke=P.O, sw=5))
    out.append(rect(cx - 30, 320, 60, 30, fill=P.SKIN, stroke="none"))
    return out


STYLE = {"w": 540, "iris": "#8a4f2a", "hair_d": HAIR_D, "hair_back": hair_back,
         "hair_front": hair_front, "body": body,
         "shoulder": 100, "sleeve": WHITE,
         # arm poses (left and right of the picture) for the six expressions
         "poses": {0: ("down", "hip"), 1: ("raise", "hip"), 2: ("up", "up"), 3: ("cheek", "down"), 4: ("hip", "hip"), 5: ("chest", "chest")}}

if __name__ == "__main__":
    P.sheet(STYLE)
