"""wobel.png: a wobbling jelly (32 x 32 each), four frames of its wobble."""
from svgkit import *

d = Doc(64, 64)
squash = [(0, 0), (2, -2), (0, 1), (-2, -1)]
for k, x, y in tiles(2, 2, 32, 32):
    sx, sy = squash[k]
    w = 11 + sx
    top = 9 - sy
    d.add(ellipse(x + 16, y + 27, 13, 3, fill="#000000", opacity=0.15))
    d.add(path("M%g,%g L%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        x + 16 - w - 2, y + 26, x + 16 - w, y + top + 4, x + 16, y + top - 3, x + 16 + w, y + top + 4,
        x + 16 + w + 2, y + 27, x + 16, y + 26.5), fill="#f37da0", stroke="#b8345a", sw=1.5,
        opacity=0.92))
    d.add(ellipse(x + 12 - sx, y + top + 5, 2.5, 4, fill=WHITE, opacity=0.7))
    d.add(circle(x + 16, y + top - 2, 2.5, fill=STRAW, stroke="#8a1a30", sw=0.8))
d.write()
