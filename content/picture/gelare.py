"""ゲラーレ: the heroine's second assistant, a lively girl with short
strawberry-blonde hair, a beret and an orange work dress, named after gelato.
One drawing, six expressions; rendered for the 50% and 70% sheets."""
from svgkit import *
import portrait as P

HAIR = "#f6c07a"
HAIR_D = "#c07a3a"


def hair_back(cx, cy):
    return [path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        cx - 140, cy, cx - 160, cy + 120, cx, cy + 130, cx + 160, cy + 120, cx + 140, cy, cx, cy - 80, cx - 140, cy),
        fill=HAIR, stroke=P.O, sw=6)]


def hair_front(cx, cy):
    out = [path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        cx - 140, cy + 60, cx - 150, cy - 140, cx, cy - 136, cx + 150, cy - 140, cx + 140, cy + 60,
        cx + 120, cy - 20, cx + 70, cy - 50, cx + 30, cy - 10, cx - 10, cy - 60, cx - 60, cy - 20, cx - 140, cy + 60),
        fill=HAIR, stroke=P.O, sw=6),
           path("M%g,%g Q%g,%g %g,%g" % (cx - 70, cy - 96, cx - 20, cy - 116, cx + 30, cy - 108), stroke="#fff0c8", sw=10)]
    # beret with a strawberry pin
    out += [path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        cx - 150, cy - 100, cx - 80, cy - 220, cx + 60, cy - 200, cx + 170, cy - 120, cx, cy - 100),
        fill=STRAW, stroke=P.O, sw=6),
            rect(cx - 10, cy - 230, 20, 30, fill=STRAW, stroke=P.O, sw=5, rx=6),
            circle(cx + 100, cy - 130, 16, fill=WHITE, stroke=P.O, sw=4)]
    return out


def body(cx):
    out = []
    out += P.legs(cx, 700, "#fff4dc", STRAW, gap=32)
    out.append(path("M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g Z" % (
        cx - 90, 560, cx - 140, 760, cx, 785, cx + 140, 760, cx + 90, 560), fill="#ff9a3c", stroke=P.O, sw=6))
    out.append(path("M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (
        cx - 60, 340, cx - 115, 350, cx - 100, 600, cx + 100, 600, cx + 115, 350, cx + 60, 340),
        fill="#ffb84a", stroke=P.O, sw=6))
    out.append(path("M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g Z" % (
        cx - 70, 480, cx - 90, 740, cx, 760, cx + 90, 740, cx + 70, 480), fill="#fff8ec", stroke=P.O, sw=5))
    out.append(rect(cx - 100, 465, 200, 26, fill=CHOCO_L, stroke=P.O, sw=5, rx=10))
    out.append(path("M%g,%g L%g,%g L%g,%g Z" % (cx - 60, 340, cx, 400, cx + 60, 340), fill=WHITE, stroke=P.O, sw=5))
    # gelato cone badge
    out.append(path("M%g,%g L%g,%g L%g,%g Z" % (cx - 16, 590, cx, 630, cx + 16, 590), fill="#e8b070", stroke=P.O, sw=3))
    out.append(circle(cx, 585, 16, fill=PINK, stroke=P.O, sw=3))
    return out


STYLE = {"w": 478, "iris": "#2f8a5a", "hair_d": HAIR_D, "hair_back": hair_back,
         "hair_front": hair_front, "body": body,
         "shoulder": 95, "sleeve": "#ffb84a",
         # arm poses (left and right of the picture) for the six expressions
         "poses": {0: ("down", "wave"), 1: ("raise", "raise"), 2: ("up", "up"), 3: ("cheek", "hip"), 4: ("hip", "hip"), 5: ("down", "head")}}

if __name__ == "__main__":
    P.sheet(STYLE)
