"""back3.png: the factory at night (800 x 600), a spare story backdrop."""
from svgkit import *
import scene

d = Doc(800, 600)
d.add(scene.sky(d, "#2a2a5a", "#6a5a8a"))
for x, y in ((60, 60), (180, 120), (300, 40), (520, 90), (640, 50), (740, 140), (420, 150)):
    d.add(poly(star(x, y, 6, 2.5), fill=LEMON))
d.add(circle(680, 100, 40, fill="#fff4c8"))
d.add(circle(665, 90, 36, fill="#2a2a5a", opacity=0.0))
d.add("\n".join(scene.hills(d, 430, "#4a6a5a", "#3a5a4a")))
d.add("\n".join(scene.factory(400, 480, 1.0, night=True)))
d.write()
