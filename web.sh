#!/usr/bin/env bash
# The web edition: the game built to WebAssembly, to play in a browser.
#
#   ./web.sh              builds it into build-web/: index.html, polmeria.js,
#                         polmeria.wasm and polmeria.data, a static page that
#                         any web server can serve as it is
#   ./web.sh serve [PORT] builds it, then serves build-web/ on
#                         http://127.0.0.1:PORT/ (8000 unless named)
#
# Installs the Debian packages it needs (once), builds the libraries into a
# cache outside the clone (tools/web/build-libs.sh; once per pinned
# version), the data set with the native build (build/), then the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
tools/install-packages.sh tools/web/web-packages.txt
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${POLMERIA_WEB_JOBS:-$(nproc)}"

libs=$(tools/web/build-libs.sh)
# The data set is made by programs of the game's own that run here, in the
# native build (or POLMERIA_WEB_DATA names one already made).
data="${POLMERIA_WEB_DATA:-}"
if [ -z "$data" ]; then
  cmake -S . -B build -G Ninja >/dev/null
  cmake --build build --target data -j "$jobs"
  data="$PWD/build/data"
fi
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPOLMERIA_WEB_LIBS="$libs" -DPOLMERIA_WEB_DATA="$data" >/dev/null
cmake --build build-web --target polmeria -j "$jobs"
echo "web.sh: the web edition is in $PWD/build-web (index.html, polmeria.js, polmeria.wasm, polmeria.data)"

if [ "${1:-}" = "serve" ]; then
  port="${2:-8000}"
  echo "web.sh: open http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
fi
