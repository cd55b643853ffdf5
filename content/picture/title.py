"""title.png: the title screen (800 x 600): the factory on a sunny hill, the
heroine waving and the rounded logo "ポルメリア". The title menu card is
drawn over the lower right (400..720, 260..500), so that area stays calm:
the factory stands small at the upper right."""
from svgkit import *
import scene
import portrait as P
import tiramisu as T

d = Doc(800, 600)
d.add(scene.sky(d, "#ffd0dc", "#fff4e4"))
d.add("\n".join(scene.clouds(1)))
d.add("\n".join(scene.hills(d, 430, "#c8e8b0", "#b0dc98")))
d.add(group(scene.factory(690, 255, 0.4), opacity=0.95))
# sparkles
for x, y, r in ((420, 60, 10), (760, 200, 8), (60, 330, 9), (380, 230, 6), (740, 60, 7)):
    d.add(poly(star(x, y, r, r * 0.4, 4), fill=WHITE))
# the heroine, big, on the left
d.add(group(P.character(T.STYLE, 1), transform="translate(-20,150) scale(0.62)"))
# logo
NAME = say("ポルメリア", "Polmeria")
logo = [text(400, 150, NAME, size=96, anchor="middle", fill=WHITE, stroke=CHOCO, sw=16),
        text(400, 150, NAME, size=96, anchor="middle", fill=PINK_D, stroke=WHITE, sw=6),
        text(400, 150, NAME, size=96, anchor="middle", fill=d.lin([(0, "#ff9ab4"), (1, STRAW)])),
        text(400, 196, say("～ おかし工場ものがたり ～", "~ A Sweets Factory Story ~"), size=24, anchor="middle", fill=CHOCO, stroke=WHITE, sw=6)]
d.add(group(logo, transform="translate(-40,0) rotate(-3 400 140)"))
d.add(path(heart_path(640, 72, 16), fill=STRAW, stroke=WHITE, sw=3))
d.add(path(heart_path(160, 86, 11), fill=PINK, stroke=WHITE, sw=3))
d.add(text(790, 590, "ver1.00", size=14, anchor="end", fill=CHOCO))
d.write()
