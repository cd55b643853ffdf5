#!/usr/bin/env python3
"""The layers check itself: on a small tree, each kind of wrong include is
named, and a tree in order passes."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402

# Every crossing the check allows, used once, so that a tree in order is clean.
IN_ORDER = {f"{part}/uses_{i}.cpp": f'#include "{header}"\n'
            for i, (part, header) in enumerate(sorted(check_layers.CROSSINGS))}
IN_ORDER.update({
    "app/main.cpp": '#include "core/game.h"\n#include "floor/pots.h"\n',
    "core/game.h": '#include "core/state/floor_state.h"\n#include "platform/canvas.h"\n',
    "platform/canvas.cpp": '#include <SDL.h>\n#include "archive/key.h"\n',
})


class LayersCheck(unittest.TestCase):
    def faults(self, extra):
        with tempfile.TemporaryDirectory() as root:
            src = pathlib.Path(root)
            for name, text in {**IN_ORDER, **extra}.items():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(text, encoding="utf-8")
            return check_layers.check(src)

    def test_a_tree_in_order_passes(self):
        self.assertEqual(self.faults({}), [])

    def test_each_wrong_include_is_named(self):
        cases = [
            ("core/fade.cpp", '#include "menu/menu.h"\n', "a layer above core/"),
            ("platform/sound.cpp", '#include "core/sound.h"\n', "a layer above platform/"),
            ("floor/pots.cpp", '#include "menu/shop_page.h"\n', "not one of the crossings"),
            ("days/story.cpp", '#include "app/probe.h"\n', "a layer above days/"),
            ("menu/menu.cpp", "#include <SDL_mixer.h>\n", "only platform/ may"),
            ("shell/old.cpp", "", "belongs to no layer"),
            ("core/x.cpp", '#include "shell/game.h"\n', "from no layer"),
        ]
        for name, text, said in cases:
            with self.subTest(name=name):
                faults = self.faults({name: text})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(name, faults[0])
                self.assertIn(said, faults[0])

    def test_a_crossing_no_longer_used_is_named(self):
        first = next(name for name in IN_ORDER if "uses_0" in name)
        faults = self.faults({first: "// the call went away\n"})
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("no longer used", faults[0])


if __name__ == "__main__":
    unittest.main()
