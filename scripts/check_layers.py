#!/usr/bin/env python3
"""Checks the includes of src/ against the table of allowed edges.

    python3 scripts/check_layers.py [SRC]        (SRC defaults to src)

SRC/layers.txt names each library folder and the folders it may use; a
sub-folder not named there belongs to its parent's library. Fails, listing
each one, on: an #include of a file in a folder the including folder may
not use, an #include "a/b.h" naming no file under SRC, a file in no folder
of the table, and a table line naming a folder that comes later in the table
(edges point down) or does not exist. The CMake libraries link what the same
table says (cmake/layers.cmake), so a link outside it cannot be written
without changing the table."""
import os
import re
import sys

src = sys.argv[1] if len(sys.argv) > 1 else 'src'
table_path = os.path.join(src, 'layers.txt')
order, allowed, faults = [], {}, []
for n, raw in enumerate(open(table_path), 1):
    line = raw.split('#', 1)[0].strip()
    if not line:
        continue
    m = re.fullmatch(r'(\S+)\s*->\s*(.*)', line)
    if not m:
        faults.append('%s:%d: not "folder -> folders": %s' % (table_path, n, line))
        continue
    folder, uses = m.group(1), m.group(2).split()
    for u in uses:
        if u not in allowed:
            faults.append('%s:%d: %s may use %s, which is not above it in the table' % (table_path, n, folder, u))
    if not os.path.isdir(os.path.join(src, folder)):
        faults.append('%s:%d: no folder %s' % (table_path, n, folder))
    order.append(folder)
    allowed[folder] = set(uses)


def library(rel):
    """The table folder a file (path under src) belongs to: the deepest one."""
    d = os.path.dirname(rel)
    while d:
        if d in allowed:
            return d
        d = os.path.dirname(d)
    return None


include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
for root, _, files in os.walk(src):
    for f in sorted(files):
        if not f.endswith(('.h', '.hpp', '.cpp')):
            continue
        path = os.path.join(root, f)
        rel = os.path.relpath(path, src)
        here = library(rel)
        if here is None:
            faults.append('%s: in no folder of %s' % (path, table_path))
            continue
        text = open(path, errors='replace').read()
        for m in include.finditer(text):
            name = m.group(1)
            if '/' not in name:
                target = os.path.normpath(os.path.join(os.path.dirname(rel), name))
                if not os.path.exists(os.path.join(src, target)):
                    continue  # a system header in quotes
            else:
                target = name
                if not os.path.exists(os.path.join(src, target)):
                    line = text.count('\n', 0, m.start()) + 1
                    faults.append('%s:%d: #include "%s" names no file under %s' % (path, line, name, src))
                    continue
            there = library(target)
            if there != here and there not in allowed[here]:
                line = text.count('\n', 0, m.start()) + 1
                faults.append('%s:%d: %s may not use %s (#include "%s"; %s)' % (path, line, here, there, name, table_path))

for f in faults:
    print(f)
if faults:
    sys.exit(1)
print('%d folders, every include within the table' % len(order))
