"""back2.png: the backdrop of the management menu (800 x 600, opaque): the
office corner of the factory, a cosy wall with sweets wallpaper."""
from svgkit import *

d = Doc(800, 600)
d.add(rect(0, 0, 800, 600, fill="#fbe4d0"))
for j in range(0, 13):
    for i in range(0, 17):
        x = i * 50 + (25 if j % 2 else 0)
        y = j * 50
        if (i + j) % 3 == 0:
            d.add(path(heart_path(x, y, 7), fill=PINK_L))
        elif (i + j) % 3 == 1:
            d.add(circle(x, y, 5, fill="#f8d2b0"))
        else:
            d.add(poly(star(x, y, 6, 2.6), fill="#fff0c0"))
d.add(rect(0, 520, 800, 80, fill="#e3b47c"))
d.add(rect(0, 512, 800, 10, fill=CHOCO))
d.write()
