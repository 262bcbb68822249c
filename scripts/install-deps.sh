#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need,
# only those that are missing.
#   scripts/install-deps.sh          the native programs and their tests
#   scripts/install-deps.sh web      and the browser build (emscripten)
#   scripts/install-deps.sh all      and the browser tests (chromium)
set -euo pipefail
what="${1:-native}"

packages=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libpng-dev libvterm-dev
  libgtest-dev googletest libbenchmark-dev
  console-data console-setup-linux fonts-dejavu-core libfreetype-dev
  xvfb xauth xdotool python3
  desktop-file-utils
  clang libclang-rt-dev
  libopenbabel-dev openbabel python3-rdkit
)
case "$what" in
  native) ;;
  web) packages+=(emscripten nodejs) ;;
  all) packages+=(emscripten nodejs chromium) ;;
  *) echo "install-deps.sh: unknown set '$what' (native, web or all)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # sudo drops the environment: the setting goes on its command line.
  sudo_cmd=(env DEBIAN_FRONTEND=noninteractive)
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo DEBIAN_FRONTEND=noninteractive); fi
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
