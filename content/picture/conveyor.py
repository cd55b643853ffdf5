"""conbair+.png: the overlay sheet of the floor (16 x 16 tiles of 32 x 32),
drawn over the floor tiles with transparency. The floor swaps every overlay
tile of sheet columns 0..2 in rows 0..2 with the tile three rows below
(index + 48) every ten frames, so those are the belts' two animation frames.

  0 empty (fully see-through; the tile most cells use; 48 is empty too)
  1 belt carrying to the right   (second frame 49)
  2 belt carrying to the left    (second frame 50)
 16 belt carrying downwards      (second frame 64)
 17 belt carrying upwards        (second frame 65)
 18 belt start under a feeder, carrying downwards   (second frame 66)
 32 belt start under a feeder, carrying to the right (second frame 80)
 33 belt end, carrying upwards into a drop bin      (second frame 81)
 34 belt end, carrying to the left into a drop bin  (second frame 82)
  3 belt corner joining the top and right sides
  4 belt corner joining the left and top sides
  5 belt corner joining the bottom and left sides
  6 belt corner joining the right and bottom sides
  7 feeder A standing over a belt start (powders)
  8 feeder B standing over a belt start (ingredients)
  9 drop bin over a belt end
 10 belt guard rail, top edge     11 belt guard rail, bottom edge
 12 belt guard rail, left edge    13 belt guard rail, right edge
 14 caution stripes (floor marking around the machines)
 15 empty (fully see-through)

Every other tile is fully see-through as well."""
from svgkit import *

d = Doc(512, 512)
BELT = "#5c6670"
BELT_L = "#76828c"
RIM = "#c8ced4"


def belt_h(phase, direction, start=False, end=False):
    """A horizontal belt across the tile; chevrons show the direction and move
    by half a chevron between the two frames."""
    out = [rect(0, 7, 32, 18, fill=BELT), rect(0, 5, 32, 3, fill=RIM, stroke=STEEL_D, sw=0.6),
           rect(0, 24, 32, 3, fill=RIM, stroke=STEEL_D, sw=0.6)]
    off = 4 if phase else 0
    for k in range(-1, 4):
        x = k * 8 + off
        if direction > 0:
            out.append(path("M%g,10 L%g,16 L%g,22" % (x, x + 5, x), stroke=BELT_L, sw=2.4))
        else:
            out.append(path("M%g,10 L%g,16 L%g,22" % (x + 5, x, x + 5), stroke=BELT_L, sw=2.4))
    for x in (4 + off, 12 + off, 20 + off, 28 + off):
        out.append(circle(x % 32, 6.5, 0.9, fill=STEEL_D))
        out.append(circle(x % 32, 25.5, 0.9, fill=STEEL_D))
    if start:
        out.append(rect(0 if direction > 0 else 26, 5, 6, 22, fill=LEMON_D, stroke=CHOCO, sw=1))
    if end:
        out.append(rect(26 if direction > 0 else 0, 5, 6, 22, fill=LEMON_D, stroke=CHOCO, sw=1))
    return out


def rotate(content, angle):
    return group(content, transform="rotate(%g 16 16)" % angle)


def belt(kind, phase):
    if kind == "right":
        return belt_h(phase, 1)
    if kind == "left":
        return belt_h(phase, -1)
    if kind == "down":
        return [rotate(belt_h(phase, 1), 90)]
    if kind == "up":
        return [rotate(belt_h(phase, 1), -90)]
    if kind == "start_down":
        return [rotate(belt_h(phase, 1, start=True), 90)]
    if kind == "start_right":
        return belt_h(phase, 1, start=True)
    if kind == "end_up":
        return [rotate(belt_h(phase, 1, end=True), -90)]
    if kind == "end_left":
        return belt_h(phase, -1, end=True)
    return []


def corner(angle):
    """A curved belt piece joining the top and right sides, turned by angle."""
    c = [path("M7,0 L7,9 Q7,25 23,25 L32,25 L32,7 L25,7 L25,0 Z", fill=BELT),
         path("M5,0 L5,9 Q5,27 23,27 L32,27", stroke=RIM, sw=3),
         path("M25,0 L25,7 L32,7", stroke=RIM, sw=3),
         path("M12,4 Q13,17 28,17", stroke=BELT_L, sw=2.4, stroke_dasharray="4 4"),
         circle(25, 7, 2, fill=STEEL_D)]
    return [rotate(c, angle)]


def feeder(body, light, label):
    return [ellipse(16, 29, 13, 3, fill="#000000", opacity=0.2),
            rect(4, 16, 24, 12, fill=STEEL, stroke=CHOCO, sw=1.2, rx=2),
            path("M2,2 L30,2 L23,17 L9,17 Z", fill=body, stroke=CHOCO, sw=1.5),
            ellipse(16, 2.5, 14, 2.5, fill=light, stroke=CHOCO, sw=1.2),
            text(16, 13, label, size=9, anchor="middle", fill=WHITE, stroke=CHOCO, sw=1.5),
            rect(12, 22, 8, 6, fill="#3a2418", rx=1),
            circle(7, 21, 1.6, fill=MINT_D), circle(25, 21, 1.6, fill=STRAW)]


def dropbin():
    return [ellipse(16, 29, 12, 3, fill="#000000", opacity=0.2),
            path("M5,8 L27,8 L25,29 L7,29 Z", fill=LEMON, stroke=CHOCO, sw=1.5),
            ellipse(16, 8, 11, 3.5, fill="#3a2418", stroke=CHOCO, sw=1.2),
            path("M9,18 H23", stroke=LEMON_D, sw=2)]


def rail(side):
    r = [rect(0, 1, 32, 4, fill=LEMON, stroke=CHOCO, sw=0.8),
         path("M4,1 L8,5 M12,1 L16,5 M20,1 L24,5 M28,1 L32,5", stroke=CHOCO, sw=1.4)]
    return [rotate(r, {"top": 0, "bottom": 180, "left": -90, "right": 90}[side])]


def caution():
    out = []
    for k in range(-4, 8):
        out.append(path("M%g,32 L%g,0" % (k * 8, k * 8 + 32), stroke=LEMON, sw=3, opacity=0.85))
        out.append(path("M%g,32 L%g,0" % (k * 8 + 4, k * 8 + 36), stroke=CHOCO, sw=3, opacity=0.6))
    return [clip_tile(d, 0, 0, 32, 32, out)]


T = {}
anim = {1: "right", 2: "left", 16: "down", 17: "up", 18: "start_down",
        32: "start_right", 33: "end_up", 34: "end_left"}
for n, kind in anim.items():
    T[n] = (lambda k: lambda: belt(k, 0))(kind)
    T[n + 48] = (lambda k: lambda: belt(k, 1))(kind)
T[3] = lambda: corner(0)
T[4] = lambda: corner(-90)
T[5] = lambda: corner(180)
T[6] = lambda: corner(90)
T[7] = lambda: feeder(SKY_D, "#fffaf0", "A")
T[8] = lambda: feeder(PINK_D, "#fff4dc", "B")
T[9] = dropbin
T[10] = lambda: rail("top")
T[11] = lambda: rail("bottom")
T[12] = lambda: rail("left")
T[13] = lambda: rail("right")
T[14] = caution

for n, x, y in tiles(16, 16, 32, 32):
    if n in T:
        d.add(clip_tile(d, x, y, 32, 32, group(T[n](), transform="translate(%d,%d)" % (x, y))))
d.write()
