#!/usr/bin/env bash
# Builds the browser version into a static site: build-web/site/, or the
# folder given. Needs Debian's emscripten (scripts/install-deps.sh web).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/build-web/site}"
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
echo "Site in $out"
