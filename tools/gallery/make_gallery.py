#!/usr/bin/env python3
"""Renders every screen a player meets into a folder, with an index page.

    tools/gallery/make_gallery.py [--lang CODE[,CODE...]] BUILD OUT [NAME...]

BUILD is a build folder (its polmeria and data/), OUT the folder for the
pictures and index.html. With NAMEs, only the screens whose file names
start with one of them are made (the index lists those). With --lang, the
screens are played in that language (en: the English edition); with
several (--lang ja,en), each language's pictures go to OUT/<code>/ and the
index shows every screen in each of them side by side.

Each screen is reached by the game itself, headless and seeded, through the
probe: a new game with a few values set, the keys of an input script, and
the picture of the last frame. The same build gives the same pictures.
"""
import concurrent.futures
import html
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(HERE, "..", "..", "tests", "e2e")

# Quests with their own story before the first day: quest, story scene.
INTROS = [(5, 2), (9, 3), (12, 4), (15, 5), (16, 6), (17, 7), (18, 8)]

# Quest 1 with its day about to close and money to spend: the keys of
# between_days.input page the report, then visit every page of the menu.
BETWEEN_DAYS = ["--seed", "5", "--new-game", "--set", "sceneState=1", "--set", "questNumber=1",
                "--set", "hour=16", "--set", "minute=59", "--set", "money=20000", "--set", "np=3000"]
# A working day of quest 1 played by working_day.input, from the menu.
WORKING_DAY = ["--seed", "7", "--new-game", "--set", "sceneState=2", "--set", "questNumber=1",
               "--set", "stages[1].unlocked=2", "--set", "controllerTimer=[-1,-1]",
               "--set", "controllerSettings=[[5,5,0,0],[2,3,5,0]]"]
# From the menu's top entry: four down to the next day, Yes, and the floor.
NEXT_DAY = ["5 down", "7 down", "9 down", "11 down", "13-15 z", "17 left", "19-21 z"]


def script(name):
    with open(os.path.join(E2E, name), encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def until(lines, last):
    """The spans of a script that start before pass `last`."""
    return [l for l in lines if int(l.split()[0].split("-")[0]) < last]


def quest_list(cursor, keys):
    """The quest list on a new game, every quest open, the cursor on one
    quest (the hint comes with a cursor move, so the cursor starts one off)."""
    args = ["--seed", "1", "--new-game", "--set", "sceneState=3"]
    for q in range(20):
        args += ["--set", f"stages[{q}].unlocked=2"]
    start = cursor - 1 if cursor > 0 else 1
    args += ["--set", f"questCursor={start}", "--set", f"questScroll={max(0, start - 7)}"]
    return args, [("2 down" if cursor > 0 else "2 up")] + keys


def day_close(quest, extra=()):
    """A day of `quest` about to close; five presses end it."""
    return (["--seed", "3", "--new-game", "--set", "sceneState=1", "--set", f"questNumber={quest}",
             "--set", f"stages[{quest}].questDay=1", "--set", "hour=16", "--set", "minute=59", *extra],
            ["40 z", "50 z", "60 z", "70 z", "80 z"])


def shots():
    """(file, caption, probe arguments, input lines, frames)"""
    out = [("00-title", "Title", ["--seed", "1"], [], 3),
           ("00-title-continue", "Title, cursor on つづきから", ["--seed", "1"], ["2 down"], 8)]
    for q in range(20):
        args, keys = quest_list(q, [])
        out.append((f"01-quest-{q:02d}", f"Quest list, quest {q} and its hint", args, keys, 8))
    args, keys = quest_list(1, ["12-14 z"])
    out.append(("02-quest-confirm", "Quest list, the start dialog (No highlighted)", args, keys, 20))
    args, keys = quest_list(1, ["12 right"])
    out.append(("02-quest-system", "Quest list, system tab", args, keys, 16))
    args, keys = quest_list(1, ["12 right", "20 down", "28 down"])
    out.append(("02-quest-system-menu", "Quest list, system tab on メニューをひらく", args, keys, 32))
    args, keys = quest_list(5, ["12-14 z"])
    args += ["--set", "stages[5].unlocked=1"]
    out.append(("02-quest-locked", "Quest list, a locked quest's reason", args, keys, 20))

    # The day's close and report, then the menu's pages (between_days.input).
    # A day of quest 1 started from the menu and left to run to 17:00 (the
    # floor comes up about frame 180), so the floor talks from its own story.
    close = ["--seed", "7", "--new-game", "--set", "sceneState=2", "--set", "questNumber=1",
             "--set", "stages[1].unlocked=2"]
    for frame, name, caption in [
            (16500, "03-report-0-close", "17:00, the shop closes"),
            (16515, "03-report-1", "Daily report, page 1"),
            (16525, "03-report-2", "Daily report, page 2"),
            (16535, "03-report-3", "Daily report, page 3"),
            (16545, "03-report-4", "Daily report, page 4 (deliveries)")]:
        out.append((name, caption, close, NEXT_DAY + ["16510 z", "16520 z", "16530 z", "16540 z"], frame))
    bd = script("between_days.input")
    for frame, name, caption in [
            (300, "04-menu-top", "Management menu, top page"),
            (318, "04-menu-shop-entry", "Management menu, cursor on the shop"),
            (405, "04-menu-shop-recipes", "Shop, recipes and items tab"),
            (418, "04-menu-shop-confirm", "Shop, the purchase dialog (No highlighted)"),
            (425, "04-menu-shop-confirm-yes", "Shop, the purchase dialog on Yes"),
            (437, "04-menu-shop-bought", "Shop, after buying"),
            (565, "04-menu-shop-facility", "Shop, facility tab"),
            (755, "04-menu-shop-skills", "Shop, skills tab"),
            (905, "04-menu-levelup", "Level-up page"),
            (925, "04-menu-levelup-confirm", "Level-up page, the dialog on Yes"),
            (937, "04-menu-levelup-done", "Level-up page, after raising a level"),
            (1055, "04-menu-skills", "Skill slots page"),
            (1095, "04-menu-skills-after", "Skill slots page, a skill equipped"),
            (1205, "04-menu-work", "Assistants' work page"),
            (1275, "04-menu-work-set", "Assistants' work page, work given"),
            (1345, "04-menu-next-day", "Next-day dialog"),
            (1500, "04-night", "The night between two days")]:
        out.append((name, caption, BETWEEN_DAYS, until(bd, frame), frame))

    # A working day of quest 1: the floor and its dialogs (working_day.input).
    wd = script("working_day.input")
    for frame, name, caption in [
            (260, "05-floor-q1-0800", "Quest 1, 8:00"),
            (2510, "06-pot-grid", "A pot opened: the loading grid"),
            (3390, "06-delivery-box", "The delivery box dialog"),
            (5823, "06-counter", "The counter dialog")]:
        out.append((name, caption, WORKING_DAY, until(wd, frame), frame))
    out.append(("06-carried-items", "The carried-items view", WORKING_DAY,
                until(wd, 3000) + ["3005-3007 c"], 3030))
    # Quest 1 and quest 17 left idle from the morning: the clock runs evenly.
    for quest in (1, 17):
        for hour, minute in ((9, 0), (12, 0), (16, 30)):
            frame = 240 + 1800 * (hour - 8) + 30 * minute + 60
            args = ["--seed", "7", "--new-game", "--set", "sceneState=2", "--set", f"questNumber={quest}",
                    "--set", f"stages[{quest}].unlocked=2"]
            out.append((f"05-floor-q{quest}-{hour:02d}{minute:02d}",
                        f"Quest {quest}, about {hour}:{minute:02d} (a second after), nobody at work",
                        args, NEXT_DAY, frame))

    # Story scenes: the first block of each.
    tut = script("tutorial.input")
    out.append(("07-story-01", "Story scene 1: the first quest's introduction", ["--seed", "1"], until(tut, 140), 140))
    out.append(("07-tutorial", "The tutorial's text on the floor", ["--seed", "1"], until(tut, 700), 700))
    for quest, event in INTROS:
        args, keys = quest_list(quest, ["12-14 z", "20 left", "26-28 z"])
        out.append((f"07-story-{event:02d}", f"Story scene {event}: quest {quest}'s introduction", args, keys, 240))
    args, keys = day_close(12, ["--set", "specialStoryPending=1"])
    out.append(("07-story-62", "Story scene after quest 12", args, keys, 600))
    args, keys = day_close(18, ["--set", "specialStoryPending=1"])
    out.append(("07-story-63", "Story scene after quest 18", args, keys, 600))
    pages = [f"{f} z" for f in range(700, 5000, 40)]
    out.append(("08-credits", "The credit roll", args, keys + pages, 6000))
    out.append(("08-credits-end", "The credit roll at its end", args, keys + pages, 11000))
    return out


def render(binary, data, folder, shot, language):
    name, caption, args, keys, frames = shot
    if language:
        args = ["--lang", language, *args]
    with tempfile.NamedTemporaryFile("w", suffix=".input", delete=False) as f:
        f.write("\n".join(keys) + "\n")
        keyfile = f.name
    try:
        command = [binary, "--data", data, "--headless", *args, "--input", keyfile,
                   "--frames", str(frames), "--screenshot", os.path.join(folder, name + ".png")]
        run = subprocess.run(command, capture_output=True, text=True)
    finally:
        os.unlink(keyfile)
    return name, run.returncode, run.stderr


def main(argv):
    languages = [None]
    if len(argv) > 2 and argv[1] == "--lang":
        languages, argv = argv[2].split(","), argv[:1] + argv[3:]
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    build, folder, only = argv[1], argv[2], argv[3:]
    binary, data = os.path.join(build, "polmeria"), os.path.join(build, "data")
    # One language: its pictures in OUT. Several: each in OUT/<code>/, and
    # the index shows every screen in each language side by side.
    beside = len(languages) > 1
    todo = [s for s in shots() if not only or any(s[0].startswith(o) for o in only)]
    jobs = [(language, s) for language in languages for s in todo]
    for language in languages:
        os.makedirs(os.path.join(folder, language) if beside else folder, exist_ok=True)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        def one(job):
            language, shot = job
            where = os.path.join(folder, language) if beside else folder
            return render(binary, data, where, shot, language)
        for name, status, err in pool.map(one, jobs):
            if status != 0:
                failed += 1
                sys.stderr.write(f"make_gallery: {name}: exit status {status}\n{err}")
    def picture(path):
        return (f'<a href="{path}"><img src="{path}" width="400" height="300" alt=""></a>')
    rows = []
    for n, c, *_ in todo:
        if beside:
            pictures = "".join(picture(f"{language}/{n}.png") for language in languages)
        else:
            pictures = picture(f"{n}.png")
        rows.append(f"<figure>{pictures}<figcaption>{html.escape(c)} "
                    f"<small>({n}.png)</small></figcaption></figure>")
    width = 408 * len(languages)
    heading = "every screen" + (" in " + " and ".join(languages) if beside else "")
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                f"<title>polmeria: {heading}</title><style>"
                "body{font-family:sans-serif;background:#eee}"
                f"figure{{display:inline-block;margin:8px;width:{width}px;vertical-align:top}}"
                "img{border:1px solid #888;background:#000;margin-right:4px}</style></head><body>\n"
                f"<h1>polmeria: {heading}</h1>\n" + "\n".join(rows) + "\n</body></html>\n")
    print(f"make_gallery: {len(jobs) - failed} screens in {folder}/index.html")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
