#!/usr/bin/env bash
# The viewer spinning 1,000 atoms in a real window under a virtual X server:
# page flips shown against the 70 Hz ticks that passed meanwhile, over 5 s
# of spinning, five runs with SDL's software renderer and five with the
# renderer SDL picks itself (OpenGL drawn in software, under Xvfb). The
# target is 0.95 or more: a frame at (nearly) every tick.
#
# The window backend counts the page flips it shows when ORBI_FRAME_STATS
# is set and writes "frame stats: N page flips shown in K ticks" on
# standard error when the window closes; this script reads that line.
#
# Usage: window_bench.sh ROTASKOP [SECONDS [RUNS]]
# Exit status: 0 measured (whatever the figure), 1 a run failed, 2 bad
# usage, 77 skipped (no xvfb-run, xdotool or python3).
set -u

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
    echo "usage: $0 ROTASKOP [SECONDS [RUNS]]" >&2
    exit 2
fi
seconds=${2:-5}
runs=${3:-5}

if [ -z "${ORBI_WINDOW_BENCH_INSIDE_XVFB:-}" ]; then
    for tool in xvfb-run xdotool python3; do
        if ! command -v "$tool" >/dev/null; then
            echo "window_bench: SKIP: $tool is not installed"
            exit 77
        fi
    done
    rotaskop=$(realpath "$1")
    [ -x "$rotaskop" ] || { echo "window_bench: $1 is not an executable program" >&2; exit 1; }
    export ORBI_WINDOW_BENCH_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1920x1440x24" bash "$0" "$rotaskop" "$seconds" "$runs"
fi

rotaskop=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/orbi-window-bench.XXXXXX")
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# 1,000 atoms spread over the screen's reach with the radii of common atoms
# (0.3 to 1.2) in the 15 colours: the cloud of rotaskop_bench.cpp, as a
# saved model. The viewer opens the only model in its folder with Enter.
python3 - "$work/CLOUD.DAT" <<'PY'
import sys
seed = 1993
def next_int(m):
    global seed
    seed = (seed * 1664525 + 1013904223) & 0xFFFFFFFF
    return (seed >> 8) % m
lines = ['chemical_name("cloud")']
for i in range(1, 1001):
    x, y, z = next_int(28000) - 14000, next_int(22000) - 11000, next_int(28000) - 14000
    radius = (540 + next_int(1620)) / 1800
    colour = 1 + next_int(15)
    lines.append("atomlocation(%d,l(%d,%d,%d,%.3f,6.2832,6.2832,6.2832,%d),1)"
                 % (i, x, y, z, radius, colour * 256))
lines.append("atom_count(1001)")
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY

# One renderer, all the runs; prints each run's figure and their summary.
measure() {
    local renderer=$1 run wid line shown ticks ratio
    ratios=()
    for run in $(seq "$runs"); do
        env ${renderer:+SDL_RENDER_DRIVER=$renderer} ORBI_FRAME_STATS=1 "$rotaskop" >"$work/out.log" 2>"$work/err.log" &
        pid=$!
        wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^ROTASKOP' 2>/dev/null | head -n1)
        if [ -z "$wid" ]; then
            echo "window_bench: run $run: no ROTASKOP window within 30 s" >&2
            exit 1
        fi
        timeout 10 xdotool windowfocus --sync "$wid"
        sleep 0.5
        xdotool key Return
        sleep "$seconds"
        # Space goes back to the list, q leaves.
        xdotool key space
        sleep 0.3
        xdotool key q
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        wait "$pid"
        pid=
        line=$(grep -m1 '^frame stats:' "$work/err.log")
        if [ -z "$line" ]; then
            echo "window_bench: run $run: the viewer reported no frames:" >&2
            sed 's/^/    /' "$work/err.log" >&2
            exit 1
        fi
        read -r shown ticks < <(sed -E 's/^frame stats: ([0-9]+) page flips shown in ([0-9]+) ticks$/\1 \2/' <<<"$line")
        ratio=$(python3 -c "print('%.3f' % ($shown / $ticks))")
        echo "run $run: $shown frames shown in $ticks ticks = $ratio"
        ratios+=("$ratio")
    done

    python3 - "${renderer:-SDL-picked}" "${ratios[@]}" <<'PY'
import statistics, sys
renderer, r = sys.argv[1], [float(v) for v in sys.argv[2:]]
spread = statistics.stdev(r) if len(r) > 1 else 0.0
print("frames shown / 70 Hz ticks, 1000 atoms, 960x720 window, %s renderer: mean %.3f, min %.3f, max %.3f, "
      "stdev %.3f over %d runs (target >= 0.95)" % (renderer, statistics.mean(r), min(r), max(r), spread, len(r)))
PY
}

cd "$work" || exit 1
measure software
measure ""
