"""ティラミス反転_70%: the Tiramisu of the quest-select screen. The game
draws one tile of this sheet centred at (670, 480), and the build mirrors
every tile, so she is laid out here on the left of her tile and smaller
than in the story portraits: mirrored and drawn there, she stands in the
strip on the right of the screen, facing the panels, clear of the quest
list, the deliveries panel and the message box."""
import portrait as P
import tiramisu

# Screen = tile + (402, -16) for a 536 x 992 tile centred at (670, 480).
# Centre 745 on the screen is 343 in the mirrored tile, 193 before the
# mirror; her hat starts at screen y 40, and she is 580 pixels tall.
PLACE = (193 / 536.0, 56 / 992.0, 580 / 992.0)

if __name__ == "__main__":
    P.sheet(tiramisu.STYLE, PLACE)
