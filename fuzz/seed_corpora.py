#!/usr/bin/env python3
"""Seeds the fuzz corpora (fuzz/corpus/<target>/) from a normal build.

    fuzz/seed_corpora.py build

takes the shipped data set (build/data), the packer (build/tools/pack) and
the game itself (to write a real save through the probe), the e2e input
scripts, and a few small hand-made files for the edges. Files already in a
corpus stay; seeds are named seed-*. Run it before fuzzing a fresh corpus;
a fuzzed corpus is then minimised with -merge=1 (see docs/reliability.md).
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEY = "kitapelumwarsdy"


def put(target, name, data):
    folder = os.path.join(ROOT, "fuzz", "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def sjis(text):
    return text.encode("cp932")


# --- the compressed-member format (src/archive/expander.h) -----------------
def compress(data, escape=0xFE):
    out = bytearray()
    i = 0
    while i < len(data):
        best_len, best_dist = 0, 0
        for start in range(max(0, i - 4096), i):
            n = 0
            while i + n < len(data) and data[start + n] == data[i + n] and n < 2000:
                n += 1
            if n > best_len:
                best_len, best_dist = n, i - start
        if best_len >= 4:
            d = best_dist - 1
            width = 1 if d < 0x100 else 2 if d < 0x10000 else 3
            n = best_len - 4
            if n < 32:
                e, extra = (n << 3) | (width - 1), b""
            else:
                e, extra = ((n & 31) << 3) | 4 | (width - 1), bytes([n >> 5])
            c = e + 1 if e >= escape else e
            out += bytes([escape, c]) + extra + d.to_bytes(width, "little")
            i += best_len
        else:
            out += bytes([escape, escape]) if data[i] == escape else bytes([data[i]])
            i += 1
    return struct.pack("<II", len(data), len(out) + 9) + bytes([escape]) + out


# --- small pictures ---------------------------------------------------------
def png(width, height, colour_type=6):
    channels = {0: 1, 2: 3, 6: 4}[colour_type]
    raw = b"".join(b"\0" + bytes((x * 37 + y * 11 + c * 5) & 0xFF for x in range(width) for c in range(channels))
                   for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def bmp(width, height):
    row = (width * 3 + 3) & ~3
    pixels = b"".join(bytes((x * 7 + y) & 0xFF for x in range(width * 3)) + b"\0" * (row - width * 3)
                      for y in range(height))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def gif(width, height):
    return (b"GIF89a" + struct.pack("<HH", width, height) + b"\x80\0\0" + b"\0\0\0\xff\xff\xff"
            + b"," + struct.pack("<HHHH", 0, 0, width, height) + b"\0" + b"\x02\x02\x44\x01\0" + b";")


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    data = os.path.join(build, "data")
    text = lambda name: read(os.path.join(data, "text", name))

    # 1. The six tables, each under its selector byte.
    tables = ["recipe.csv", "resource.csv", "shop0.txt", "shop0.txt", "shop0.txt", "skill.csv", "work.csv", "memo.csv"]
    for i, name in enumerate(tables):
        put("table_fields", "%d-%s" % (i, name), bytes([i]) + text(name))
    put("table_fields", "long-field", b"\x01" + b"A" * 300 + b",1,2,3,4,\x82\xa0" * 40 + b"\n")
    put("table_fields", "stops-at-ff", b"\x05" + b"1,2,3\xff4,5\n")

    # 2. Story files and the overlay text.
    stories = [("story0.csv", 0), ("story1.csv", 1), ("story2.csv", 2), ("story3.csv", 3), ("story10.csv", 4),
               ("story11.csv", 5), ("story12.csv", 6), ("story13.csv", 7), ("story16.csv", 8),
               ("story17.csv", 9), ("story18.csv", 10), ("story19.csv", 11), ("staff.txt", 12),
               ("story14.csv", 13), ("story20.csv", 14), ("story15.csv", 15)]
    for name, pick in stories:
        put("story", name, bytes([pick]) + text(name))
        put("story", "full-screen-" + name, bytes([pick + 16]) + text(name)[:2000])
    put("story", "comments", b"\x00/ a comment line\n1,0," + sjis("こんにちは") + b"/ trailing\n2,9,x\n3")

    # 3. The map and the quests.
    for pick, name in enumerate(["map2.csv", "stage.csv", "stagetitle.csv"]):
        put("map_and_stages", name, bytes([pick]) + text(name))
    put("map_and_stages", "short-map", b"\x00" + b"1,0,-5,99999999999,x\n" * 3)

    # 4. Saves written by the game itself, through the probe: the tutorial
    # and a save on the quest list.
    with tempfile.TemporaryDirectory() as scratch:
        play = os.path.join(scratch, "data")
        shutil.copytree(data, play)
        script = os.path.join(scratch, "save.input")
        with open(script, "wb") as f:
            f.write(read(os.path.join(ROOT, "tests/e2e/tutorial.input")))
            f.write(read(os.path.join(ROOT, "tests/e2e/save_and_continue.input")))
        subprocess.run([os.path.join(build, "polmeria"), "--data", play, "--headless", "--no-draw", "--seed", "1",
                        "--input", script, "--frames", "27540"], check=True, stderr=subprocess.DEVNULL)
        save = read(os.path.join(play, "savedata.dat"))
        put("save_record", "quest-list", save)
        put("save_record", "short", save[:1000])

        # 5. Archives: the packed text folder, and small hand-made ones.
        pack = os.path.join(build, "tools", "pack", "polmeria_pack")
        folder = os.path.join(scratch, "small")
        os.makedirs(os.path.join(folder, "sub", "deeper"))
        with open(os.path.join(folder, "a.txt"), "wb") as f:
            f.write(b"hello hello hello hello hello\n" * 8)
        with open(os.path.join(folder, "sub", "絵.csv"), "wb") as f:
            f.write(text("stagetitle.csv"))
        with open(os.path.join(folder, "sub", "deeper", "empty"), "wb") as f:
            pass
        for name, extra in [("small.DXA", []), ("small-stored.DXA", ["--no-compress"])]:
            out = os.path.join(scratch, name)
            subprocess.run([pack, "--key", KEY] + extra + [folder, out], check=True)
            put("archive", name, read(out))
        put("archive", "text.DXA", read(os.path.join(build, "packed-data", "text.DXA")))

    # 6. Compressed members.
    for name, raw in [("stage", text("stage.csv")), ("title", text("stagetitle.csv")),
                      ("repeats", b"ab" * 300), ("escapes", bytes([0xFE, 0xFE, 1, 0xFE]) * 20), ("empty", b"")]:
        put("expander", name, compress(raw))

    # 7. Input scripts.
    for name in sorted(os.listdir(os.path.join(ROOT, "tests", "e2e"))):
        if name.endswith(".input"):
            put("input_script", name, read(os.path.join(ROOT, "tests", "e2e", name)))
    put("input_script", "edges", b"# edges\r\n\r\n  1 z\n2-2 pad1+padup\n999999999999 q\n3-2 x\n")

    # 8. --set: names by their place in the dump.
    with tempfile.TemporaryDirectory() as scratch:
        dump = os.path.join(scratch, "dump.json")
        subprocess.run([os.path.join(build, "polmeria"), "--data", data, "--headless", "--no-draw", "--frames", "1",
                        "--new-game", "--dump", dump], check=True, stderr=subprocess.DEVNULL)
        with open(dump, encoding="utf-8") as f:
            names = list(json.load(f, object_pairs_hook=lambda pairs: pairs))
        names = [n for n, _ in names]
    for name, rest in [("sceneState", "=1"), ("recipeRows", "[3].known=1"), ("pots", '[2]={"placed":1}'),
                       ("workerX", "=123.5"), ("money", "=-2147483648"), ("keyHold", "[200]=7"),
                       ("itemRows", '[0]={"name":"' + "チョコ" + '","price":3}'), ("floorMap", "[1262].wall=1"),
                       ("storyRows", "[0].text=plain words"), ("customers", "=[{}, {}]")]:
        if name in names:
            i = names.index(name)
            put("set_value", name, bytes([i >> 8, i & 0xFF]) + rest.encode("utf-8"))
    put("set_value", "typed", b"\xff\xff" + 'stages[19]={"unlocked":2}'.encode())

    # 9. Texts and names.
    put("shift_jis", "story-line", text("story1.csv")[:300])
    put("shift_jis", "picture-name", sjis("picture/制御機本体.png"))
    put("shift_jis", "utf8", "ポルメリア ½ \\ ¥".encode("utf-8"))
    put("shift_jis", "cut-lead", b"abc\x82")
    put("shift_jis", "trail-5c", b"\x95\x5c\x8e\xa6/sub\\x.csv")

    # 10. Pictures: small real files of each format, the heads of shipped ones.
    put("picture_header", "rgba.png", png(8, 6))
    put("picture_header", "grey.png", png(3, 3, 0))
    put("picture_header", "rgb.bmp", bmp(5, 4))
    put("picture_header", "tiny.gif", gif(2, 2))
    for name in ["allow.png", "star.png", "pointer.png"]:
        put("picture_header", name, read(os.path.join(data, "picture", name)))
    for name in ["back.jpg", "face.bmp", "map.png"]:
        put("picture_header", "head-" + name, read(os.path.join(data, "picture", name))[:1024])


if __name__ == "__main__":
    main()
