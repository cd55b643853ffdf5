"""player.png: the worker, a young pastry chef (32 x 32 each, 4 across).
Rows: walking down (facing us), left, right, up (her back); four steps a row:
stand, left foot forward, stand, right foot forward.

Drawn as true pixel art: every part is a small grid of palette letters,
laid on a 32 x 32 grid layer by layer; a part marked as outlined gets a
one-pixel dark rim (4-neighbour, so corners come out rounded) over what lies
below it. The grid is written as whole-pixel rectangles, so the sheet is
crisp at 1:1. Colours follow the heroine's portrait (tiramisu.py): white chef
hat and coat, red scarf and ribbon, pink apron, brown skirt, cocoa hair with a
side ponytail on her left."""
from svgkit import *

PAL = {
    "o": "#3a2013",            # outline
    "W": "#ffffff", "w": "#dcd0d6",   # hat and coat, shade
    "H": "#8a4f2a", "h": "#64361b", "L": "#b8794a",   # hair
    "S": "#ffe3cc", "s": "#f2c4a8",   # skin
    "E": "#3a2013", "e": "#8a4f2a", "*": "#ffffff",   # eyes, highlight
    "C": "#f79aae", "m": "#c0485a",   # cheeks, mouth
    "R": "#e8455f", "r": "#a82a40",   # scarf, ribbon
    "B": "#e0607e", "P": "#fcc3d0", "p": "#f09ab0",   # apron band, apron
    "K": "#9a6a48", "k": "#6b3f24",   # skirt
    "T": "#fff4ec", "t": "#d4c6c8",   # stockings (near, far)
    "D": "#6b3f24", "d": "#4a2a17",   # shoes (near, far)
}
SHADOW = "#000000"


def sym(half):
    """Rows of a left half (16 columns) mirrored into whole rows."""
    return [r + r[::-1] for r in half]


def part(y0, rows, x0=0):
    """A part: {(x, y): letter} from rows of letters ('.' is empty)."""
    px = {}
    for j, r in enumerate(rows):
        for i, ch in enumerate(r):
            if ch not in ". ":
                px[(x0 + i, y0 + j)] = ch
    return px


def spans(y, *runs):
    """A part from runs (x, letters) on row y, for limbs."""
    px = {}
    for x, s in runs:
        for i, ch in enumerate(s):
            if ch != ".":
                px[(x + i, y)] = ch
    return px


def merge(*parts):
    px = {}
    for p in parts:
        px.update(p)
    return px


class Grid:
    def __init__(self):
        self.px = {}

    def lay(self, p, outline=True):
        if outline:
            for (x, y) in p:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    q = (x + dx, y + dy)
                    if q not in p and 0 <= q[0] < 32 and 0 <= q[1] < 32:
                        self.px[q] = "o"
        self.px.update(p)

    def mirrored(self):
        g = Grid()
        g.px = {(31 - x, y): c for (x, y), c in self.px.items()}
        return g


def shadow():
    out = []
    for y, x0, x1 in ((29, 11, 20), (30, 9, 22), (31, 11, 20)):
        out.append(rect(x0, y, x1 - x0 + 1, 1, fill=SHADOW, opacity=0.22))
    return out


# --- facing us -------------------------------------------------------------

HAT_FRONT = sym([
    "...........WWWW.",   # 1  two puffs
    ".........WWWWWWw",   # 2
    "........wWWWWWWW",   # 3
    "........wWWWWWWW",   # 4
    ".........wwWWWWW",   # 5
    ".........ooooooo",   # 6  fold
    "..........WWWWWW",   # 7  band
])

HEAD_FRONT = sym([
    "........HHHHHHHH",   # 8
    ".......HHHHHHHHH",   # 9
    ".......HHLLHHHHH",   # 10
    ".......HHHHHHHHH",   # 11
    ".......HHHSHSSHH",   # 12 fringe
    ".......HHSSooSSS",   # 13 eyes
    ".......HHSSEESSS",   # 14
    ".......HHSSeeSSS",   # 15
    ".......HHCCSSSSS",   # 16 cheeks
    "........hHSSSSSS",   # 17 chin
])

BODY_FRONT = sym([
    "...........WWWRR",   # 18 collar, scarf
    "...........WWWWR",   # 19 knot
    "...........BBBBB",   # 20 apron band
    "...........WPPPP",   # 21
    "...........WPPPP",   # 22
    "..........KKPPPP",   # 23 skirt shows at the sides
    "..........KKPPPP",   # 24
    ".........KkKpppp",   # 25 hem
])

BODY_BACK = sym([
    "...........WWWWW",   # 18
    "...........WWWWW",   # 19
    "...........BBBBB",   # 20 apron strings
    "...........WWWWW",   # 21
    "...........wWWWW",   # 22
    "..........KKKKKK",   # 23
    "..........KKKKKK",   # 24
    ".........KkKKkKK",   # 25
])

HEAD_BACK = sym([
    "........HHHHHHHH",   # 8
    ".......HHHHHHHHH",   # 9
    ".......HHLLLHHHH",   # 10 shine
    ".......HHHHLLLHH",   # 11
    ".......HHHHHHHHH",   # 12
    ".......HHHHHhHHH",   # 13 strands
    ".......HhHHHhHHH",   # 14
    ".......HhHHHHhHH",   # 15
    "........hHHHHhHH",   # 16
    "........HH.HHhHH",   # 17 tips
])


def ponytail(x_edge, sgn):
    """The side ponytail hanging beside the head, from its root at x_edge
    outwards (sgn +1 to the right of the picture, -1 to the left)."""
    rows = [(9, 2), (10, 3), (11, 3), (12, 4), (13, 4), (14, 4), (15, 4),
            (16, 3), (17, 3), (18, 3), (19, 2), (20, 1)]
    px = {}
    for y, n in rows:
        for i in range(n):
            x = x_edge + sgn * i if y < 19 else x_edge + sgn * (i + 1)
            px[(x, y)] = "h" if (i == n - 1 and y > 11) or (i == 1 and y in (14, 15)) else "H"
    return px


def bow(cx, y, sgn=1):
    """The red ribbon: two loops and a knot, centred on column cx."""
    rows = ["RR.RR", "RrRrR", ".R.R."]
    p = part(y, rows, cx - 2)
    if sgn < 0:
        p = {(2 * cx - x, yy): c for (x, yy), c in p.items()}
    return p


def front_arm(x, swing):
    """An arm seen from the front or back: sleeve of two columns from the
    shoulder (row 18) down and the hand under it; swing +1 reaches lower
    (the arm swings towards us), -1 higher (away)."""
    n = 5 + swing
    px = {}
    for y in range(18, 18 + n):
        px[(x, y)] = "w" if y == 18 + n - 1 else "W"
        px[(x + 1, y)] = "W"
    px[(x, 18 + n)] = "S"
    px[(x + 1, 18 + n)] = "S"
    return px


def front_leg(x, lift, far=False):
    """A leg of two columns with its shoe (3 wide, spreading outwards);
    lift raises the foot (the step being taken)."""
    t, d = ("t", "d") if far else ("T", "D")
    px = {}
    for y in range(26, 29 - lift):
        px[(x, y)] = t
        px[(x + 1, y)] = t
    out = -1 if x < 16 else 0
    for y in (29 - lift, 30 - lift):
        for i in range(3):
            px[(x + out + i, y)] = d
    return px


def frame_front(step):
    g = Grid()
    # step 1: her left foot (the right of the picture) forward, her right
    # arm swinging forward; step 3 the other way round.
    lift_l, lift_r = {1: (2, 0), 3: (0, 2)}.get(step, (0, 0))
    swing_l, swing_r = {1: (1, -1), 3: (-1, 1)}.get(step, (0, 0))
    g.lay(merge(front_leg(13, lift_l), front_leg(17, lift_r)))
    g.lay(part(18, BODY_FRONT))
    g.lay(part(22, ["RR", "rr"], 15), outline=False)   # heart on the apron
    g.lay(front_arm(9, swing_l))
    g.lay(front_arm(21, swing_r))
    g.lay(ponytail(25, 1))
    head = part(8, HEAD_FRONT)
    head[(15, 16)] = head[(16, 16)] = "m"
    head[(11, 14)] = head[(19, 14)] = "*"   # catch-lights, both on the left
    g.lay(head)
    g.lay(part(1, HAT_FRONT))
    g.lay({(20, 7): "R"}, outline=False)   # heart pin on the band
    g.lay(bow(25, 8))
    return g


def frame_back(step):
    g = Grid()
    # from behind her left is the left of the picture
    lift_l, lift_r = {1: (2, 0), 3: (0, 2)}.get(step, (0, 0))
    swing_l, swing_r = {1: (1, -1), 3: (-1, 1)}.get(step, (0, 0))
    g.lay(merge(front_leg(13, lift_l), front_leg(17, lift_r)))
    g.lay(part(18, BODY_BACK))
    g.lay(merge(part(19, ["PP..PP", "PBBBBP", ".P..P.", ".p..p."], 13)))   # apron bow
    g.lay(front_arm(9, swing_l))
    g.lay(front_arm(21, swing_r))
    g.lay(ponytail(6, -1))
    g.lay(part(8, HEAD_BACK))
    hat = part(1, HAT_FRONT)
    g.lay(hat)
    g.lay(bow(6, 8, -1))
    return g


# --- facing right (left is the mirror) -------------------------------------

HAT_SIDE = [
    "..........WWWW.WWWW.",   # 1
    "........wWWWWWWWWWWW",   # 2
    ".......wWWWWWWWWWWWWW",   # 3
    ".......wWWWWWWWWWWWWW",   # 4
    "........wwWWWWWWWWWW",   # 5
    "........ooooooooooooo",  # 6
    ".........WWWWWWWWWWW",   # 7
]

HEAD_SIDE = [
    "........HHHHHHHHHHHHH",     # 8
    ".......HHHHHHHHHHHHHHHH",   # 9
    ".......HHHLLHHHHHHHHHHH",   # 10
    ".......HHHHHHHHHHHHHHHHH",  # 11
    ".......HHHHHHHHHHHSHSSSS",  # 12 fringe
    ".......HHHHhHHHHSSSSooSS",  # 13 eye
    ".......hHHHHhHHsSSSSEESS",  # 14 ear
    ".......hHHHHHhHsSSSSeeSS",  # 15
    "........hHHHHHHSSSSCCSSm",  # 16 cheek, mouth
    ".........hHHHHHhSSSSSS",    # 17 chin
]

BODY_SIDE = [
    "............WWWWWRR",    # 18
    "...........WWWWWWWRR",   # 19
    "...........BBBBBBBBB",   # 20
    "...........WWWWWPPPP",   # 21
    "...........wWWWWPPPP",   # 22
    "..........KKKKKKPPPPP",  # 23
    "..........KKKKKKPPPPP",  # 24
    ".........KkKKkKKppppp",  # 25
]

# near arm (her left when facing right): rows from the shoulder down
ARM_SIDE = {
    0: [(18, 14, "WW"), (19, 14, "WW"), (20, 14, "WW"), (21, 14, "WW"), (22, 14, "ww"), (23, 14, "SS")],
    1: [(18, 14, "WW"), (19, 15, "WW"), (20, 15, "WW"), (21, 16, "ww"), (22, 16, "SS")],     # forward
    -1: [(18, 14, "WW"), (19, 13, "WW"), (20, 13, "WW"), (21, 12, "ww"), (22, 12, "SS")],     # back
}


def side_arm(swing, far=False):
    px = {}
    for y, x, s in ARM_SIDE[swing]:
        for i, ch in enumerate(s):
            if far:
                ch = {"W": "w", "w": "w", "S": "s"}[ch]
            px[(x + i + (1 if far else 0), y)] = ch
    return px


def side_leg(pose, far=False):
    """pose 0 standing, 1 forward, -1 back."""
    t, d = ("t", "d") if far else ("T", "D")
    rows = {
        0: [(26, 15, t * 2), (27, 15, t * 2), (28, 15, t * 2), (29, 15, d * 3), (30, 15, d * 4)],
        1: [(26, 16, t * 2), (27, 17, t * 2), (28, 17, t * 2), (29, 17, d * 3), (30, 17, d * 4)],
        -1: [(26, 14, t * 2), (27, 13, t * 2), (28, 12, t * 2), (29, 11, d * 3)],
    }[pose]
    px = {}
    for y, x, s in rows:
        for i, ch in enumerate(s):
            px[(x + i + (-1 if far and pose == 0 else 0), y)] = ch
    return px


def frame_right(step):
    g = Grid()
    near = {1: 1, 3: -1}.get(step, 0)     # her left leg, nearest to us
    far = -near
    # the far limbs first, behind her
    if near:
        g.lay(side_arm(near, far=True))
    g.lay(side_leg(far, far=True))
    g.lay(side_leg(near))
    g.lay(part(18, BODY_SIDE))
    g.lay(part(20, ["P", "PP", ".p"], 9))   # apron bow at her back
    g.lay(side_arm(-near))
    g.lay(ponytail(7, -1))
    g.lay(part(8, HEAD_SIDE))
    g.lay(part(1, HAT_SIDE))
    g.lay({(18, 7): "R"}, outline=False)
    g.lay(bow(7, 8, -1))
    return g


def frames():
    for row, facing in enumerate(("down", "left", "right", "up")):
        for step in range(4):
            if facing == "down":
                g = frame_front(step)
            elif facing == "up":
                g = frame_back(step)
            elif facing == "right":
                g = frame_right(step)
            else:
                g = frame_right(step).mirrored()
            yield row, step, g


def emit(g, ox, oy):
    """The grid as whole-pixel rectangles, runs of one colour merged."""
    out = []
    for y in range(32):
        x = 0
        while x < 32:
            c = g.px.get((x, y))
            if c is None:
                x += 1
                continue
            n = 1
            while g.px.get((x + n, y)) == c:
                n += 1
            out.append(rect(ox + x, oy + y, n, 1, fill=PAL[c]))
            x += n
    return out


if __name__ == "__main__":
    d = Doc(128, 128)
    for row, step, g in frames():
        x, y = 32 * step, 32 * row
        d.add(group(shadow(), transform="translate(%d,%d)" % (x, y)))
        d.add(group(emit(g, x, y), shape_rendering="crispEdges"))
    d.write()
