#!/usr/bin/env bash
# Builds the libraries of the web edition (SDL2, FreeType, SDL2_image,
# SDL2_mixer, SDL2_ttf) to WebAssembly from Debian's own source packages,
# pinned in pins.txt, and prints the folder they were installed into.
#
# Emscripten's "ports" would download these from the internet; Debian's
# sources are fetched with apt through a configuration of this script's
# own (a deb-src line for the archive the machine uses), which leaves the
# machine's apt setup alone. The result is kept in a cache folder outside
# the clone, named after the pins and this script, so it is built once and
# rebuilt only when either changes:
#   ${XDG_CACHE_HOME:-~/.cache}/polmeria-web/<hash>/prefix
#
# Each library is built lean, with only what the game's data needs: PNG,
# JPEG and BMP pictures (SDL2_image's own stb decoder, so no libpng or
# libjpeg), MP3 sound and music (SDL2_mixer's own dr_mp3, so no mpg123)
# and one TrueType font (FreeType without zlib, bzip2, PNG or HarfBuzz).
# No threads: the page runs on the browser's main thread.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
pins="$here/pins.txt"
jobs="${POLMERIA_WEB_JOBS:-$(nproc)}"

hash=$(cat "$pins" "$0" | sha256sum | cut -c1-16)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/polmeria-web/$hash"
prefix="$cache/prefix"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

for tool in emcmake emcc apt-get dpkg-source; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-libs.sh: $tool is missing; tools/install-packages.sh tools/web/web-packages.txt installs it" >&2
    exit 1
  fi
done
# Debian's emscripten runs its optimiser on the system's Node modules; a Node
# of another origin earlier on the PATH does not look there by itself.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

log="$cache/build.log"
# Libraries of other pins are of no more use.
rm -rf "$(dirname "$cache")"
mkdir -p "$cache/src" "$prefix"
echo "build-libs.sh: building the web libraries into $cache (log: $log)" >&2

# --- Debian's sources, through a private apt configuration ----------------
# The same archive the machine installs from, as a deb-src line.
archive=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
archive="${archive:-http://deb.debian.org/debian}"
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
echo "deb-src $archive bookworm main" >"$apt_dir/sources.list"
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/none"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir"
  -o "Dir::Cache::archives=$apt_dir/archives"
  -o "APT::Sandbox::User=$(id -un)"
  -o "Debug::NoLocking=1"
)
apt-get "${apt_options[@]}" -qq update >>"$log" 2>&1 || {
  echo "build-libs.sh: apt-get update of the source index failed; see $log" >&2
  exit 1
}
declare -A source_dir
while read -r package version; do
  case "$package" in '' | '#'*) continue ;; esac
  (cd "$cache/src" && apt-get "${apt_options[@]}" -qq source "$package=$version") >>"$log" 2>&1 || {
    echo "build-libs.sh: cannot fetch the source of $package $version; see $log" >&2
    exit 1
  }
  upstream="${version#*:}"
  upstream="${upstream%-*}"
  upstream="${upstream%+dfsg}"
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$package-${upstream}*" | head -1)
  [ -n "$dir" ] || { echo "build-libs.sh: $package $version unpacked nowhere; see $log" >&2; exit 1; }
  source_dir[$package]="$dir"
done <"$pins"

# --- The builds -------------------------------------------------------------
run_logged() {
  local name="$1"
  shift
  echo "build-libs.sh: $name" >&2
  "$@" >>"$log" 2>&1 || {
    echo "build-libs.sh: $name failed to build; the end of $log:" >&2
    tail -30 "$log" >&2
    exit 1
  }
}
cmake_build() {
  local name="$1" dir="$2"
  shift 2
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" "$@" &&
    cmake --build "$cache/build/$name" -j "$jobs" &&
    cmake --install "$cache/build/$name"
}

# SDL2 as Emscripten's own port builds it: its sources compiled with the
# configuration header SDL ships for Emscripten, and none of its configure
# checks (hundreds of compiler runs, each a slow start of emcc). The list is
# the folders of the parts the browser has; what SDL's header leaves out
# compiles to nothing.
sdl2() {
  local dir="$1" recipe="$cache/build/SDL2-recipe"
  mkdir -p "$recipe" "$prefix/include/SDL2" "$prefix/lib/cmake/SDL2"
  cat >"$recipe/CMakeLists.txt" <<RECIPE
cmake_minimum_required(VERSION 3.16)
project(SDL2 C)
set(folders . atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten libm loadso/dlopen locale
    locale/emscripten main/dummy misc misc/emscripten power power/emscripten render render/software
    render/opengles2 sensor sensor/dummy stdlib thread thread/generic timer timer/unix video
    video/emscripten video/dummy video/yuv2rgb)
set(sources)
foreach(folder \${folders})
  file(GLOB found "$dir/src/\${folder}/*.c")
  list(APPEND sources \${found})
endforeach()
add_library(SDL2 STATIC \${sources})
target_include_directories(SDL2 PRIVATE "$dir/include")
target_compile_options(SDL2 PRIVATE -w)
RECIPE
  emcmake cmake -S "$recipe" -B "$cache/build/SDL2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" &&
    cmake --build "$cache/build/SDL2" -j "$jobs" &&
    cp "$cache/build/SDL2/libSDL2.a" "$prefix/lib/" &&
    cp "$dir"/include/*.h "$prefix/include/SDL2/" || return 1
  # What the other libraries' builds look for to find SDL2.
  cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<'CONFIG'
if(NOT TARGET SDL2::SDL2-static)
  get_filename_component(prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
  add_library(SDL2::SDL2-static STATIC IMPORTED)
  set_target_properties(SDL2::SDL2-static PROPERTIES IMPORTED_LOCATION "${prefix}/lib/libSDL2.a"
                        INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include;${prefix}/include/SDL2")
endif()
set(SDL2_FOUND TRUE)
CONFIG
  cat >"$prefix/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<'CONFIG'
set(PACKAGE_VERSION 2.26.5)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
endif()
CONFIG
}
run_logged SDL2 sdl2 "${source_dir[libsdl2]}"

run_logged FreeType cmake_build FreeType "${source_dir[freetype]}" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON

run_logged SDL2_image cmake_build SDL2_image "${source_dir[libsdl2-image]}" \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

# MP3 through SDL2_mixer's own dr_mp3, so no mpg123.
run_logged SDL2_mixer cmake_build SDL2_mixer "${source_dir[libsdl2-mixer]}" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF

run_logged SDL2_ttf cmake_build SDL2_ttf "${source_dir[libsdl2-ttf]}" \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"

touch "$prefix/.complete"
echo "$prefix"
