#!/usr/bin/env bash
# Builds the browser version into a static site: build-web/site/, or the
# folder given. Needs Debian's emscripten (scripts/install-deps.sh web) and
# the native orbilane, which draws the app's icons (build/, or the build
# folder in ORBI_NATIVE_BUILD_DIR).
#   --single-file   also writes build-web/orbilane.html, the whole site in
#                   one file that opens from disk
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
single=false
if [ "${1:-}" = --single-file ]; then
  single=true
  shift
fi
out="${1:-$here/build-web/site}"
native="${ORBI_NATIVE_BUILD_DIR:-$here/build}/orbilane"
if [ ! -x "$native" ]; then
  echo "build-web.sh: the app's icons are drawn by the native program, and $native is not there:" >&2
  echo "build it first (cmake --build build --target orbilane), or name its folder in ORBI_NATIVE_BUILD_DIR." >&2
  exit 1
fi
build="$here/build-web/module"
# Debian's emcc needs Debian's node modules, whichever node is first on PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
mkdir -p "$out"
cp "$build/orbilane.js" "$build/orbilane.wasm" "$build/orbilane.data" "$out/"
# The page's scripts are the ones index.html loads (the module's own,
# orbilane.js, was copied above).
scripts=$(sed -n 's#^<script src="\([a-z_]*\.js\)".*#\1#p' "$here/web/index.html" | grep -vx orbilane.js)
cp "$here/web/index.html" "$here/web/page.css" "$out/"
for s in $scripts; do cp "$here/web/$s" "$out/"; done
# ROTASKOP's own page is ORBILANE's, naming the other program.
sed -e 's/<title>ORBILANE/<title>ROTASKOP/' -e 's/data-program="orbilane"/data-program="rotaskop"/' \
    -e 's/aria-label="ORBILANE screen"/aria-label="ROTASKOP screen"/' \
    -e 's#<a href="rotaskop.html">ROTASKOP on a page of its own</a>#<a href="index.html">ORBILANE</a>#' \
    "$here/web/index.html" > "$out/rotaskop.html"
# The app's icons: the middle of the screen with the tutorial's methane
# drawn (its keys up to V).
shot="$(mktemp -d)"
trap 'rm -rf "$shot"' EXIT
(cd "$shot" && "$native" --headless --screenshot screen.png --keys-text \
  '<cr>A<down><right*13><cr><up><left*13><cr*4><esc>H<cr><down*9><cr>B<cr><down><cr><cr><cr>B<up><cr><down><cr><cr><cr>B<up*2><cr><down><cr><cr><cr>B<up*3><cr><down><cr><cr><cr>V')
python3 "$here/scripts/screen_icons.py" "$shot/screen.png" "$out" 192 512
cp "$here/web/manifest.webmanifest" "$out/"
# The build's version: a hash of all its files. The pages name it, and the
# site's worker keeps exactly these files under it.
files="index.html rotaskop.html page.css manifest.webmanifest icon-192.png icon-512.png orbilane.js orbilane.wasm orbilane.data $scripts"
version=$(cd "$out" && for f in $files; do sha256sum "$f"; done | sha256sum | cut -c1-16)
for page in index.html rotaskop.html; do
  sed -i "s#^<meta charset=\"utf-8\">#&\n<meta name=\"orbi-build\" content=\"$version\">#" "$out/$page"
done
listed=$(for f in $files; do printf "'%s', " "$f"; done)
sed -e "s#@ORBI_BUILD@#$version#" -e "s#/\* @ORBI_FILES@ \*/#${listed%, }#" "$here/web/service_worker.js" > "$out/service_worker.js"
echo "Site in $out (build $version)"
if $single; then
  python3 "$here/scripts/single_file.py" "$out" "$here/build-web/orbilane.html"
fi
