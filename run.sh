#!/usr/bin/env bash
# Installs what is missing, builds, and starts ORBILANE in a window;
# "./run.sh rotaskop" starts the viewer instead.
# Options are passed on to the program (see ./run.sh --help).
# "./run.sh web" builds the browser version and serves it on 127.0.0.1
# (port from PORT, default 8000).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [[ "${1:-}" == web ]]; then
  "$here/scripts/install-deps.sh" web
  # The native program draws the site's icons.
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$here/build" --target orbilane
  "$here/scripts/build-web.sh"
  port="${PORT:-8000}"
  echo "ORBILANE in the browser: http://127.0.0.1:$port/  (ROTASKOP: http://127.0.0.1:$port/rotaskop.html)"
  cd "$here/build-web/site"
  exec python3 -m http.server "$port" --bind 127.0.0.1
fi
program=orbilane
if [[ "${1:-}" == rotaskop ]]; then
  program=rotaskop
  shift
fi
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --target "$program"
exec "$here/build/$program" "$@"
