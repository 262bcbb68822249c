#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need,
# only those that are missing.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libpng-dev libvterm-dev
  libgtest-dev googletest libbenchmark-dev
  console-data console-setup-linux
  xvfb xauth xdotool python3
  clang libclang-rt-dev
  libopenbabel-dev openbabel python3-rdkit
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
