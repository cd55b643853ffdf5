"""item.png: the 64 item pictures (32 x 32 each, 8 across), numbered as in
content/items.md: 0..7 the materials of the two feeders, 8..15 further
ingredients, 16..63 the products by family. Other sources (recipe.png) draw
icons through icon()."""
from svgkit import *

O = CHOCO      # outline
W = 1.4        # outline width


def shade(x, y, rx, ry, op=0.65):
    return ellipse(x, y, rx, ry, fill=WHITE, opacity=op)


def shadow(cx=16, cy=28, rx=11, ry=2.5):
    return ellipse(cx, cy, rx, ry, fill="#000000", opacity=0.16)


# --- materials ---------------------------------------------------------------

def sack(body, label, mark):
    return [shadow(),
            path("M7,12 Q6,27 9,28 L23,28 Q26,27 25,12 Q21,9 16,10 Q11,9 7,12 Z", fill=body, stroke=O, sw=W),
            path("M9,11 Q12,6 16,7 Q20,6 23,11", fill=body, stroke=O, sw=W),
            path("M11,9 L21,9", stroke=CARAMEL_D, sw=1.6),
            rect(10, 15, 12, 9, fill=label, stroke=O, sw=0.8, rx=2),
            mark,
            shade(10, 20, 1.2, 4, 0.5)]


def mat_flour():
    return sack("#fffaf0", "#f5e3c0", path("M13,22 L16,17 L19,22 M14.5,20 L17.5,20", stroke=CARAMEL_D, sw=1.1))


def mat_sugar():
    return [shadow(),
            rect(5, 15, 11, 11, fill=WHITE, stroke=SKY_D, sw=W, rx=2),
            rect(15, 10, 11, 11, fill="#f4f8ff", stroke=SKY_D, sw=W, rx=2),
            rect(11, 19, 11, 9, fill=WHITE, stroke=SKY_D, sw=W, rx=2),
            circle(19, 14, 1, fill=SKY), circle(9, 19, 1, fill=SKY), circle(15, 23, 1, fill=SKY),
            poly(star(25, 7, 3.5, 1.4, 4, -90), fill=LEMON)]


def mat_cocoa():
    return sack("#b07a52", "#6b3f24", circle(16, 19.5, 3, fill="#f5e3c0"))


def mat_matcha():
    return [shadow(),
            rect(8, 9, 16, 19, fill="#6aa84f", stroke=O, sw=W, rx=3),
            rect(7, 6, 18, 5, fill="#3e7a30", stroke=O, sw=W, rx=2),
            rect(10, 14, 12, 9, fill="#f5f0dc", stroke=O, sw=0.8, rx=2),
            path("M13,21 Q16,14 19,21 Q16,19 13,21 Z", fill="#6aa84f"),
            shade(11, 17, 1, 5, 0.4)]


def mat_egg():
    return [shadow(16, 28, 9),
            path("M16,5 C23,5 26,17 25,21 C24,26 20,28 16,28 C12,28 8,26 7,21 C6,17 9,5 16,5 Z",
                 fill="#fff4dc", stroke=O, sw=W),
            shade(12, 13, 2, 4)]


def mat_milk():
    return [shadow(),
            path("M11,4 L21,4 L21,8 L25,13 L25,27 Q25,28 24,28 L8,28 Q7,28 7,27 L7,13 L11,8 Z",
                 fill=WHITE, stroke=O, sw=W),
            rect(10, 2, 12, 4, fill=SKY_D, stroke=O, sw=1, rx=1),
            rect(8, 15, 16, 8, fill=SKY, rx=1),
            text(16, 22, "MILK", size=5.5, anchor="middle", fill=WHITE),
            shade(10, 17, 1, 4, 0.5)]


def mat_butter():
    return [shadow(),
            path("M4,18 L12,12 L28,14 L28,21 L20,27 L4,24 Z", fill="#ffe58a", stroke=O, sw=W),
            path("M4,18 L20,20 L28,14 M20,20 L20,27", stroke=O, sw=1),
            path("M4,18 L12,12 L28,14 L20,20 Z", fill="#fff2b0", stroke=O, sw=W),
            rect(6, 21, 10, 3, fill=WHITE, opacity=0.5)]


def mat_strawberry(cx=16, cy=17, s=1.0):
    return [path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
                cx, cy + 11 * s, cx - 13 * s, cy + 2 * s, cx - 9 * s, cy - 8 * s, cx, cy - 6 * s,
                cx + 9 * s, cy - 8 * s, cx + 13 * s, cy + 2 * s, cx, cy + 11 * s),
                 fill=STRAW, stroke=O, sw=W),
            path("M%g,%g l-5,-2 l3,-1 l2,-4 l2,4 l3,1 Z" % (cx + 0.5, cy - 5 * s), fill=MINT_D, stroke=O, sw=1),
            circle(cx - 4 * s, cy, 0.8, fill=LEMON), circle(cx + 3 * s, cy - 1 * s, 0.8, fill=LEMON),
            circle(cx, cy + 4 * s, 0.8, fill=LEMON), circle(cx - 2 * s, cy + 8 * s, 0.7, fill=LEMON),
            circle(cx + 4 * s, cy + 4 * s, 0.8, fill=LEMON),
            shade(cx - 5 * s, cy - 2 * s, 1.5, 2.5, 0.5)]


def ing_cream():
    return [shadow(),
            path("M8,27 L24,27 L22,16 L10,16 Z", fill=PINK_L, stroke=O, sw=W),
            path("M7,17 Q6,12 11,12 Q10,6 16,6 Q22,6 21,12 Q26,12 25,17 Z", fill=WHITE, stroke=O, sw=W),
            path("M12,13 Q16,10 20,13", stroke=STEEL, sw=1)]


def ing_chocobar():
    return [shadow(),
            rect(6, 5, 20, 23, fill="#7a4528", stroke=O, sw=W, rx=2),
            path("M6,12.5 H26 M6,20 H26 M12.7,5 V28 M19.3,5 V28", stroke="#4a2a17", sw=1),
            path("M6,16 L26,10 L26,28 L6,28 Z", fill=WHITE, opacity=0.0),
            rect(6, 18, 20, 10, fill=PINK_D, stroke=O, sw=W, rx=1),
            text(16, 25.5, "choco", size=5.5, anchor="middle", fill=WHITE)]


def ing_gelatin():
    return [shadow(),
            rect(7, 6, 18, 22, fill="#e8f4ff", stroke=O, sw=W, rx=3),
            rect(10, 10, 12, 12, fill="#f8d0e0", rx=2, opacity=0.8),
            path("M10,14 L22,14 M10,18 L22,18", stroke=WHITE, sw=1.2),
            shade(10, 10, 1, 3, 0.7)]


def ing_anko():
    return [shadow(),
            ellipse(16, 22, 12, 6, fill="#e8d8c0", stroke=O, sw=W),
            path("M6,21 Q8,11 16,11 Q24,11 26,21 Q16,25 6,21 Z", fill="#6a2f3a", stroke=O, sw=W),
            circle(12, 16, 1.3, fill="#8a4a55"), circle(18, 15, 1.3, fill="#8a4a55"), circle(21, 18, 1.3, fill="#8a4a55")]


def ing_nuts():
    out = [shadow()]
    for cx, cy, r in ((11, 18, 6), (21, 19, 6), (16, 12, 5.5)):
        out += [ellipse(cx, cy, r, r * 0.8, fill="#c98a4b", stroke=O, sw=W),
                path("M%g,%g q%g,%g %g,%g" % (cx - r * 0.6, cy, r * 0.6, -r * 0.4, r * 1.2, 0), stroke="#8a5a2a", sw=1)]
    return out


def ing_honey():
    return [shadow(),
            path("M8,12 Q6,27 10,28 L22,28 Q26,27 24,12 Z", fill="#f6b83a", stroke=O, sw=W),
            rect(7, 7, 18, 6, fill="#e8d8c0", stroke=O, sw=W, rx=2),
            path("M8,13 Q12,17 14,13 Q16,18 19,13 Q22,16 24,13", fill="#f6b83a", stroke=O, sw=1),
            text(16, 24, "HONEY", size=4.5, anchor="middle", fill=CHOCO),
            shade(11, 19, 1, 4, 0.5)]


def ing_vanilla():
    return [shadow(),
            path("M7,26 Q14,12 25,5", stroke="#3a2418", sw=3.4),
            path("M9,27 Q17,14 27,8", stroke="#5a3a28", sw=2.6),
            path("M20,18 l3,-6 l3,6 l-3,3 Z", fill="#fff6c8", stroke=O, sw=1),
            circle(23, 15, 1.2, fill=LEMON_D)]


def ing_lemon():
    return [shadow(),
            ellipse(16, 17, 11, 8.5, fill="#ffe04a", stroke=O, sw=W),
            path("M5,17 l-2,-1 M27,17 l2,1", stroke=O, sw=1.6),
            path("M20,8 q3,-4 7,-3 q-2,4 -7,3 Z", fill=MINT_D, stroke=O, sw=1),
            shade(12, 14, 3, 1.6)]


# --- products ----------------------------------------------------------------

def cookie(dough, chips=None, center=None, icing=None):
    out = [shadow(),
           circle(16, 16, 11.5, fill=dough, stroke=O, sw=W),
           circle(16, 16, 8.5, stroke=CHOCO_L, sw=0.6, opacity=0.4)]
    if icing:
        out.append(path("M8,13 Q12,9 16,12 Q20,9 24,13 Q22,16 24,20 Q18,18 16,21 Q12,18 8,20 Q10,16 8,13 Z",
                        fill=icing, opacity=0.95))
    if center:
        out.append(path(heart_path(16, 16, 4.2), fill=center, stroke=O, sw=1))
    if chips:
        for x, y in ((11, 12), (20, 11), (13, 20), (21, 19), (17, 15)):
            out.append(ellipse(x, y, 1.6, 1.3, fill=chips))
    out.append(shade(11, 10, 2.5, 1.5, 0.45))
    return out


def madeleine():
    out = [shadow(),
           path("M4,20 Q4,7 16,6 Q28,7 28,20 Q22,26 16,25 Q10,26 4,20 Z", fill="#f0b860", stroke=O, sw=W)]
    for i in range(5):
        x = 8 + 4 * i
        out.append(path("M16,24 L%g,%g" % (x, 10 + abs(2 - i) * 2), stroke="#c98a3a", sw=1))
    out.append(shade(11, 11, 3, 1.5, 0.5))
    return out


def financier():
    return [shadow(),
            path("M5,16 L9,10 L27,10 L27,21 L23,26 L5,26 Z", fill="#e2a04a", stroke=O, sw=W),
            path("M5,16 L23,16 L27,10 M23,16 L23,26", stroke=O, sw=1),
            path("M5,16 L9,10 L27,10 L23,16 Z", fill="#f0c070", stroke=O, sw=W),
            circle(12, 13, 1, fill="#fff0c0"), circle(18, 12, 1, fill="#fff0c0"), circle(21, 14, 0.9, fill="#fff0c0")]


def muffin(top, cup, dots=None):
    out = [shadow(),
           path("M7,17 L10,28 L22,28 L25,17 Z", fill=cup, stroke=O, sw=W),
           path("M11,17 L12.5,28 M16,17 V28 M21,17 L19.5,28", stroke=O, sw=0.8, opacity=0.5),
           path("M5,18 Q4,7 16,6 Q28,7 27,18 Z", fill=top, stroke=O, sw=W)]
    if dots:
        for x, y in ((11, 12), (17, 10), (21, 14), (14, 15)):
            out.append(ellipse(x, y, 1.4, 1.1, fill=dots))
    out.append(shade(11, 10, 2.5, 1.5, 0.5))
    return out


def scone():
    return [shadow(),
            path("M6,26 L7,14 Q8,9 16,9 Q24,9 25,14 L26,26 Z", fill="#e8b070", stroke=O, sw=W),
            path("M7,18 Q16,21 25,18", stroke="#c0803a", sw=1.4),
            path("M8,13 Q16,8 24,13 Q16,11 8,13 Z", fill="#c27a3a"),
            circle(20, 22, 2.5, fill=STRAW, stroke=O, sw=0.8)]


def melonpan():
    return [shadow(),
            path("M4,22 Q4,6 16,6 Q28,6 28,22 Q16,26 4,22 Z", fill="#f4dc70", stroke=O, sw=W),
            path("M9,9 L21,24 M15,7 L26,19 M5,16 L11,24 M21,8 L9,24 M27,13 L16,25 M11,8 L5,18", stroke="#d4a840", sw=0.9),
            shade(10, 11, 2.5, 1.5, 0.55)]


def croissant():
    return [shadow(),
            path("M3,22 Q6,12 11,12 L16,9 L21,12 Q26,12 29,22 Q24,20 21,21 L16,23 L11,21 Q8,20 3,22 Z",
                 fill="#e89a40", stroke=O, sw=W),
            path("M11,12 Q12,17 11,21 M16,9 Q17,16 16,23 M21,12 Q20,17 21,21", stroke="#a8601a", sw=1),
            shade(15, 12, 2, 1.2, 0.5)]


def bun(fill, topping=None, top_col=None):
    out = [shadow(),
           ellipse(16, 18, 12, 9, fill=fill, stroke=O, sw=W),
           shade(11, 13, 3, 1.7, 0.5)]
    if topping == "sesame":
        out += [ellipse(14, 12, 1, 0.6, fill=WHITE), ellipse(17, 11, 1, 0.6, fill=WHITE), ellipse(19, 13, 1, 0.6, fill=WHITE)]
        out.append(circle(16, 13, 2.2, fill="#6a2f3a"))
    elif topping == "cream":
        out.append(path("M8,19 Q16,12 24,19 Q16,16 8,19 Z", fill=top_col or WHITE, stroke=O, sw=0.8))
    elif topping == "choco":
        out.append(path("M8,16 Q10,11 16,10 Q22,11 24,16 Q20,14 18,17 Q15,13 12,17 Q10,14 8,16 Z", fill="#5a2f1a"))
    return out


def candy(col, stripe):
    return [shadow(),
            poly([(3, 9), (9, 14), (9, 18), (3, 23), (5, 16)], fill=col, stroke=O, sw=1.2),
            poly([(29, 9), (23, 14), (23, 18), (29, 23), (27, 16)], fill=col, stroke=O, sw=1.2),
            ellipse(16, 16, 8, 6.5, fill=col, stroke=O, sw=W),
            path("M10,13 Q16,19 22,13 M10,18 Q16,24 21,20", stroke=stripe, sw=1.6),
            shade(13, 13, 2, 1.2, 0.7)]


def lollipop(a, b):
    return [line(16, 18, 16, 30, stroke="#fff0e0", sw=2.8), line(16, 18, 16, 30, stroke=O, sw=0.6),
            circle(16, 12, 9.5, fill=a, stroke=O, sw=W),
            path("M16,12 m0,-6 a6,6 0 1 1 -6,6 a4,4 0 1 1 4,4 a2,2 0 1 1 2,-2", stroke=b, sw=2.2),
            shade(12, 7, 2, 1.2, 0.6)]


def marshmallow():
    return [shadow(),
            rect(5, 14, 12, 12, fill=WHITE, stroke=O, sw=W, rx=4),
            rect(15, 9, 12, 12, fill=PINK_L, stroke=O, sw=W, rx=4),
            rect(11, 17, 12, 10, fill="#fff0c8", stroke=O, sw=W, rx=4),
            shade(19, 12, 2, 1, 0.7)]


def drops():
    out = [shadow(),
           path("M6,9 L26,9 L24,28 L8,28 Z", fill="#e8f4ff", stroke=O, sw=W, opacity=0.95),
           rect(6, 5, 20, 5, fill=STEEL, stroke=O, sw=1, rx=2)]
    for (x, y, c) in ((11, 15, STRAW), (18, 14, LEMON), (13, 22, MINT_D), (20, 21, LILAC), (16, 18, "#ff9a3c")):
        out.append(circle(x, y, 3, fill=c, stroke=O, sw=0.7))
    return out


def truffle(col, top):
    return [shadow(),
            circle(16, 17, 10, fill=col, stroke=O, sw=W),
            path("M9,13 Q16,9 23,13", stroke=top, sw=2),
            path("M10,17 Q16,13 22,17", stroke=top, sw=1.4, opacity=0.7),
            shade(12, 12, 2, 1.3, 0.45)]


def choco_bar(col, wrap):
    return [shadow(),
            rect(5, 8, 22, 18, fill=col, stroke=O, sw=W, rx=2),
            path("M5,14 H27 M12.3,8 V26 M19.6,8 V26", stroke=O, sw=0.8, opacity=0.6),
            path("M5,17 L27,12 L27,26 L5,26 Z", fill=wrap, stroke=O, sw=W),
            rect(9, 20, 14, 3, fill=LEMON, rx=1)]


def namachoco():
    out = [shadow(), rect(4, 10, 24, 17, fill="#e8d8c0", stroke=O, sw=W, rx=2)]
    for i in range(3):
        for j in range(2):
            out.append(rect(6 + 7.3 * i, 12 + 7 * j, 6.3, 6, fill="#6b3f24", stroke=O, sw=0.6, rx=1))
            out.append(rect(7 + 7.3 * i, 13 + 7 * j, 4, 1.5, fill="#a07050"))
    return out


def choco_banana():
    return [line(16, 20, 16, 30, stroke="#fff0e0", sw=2.4),
            path("M12,22 Q10,10 14,4 Q18,3 19,7 Q22,14 20,22 Z", fill="#5a2f1a", stroke=O, sw=W),
            path("M12,22 Q16,24 20,22", stroke=O, sw=W),
            circle(14, 9, 0.9, fill=PINK), circle(17, 12, 0.9, fill=LEMON), circle(14, 15, 0.9, fill=MINT),
            circle(18, 17, 0.9, fill=SKY)]


def bonbon():
    out = [shadow()]
    for cx, cy, c in ((10, 19, "#6b3f24"), (22, 19, "#c09070"), (16, 11, PINK_D)):
        out += [path("M%g,%g l5,0 l-1.5,6 l-7,0 l-1.5,-6 Z" % (cx, cy, ), fill="#c9a85a", stroke=O, sw=0.8),
                circle(cx + 0.5 - 0.5, cy - 2.5 + 3, 4.8, fill=c, stroke=O, sw=1)]
    return [shadow()] + [
        path("M5,24 L8,28 L14,28 L17,24 Z", fill="#c9a85a", stroke=O, sw=0.8),
        circle(11, 20, 5.5, fill="#6b3f24", stroke=O, sw=1),
        path("M15,24 L18,28 L24,28 L27,24 Z", fill="#c9a85a", stroke=O, sw=0.8),
        circle(21, 20, 5.5, fill="#f0e0d0", stroke=O, sw=1),
        path("M10,13 L13,17 L19,17 L22,13 Z", fill="#c9a85a", stroke=O, sw=0.8),
        circle(16, 9, 5.5, fill=PINK_D, stroke=O, sw=1),
        path("M9,18 q2,-2 4,0 M19,18 q2,-2 4,0 M14,7 q2,-2 4,0", stroke=WHITE, sw=0.8)]


def tiramisu():
    return [shadow(),
            path("M4,12 L28,12 L28,26 L4,26 Z", fill="#f5e6c8", stroke=O, sw=W),
            rect(4, 16, 24, 3, fill="#8a5a3a"), rect(4, 22, 24, 2.5, fill="#8a5a3a"),
            path("M4,12 L8,7 L28,7 L28,12 Z", fill="#7a4a2a", stroke=O, sw=W),
            path("M4,12 L28,12", stroke=O, sw=1),
            poly(star(13, 9.5, 2.2, 1, 5), fill="#d8b888"),
            path("M18,9 q2,-2 4,0", stroke="#d8b888", sw=1),
            path(heart_path(24, 4.5, 2.4), fill=STRAW, stroke=O, sw=0.7)]


def gelato():
    return [path("M9,16 L16,30 L23,16 Z", fill="#e8b070", stroke=O, sw=W),
            path("M10,18 L21,18 M11,21 L20,21 M13,24 L19,24", stroke="#c0803a", sw=0.8),
            circle(16, 13, 6.5, fill=MINT, stroke=O, sw=W),
            circle(12, 9, 5.5, fill=PINK, stroke=O, sw=W),
            circle(20, 8, 5.5, fill="#fff4d8", stroke=O, sw=W),
            circle(18, 3.5, 2, fill=STRAW, stroke=O, sw=0.8)]


def cake_slice(sponge, cream, top=None, top_col=None, side=None):
    out = [shadow(16, 28, 12),
           path("M4,15 L22,9 L28,13 L28,25 L10,28 L4,26 Z", fill=cream, stroke=O, sw=W),
           path("M4,15 L10,17 L10,28 L4,26 Z", fill=side or sponge, stroke=O, sw=W),
           path("M10,17 L28,13", stroke=O, sw=1),
           path("M10,17 L28,13 L22,9 L4,15 Z", fill=cream, stroke=O, sw=W)]
    # sponge layers on the face
    out.append(path("M10,20 L28,16 M10,24 L28,20", stroke=sponge, sw=2.2))
    if top == "berry":
        out += mat_strawberry(17, 9, 0.45)
    elif top == "choco":
        out.append(path("M10,17 L28,13 L22,9 L4,15 Z", fill="#5a2f1a", stroke=O, sw=W))
        out.append(circle(16, 9, 2.2, fill=STRAW, stroke=O, sw=0.7))
    elif top == "cheese":
        out.append(path("M10,17 L28,13 L22,9 L4,15 Z", fill="#e8a040", stroke=O, sw=W))
    return out


def montblanc():
    out = [shadow(),
           path("M7,22 L25,22 L23,28 L9,28 Z", fill="#e8b070", stroke=O, sw=W)]
    for i, y in enumerate((20, 16, 12)):
        w = 9 - i * 2.2
        out.append(path("M%g,%g Q16,%g %g,%g" % (16 - w, y + 2, y - 6, 16 + w, y + 2), fill="#c89a5a", stroke=O, sw=1.1))
        out.append(path("M%g,%g Q16,%g %g,%g" % (16 - w + 2, y + 1, y - 3, 16 + w - 2, y + 1), stroke="#a87a3a", sw=0.7))
    out.append(circle(16, 6, 3, fill="#c0702a", stroke=O, sw=1))
    return out


def rollcake():
    return [shadow(),
            path("M5,10 L19,7 L19,25 L5,28 Z", fill="#f0c070", stroke=O, sw=W),
            ellipse(21, 16, 7, 9, fill="#f0c070", stroke=O, sw=W),
            path("M21,16 m-3,0 a3,4 0 1 1 3,4 a5,6 0 1 1 -1,-10", stroke=WHITE, sw=2.4),
            path("M21,16 m-3,0 a3,4 0 1 1 3,4 a5,6 0 1 1 -1,-10", stroke=O, sw=0.5),
            shade(10, 12, 3, 1.3, 0.5)]


def tart():
    out = [shadow(),
           path("M3,18 L6,26 L26,26 L29,18 Z", fill="#e8b070", stroke=O, sw=W),
           path("M3,18 Q16,10 29,18", fill="#fff4c8", stroke=O, sw=W)]
    out += mat_strawberry(11, 14, 0.35)
    out.append(circle(18, 13, 3, fill="#ff9a3c", stroke=O, sw=0.8))
    out.append(circle(23, 16, 2.5, fill="#6a4aa8", stroke=O, sw=0.8))
    out.append(path("M14,17 l3,-1 l1,2 Z", fill=MINT_D))
    for x in (6, 10, 14, 18, 22, 26):
        out.append(line(x, 19, x, 25, stroke="#c0803a", sw=0.8))
    return out


def whole_cake(cream, tiers=1, deco=STRAW):
    out = [shadow(16, 29, 13)]
    if tiers == 1:
        out += [ellipse(16, 24, 13, 4.5, fill=cream, stroke=O, sw=W),
                rect(3, 14, 26, 10, fill=cream),
                path("M3,14 V24 M29,14 V24", stroke=O, sw=W),
                ellipse(16, 14, 13, 4.5, fill=WHITE, stroke=O, sw=W),
                path("M3,18 Q6,21 9,18 Q12,21 16,18 Q20,21 23,18 Q26,21 29,18", stroke=PINK_D, sw=1.2)]
        for x in (8, 13, 19, 24):
            out.append(circle(x, 13, 2, fill=deco, stroke=O, sw=0.6))
        out += [rect(15, 4, 2, 7, fill=SKY, stroke=O, sw=0.6), path("M16,1 q2,2 0,3 q-2,-1 0,-3 Z", fill="#ff9a3c")]
    else:
        out += [ellipse(16, 26, 13, 3.5, fill=cream, stroke=O, sw=W), rect(3, 19, 26, 7, fill=cream),
                path("M3,19 V26 M29,19 V26", stroke=O, sw=W), ellipse(16, 19, 13, 3.5, fill=WHITE, stroke=O, sw=W),
                ellipse(16, 18, 9, 2.8, fill=cream, stroke=O, sw=W), rect(7, 11, 18, 7, fill=cream),
                path("M7,11 V18 M25,11 V18", stroke=O, sw=W), ellipse(16, 11, 9, 2.8, fill=WHITE, stroke=O, sw=W),
                ellipse(16, 10, 5, 2, fill=cream, stroke=O, sw=W), rect(11, 5, 10, 5, fill=cream),
                path("M11,5 V10 M21,5 V10", stroke=O, sw=W), ellipse(16, 5, 5, 2, fill=WHITE, stroke=O, sw=W),
                path(heart_path(16, 2.5, 2.2), fill=deco, stroke=O, sw=0.6)]
        for x in (6, 11, 16, 21, 26):
            out.append(circle(x, 22, 1.2, fill=deco))
    return out


def candy_house():
    return [shadow(16, 29, 13),
            rect(6, 15, 20, 13, fill="#c98a4b", stroke=O, sw=W),
            poly([(3, 16), (16, 4), (29, 16)], fill=WHITE, stroke=O, sw=W),
            path("M5,15 Q8,18 11,15 Q14,18 16,15 Q19,18 22,15 Q25,18 27,15", stroke=PINK_D, sw=1.2),
            rect(13, 20, 6, 8, fill=PINK_D, stroke=O, sw=1, rx=3),
            rect(8, 18, 4, 4, fill=LEMON, stroke=O, sw=0.8),
            rect(20, 18, 4, 4, fill=LEMON, stroke=O, sw=0.8),
            circle(16, 10, 1.6, fill=STRAW), circle(12, 13, 1.2, fill=MINT_D), circle(20, 13, 1.2, fill=SKY_D)]


def jelly(col, dark, fruit=None):
    out = [shadow(),
           path("M6,27 L26,27 L24,25 L8,25 Z", fill=STEEL_L, stroke=O, sw=1),
           path("M7,25 L9,10 Q16,6 23,10 L25,25 Z", fill=col, stroke=dark, sw=W, opacity=0.9),
           ellipse(16, 10, 7, 2.5, fill=col, stroke=dark, sw=1),
           shade(11, 16, 1.3, 5, 0.7)]
    if fruit:
        out.append(circle(17, 18, 3, fill=fruit, stroke=dark, sw=0.8, opacity=0.9))
    return out


def parfait(a, b, top):
    out = [path("M9,28 L23,28 L20,26 L12,26 Z", fill=STEEL_L, stroke=O, sw=1),
           rect(14.5, 22, 3, 5, fill=STEEL_L, stroke=O, sw=0.8),
           path("M7,8 L25,8 L21,23 L11,23 Z", fill="#f0f8ff", stroke=O, sw=W),
           path("M7.8,11 L24.2,11 L23,15 L9,15 Z", fill=a),
           path("M9,15 L23,15 L22,19 L10,19 Z", fill=WHITE),
           path("M10,19 L22,19 L21,23 L11,23 Z", fill=b),
           path("M7,8 L25,8 L21,23 L11,23 Z", stroke=O, sw=W),
           path("M8,8 Q10,2 16,4 Q22,2 24,8 Z", fill=WHITE, stroke=O, sw=1)]
    if top == "berry":
        out += mat_strawberry(16, 4, 0.35)
    else:
        out.append(circle(16, 4, 2.6, fill=top, stroke=O, sw=0.8))
    out.append(path("M21,1 L19,9", stroke="#c98a4b", sw=1.6))
    return out


def pudding(body, top, deco=None):
    out = [shadow(16, 28, 13),
           ellipse(16, 26, 13, 3, fill=WHITE, stroke=O, sw=1),
           path("M7,25 L10,10 Q16,7 22,10 L25,25 Q16,27 7,25 Z", fill=body, stroke=O, sw=W),
           path("M10,10 Q16,7 22,10 L22.6,13 Q19,11 17,14 Q14,11 12,14 Q10,12 9.5,13 Z", fill=top, stroke=O, sw=1),
           shade(12, 18, 1.3, 4, 0.6)]
    if deco == "cream":
        out += [path("M12,8 Q13,3 16,3 Q19,3 20,8 Z", fill=WHITE, stroke=O, sw=1),
                circle(16, 3, 2.2, fill=STRAW, stroke=O, sw=0.7)]
    elif deco == "alamode":
        out += [path("M12,8 Q13,3 16,3 Q19,3 20,8 Z", fill=WHITE, stroke=O, sw=1)]
        out += mat_strawberry(6, 21, 0.3)
        out += [circle(26, 21, 2.5, fill="#ff9a3c", stroke=O, sw=0.7), circle(16, 3, 2.2, fill=STRAW, stroke=O, sw=0.7)]
    return out


def dango():
    out = [line(4, 28, 26, 4, stroke="#e8c890", sw=2.4), line(4, 28, 26, 4, stroke=O, sw=0.5)]
    for (x, y, c) in ((10, 22, "#a8d08a"), (15, 17, WHITE), (20, 12, PINK))[::-1]:
        out.append(circle(x, y, 5, fill=c, stroke=O, sw=W))
    return out


def daifuku():
    return [shadow(),
            path("M4,24 Q4,9 16,9 Q28,9 28,24 Q16,28 4,24 Z", fill="#fff4f6", stroke=O, sw=W),
            path("M10,14 Q16,8 22,14 Q16,12 10,14 Z", fill=STRAW, opacity=0.55),
            path("M15,9 l-2,-3 l3,1 l1,-3 l1,4 Z", fill=MINT_D, stroke=O, sw=0.8),
            circle(9, 20, 0.8, fill="#e8e0e0"), circle(22, 21, 0.8, fill="#e8e0e0"),
            shade(10, 14, 3, 1.5, 0.8)]


def dorayaki():
    return [shadow(),
            ellipse(16, 21, 13, 5, fill="#e8b070", stroke=O, sw=W),
            path("M3,19 Q16,23 29,19", fill="#6a2f3a", stroke=O, sw=1),
            ellipse(16, 15, 13, 6, fill="#b8702a", stroke=O, sw=W),
            ellipse(13, 13, 5, 2, fill="#d89048", opacity=0.7)]


def taiyaki():
    return [shadow(),
            path("M4,16 Q6,8 14,8 Q20,8 23,12 L29,8 L27,16 L29,24 L23,20 Q20,24 14,24 Q6,24 4,16 Z",
                 fill="#d8903a", stroke=O, sw=W),
            circle(9, 14, 1.3, fill=CHOCO),
            path("M14,11 q2,5 0,10 M18,11 q2,5 0,10", stroke="#a8601a", sw=0.9),
            path("M6,18 q2,1 4,0", stroke=O, sw=0.9)]


ITEMS = [
    mat_flour, mat_sugar, mat_cocoa, mat_matcha, mat_egg, mat_milk, mat_butter, mat_strawberry,
    ing_cream, ing_chocobar, ing_gelatin, ing_anko, ing_nuts, ing_honey, ing_vanilla, ing_lemon,
    # 16..19 cookies
    lambda: cookie("#f0c070"), lambda: cookie("#8a5a3a", chips="#4a2a17"),
    lambda: cookie("#b8d890", chips="#6a9a50"), lambda: cookie("#f0c070", center=STRAW),
    # 20..23 small baked sweets
    madeleine, financier, lambda: muffin("#c98a4b", "#f6a5b8", dots="#4a2a17"), scone,
    # 24..27 breads
    melonpan, croissant, lambda: bun("#d8903a", "cream", "#fff4c8"), lambda: bun("#c0702a", "choco"),
    # 28..31 candies
    lambda: candy(PINK, WHITE), lambda: lollipop(LEMON, STRAW), marshmallow, drops,
    # 32..37 chocolates
    lambda: truffle("#6b3f24", "#a07050"), lambda: choco_bar("#7a4528", STRAW),
    lambda: choco_bar("#fff4e0", SKY_D), namachoco, choco_banana, bonbon,
    # 38, 39 the specialties
    tiramisu, gelato,
    # 40..45 cakes
    lambda: cake_slice("#f0c070", WHITE, top="berry"), lambda: cake_slice("#6b3f24", "#a06a48", top="choco", side="#8a5a3a"),
    lambda: cake_slice("#f0c070", "#fff0c0", top="cheese", side="#fff0c0"), montblanc, rollcake, tart,
    # 46, 47 celebration pieces
    lambda: whole_cake(PINK_L), candy_house,
    # 48..51 jellies
    lambda: jelly("#f37da0", "#b8345a", STRAW), lambda: jelly("#ffb84a", "#d07a1a", "#ffd27a"),
    lambda: jelly("#a878d8", "#6a3aa8", "#c8a8f0"), lambda: jelly("#8ad4f0", "#3a8ab8", WHITE),
    # 52..55 parfaits
    lambda: parfait(STRAW, PINK_L, "berry"), lambda: parfait("#6b3f24", "#a07050", "#6b3f24"),
    lambda: parfait("#8ab86a", "#c8e0a8", "#8ab86a"), lambda: parfait("#ff9a3c", LEMON, "berry"),
    # 56..59 puddings
    lambda: pudding("#ffe08a", "#a0521a"), lambda: pudding("#b8d890", "#5a7a3a"),
    lambda: pudding("#a06a48", "#4a2a17", "cream"), lambda: pudding("#ffe08a", "#a0521a", "alamode"),
    # 60..63 Japanese sweets
    dango, daifuku, dorayaki, taiyaki,
]
assert len(ITEMS) == 64


def icon(n):
    out = ITEMS[n]()
    return "\n".join(out) if isinstance(out, list) else out


if __name__ == "__main__":
    d = Doc(256, 256)
    for n, x, y in tiles(8, 8, 32, 32):
        d.add(clip_tile(d, x, y, 32, 32, group(icon(n), transform="translate(%d,%d)" % (x, y))))
    d.write()
