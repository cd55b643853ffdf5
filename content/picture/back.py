"""back.jpg: the confectionery factory ポルメリア from outside on a sunny day
(800 x 600, opaque): the backdrop of most story scenes and of the
quest-select screen."""
from svgkit import *
import scene

d = Doc(800, 600)
d.add(scene.sky(d, "#9fd4f4", "#fdf2e4"))
d.add("\n".join(scene.clouds()))
d.add("\n".join(scene.hills(d, 420)))
d.add(path("M330,600 Q380,520 400,470 L420,470 Q440,520 520,600 Z", fill="#f0dcc0"))
d.add("\n".join(scene.factory(400, 480, 1.0)))
for x, y in ((80, 520), (700, 540), (180, 560), (620, 500)):
    d.add(circle(x, y, 6, fill=WHITE))
    d.add(circle(x, y, 2.5, fill=LEMON))
d.write()
