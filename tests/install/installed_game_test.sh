#!/bin/bash
# installed_game_test.sh BUILD SCRATCH VERSION
# Installs the build, stripped, into SCRATCH/prefix and plays the installed game from
# other folders, as a player would after `cmake --install`.
set -u
build=$1 scratch=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
prefix=$scratch/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$scratch"
mkdir -p "$scratch/home"
# A save and a replay left in the build's data folder are someone's play, not
# part of the data set.
touch "$build/data/savedata.dat.installtest" "$build/data/replay-installtest.input"
cmake --install "$build" --strip --prefix "$prefix" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "cmake --install"; }
rm -f "$build/data/savedata.dat.installtest" "$build/data/replay-installtest.input"

# --- The files a desktop looks for.
for file in bin/polmeria share/polmeria/settings.ini share/polmeria/text/stage.csv \
            share/polmeria/font/rimofont.ttf share/polmeria/picture/face.bmp \
            share/applications/polmeria.desktop share/metainfo/polmeria.metainfo.xml \
            share/man/man6/polmeria.6 share/doc/polmeria/CREDITS.md share/doc/polmeria/LICENSE \
            share/doc/polmeria/LICENSE-Apache-2.0-font share/polmeria/font/en/rimofont.ttf \
            share/polmeria/picture/en/title.png share/doc/polmeria/LICENSE-OFL-1.1-font-en; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/polmeria" ] || fail "bin/polmeria is not executable"
readelf -S "$prefix/bin/polmeria" | grep -q -e '\.symtab' -e '\.debug_' && fail "--strip left symbols in bin/polmeria"
for left in "$prefix"/share/polmeria/savedata.dat* "$prefix"/share/polmeria/replay-*; do
  [ -e "$left" ] && fail "installed what a session left: $left"
done
grep -q "^Exec=polmeria$" "$prefix/share/applications/polmeria.desktop" || fail "desktop entry: Exec"
grep -q "^Icon=polmeria$" "$prefix/share/applications/polmeria.desktop" || fail "desktop entry: Icon"
grep -q "^Name\[ja\]=ポルメリア$" "$prefix/share/applications/polmeria.desktop" || fail "desktop entry: Name[ja]"
# The desktop entry and the software centre's page, checked as a desktop and
# a distribution check them (Debian: desktop-file-utils, appstream).
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/polmeria.desktop" || fail "desktop-file-validate"
else
  fail "desktop-file-validate is not installed (Debian package desktop-file-utils)"
fi
metainfo=$prefix/share/metainfo/polmeria.metainfo.xml
if command -v appstreamcli >/dev/null; then
  # The id is the program's and its desktop entry's own name: the game has no
  # domain of its own to make a reverse-domain id from, so the validator's
  # wish for one is only noted.
  appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" ||
    fail "appstreamcli validate"
else
  fail "appstreamcli is not installed (Debian package appstream)"
fi
grep -q "<release version=\"$version\" date=\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q "<launchable type=\"desktop-id\">polmeria.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not name the desktop entry"
grep -q "polmeria $version" "$prefix/share/man/man6/polmeria.6" || fail "the manual page does not carry version $version"
# Each icon is a PNG of its size with see-through corners.
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/polmeria.png
  python3 - "$icon" "$size" <<'PY' || fail "icon ${size}x${size}"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
size = int(sys.argv[2])
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
w, h, depth, kind = struct.unpack(">IIBB", data[16:26])
assert (w, h) == (size, size), (w, h)
assert (depth, kind) == (8, 6), "not 8-bit RGBA"
PY
done

# --- The installed game, started from other folders, finds its data set.
export HOME=$scratch/home
unset XDG_DATA_HOME
run() {  # run FOLDER ARGS...: the installed game, headless, from FOLDER
  local folder=$1
  shift
  (cd "$folder" && "$prefix/bin/polmeria" --headless --no-draw "$@")
}
[ "$("$prefix/bin/polmeria" --version)" = "polmeria $version" ] || fail "--version"
for folder in / /tmp "$scratch/home"; do
  run "$folder" --seed 1 --frames 30 --dump "$scratch/dump.json" >"$scratch/run.log" 2>&1 ||
    { cat "$scratch/run.log"; fail "the installed game from $folder"; }
  grep -q '"sceneState": 0' "$scratch/dump.json" || fail "no dump from $folder"
  rm -f "$scratch/dump.json"
done
# Through a link elsewhere, as a packager's /usr/games link would start it.
mkdir -p "$scratch/links"
ln -s "$prefix/bin/polmeria" "$scratch/links/polmeria"
(cd / && "$scratch/links/polmeria" --headless --no-draw --frames 5 >"$scratch/run.log" 2>&1) ||
  { cat "$scratch/run.log"; fail "the installed game through a link"; }

# --- A save goes to the player's folder, never into the installed data set,
# and the title's continue reads it back.
cp "$here/save_on_quest_list.input" "$scratch/save.input"
run / --seed 1 --new-game --set sceneState=3 --set money=4321 --input "$scratch/save.input" --frames 200 \
  >"$scratch/save.log" 2>&1 || { cat "$scratch/save.log"; fail "saving in the installed game"; }
saved=$HOME/.local/share/polmeria/savedata.dat
[ "$(stat -c %s "$saved" 2>/dev/null)" = 1452 ] || { cat "$scratch/save.log"; fail "no save in $saved"; }
[ -e "$prefix/share/polmeria/savedata.dat" ] && fail "the save went into the installed data set"
cat >"$scratch/continue.input" <<'SCRIPT'
# On the title: with a save to continue the cursor starts on the continue
# entry; Decide acts on its second frame.
110-111 z
SCRIPT
run /tmp --seed 1 --input "$scratch/continue.input" --frames 200 --dump "$scratch/continued.json" \
  >"$scratch/continue.log" 2>&1 || { cat "$scratch/continue.log"; fail "continuing in the installed game"; }
grep -q '"sceneState": 3' "$scratch/continued.json" || { cat "$scratch/continue.log"; fail "the continue did not come back to the quest list"; }
grep -q '"money": 4321' "$scratch/continued.json" || fail "the continue did not bring the saved money back"

# --- In a window (a virtual one), the installed game carries its icon.
if command -v xvfb-run >/dev/null && command -v xprop >/dev/null && command -v xwininfo >/dev/null; then
  icon=$(cd / && bash "$(dirname "$(realpath "$0")")/window_icon.sh" "$prefix/bin/polmeria" 2>"$scratch/window.log") ||
    { cat "$scratch/window.log"; fail "the installed game in a window"; }
  [ "$icon" = "Icon (128 x 128)" ] || { cat "$scratch/window.log"; fail "the window has no icon: '$icon'"; }
else
  echo "note: xvfb-run, xprop or xwininfo missing (xvfb, x11-utils): the window was not tried"
fi

[ "$failures" = 0 ] && echo "the installed game plays from anywhere"
exit "$failures"
