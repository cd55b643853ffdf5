"""face.bmp: six small faces of ティラミス for the portrait corner (160 x 160
each, 3 x 2, opaque), the same drawing and expressions as her portrait."""
from svgkit import *
import portrait as P
import tiramisu as T

d = Doc(480, 320)
for n, x, y in tiles(3, 2, 160, 160):
    inner = [rect(0, 0, 160, 160, fill=d.rad([(0, "#fff0f4"), (1, PINK_L)], r=0.75))]
    inner += P.character(T.STYLE, n)
    # head centre in the design box is (270, 92 + 0.9 * 230); bring it to (80, 86)
    s = 0.5
    hx, hy = 270 * 1.0, 92 + 0.9 * 230
    g = group(inner[1:], transform="translate(%g,%g) scale(%g)" % (80 - hx * s, 86 - hy * s, s))
    d.add(clip_tile(d, x, y, 160, 160, group([inner[0], g], transform="translate(%d,%d)" % (x, y))))
d.write()
