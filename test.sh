#!/usr/bin/env bash
# Sets up and runs every test: installs the Debian packages (once), builds
# the game, its data set and the tests, and runs them all through CTest.
# Needs no display and no sound device.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
