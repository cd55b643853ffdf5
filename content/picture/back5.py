"""back5.png: the festival evening in front of the factory (800 x 600), the
backdrop of the last story scene: sunset sky, bunting and sparkles."""
from svgkit import *
import scene

d = Doc(800, 600)
d.add(scene.sky(d, "#f7a07a", "#fde0b8"))
d.add(circle(620, 330, 70, fill="#fff0a8", opacity=0.9))
d.add("\n".join(scene.hills(d, 440, "#e0b090", "#d09a80")))
d.add("\n".join(scene.factory(400, 480, 1.0, night=True)))
flags = [path("M0,60 Q400,140 800,60", stroke=CHOCO, sw=2)]
for k in range(17):
    x = k * 50
    y = 60 + 80 * (1 - ((x - 400) / 400.0) ** 2) * 0.5 + 5
    flags.append(poly([(x - 12, y - 6), (x + 12, y - 6), (x, y + 18)], fill=(STRAW, LEMON, MINT, SKY, PINK)[k % 5], stroke=CHOCO, sw=1.5))
d.add("\n".join(flags))
for x, y in ((100, 200), (700, 180), (250, 120), (560, 110)):
    d.add(poly(star(x, y, 12, 5), fill=WHITE, opacity=0.9))
d.write()
