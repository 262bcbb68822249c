#!/usr/bin/env bash
# Checks menu entries with desktop-file-validate: any line it prints, an
# error or only a hint (such as two main categories, which shows a program
# twice in a menu), fails.
# Usage: desktop_entries.sh FILE.desktop...   Exit status: 0 pass, 1 fail,
# 77 the checker is not installed.
set -u
if ! command -v desktop-file-validate >/dev/null; then
    echo "desktop_entries: SKIP: desktop-file-validate is not installed (scripts/install-deps.sh)"
    exit 77
fi
status=0
for entry in "$@"; do
    [ -f "$entry" ] || { echo "desktop_entries: FAIL: $entry is missing" >&2; status=1; continue; }
    said=$(desktop-file-validate "$entry" 2>&1)
    if [ $? -ne 0 ] || [ -n "$said" ]; then
        echo "desktop_entries: FAIL: $entry" >&2
        echo "$said" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "desktop_entries: PASS"
exit $status
