"""Small SVG toolkit for the polmeria picture sources.

Every picture source in content/picture/ is a Python script that builds one
SVG document (one picture or one whole tile sheet) with these helpers and
writes it to the path given as its first argument. The build then renders it
with rsvg-convert at the exact sheet size and finishes it with polmeria_art.

Shared here: the palette of the factory (warm creams, chocolate browns,
strawberry pinks, mint), the rounded lettering font and a few drawing
shortcuts, so that all pictures share one look.
"""
import math
import sys

FONT = "MotoyaLMaru"

# The edition a picture is drawn for: the script's sixth argument, "ja" (the
# base pictures) when it is not given. A picture with words in it passes both
# wordings to say(); the English lettering is set in the English edition's
# face, Quicksand, a proportional rounded face that reads better for Latin
# letters than the Japanese face's fixed-width ones.
LANG = sys.argv[6] if len(sys.argv) > 6 else "ja"
FONT_EN = "Quicksand"


def say(ja, en):
    """The words of a picture in the edition being drawn."""
    return en if LANG == "en" else ja

# Palette
CREAM = "#fff6e4"
CREAM2 = "#fde8c8"
PAPER = "#fffaf0"
CARAMEL = "#e0a45e"
CARAMEL_D = "#b9783a"
CHOCO = "#6b3f24"
CHOCO_D = "#4a2a17"
CHOCO_L = "#9a6a48"
PINK = "#f6a5b8"
PINK_L = "#fcd3dd"
PINK_D = "#e0607e"
STRAW = "#e8455f"
MINT = "#9fdcc4"
MINT_D = "#4fae8e"
LEMON = "#ffe27a"
LEMON_D = "#e8b83a"
SKY = "#a8d4f0"
SKY_D = "#5a9ccc"
LILAC = "#c9b2e8"
WHITE = "#ffffff"
INK = "#4a2a17"
STEEL = "#b8c0c8"
STEEL_D = "#7a8690"
STEEL_L = "#e2e8ec"


def esc(s):
    return (str(s).replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, esc(v)))
    return " ".join(out)


class Doc:
    """An SVG document of w x h user units (pixels of the finished picture)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, stem="d"):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def add(self, s):
        self.body.append(s)
        return self

    def defn(self, s):
        self.defs.append(s)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        i = self.uid("g")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            o, c, (' stop-opacity="%s"' % a) if a is not None else "")
            for (o, c, a) in [(s + (None,))[:3] for s in stops])
        self.defn('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                  % (i, x1, y1, x2, y2, st))
        return "url(#%s)" % i

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        i = self.uid("r")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            o, c, (' stop-opacity="%s"' % a) if a is not None else "")
            for (o, c, a) in [(s + (None,))[:3] for s in stops])
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fx, fy)
        self.defn('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                  % (i, cx, cy, r, f, st))
        return "url(#%s)" % i

    def svg(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, "".join(self.defs),
                   "\n".join(self.body)))

    def write(self, argv=None):
        argv = sys.argv if argv is None else argv
        data = self.svg()
        if len(argv) > 1:
            with open(argv[1], "w", encoding="utf-8") as f:
                f.write(data)
        else:
            sys.stdout.write(data)


# Element shortcuts: each returns a string of SVG.

def rect(x, y, w, h, fill="none", stroke=None, sw=None, rx=None, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=rx, fill=fill,
                                 stroke=stroke, stroke_width=sw, **kw)


def circle(cx, cy, r, fill="none", stroke=None, sw=None, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke,
                                   stroke_width=sw, **kw)


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, sw=None, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill,
                                    stroke=stroke, stroke_width=sw, **kw)


def path(d, fill="none", stroke=None, sw=None, **kw):
    return "<path %s/>" % attrs(d=d, fill=fill, stroke=stroke, stroke_width=sw,
                                 stroke_linejoin=kw.pop("stroke_linejoin", "round"),
                                 stroke_linecap=kw.pop("stroke_linecap", "round"), **kw)


def line(x1, y1, x2, y2, stroke=INK, sw=1, **kw):
    return "<line %s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke,
                                 stroke_width=sw, stroke_linecap="round", **kw)


def poly(points, fill="none", stroke=None, sw=None, **kw):
    pts = " ".join("%g,%g" % p for p in points)
    return "<polygon %s/>" % attrs(points=pts, fill=fill, stroke=stroke,
                                    stroke_width=sw, stroke_linejoin="round", **kw)


def group(content, transform=None, **kw):
    if isinstance(content, (list, tuple)):
        content = "\n".join(content)
    return "<g %s>%s</g>" % (attrs(transform=transform, **kw), content)


def text(x, y, s, size=16, fill=INK, anchor="start", stroke=None, sw=None,
         weight=None, spacing=None, **kw):
    """Lettering in the rounded factory font; y is the baseline."""
    english = LANG == "en"
    a = attrs(x=x, y=y, font_family=FONT_EN if english else FONT, font_size=size, fill=fill,
              text_anchor=anchor, stroke=stroke, stroke_width=sw,
              font_weight=weight or ("bold" if english else None), letter_spacing=spacing,
              paint_order="stroke" if stroke else None,
              stroke_linejoin="round" if stroke else None, **kw)
    return "<text %s>%s</text>" % (a, esc(s))


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, s):
    """A heart of width about 2s centred at (cx, cy)."""
    return ("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        cx, cy + s * 0.9,
        cx - s * 1.6, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45,
        cx + s * 0.7, cy - s * 1.2, cx + s * 1.6, cy - s * 0.1, cx, cy + s * 0.9))


def panel(x, y, w, h, fill=CREAM, border=CHOCO, r=10, sw=3, inner=CARAMEL,
          shadow=True):
    """The factory's panel: a rounded cream card with a chocolate rim and a
    dotted caramel stitch inside."""
    out = []
    if shadow:
        out.append(rect(x + 2, y + 3, w - 2, h - 3, fill="#000000", rx=r, opacity=0.18))
    out.append(rect(x + sw / 2.0, y + sw / 2.0, w - sw - 1, h - sw - 1, fill=fill,
                    stroke=border, sw=sw, rx=r))
    if inner:
        out.append(rect(x + sw + 3, y + sw + 3, w - 2 * sw - 7, h - 2 * sw - 7,
                        stroke=inner, sw=1.2, rx=max(r - 4, 2),
                        stroke_dasharray="3 3"))
    return "\n".join(out)


def ribbon(x, y, w, h, label, fill=PINK_D, size=None, color=WHITE):
    """A title ribbon with a label, (x, y) its top-left corner."""
    size = size or int(h * 0.62)
    n = h * 0.35
    out = [poly([(x - n, y + 3), (x + 4, y + 3), (x + 4, y + h + 3), (x - n, y + h + 3),
                 (x - n + n * 0.6, y + h / 2.0 + 3)], fill=PINK_D, stroke=CHOCO, sw=1.5),
           poly([(x + w + n, y + 3), (x + w - 4, y + 3), (x + w - 4, y + h + 3),
                 (x + w + n, y + h + 3), (x + w + n - n * 0.6, y + h / 2.0 + 3)],
                fill=PINK_D, stroke=CHOCO, sw=1.5),
           rect(x, y, w, h, fill=fill, stroke=CHOCO, sw=1.5, rx=3),
           text(x + w / 2.0, y + h / 2.0 + size * 0.36, label, size=size, fill=color,
                anchor="middle")]
    return "\n".join(out)


def cell(x, y, s=32, fill=PAPER, border=CARAMEL_D, r=5):
    """An item cell: a small rounded frame where an icon is drawn."""
    return rect(x + 0.5, y + 0.5, s - 1, s - 1, fill=fill, stroke=border, sw=1.5, rx=r)


def tiles(across, down, w, h):
    """(index, x, y) of each tile of a sheet, row by row from the top left."""
    for j in range(down):
        for i in range(across):
            yield j * across + i, i * w, j * h


def clip_tile(doc, x, y, w, h, content):
    """Content clipped to one tile so nothing bleeds into a neighbour."""
    cid = doc.uid("c")
    doc.defn('<clipPath id="%s"><rect x="%g" y="%g" width="%g" height="%g"/></clipPath>'
             % (cid, x, y, w, h))
    return group(content, clip_path="url(#%s)" % cid)
