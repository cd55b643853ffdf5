#!/usr/bin/env python3
"""Writes the game's code page 932 tables (platform/cp932.h) as C++.

    make_cp932_table.py CHARMAP OUT.cpp

CHARMAP is the WINDOWS-31J charmap of Debian's locales package
(/usr/share/i18n/charmaps/WINDOWS-31J.gz). Each of its lines maps one Unicode
character to one or two bytes:

    <U4E9C>     /x88/x9f     <CJK>
    %IRREVERSIBLE%<U2252>     /x87/x90     APPROXIMATELY EQUAL TO ...

Every line gives a decoding. Code page 932 holds some characters twice (the
NEC row 13 symbols again in the JIS rows, the IBM extensions again in the NEC
selection of rows 89-92); the charmap marks all but one of each as
IRREVERSIBLE, and the one left is the code Windows writes for the character:
the JIS code before NEC row 13, the IBM extension rows FA-FC before the NEC
selection. So an encoding comes from the unmarked lines alone.

To these come nine encodings the charmap lacks: the JIS X 0208 forms of
symbols that code page 932 decodes to other characters (the wave dash U+301C
where Windows reads FULLWIDTH TILDE, the minus sign U+2212 where it reads
FULLWIDTH HYPHEN-MINUS, ...). Text typed on Unix carries them, and the C
library's CP932 converter writes them as the symbol a Japanese reader expects
rather than failing; the game does the same. They decode to the Windows
characters, so they do not come back as they went.

The tables: the 256 single bytes; one row of 189 trail bytes (0x40-0xFC) for
each lead byte that starts a character; and every encoding as a pair sorted
by Unicode for a binary search. 0xFFFF marks a byte or pair that is no
character (U+FFFF is none in Unicode either).
"""
import gzip
import re
import sys

NONE = 0xFFFF
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFC

# Unicode -> code page 932 for characters the charmap decodes to their
# Windows look-alikes; what glibc's CP932 writes for them.
UNIX_FORMS = {
    0x00A2: 0x8191,  # CENT SIGN -> FULLWIDTH CENT SIGN
    0x00A3: 0x8192,  # POUND SIGN -> FULLWIDTH POUND SIGN
    0x00A5: 0x5C,    # YEN SIGN -> the 0x5C a Japanese screen shows as yen
    0x00AC: 0x81CA,  # NOT SIGN -> FULLWIDTH NOT SIGN
    0x2014: 0x815C,  # EM DASH -> HORIZONTAL BAR
    0x2016: 0x8161,  # DOUBLE VERTICAL LINE -> PARALLEL TO
    0x203E: 0x7E,    # OVERLINE -> the 0x7E a Japanese screen shows as overline
    0x2212: 0x817C,  # MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    0x301C: 0x8160,  # WAVE DASH -> FULLWIDTH TILDE
}

LINE = re.compile(r"^(%IRREVERSIBLE%)?<U([0-9A-F]{4})>\s+((?:/x[0-9a-f]{2}){1,2})\s")


def fail(path, reason):
    sys.stderr.write(f"make_cp932_table: {path}: {reason}\n")
    sys.exit(1)


def read_charmap(path):
    try:
        with gzip.open(path, "rt", encoding="ascii") as f:
            lines = f.read().splitlines()
    except (OSError, EOFError, UnicodeDecodeError) as e:
        fail(path, f"cannot read it ({e})")
    decode, encode = {}, {}
    in_map = False
    for n, line in enumerate(lines, 1):
        if line == "CHARMAP":
            in_map = True
            continue
        if line == "END CHARMAP":
            break
        if not in_map or not line.strip() or line.startswith("%") and "<U" not in line:
            continue
        m = LINE.match(line)
        if not m:
            fail(path, f"line {n} is no mapping of one character: {line!r}")
        unicode = int(m.group(2), 16)
        raw = [int(x, 16) for x in m.group(3).split("/x")[1:]]
        code = raw[0] if len(raw) == 1 else raw[0] << 8 | raw[1]
        if unicode == NONE:
            fail(path, f"line {n} maps U+FFFF, the table's mark for no character")
        if code in decode:
            fail(path, f"line {n}: code {code:X} mapped twice")
        decode[code] = unicode
        if not m.group(1):
            if unicode in encode:
                fail(path, f"line {n}: U+{unicode:04X} has two reversible codes")
            encode[unicode] = code
    if not in_map or len(decode) < 7000:
        fail(path, f"only {len(decode)} mappings found; is it the WINDOWS-31J charmap?")
    for code, unicode in decode.items():
        if unicode not in encode:
            fail(path, f"U+{unicode:04X} (code {code:X}) decodes but has no reversible code")
    for unicode, code in UNIX_FORMS.items():
        if unicode in encode:
            fail(path, f"U+{unicode:04X} is already in the charmap; drop it from UNIX_FORMS")
        if code not in decode:
            fail(path, f"code {code:X} for U+{unicode:04X} is no character of the charmap")
        encode[unicode] = code
    return decode, encode


def rows_of(values, per_line):
    return ["    " + ", ".join(values[i:i + per_line]) + "," for i in range(0, len(values), per_line)]


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: make_cp932_table.py CHARMAP OUT.cpp\n")
        sys.exit(2)
    charmap, out = sys.argv[1], sys.argv[2]
    decode, encode = read_charmap(charmap)

    single = [decode.get(b, NONE) for b in range(256)]
    leads = sorted({code >> 8 for code in decode if code > 0xFF})
    for lead in leads:
        if single[lead] != NONE:
            fail(charmap, f"byte {lead:X} is both a character and a lead byte")
    for code in decode:
        if code > 0xFF and not TRAIL_FIRST <= (code & 0xFF) <= TRAIL_LAST:
            fail(charmap, f"code {code:X} has a trail byte outside 40-FC")
    row_of_lead = [leads.index(b) if b in leads else 0xFF for b in range(256)]

    text = [
        "// Made by tools/cp932/make_cp932_table.py from the WINDOWS-31J charmap;",
        "// edit the script, not this file.",
        '#include "platform/cp932.h"',
        "",
        "const char16_t kCp932SingleByte[256] = {",
        *rows_of([f"0x{u:04X}" for u in single], 12),
        "};",
        "",
        "const unsigned char kCp932RowOfLead[256] = {",
        *rows_of([f"{r}" for r in row_of_lead], 24),
        "};",
        "",
        f"const char16_t kCp932Rows[{len(leads)}][kCp932TrailCount] = {{",
    ]
    for lead in leads:
        row = [decode.get(lead << 8 | t, NONE) for t in range(TRAIL_FIRST, TRAIL_LAST + 1)]
        text.append(f"  {{  // lead {lead:02X}")
        text += rows_of([f"0x{u:04X}" for u in row], 12)
        text.append("  },")
    text += [
        "};",
        "",
        f"const Cp932Encoding kCp932Encodings[{len(encode)}] = {{",
        *rows_of([f"{{0x{u:04X}, 0x{encode[u]:04X}}}" for u in sorted(encode)], 6),
        "};",
        f"const int kCp932EncodingCount = {len(encode)};",
        "",
    ]
    try:
        with open(out, "w", encoding="ascii") as f:
            f.write("\n".join(text))
    except OSError as e:
        fail(out, f"cannot write it ({e})")


if __name__ == "__main__":
    main()
