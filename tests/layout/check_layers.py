#!/usr/bin/env python3
"""The game's layers, kept honest.

Each folder under src/ belongs to a layer, and a file may include headers of
its own layer and of the layers below it, never of one above:

    app                          the program: start-up, frame loop, probe
    title, floor, menu, days     the subsystems
    core                         game state, shared services, data tables
    platform                     the machine (alone in including SDL)
    archive                      packed data archives

The subsystems share a layer but keep to themselves: one of them may call
another only through the headers listed in CROSSINGS below, each with the
reason it needs to. A new crossing is a design decision; add it here with
its reason, or move the shared part down into core.

Usage: check_layers.py SRC_DIR. Prints every wrong include and exits 1 if
there is one.
"""
import pathlib
import re
import sys

LAYERS = {"archive": 0, "platform": 1, "core": 2,
          "title": 3, "floor": 3, "menu": 3, "days": 3, "app": 4}

# (from subsystem, header it includes): why it may.
CROSSINGS = {
    ("floor", "days/counter.h"):
        "the floor's frame runs the counter, and the floor draws its sale dialog",
    ("floor", "days/delivery_box.h"):
        "the floor's frame runs the delivery box",
    ("floor", "days/customers.h"):
        "the call command brings a customer to the counter",
    ("days", "floor/carried_items.h"):
        "the delivery box hands in what the worker carries",
    ("menu", "days/story.h"):
        "the menu's talk and its leaving scenes are story scenes",
    ("menu", "floor/modifiers.h"):
        "leaving the menu sets the day's modifiers from the skills and works chosen",
    ("menu", "floor/status_bar.h"):
        "the menu shows the floor's strip of figures",
    ("menu", "title/save_file.h"):
        "the menu's save-and-quit writes the one save slot",
    ("title", "days/story.h"):
        "the title and the quest list talk through story scenes",
    ("title", "days/quests.h"):
        "loading a save recomputes which quests are open",
    ("title", "menu/menu_dialogs.h"):
        "the quest list asks its yes/no with the menu's dialog",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"]+)"', re.M)
# The machine's own libraries are the platform's business alone.
MACHINE = re.compile(r'^\s*#\s*include\s+<(SDL[^>]*|fontconfig/[^>]*)>', re.M)


def check(src):
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        part = path.relative_to(src).parts[0]
        if part not in LAYERS:
            faults.append(f"{path}: folder {part}/ belongs to no layer")
            continue
        text = path.read_text(encoding="utf-8")
        if part != "platform":
            for header in MACHINE.findall(text):
                faults.append(f"{path}: includes <{header}>, which only platform/ may")
        for folder, rest in INCLUDE.findall(text):
            header = f"{folder}/{rest}"
            if folder not in LAYERS:
                faults.append(f"{path}: includes {header} from no layer")
            elif LAYERS[folder] > LAYERS[part]:
                faults.append(f"{path}: includes {header}, a layer above {part}/")
            elif (LAYERS[folder] == LAYERS[part] and folder != part
                  and (part, header) not in CROSSINGS):
                faults.append(f"{path}: includes {header}, another subsystem's header "
                              "that is not one of the crossings allowed")
    used = set()
    for path in src.rglob("*"):
        if path.suffix in (".h", ".cpp") and path.relative_to(src).parts[0] in LAYERS:
            part = path.relative_to(src).parts[0]
            for folder, rest in INCLUDE.findall(path.read_text(encoding="utf-8")):
                used.add((part, f"{folder}/{rest}"))
    for crossing in sorted(set(CROSSINGS) - used):
        faults.append(f"crossing {crossing[0]} -> {crossing[1]} is allowed but no longer "
                      "used: take it out of the list")
    return faults


def main():
    faults = check(pathlib.Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
