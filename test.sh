#!/usr/bin/env bash
# Sets up and runs every test: installs the Debian packages (once), builds
# the game, its data set and the tests, and runs them all through CTest
# (the web edition's among them, built with ./web.sh).
# Needs no display and no sound device.
#
#   ./test.sh              the normal build (build/)
#   ./test.sh --sanitize   the same suite built with AddressSanitizer and
#                          UndefinedBehaviorSanitizer (build-sanitize/), leak
#                          checking on; any report fails the run
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
# The web edition's test builds it and plays it in a browser.
tools/install-packages.sh tools/web/web-packages.txt
if [[ "${1:-}" == "--sanitize" ]]; then
  cmake -S . -B build-sanitize -G Ninja -DPOLMERIA_SANITIZE=ON >/dev/null
  cmake --build build-sanitize
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" --timeout 900
  exit
fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
