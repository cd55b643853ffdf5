"""pot.png: the single pot picture (64 x 64), the idle pot of newpot.png."""
from svgkit import *
from newpot import pot

d = Doc(64, 64)
d.add(pot(0))
d.write()
