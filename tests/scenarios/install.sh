#!/usr/bin/env bash
# Installs the build into an empty scratch prefix and runs the installed
# program from a folder that has nothing of ours: Help must find ORBI.DOC
# in the installed share folder.
# Usage: install.sh BUILD_DIR   Exit status: 0 pass, 1 fail.
set -u
build=$(realpath "$1")
prefix=$(mktemp -d "${TMPDIR:-/tmp}/orbi-install.XXXXXX")
elsewhere=$(mktemp -d "${TMPDIR:-/tmp}/orbi-elsewhere.XXXXXX")
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
fail() { echo "install: FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/orbilane lib/orbilane/liborbi_sdl.so share/orbilane/ORBI.DOC share/orbilane/ORBI.TUT share/applications/orbilane.desktop \
         share/icons/hicolor/scalable/apps/orbilane.svg share/man/man1/orbilane.1; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
cd "$elsewhere" || fail "no scratch folder"
"$prefix/bin/orbilane" --keys-text "<cr>FH<dump:help>x" >/dev/null 2>&1 || fail "the installed orbilane did not run"
grep -q "ORBILANE AND ROTASKOP - REFERENCE" help.txt || fail "Help did not show the installed ORBI.DOC"
echo "install: PASS"
