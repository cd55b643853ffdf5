"""back4.png: inside the factory kitchen (800 x 600), the backdrop of the
quests' story scenes."""
from svgkit import *
import scene
from items import icon

d = Doc(800, 600)
d.add("\n".join(scene.kitchen(d)))
for i, n in enumerate((40, 16, 56, 52)):
    d.add(group(icon(n), transform="translate(%d,372) scale(2)" % (90 + 85 * i)))
d.write()
