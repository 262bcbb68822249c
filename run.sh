#!/usr/bin/env bash
# Installs what is missing, builds, and starts ORBILANE in a window;
# "./run.sh rotaskop" starts the viewer instead.
# Options are passed on to the program (see ./run.sh --help).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program=orbilane
if [[ "${1:-}" == rotaskop ]]; then
  program=rotaskop
  shift
fi
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --target "$program"
exec "$here/build/$program" "$@"
