"""timer.png: cooking timers (16 x 16), eight stages a row, one row per pot
(pink, mint, blue, lemon): a little clock that fills up as the pot cooks."""
from svgkit import *
import math

d = Doc(128, 64)
cols = [(PINK_D, PINK_L), (MINT_D, MINT), (SKY_D, SKY), (LEMON_D, LEMON)]
for p in range(4):
    for s in range(8):
        cx, cy = 16 * s + 8, 16 * p + 8
        dark, light = cols[p]
        d.add(circle(cx, cy, 7.2, fill=WHITE, stroke=CHOCO, sw=1.2))
        f = (s + 1) / 8.0
        if f >= 1:
            d.add(circle(cx, cy, 5.6, fill=dark))
        else:
            a = math.radians(-90 + 360 * f)
            large = 1 if f > 0.5 else 0
            d.add(path("M%g,%g L%g,%g A5.6,5.6 0 %d 1 %g,%g Z" % (
                cx, cy, cx, cy - 5.6, large, cx + 5.6 * math.cos(a), cy + 5.6 * math.sin(a)),
                fill=dark, stroke="none"))
        d.add(line(cx, cy, cx, cy - 4.5, stroke=CHOCO, sw=1))
        d.add(circle(cx, cy, 1, fill=CHOCO))
d.write()
