#!/usr/bin/env python3
"""Writes content/text/map2.csv, the factory floor: 50 x 40 cells of 32
pixels in three blocks of 40 lines (walls, floor tiles of map.png, overlay
tiles of conbair+.png), one map row per line.

    python3 tools/map/make_map.py            # rewrites content/text/map2.csv

The building, in cells (column, row):

  rows 3..5     the north wall: its top, the wallpaper with windows, clock
                and recipe board, and a lower panel; the shop's door and sign
  columns 3..33 the kitchen, rows 6..27; the worker starts at (12, 12)
  belt A        feeder (14, 8), down column 14 to row 13, right along row 13
                to column 24, up column 24 to its bin at (24, 8)
  belt B        feeder (6, 24), right along row 24 to column 11, up column 11
                to row 14, left along row 14 to its bin at (6, 14)
  controllers   base plates at (13, 12) beside belt A and (8, 25) below belt B
  pots          stove plates around the corners (16, 19), (24, 19), (16, 24)
                and (24, 24), pink tiles around them
  counter       column 34, rows 12..21, between the kitchen and the lobby
                (columns 35..46) where the customers come in
  delivery box  (28, 30), at the end of an alcove out of the south wall
                (columns 27..29, rows 28..29)

Everything outside the kitchen is wall: lawn, the lobby, furniture, belts.
"""
import os

COLUMNS, ROWS = 50, 40

# Tiles of map.png.
CREAM, PINK, WOOD, WOOD_KNOT, TERRACOTTA, MAT, DRAIN, SHADOW, LAWN, STONES = range(10)
WALL_TOP, WALLPAPER, WINDOW, JARS, CLOCK, RECIPES, PANEL, DOOR, PILLAR = range(16, 25)
(TABLE_L, TABLE_M, TABLE_R, SINK, OVEN, FRIDGE_TOP, FRIDGE_BOTTOM, SACKS, BARREL, PLANT,
 STOVE, EGGS, BIN) = range(32, 45)
(COUNTER_TOP, COUNTER, COUNTER_BOTTOM, TILL, SHOWCASE_L, SHOWCASE_R, DELIVERY_BOX,
 DELIVERY_SIGN, LOBBY, SHOP_SIGN, CHAIR, ROUND_TABLE) = range(48, 60)
PLATE = 67  # where a controller stands

# Tiles of conbair+.png.
NONE = 0
RIGHT, LEFT, DOWN, UP = 1, 2, 16, 17
START_DOWN, START_RIGHT, END_UP, END_LEFT = 18, 32, 33, 34
TOP_RIGHT, LEFT_TOP, BOTTOM_LEFT, RIGHT_BOTTOM = 3, 4, 5, 6  # corners by the sides they join
FEEDER_A, FEEDER_B, DROP_BIN = 7, 8, 9
STRIPES = 14

wall = [[1] * COLUMNS for _ in range(ROWS)]
floor = [[LAWN] * COLUMNS for _ in range(ROWS)]
over = [[NONE] * COLUMNS for _ in range(ROWS)]


def put(c, r, tile, blocks=True):
    floor[r][c] = tile
    wall[r][c] = 1 if blocks else 0


def free(c, r, tile):
    put(c, r, tile, blocks=False)


def machine(c, r, overlay, tile=CREAM):
    """A belt, feeder or bin: drawn over the floor, and in the worker's way."""
    floor[r][c] = tile
    over[r][c] = overlay
    wall[r][c] = 1


# --- Outside: lawn, with a path of stepping stones to the shop's door.
for r in range(0, 3):
    floor[r][40] = STONES
for c in range(36, 40):
    floor[2][c] = STONES if c % 2 == 0 else LAWN

# --- The shell of the building: columns 2..47, rows 3..28.
for c in range(2, 48):
    put(c, 3, WALL_TOP)
    put(c, 28, WALL_TOP)
for r in range(3, 29):
    put(2, r, WALL_TOP)
    put(47, r, WALL_TOP)

# North wall of the kitchen: wallpaper with windows, the clock and the
# recipe board above a lower panel.
north = {4: JARS, 6: WINDOW, 8: RECIPES, 10: WINDOW, 17: WINDOW, 19: CLOCK, 21: WINDOW,
         26: WINDOW, 28: JARS, 30: WINDOW, 32: RECIPES}
for c in range(3, 34):
    put(c, 4, north.get(c, WALLPAPER))
    put(c, 5, PANEL)

# --- Kitchen floor.
for r in range(6, 28):
    for c in range(3, 34):
        free(c, r, CREAM)
# Wooden boards behind the counter.
for r in range(6, 28):
    for c in range(29, 34):
        free(c, r, WOOD_KNOT if (c * 7 + r * 3) % 11 == 0 else WOOD)
# Pink tiles of the cooking corner.
for r in range(16, 27):
    for c in range(13, 27):
        free(c, r, PINK)
# Drains here and there in the kitchen floor.
for c, r in ((5, 9), (20, 7), (8, 19), (27, 14), (12, 26)):
    free(c, r, DRAIN)

# Along the north wall, left: fridge, sink, work table, ovens.
put(3, 6, FRIDGE_TOP)
put(3, 7, FRIDGE_BOTTOM)
put(5, 6, SINK)
for c, t in ((6, TABLE_L), (7, TABLE_M), (8, TABLE_R)):
    put(c, 6, t)
put(10, 6, OVEN)
put(11, 6, OVEN)
# ... and right: ovens, work table, sink, a fridge in the corner.
put(26, 6, OVEN)
put(27, 6, OVEN)
put(29, 6, SINK)
for c, t in ((30, TABLE_L), (31, TABLE_M), (32, TABLE_R)):
    put(c, 6, t)
put(33, 6, FRIDGE_TOP)
put(33, 7, FRIDGE_BOTTOM)

# Stores by the west wall, near belt B's feeder.
for r in (10, 11):
    put(3, r, SACKS)
put(3, 12, BARREL)
put(3, 18, BARREL)
put(3, 19, BARREL)
put(3, 21, EGGS)
put(3, 22, EGGS)
put(3, 27, PLANT)
put(33, 27, PLANT)
put(25, 27, BIN)

# Shelves along the partition beside the counter, so only the counter
# itself is within reach from the shop side.
for r, t in ((8, SACKS), (9, SACKS), (10, EGGS), (11, PLANT), (22, PLANT), (23, BARREL),
             (24, BARREL), (25, SACKS), (26, SACKS), (27, PLANT)):
    put(33, r, t)

# A work table inside the loop of belt A, where powders are weighed.
for c, t in ((18, TABLE_L), (19, TABLE_M), (20, TABLE_R)):
    put(c, 10, t)

# A work table between the pots.
for c, t in ((19, TABLE_L), (20, TABLE_M), (21, TABLE_R)):
    put(c, 21, t)

# Stove plates where the four pots stand: each pot is centred on the corner
# shared by four cells.
for pc, pr in ((24, 19), (24, 24), (16, 19), (16, 24)):
    for c in (pc - 1, pc):
        for r in (pr - 1, pr):
            free(c, r, STOVE)

# --- Belt A: down from its feeder, along, and up into its bin.
machine(14, 8, FEEDER_A)
machine(14, 9, START_DOWN)
for r in range(10, 13):
    machine(14, r, DOWN)
machine(14, 13, TOP_RIGHT)
for c in range(15, 24):
    machine(c, 13, RIGHT)
machine(24, 13, LEFT_TOP)
for r in range(10, 13):
    machine(24, r, UP)
machine(24, 9, END_UP)
machine(24, 8, DROP_BIN)

# --- Belt B: along from its feeder, up, and back into its bin.
machine(6, 24, FEEDER_B)
machine(7, 24, START_RIGHT)
for c in range(8, 11):
    machine(c, 24, RIGHT)
machine(11, 24, LEFT_TOP)
for r in range(15, 24):
    machine(11, r, UP)
machine(11, 14, BOTTOM_LEFT)
for c in range(8, 11):
    machine(c, 14, LEFT)
machine(7, 14, END_LEFT)
machine(6, 14, DROP_BIN)

# Caution stripes on the floor beside the feeders.
for c, r in ((13, 8), (15, 8), (6, 23), (6, 25)):
    over[r][c] = STRIPES

# --- The controllers' base plates: a placed unit makes its own cell a wall.
free(13, 12, PLATE)
free(8, 25, PLATE)

# --- The counter in the partition between the kitchen and the lobby.
for r in range(3, 29):
    put(34, r, WALL_TOP)
put(34, 12, COUNTER_TOP)
for r in range(13, 21):
    put(34, r, TILL if r == 16 else COUNTER)
put(34, 21, COUNTER_BOTTOM)

# --- The lobby, where customers queue: no place for the worker.
for r in range(6, 28):
    for c in range(35, 47):
        put(c, r, LOBBY)
lobby_north = {36: WINDOW, 38: WINDOW, 40: SHOP_SIGN, 42: WINDOW, 44: WINDOW}
for c in range(35, 47):
    put(c, 4, lobby_north.get(c, WALLPAPER))
    put(c, 5, DOOR if c == 40 else PANEL)
put(40, 6, MAT)
for tc, tr in ((38, 9), (44, 9), (38, 14), (44, 14), (41, 19)):
    put(tc, tr, ROUND_TABLE)
    put(tc - 1, tr, CHAIR)
    put(tc + 1, tr, CHAIR)
for c in (37, 43):
    put(c, 24, SHOWCASE_L)
    put(c + 1, 24, SHOWCASE_R)
for c, r in ((35, 6), (46, 6), (46, 27), (35, 27)):
    put(c, r, PLANT)

# --- The delivery alcove out of the south wall.
for r in range(28, 30):
    for c in range(27, 30):
        free(c, r, MAT)
for r in range(28, 32):
    put(26, r, WALL_TOP)
    put(30, r, WALL_TOP)
for c in range(27, 30):
    put(c, 31, WALL_TOP)
put(27, 30, DELIVERY_SIGN)
put(28, 30, DELIVERY_BOX)
put(29, 30, PLANT)


def block(rows):
    return "".join(",".join(str(v) for v in row) + "\n" for row in rows)


here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "content", "text", "map2.csv")
with open(out, "w", newline="\n") as f:
    f.write(block(wall) + "\n" + block(floor) + "\n" + block(over))
