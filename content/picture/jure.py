"""ジュレ: the heroine's first assistant, a small, shy girl with aqua twin
tails and a mint pinafore, named after a jelly. One drawing, six
expressions; rendered for the 50% and 70% sheets."""
from svgkit import *
import portrait as P

HAIR = "#7fcfd8"
HAIR_D = "#3a8a98"


def hair_back(cx, cy):
    out = [path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        cx - 136, cy, cx - 150, cy + 150, cx, cy + 160, cx + 150, cy + 150, cx + 136, cy, cx, cy - 80, cx - 136, cy),
        fill=HAIR, stroke=P.O, sw=6)]
    for side in (-1, 1):
        out.append(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
            cx + side * 120, cy - 40, cx + side * 190, cy + 80, cx + side * 160, cy + 300,
            cx + side * 150, cy + 360, cx + side * 120, cy + 280, cx + side * 110, cy + 60, cx + side * 120, cy - 40),
            fill=HAIR, stroke=P.O, sw=6))
    return out


def hair_front(cx, cy):
    out = [path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        cx - 136, cy + 30, cx - 140, cy - 140, cx, cy - 136, cx + 140, cy - 140, cx + 136, cy + 30,
        cx + 90, cy - 40, cx + 30, cy - 30, cx, cy - 60, cx - 40, cy - 26, cx - 90, cy - 30, cx - 136, cy + 30),
        fill=HAIR, stroke=P.O, sw=6),
           path("M%g,%g Q%g,%g %g,%g" % (cx - 70, cy - 100, cx - 20, cy - 118, cx + 30, cy - 110), stroke="#c8f0f4", sw=10)]
    for side in (-1, 1):
        out.append(circle(cx + side * 120, cy - 40, 22, fill=MINT, stroke=P.O, sw=5))
        out.append(circle(cx + side * 120, cy - 40, 8, fill=WHITE))
    # jelly hair pin
    out.append(path("M%g,%g q20,-30 40,0 Z" % (cx - 90, cy - 70), fill="#f37da0", stroke=P.O, sw=4))
    return out


def body(cx):
    out = []
    out += P.legs(cx, 700, "#e8f8f4", "#3a8a98", gap=28)
    out.append(path("M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g Z" % (
        cx - 80, 560, cx - 130, 780, cx, 810, cx + 130, 780, cx + 80, 560), fill=MINT, stroke=P.O, sw=6))
    for k in range(-2, 3):
        out.append(path("M%g,%g L%g,%g" % (cx + k * 24, 600, cx + k * 40, 790), stroke=MINT_D, sw=3, opacity=0.5))
    out.append(path("M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (
        cx - 50, 340, cx - 100, 350, cx - 90, 600, cx + 90, 600, cx + 100, 350, cx + 50, 340),
        fill="#e8f8f4", stroke=P.O, sw=6))
    out.append(path("M%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx - 60, 440, cx + 60, 440, cx + 70, 600, cx - 70, 600),
                    fill=MINT, stroke=P.O, sw=5))
    out.append(path("M%g,%g Q%g,%g %g,%g" % (cx - 130, 780, cx, 830, cx + 130, 780), stroke=WHITE, sw=12,
                    stroke_dasharray="10 10"))
    out.append(path("M%g,%g l-40,-24 l0,48 Z M%g,%g l40,-24 l0,48 Z" % (cx, 360, cx, 360), fill="#f37da0", stroke=P.O, sw=4))
    out.append(circle(cx, 360, 10, fill=PINK, stroke=P.O, sw=3))
    out.append(path(heart_path(cx, 520, 16), fill=WHITE, stroke=MINT_D, sw=3))
    return out


STYLE = {"w": 383, "iris": "#3a8a98", "hair_d": HAIR_D, "hair_back": hair_back,
         "hair_front": hair_front, "body": body,
         "shoulder": 80, "sleeve": "#e8f8f4",
         # arm poses (left and right of the picture) for the six expressions
         "poses": {0: ("front", "front"), 1: ("chest", "chest"), 2: ("up", "up"), 3: ("front", "cheek"), 4: ("fist", "fist"), 5: ("cheek", "cheek")}}

if __name__ == "__main__":
    P.sheet(STYLE)
