"""newpot.png: the cooking pot (64 x 64 each): 0 idle with its lid on, 1 lid
off while loading, 2 and 3 bubbling while it cooks. pot.png reuses the
idle drawing."""
from svgkit import *
import sys


def pot(state, ox=0, oy=0):
    out = []
    # stove base
    out.append(ellipse(ox + 32, oy + 56, 26, 6, fill="#000000", opacity=0.2))
    out.append(rect(ox + 10, oy + 46, 44, 10, fill=STEEL_D, stroke=CHOCO, sw=1.5, rx=3))
    out.append(rect(ox + 14, oy + 48, 6, 3, fill=STRAW if state >= 2 else CHOCO_L, rx=1))
    out.append(rect(ox + 44, oy + 48, 6, 3, fill=STRAW if state >= 2 else CHOCO_L, rx=1))
    if state >= 2:
        for x in (22, 32, 42):
            out.append(path("M%g,%g q-3,-4 0,-7 q3,4 0,7 Z" % (ox + x, oy + 48), fill="#ff9a3c"))
    # handles
    out.append(rect(ox + 3, oy + 26, 9, 6, fill=CHOCO_L, stroke=CHOCO, sw=1.5, rx=3))
    out.append(rect(ox + 52, oy + 26, 9, 6, fill=CHOCO_L, stroke=CHOCO, sw=1.5, rx=3))
    # body
    out.append(path("M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (
        ox + 9, oy + 20, ox + 11, oy + 40, ox + 12, oy + 47, ox + 20, oy + 47,
        ox + 44, oy + 47, ox + 52, oy + 47, ox + 53, oy + 40), fill=PINK, stroke=CHOCO, sw=2))
    out.append(path("M%g,%g L%g,%g" % (ox + 9, oy + 20, ox + 55, oy + 20), stroke=CHOCO, sw=2))
    out.append(path("M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (
        ox + 9, oy + 20, ox + 11, oy + 40, ox + 12, oy + 47, ox + 20, oy + 47,
        ox + 44, oy + 47, ox + 52, oy + 47, ox + 55, oy + 20), fill=PINK, stroke=CHOCO, sw=2))
    out.append(rect(ox + 11, oy + 30, 42, 4, fill=WHITE, opacity=0.7))
    out.append(path(heart_path(ox + 32, oy + 39, 3.5), fill=WHITE, opacity=0.9))
    out.append(ellipse(ox + 17, oy + 26, 2.5, 4, fill=WHITE, opacity=0.6))
    if state == 0:
        out.append(ellipse(ox + 32, oy + 20, 24, 6, fill=PINK_L, stroke=CHOCO, sw=2))
        out.append(path("M%g,%g Q%g,%g %g,%g" % (ox + 10, oy + 19, ox + 32, oy + 2, ox + 54, oy + 19),
                        fill=PINK_L, stroke=CHOCO, sw=2))
        out.append(circle(ox + 32, oy + 9, 4, fill=LEMON, stroke=CHOCO, sw=1.5))
        out.append(path("M%g,%g Q%g,%g %g,%g" % (ox + 18, oy + 14, ox + 24, oy + 9, ox + 30, oy + 8),
                        stroke=WHITE, sw=1.5, opacity=0.8))
    else:
        out.append(ellipse(ox + 32, oy + 20, 23, 6, fill=CHOCO_D, stroke=CHOCO, sw=2))
        liquid = "#f7d9a8" if state == 1 else "#f5c07a"
        out.append(ellipse(ox + 32, oy + 21, 20, 4.5, fill=liquid))
        if state == 1:
            # lid leaning behind
            out.append(ellipse(ox + 50, oy + 8, 9, 5, fill=PINK_L, stroke=CHOCO, sw=1.5,
                               transform="rotate(30 %g %g)" % (ox + 50, oy + 8)))
        else:
            bubbles = [(24, 19, 3), (36, 21, 2.5), (42, 18, 2)] if state == 2 else \
                      [(28, 21, 2.5), (40, 19, 3), (20, 20, 2)]
            for bx, by, r in bubbles:
                out.append(circle(ox + bx, oy + by, r, fill="#fbe3b8", stroke=CARAMEL_D, sw=0.8))
            steam = [(22, 12), (34, 6), (46, 12)] if state == 2 else [(28, 8), (40, 12)]
            for sx, sy in steam:
                out.append(path("M%g,%g q-3,-3 0,-6 q3,-3 0,-6" % (ox + sx, oy + sy + 6),
                                stroke=WHITE, sw=2.2, opacity=0.9))
    return "\n".join(out)


if __name__ == "__main__":
    d = Doc(256, 64)
    for s in range(4):
        d.add(pot(s, 64 * s, 0))
    d.write()
