"""player.png: the worker, a young pastry chef (32 x 32 each, 4 across).
Rows: walking down (facing us), left, right, up (her back); four steps a row:
stand, left foot forward, stand, right foot forward."""
from svgkit import *

HAIR = "#8a4f2a"
HAIR_D = "#5e321a"
SKIN = "#ffe3cc"
COAT = "#ffffff"
APRON = "#fcd3dd"
SKIRT = "#9a6a48"
SCARF = STRAW
O = CHOCO_D


def legs(step, facing):
    # step: 0 stand, 1 left forward, 2 stand, 3 right forward
    l = r = 0
    if step == 1:
        l, r = -2, 1
    elif step == 3:
        l, r = 1, -2
    out = []
    if facing in ("down", "up"):
        out.append(rect(12, 25 + (l < 0) * -1, 3, 5 + l * -0.5, fill="#fff4ec", stroke=O, sw=0.8))
        out.append(rect(17, 25 + (r < 0) * -1, 3, 5 + r * -0.5, fill="#fff4ec", stroke=O, sw=0.8))
        out.append(ellipse(13.5, 30 + l * 0.3, 2.4, 1.4, fill=CHOCO, stroke=O, sw=0.6))
        out.append(ellipse(18.5, 30 + r * 0.3, 2.4, 1.4, fill=CHOCO, stroke=O, sw=0.6))
    else:
        sgn = -1 if facing == "left" else 1
        a = {0: 0, 1: 3, 2: 0, 3: -3}[step]
        out.append(path("M15,25 L%g,30" % (15 + sgn * a), stroke=O, sw=3.4))
        out.append(path("M15,25 L%g,30" % (15 + sgn * a), stroke="#fff4ec", sw=2))
        out.append(path("M17,25 L%g,30" % (17 - sgn * a), stroke=O, sw=3.4))
        out.append(path("M17,25 L%g,30" % (17 - sgn * a), stroke="#fff4ec", sw=2))
        out.append(ellipse(15 + sgn * a + sgn, 30.3, 2.2, 1.3, fill=CHOCO))
        out.append(ellipse(17 - sgn * a + sgn, 30.3, 2.2, 1.3, fill=CHOCO))
    return out


def body(facing, step):
    bob = -0.8 if step in (1, 3) else 0
    out = [ellipse(16, 30.5, 8, 1.8, fill="#000000", opacity=0.2)]
    out += legs(step, facing)
    g = []
    # skirt and coat
    g.append(path("M9,25 L11,18 L21,18 L23,25 Q16,27 9,25 Z", fill=SKIRT, stroke=O, sw=1))
    g.append(path("M10.5,20 L12,14 L20,14 L21.5,20 Z", fill=COAT, stroke=O, sw=1))
    if facing == "down":
        g.append(path("M12,17 L20,17 L21,24 Q16,25.5 11,24 Z", fill=APRON, stroke=O, sw=0.8))
        g.append(path(heart_path(16, 20.5, 1.5), fill=STRAW))
        g.append(path("M13,14 L16,16.5 L19,14", fill=SCARF, stroke=O, sw=0.7))
    elif facing == "up":
        g.append(path("M14,18 L16,20 L18,18", stroke=APRON, sw=1.6))
    else:
        sgn = -1 if facing == "left" else 1
        g.append(path("M%g,17 L%g,24 Q%g,25 %g,24 Z" % (16 + sgn * 1, 16 + sgn * 5, 16 + sgn * 3, 16 - sgn * 1),
                      fill=APRON, stroke=O, sw=0.8))
    # arms swing
    sw_ = {0: 0, 1: 1.5, 2: 0, 3: -1.5}[step]
    if facing in ("down", "up"):
        g.append(ellipse(10.3, 18.5 + sw_ * 0.4, 1.8, 3, fill=COAT, stroke=O, sw=0.8))
        g.append(ellipse(21.7, 18.5 - sw_ * 0.4, 1.8, 3, fill=COAT, stroke=O, sw=0.8))
        g.append(circle(10.3, 21.3 + sw_ * 0.4, 1.2, fill=SKIN, stroke=O, sw=0.5))
        g.append(circle(21.7, 21.3 - sw_ * 0.4, 1.2, fill=SKIN, stroke=O, sw=0.5))
    else:
        sgn = -1 if facing == "left" else 1
        g.append(ellipse(16 + sgn * sw_, 18.5, 1.8, 3, fill=COAT, stroke=O, sw=0.8,
                         transform="rotate(%g %g 16)" % (-sgn * sw_ * 8, 16 + sgn * sw_)))
        g.append(circle(16 + sgn * sw_ * 2, 21.2, 1.2, fill=SKIN, stroke=O, sw=0.5))
    # head
    if facing == "down":
        g += [path("M7,11 Q6,20 9,21 L11,15 Z", fill=HAIR, stroke=O, sw=0.8),
              path("M25,11 Q26,20 23,21 L21,15 Z", fill=HAIR, stroke=O, sw=0.8),
              ellipse(16, 10.5, 8.3, 7.6, fill=SKIN, stroke=O, sw=1),
              path("M7.8,11 Q8,3 16,3 Q24,3 24.2,11 Q21,7 18,8 Q16,6 14,8 Q11,7 7.8,11 Z", fill=HAIR, stroke=O, sw=0.8),
              ellipse(12.8, 11.8, 1.2, 1.6, fill=CHOCO_D), ellipse(19.2, 11.8, 1.2, 1.6, fill=CHOCO_D),
              circle(13.1, 11.3, 0.45, fill=WHITE), circle(19.5, 11.3, 0.45, fill=WHITE),
              ellipse(11, 14, 1.5, 0.8, fill=PINK, opacity=0.8), ellipse(21, 14, 1.5, 0.8, fill=PINK, opacity=0.8),
              path("M15,14.6 Q16,15.4 17,14.6", stroke=O, sw=0.7)]
    elif facing == "up":
        g += [ellipse(16, 10.5, 8.3, 7.6, fill=HAIR, stroke=O, sw=1),
              path("M9,12 Q8.5,17 11,17.5 L21,17.5 Q23.5,17 23,12 Z", fill=HAIR, stroke=O, sw=0.8),
              path("M12,9 Q16,12 20,9", stroke=HAIR_D, sw=0.8),
              rect(14.5, 14.5, 3, 2, fill=SCARF, rx=1)]
    else:
        sgn = -1 if facing == "left" else 1
        g += [path("M%g,8 Q%g,19 %g,20 L%g,12 Z" % (16 - sgn * 7, 16 - sgn * 9, 16 - sgn * 5, 16 - sgn * 2),
                   fill=HAIR, stroke=O, sw=0.8),
              ellipse(16, 10.5, 7.8, 7.6, fill=SKIN, stroke=O, sw=1),
              path("M%g,11 Q%g,3 %g,3 Q%g,4 %g,9 Q%g,7 %g,8 Z" % (
                  16 - sgn * 8, 16 - sgn * 7, 16 + sgn * 1, 16 + sgn * 7, 16 + sgn * 8, 16 + sgn * 4, 16 + sgn * 1),
                   fill=HAIR, stroke=O, sw=0.8),
              path("M%g,6 Q%g,12 %g,14 Q%g,10 %g,7 Z" % (16 - sgn * 6, 16 - sgn * 8, 16 - sgn * 6, 16 - sgn * 2, 16 - sgn * 1),
                   fill=HAIR_D, opacity=0.5),
              ellipse(16 + sgn * 4.5, 11.8, 1.1, 1.6, fill=CHOCO_D),
              circle(16 + sgn * 4.7, 11.3, 0.45, fill=WHITE),
              ellipse(16 + sgn * 3, 14, 1.4, 0.8, fill=PINK, opacity=0.8),
              path("M%g,14.8 q%g,0.6 %g,0" % (16 + sgn * 6, sgn * 0.8, sgn * 1.4), stroke=O, sw=0.6)]
    # chef hat
    g += [rect(10.5, 2.6, 11, 3.2, fill=COAT, stroke=O, sw=0.8, rx=1),
          path("M10.5,3.5 Q8,-1.5 12,-1 Q14,-3.5 16.5,-2 Q19.5,-3.5 21,-0.5 Q24,0 21.5,3.5 Z",
               fill=COAT, stroke=O, sw=0.8, transform="translate(0,1.2)"),
          circle(20, 4.2, 0.9, fill=STRAW)]
    out.append(group(g, transform="translate(0,%g)" % bob))
    return [group(out, transform="translate(1.6,2.6) scale(0.9)")]


d = Doc(128, 128)
for row, facing in enumerate(("down", "left", "right", "up")):
    for step in range(4):
        x, y = 32 * step, 32 * row
        d.add(clip_tile(d, x, y, 32, 32, group(body(facing, step), transform="translate(%d,%d)" % (x, y))))
d.write()
