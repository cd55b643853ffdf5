"""pointer.png: the grid pointers (32 x 32 each), centred on a cell: 0 in the
pot menu and the delivery box (a pink hand), 1 in the carried-items view
(a mint corner frame)."""
from svgkit import *

d = Doc(64, 32)
# 0: pink corner frame with a small arrow
d.add(path("M2,10 L2,2 L10,2 M22,2 L30,2 L30,10 M30,22 L30,30 L22,30 M10,30 L2,30 L2,22",
           stroke=STRAW, sw=3))
d.add(path("M12,21 L20,21 L16,27 Z", fill=STRAW, stroke=WHITE, sw=1))
# 1: mint corner frame
d.add(path("M34,10 L34,2 L42,2 M54,2 L62,2 L62,10 M62,22 L62,30 L54,30 M42,30 L34,30 L34,22",
           stroke=MINT_D, sw=3))
d.add(circle(58, 6, 2.5, fill=WHITE, stroke=MINT_D, sw=1))
d.write()
