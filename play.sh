#!/usr/bin/env bash
# Sets up and plays polmeria: installs the Debian packages it needs (once),
# builds the game and its default data set, and starts it in a window.
# Arguments are passed to the game (see README.md).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target polmeria
exec build/polmeria "$@"
