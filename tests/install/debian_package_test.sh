#!/bin/bash
# debian_package_test.sh BUILD SCRATCH VERSION [CPACK]
# Packs the build with CPack into a .deb, installs it with dpkg on this
# machine, plays the installed game from another folder as a new player
# (a fresh HOME) and removes it again, as a player's system would.
#
# Installing needs root: as another user it goes through passwordless sudo,
# and without that the test is skipped (exit 77). It never replaces a
# polmeria package it did not install itself, and only one run at a time on
# a machine installs (a lock), so two builds tested at once cannot clash.
# Whatever happens, the package goes again: on the way out, and, should a
# run be killed before it could remove it, at the start of the next one.
set -u
build=$(realpath "$1") scratch=$(realpath -m "$2") version=$3 cpack=${4:-cpack}
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
skip() { echo "SKIPPED: $*"; exit 77; }

if [ "$(id -u)" = 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  skip "installing a Debian package needs root or passwordless sudo"
fi
for tool in dpkg dpkg-deb dpkg-shlibdeps "$cpack" flock readelf; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (a Debian system with dpkg-dev and binutils)"
done

rm -rf "$scratch"
mkdir -p "$scratch/home" "$scratch/elsewhere"

# --- The package, made from this build as `cpack -G DEB` makes it.
(cd "$build" && "$cpack" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
deb=$scratch/package/polmeria_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$scratch/package"; echo "FAIL: no $deb"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 \
               fonts-motoya-l-maruberi fonts-quicksand; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] || fail "the package does not depend on $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

# --- What Debian's own package checker says of it: no error and no
# warning (the package's overrides name what is meant: the data set's
# Shift-JIS texts).
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log"; fail "lintian finds errors or warnings in the package"; }
else
  fail "lintian is not installed (tools/debian-packages.txt lists it)"
fi

# --- One installer at a time on this machine. The marker says that the
# polmeria package installed here is this test's, to be removed.
exec 9>/var/lock/polmeria-package-test.lock 2>/dev/null || exec 9>/tmp/polmeria-package-test.lock
flock -w 600 9 || { echo "FAIL: another run held the package test's lock for ten minutes"; exit 1; }
marker=/var/tmp/polmeria-package-test.installed
# dpkg waits for no one: while apt or another dpkg works, try again.
dpkg_root() {
  local try
  for try in $(seq 60); do
    "${as_root[@]}" dpkg "$@" >"$scratch/dpkg.log" 2>&1 && return 0
    grep -q "lock" "$scratch/dpkg.log" || break
    sleep 2
  done
  cat "$scratch/dpkg.log"
  return 1
}
installed() {
  case "$(dpkg-query -W -f='${db:Status-Status}' polmeria 2>/dev/null)" in
    '' | not-installed) return 1 ;;
    *) return 0 ;;
  esac
}
if installed; then
  if [ -e "$marker" ]; then
    echo "removing the package a killed run of this test left installed"
    dpkg_root --purge polmeria || { echo "FAIL: cannot remove the package left installed"; exit 1; }
  else
    skip "a polmeria package is installed on this machine; the test leaves it alone (dpkg --purge polmeria to test)"
  fi
fi
cleanup() {
  if [ -e "$marker" ]; then
    installed && dpkg_root --purge polmeria
    "${as_root[@]}" rm -f "$marker"
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
"${as_root[@]}" touch "$marker"
dpkg_root --install "$deb" || { echo "FAIL: dpkg --install"; exit 1; }

# --- Where everything went: under /usr, the data set read-only.
listed=$(dpkg -L polmeria)
for file in /usr/games/polmeria /usr/share/polmeria/settings.ini /usr/share/polmeria/text/stage.csv \
            /usr/share/polmeria/font/rimofont.ttf /usr/share/applications/polmeria.desktop \
            /usr/share/metainfo/polmeria.metainfo.xml /usr/share/icons/hicolor/48x48/apps/polmeria.png \
            /usr/share/man/man6/polmeria.6.gz /usr/share/doc/polmeria/LICENSE /usr/share/doc/polmeria/copyright \
            /usr/share/doc/polmeria/LICENSE-Apache-2.0-font /usr/share/polmeria/font/en/rimofont.ttf \
            /usr/share/doc/polmeria/LICENSE-OFL-1.1-font-en; do
  grep -qx "$file" <<<"$listed" || fail "the package does not hold $file"
  [ -f "$file" ] || fail "not installed: $file"
done
# The fonts are the font packages' own files, linked, not copies.
for pair in font/rimofont.ttf=/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf \
            font/en/rimofont.ttf=/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf; do
  link=/usr/share/polmeria/${pair%%=*}
  [ -L "$link" ] && [ "$(realpath "$link")" = "${pair#*=}" ] ||
    fail "$link is not a link to ${pair#*=}: $(ls -l "$link")"
done
# A game, it goes where Debian keeps games: only there.
grep -qx /usr/bin/polmeria <<<"$listed" && fail "the package holds /usr/bin/polmeria besides /usr/games/polmeria"
grep -v -e '^/usr$' -e '^/usr/' <<<"$listed" | grep -q . && fail "files outside /usr: $(grep -v '^/usr' <<<"$listed")"
readelf -S /usr/games/polmeria | grep -q -e '\.symtab' -e '\.debug_' && fail "/usr/games/polmeria is not stripped"
writable=$(find /usr/share/polmeria ! -type l \( -perm /022 -o ! -user root \) -print | head -3)
[ -z "$writable" ] || fail "the data set is not read-only for players: $writable"

# --- The installed game, started elsewhere by a new player.
export HOME=$scratch/home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_STATE_HOME XDG_PICTURES_DIR
cd "$scratch/elsewhere"
[ "$(/usr/games/polmeria --version)" = "polmeria $version" ] || fail "--version"
# The desktop entry starts it by name, from a player's PATH (Debian's).
exec_line=$(grep -m1 '^Exec=' /usr/share/applications/polmeria.desktop)
[ "$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v "${exec_line#Exec=}")" = /usr/games/polmeria ] ||
  fail "the desktop entry's $exec_line does not find /usr/games/polmeria on a player's PATH"
cp "$here/save_on_quest_list.input" "$scratch/save.input"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy /usr/games/polmeria --headless --no-draw --seed 1 --new-game \
  --set sceneState=3 --set money=4321 --input "$scratch/save.input" --frames 200 >"$scratch/save.log" 2>&1 ||
  { cat "$scratch/save.log"; fail "playing the installed game"; }
[ "$(stat -c %s "$HOME/.local/share/polmeria/savedata.dat" 2>/dev/null)" = 1452 ] ||
  { cat "$scratch/save.log"; fail "no save in ~/.local/share/polmeria"; }
# In a window (a virtual one), where the player's settings are written and
# the window carries the game's icon.
if command -v xvfb-run >/dev/null && command -v xprop >/dev/null && command -v xwininfo >/dev/null; then
  icon=$(bash "$here/window_icon.sh" /usr/games/polmeria 2>"$scratch/window.log") ||
    { cat "$scratch/window.log"; fail "the installed game in a window"; }
  [ "$icon" = "Icon (128 x 128)" ] || { cat "$scratch/window.log"; fail "the window has no icon: '$icon'"; }
  [ -s "$HOME/.config/polmeria/settings.ini" ] || fail "no settings.ini in ~/.config/polmeria"
  [ -s "$HOME/.local/state/polmeria/window.ini" ] || fail "no window.ini in ~/.local/state/polmeria"
else
  echo "note: xvfb-run, xprop or xwininfo missing (xvfb, x11-utils): the window was not tried"
fi
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$scratch/elsewhere")"
# Nothing the game did changed or added a file under /usr.
changed=$(dpkg --verify polmeria 2>&1)
[ -z "$changed" ] || fail "installed files changed: $changed"
extra=$(find /usr/share/polmeria /usr/share/doc/polmeria | grep -vxF -f <(dpkg -L polmeria))
[ -z "$extra" ] || fail "files in /usr the package does not hold: $extra"
cd /

# --- Removed, it leaves nothing behind under /usr.
dpkg_root --purge polmeria || fail "dpkg --purge"
installed && fail "still installed after dpkg --purge"
for left in /usr/games/polmeria /usr/share/polmeria /usr/share/doc/polmeria /usr/share/applications/polmeria.desktop \
            /usr/share/metainfo/polmeria.metainfo.xml /usr/share/man/man6/polmeria.6.gz; do
  [ -e "$left" ] && fail "left behind by dpkg --purge: $left"
done
"${as_root[@]}" rm -f "$marker"

[ "$failures" = 0 ] && echo "the Debian package installs, plays from anywhere and goes again cleanly"
exit "$failures"
