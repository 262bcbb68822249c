#!/usr/bin/env bash
# Installs the build into an empty scratch prefix and runs the installed
# program from a folder that has nothing of ours: Help must find ORBI.DOC
# in the installed share folder. The UTF-8 copies of the documents must be
# the code page 437 originals, and the menu entries must start the programs
# in the documents folder, else in the home folder, never where the desktop
# runs them from.
# Usage: install.sh BUILD_DIR   Exit status: 0 pass, 1 fail.
set -u
build=$(realpath "$1")
prefix=$(mktemp -d "${TMPDIR:-/tmp}/orbi-install.XXXXXX")
elsewhere=$(mktemp -d "${TMPDIR:-/tmp}/orbi-elsewhere.XXXXXX")
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
fail() { echo "install: FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/orbilane bin/rotaskop bin/orbilane-launch lib/orbilane/liborbi_sdl.so share/orbilane/ORBI.DOC \
         share/orbilane/ORBI.TUT share/doc/orbilane/ORBI.DOC share/doc/orbilane/ORBI.TUT \
         share/applications/orbilane.desktop share/applications/rotaskop.desktop \
         share/icons/hicolor/scalable/apps/orbilane.svg share/man/man1/orbilane.1 share/man/man1/rotaskop.1; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
cd "$elsewhere" || fail "no scratch folder"
"$prefix/bin/orbilane" --keys-text "<cr>FH<dump:help>x" >/dev/null 2>&1 || fail "the installed orbilane did not run"
grep -q "ORBILANE AND ROTASKOP - REFERENCE" help.txt || fail "Help did not show the installed ORBI.DOC"

# Independently of our code page table: iconv turns each UTF-8 copy back
# into its original byte for byte, and the tutorial's Greek letters show.
for doc in ORBI.DOC ORBI.TUT; do
    iconv -f UTF-8 -t CP437 "$prefix/share/doc/orbilane/$doc" | cmp -s - "$prefix/share/orbilane/$doc" ||
        fail "share/doc/orbilane/$doc is not the UTF-8 text of share/orbilane/$doc"
done
for letter in σ π; do
    grep -q "$letter" "$prefix/share/doc/orbilane/ORBI.TUT" || fail "the UTF-8 ORBI.TUT has no $letter"
done

# The menu entries run as a menu would: from $elsewhere, in a fresh scratch
# home, with a key script appended to their command line.
cd / || fail "no root folder"
home=$(mktemp -d "${TMPDIR:-/tmp}/orbi-home.XXXXXX")
trap 'rm -rf "$prefix" "$elsewhere" "$home"' EXIT
# fresh_home USER_DIRS_LINE FOLDER: an empty home with that user-dirs.dirs
# line ("" for no file) and that folder made in it ("" for none), and an
# empty $elsewhere.
fresh_home() {
    rm -rf "$home" "$elsewhere" && mkdir -p "$home" "$elsewhere" || fail "no scratch folders"
    [ -z "$2" ] || mkdir -p "$home/$2" || fail "no scratch folder $2"
    if [ -n "$1" ]; then
        mkdir -p "$home/.config" && printf '%s\n' "$1" >"$home/.config/user-dirs.dirs" || fail "no user-dirs.dirs"
    fi
}
# run_entry ENTRY ARGS...: ENTRY.desktop's Exec line with ARGS appended.
run_entry() {
    local entry=$1
    shift
    local exec_line
    exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$entry.desktop")
    [ -n "$exec_line" ] || fail "$entry.desktop has no Exec line"
    local -a command
    read -ra command <<<"$exec_line"
    (cd "$elsewhere" && env -u XDG_CONFIG_HOME HOME="$home" PATH="$prefix/bin:$PATH" "${command[@]}" "$@") \
        >/dev/null 2>&1 || fail "$entry.desktop's command did not run"
}

cases=(
    # what the user has | user-dirs.dirs line | folder made | where models go
    'no documents folder set|||.'
    'a documents folder|XDG_DOCUMENTS_DIR="$HOME/Papers"|Papers|Papers'
    'a documents folder that is gone|XDG_DOCUMENTS_DIR="$HOME/Papers"||.'
)
for c in "${cases[@]}"; do
    IFS='|' read -r what dirs made folder <<<"$c"
    fresh_home "$dirs" "$made"
    run_entry orbilane --keys-text "<cr>W"
    [ -f "$home/$folder/TEMP.DAT" ] || fail "ORBILANE from the menu, $what: W did not save in ~/$folder"
    [ ! -e "$elsewhere/TEMP.DAT" ] || fail "ORBILANE from the menu, $what: W saved where the menu ran it"

    fresh_home "$dirs" "$made"
    cp "$prefix/share/orbilane/ORBI.DOC" "$home/$folder/MINE.DAT" || fail "no scratch model"
    cp "$prefix/share/orbilane/ORBI.DOC" "$elsewhere/THEIRS.DAT" || fail "no scratch model"
    run_entry rotaskop --keys-text "" --text-dump "$home/list.txt"
    grep -q "MINE" "$home/list.txt" || fail "ROTASKOP from the menu, $what: it did not list the models in ~/$folder"
    ! grep -q "THEIRS" "$home/list.txt" || fail "ROTASKOP from the menu, $what: it listed where the menu ran it"
done
echo "install: PASS"
