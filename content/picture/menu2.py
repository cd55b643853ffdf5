"""menu2.png: the frame of the factory floor (800 x 600). The field, screen
x 0..639 and y 0..415, is left fully see-through. On the right: the portrait
corner (640, 0), the carried-items grid (4 x 6 cells of 36 px from (650, 170),
row 5 eight pixels lower, the start-cooking button's place at (774, 374)) and
the four customer rows centred at x 720, y 460 + 40 i. The message box is
drawn over the bottom strip."""
from svgkit import *

d = Doc(800, 600)
BG = "#f3cfa0"
# frame ground: everything but the field
d.add(path("M0,0 H800 V600 H0 Z M0,0 V416 H640 V0 Z", fill=BG, fill_rule="evenodd"))
# biscuit stripes on the frame
stripes = []
for k in range(-30, 60):
    x = k * 24
    stripes.append(path("M%g,600 L%g,0" % (x, x + 600), stroke="#f8dcb4", sw=8))
d.add(group(stripes, clip_path="url(#frameclip)"))
d.defn('<clipPath id="frameclip"><path d="M0,0 H800 V600 H0 Z M0,0 V416 H640 V0 Z" clip-rule="evenodd"/></clipPath>')
# rim around the field
d.add(rect(640, 0, 4, 420, fill=CHOCO))
d.add(rect(0, 416, 644, 4, fill=CHOCO))
d.add(rect(644, 0, 2, 420, fill=CARAMEL))
# carried items panel
d.add(panel(643, 160, 157, 240, r=10))
for r in range(6):
    for c in range(4):
        x = 650 + 36 * c
        y = 170 + 36 * r + (8 if r == 5 else 0)
        if r < 5:
            d.add(rect(x + 0.5, y + 0.5, 33, 33, fill=PAPER, stroke=CARAMEL_D, sw=1.3, rx=5))
        elif c == 3:
            d.add(circle(x + 16, y + 16, 17, fill=PINK_L, stroke=PINK_D, sw=1.5))
d.add(text(704, 381, say("ちょうりかいし", "Cook!"), size=12, anchor="middle", fill=CHOCO))
d.add(path("M742,372 l8,4 l-8,4 Z", fill=STRAW))
# customers
d.add(ribbon(660, 410, 120, 22, say("おきゃくさま", "Customers"), size=13))
for i in range(4):
    y = 460 + 40 * i
    d.add(rect(641, y - 20, 158, 40, fill="#000000", opacity=0.1, rx=8))
# little decorations on the bottom strip
for x in (4, 636):
    d.add(circle(x, 598, 3, fill=PINK))
d.write()
