"""powder.png: little heaps of powder (32 x 32 each): flour, sugar, cocoa and
matcha, the four powders of feeder A."""
from svgkit import *

d = Doc(64, 64)
cols = [("#fffaf0", "#d8cbb4"), ("#ffffff", "#c7d3e0"), ("#8a5a3a", "#5a3520"), ("#a8d08a", "#6a9a50")]
for k, x, y in tiles(2, 2, 32, 32):
    c, s = cols[k]
    d.add(ellipse(x + 16, y + 26, 13, 4, fill="#000000", opacity=0.15))
    d.add(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        x + 3, y + 25, x + 10, y + 8, x + 16, y + 7, x + 23, y + 8, x + 29, y + 25),
        fill=c, stroke=s, sw=1.5))
    for i in range(5):
        d.add(circle(x + 8 + 4 * i, y + 18 + (i % 2) * 3, 0.9, fill=s))
    d.add(ellipse(x + 12, y + 13, 3, 1.6, fill=WHITE, opacity=0.6))
d.write()
