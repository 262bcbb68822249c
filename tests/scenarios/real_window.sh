#!/usr/bin/env bash
# The real window, driven through a virtual X server:
#  - keys typed into the window leave the program exactly where the same
#    keys leave it headless (compared through the window's own F12 save),
#    and the platform keys (Alt+Enter, F12) never reach the program;
#  - Ctrl+Z in the window is the host's Undo, as <undo> is headless: an
#    atom placed and undone leaves the screen of the same keys headless;
#  - Alt+Enter where full screen cannot be had (no window manager here)
#    leaves the whole picture inside the window: the frame of the main text
#    window is read back from the window's own pixels with all four corners
#    where they belong, after the first Alt+Enter and after the second;
#  - the picture keeps 4:3 in a wide and in a tall window, black around it;
#  - closing the window ends the program with status 0.
#
# Usage: real_window.sh ORBILANE BUILD_DIR
#   ORBILANE   the built orbilane program
#   BUILD_DIR  the build folder that holds pngdiff
# Exit status: 0 pass, 1 fail, 2 bad usage, 77 skipped (no xvfb-run,
# xdotool, xwininfo or python3 on this machine).
set -u

# Typed into the window, and the same keys as a headless key script. The
# letter comes through text input (C opens the "Clear Buffer?" menu), the
# arrows through scan codes. Alt+Enter toggles full screen and must type
# nothing: an Enter reaching the menu would close it. (The second Alt+Enter,
# which toggles back, comes after F12: a second leaked Enter would open the
# menu again and hide the first.) Two Alt+Enters at the main screen come
# before these, one at a time, each followed by a look at the window.
window_keys=(Right Right Down c alt+Return)
headless_keys='<cr><right><right><down>c'

if [ $# -ne 2 ]; then
    echo "usage: $0 ORBILANE BUILD_DIR" >&2
    exit 2
fi

if [ -z "${ORBI_REAL_WINDOW_INSIDE_XVFB:-}" ]; then
    for tool in xvfb-run xdotool xwininfo python3; do
        if ! command -v "$tool" >/dev/null; then
            echo "real_window: SKIP: $tool is not installed"
            exit 77
        fi
    done
    orbi=$(realpath "$1")
    build=$(realpath "$2")
    if [ ! -x "$orbi" ]; then
        echo "real_window: FAIL: $1 is not an executable program" >&2
        exit 1
    fi
    if [ ! -x "$build/pngdiff" ]; then
        echo "real_window: FAIL: $build/pngdiff is missing (cmake --build $2 --target pngdiff)" >&2
        exit 1
    fi
    export ORBI_REAL_WINDOW_INSIDE_XVFB=1
    # Twice the window's first size: a picture drawn for the full screen
    # that was asked for but not given would be twice too large.
    exec xvfb-run -a -s "-screen 0 1920x1440x24" bash "$0" "$orbi" "$build"
fi

# From here on we run inside the virtual X server.
orbi=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/orbi-real-window.XXXXXX")
pid=
keep=0

cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    if [ "$keep" = 1 ]; then
        echo "real_window: files kept in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

fail() {
    echo "real_window: FAIL: $*" >&2
    if [ -s "$work/window.log" ]; then
        echo "real_window: what the program wrote:" >&2
        sed 's/^/    /' "$work/window.log" >&2
    fi
    keep=1
    exit 1
}

# xdotool cannot ask a window to close politely, nor read back what it
# shows; plain Xlib through ctypes can.
cat >"$work/xwin.py" <<'PY'
import ctypes
import ctypes.util
import sys

X = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XInternAtom.restype = ctypes.c_ulong
X.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X.XFlush.argtypes = [ctypes.c_void_p]
X.XCloseDisplay.argtypes = [ctypes.c_void_p]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


X.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.POINTER(XEvent)]
X.XGetImage.restype = ctypes.POINTER(XImage)
X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]


def close_window(dpy, wid):
    """What a window manager sends when the user clicks the close button."""
    ev = XEvent()
    ev.xclient.type = 33  # ClientMessage
    ev.xclient.window = wid
    ev.xclient.message_type = X.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    ev.xclient.format = 32
    ev.xclient.l[0] = X.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    ev.xclient.l[1] = 0  # CurrentTime
    X.XSendEvent(dpy, wid, 0, 0, ctypes.byref(ev))
    X.XFlush(dpy)
    return 0


def read_window(dpy, wid, w, h):
    """The window's pixels as (raw bytes, bytes per line, channel offsets)."""
    img = X.XGetImage(dpy, wid, 0, 0, w, h, 0xFFFFFFFFFFFFFFFF, 2)  # AllPlanes, ZPixmap
    if not img or img.contents.bits_per_pixel != 32:
        return None
    im = img.contents
    raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    little = im.byte_order == 0
    offsets = []
    for mask in (im.red_mask, im.green_mask, im.blue_mask):
        byte = {0xFF: 0, 0xFF00: 1, 0xFF0000: 2, 0xFF000000: 3}[mask]
        offsets.append(byte if little else 3 - byte)
    return raw, im.bytes_per_line, offsets


def picture_rect(w, h):
    """The centred 4:3 rectangle of a w x h window: x, y, width, height."""
    if w * 3 > h * 4:
        rh, rw = h, h * 4 // 3
    else:
        rw, rh = w, w * 3 // 4
    return (w - rw) // 2, (h - rh) // 2, rw, rh


def check_aspect(dpy, wid, w, h):
    """The picture must fill the centred 4:3 rectangle and nothing else."""
    rx, ry, rw, rh = picture_rect(w, h)

    got = read_window(dpy, wid, w, h)
    if not got:
        print("cannot read the window's pixels")
        return 1
    raw, stride, channels = got

    bright = bytes(1 if v > 0x40 else 0 for v in range(256))
    outside = 0
    x0, x1, y0, y1 = w, -1, h, -1
    for y in range(h):
        row = raw[y * stride:y * stride + w * 4]
        for c in channels:
            ch = row[c::4]
            if y < ry or y >= ry + rh:
                outside += w - ch.count(0)
            else:
                outside += rx - ch[:rx].count(0)
                outside += (w - rx - rw) - ch[rx + rw:].count(0)
            b = ch.translate(bright)
            first = b.find(1)
            if first >= 0:
                x0, x1 = min(x0, first), max(x1, b.rfind(1))
                y0, y1 = min(y0, y), max(y1, y)
    report = ("window %dx%d: picture belongs in %dx%d at (%d, %d); bright pixels span "
              "x %d..%d, y %d..%d; %d non-black channel values outside it"
              % (w, h, rw, rh, rx, ry, x0, x1, y0, y1, outside))
    inside = x0 >= rx and x1 < rx + rw and y0 >= ry and y1 < ry + rh
    fills = x1 - x0 + 1 >= 0.85 * rw and y1 - y0 + 1 >= 0.85 * rh
    print(report)
    return 0 if outside == 0 and inside and fills else 1


# The main text window's frame: its corner cells on the 80 x 25 text screen
# (720 x 400 pixels, cells 9 x 16), drawn in cyan.
FRAME_CORNERS = {"top left": (2, 1), "top right": (76, 1), "bottom left": (2, 23),
                 "bottom right": (76, 23)}


def check_frame(dpy, wid, w, h):
    """Every corner of the frame is in the cell it belongs in: a horizontal
    and a vertical stroke of the frame's colour meet there."""
    rx, ry, rw, rh = picture_rect(w, h)
    got = read_window(dpy, wid, w, h)
    if not got:
        print("cannot read the window's pixels")
        return 1
    raw, stride, (r, g, b) = got

    def cyan(x, y):
        p = y * stride + x * 4
        return raw[p + r] < 0x40 and raw[p + g] > 0x60 and raw[p + b] > 0x60

    def longest(cells):
        best = run = 0
        for lit in cells:
            run = run + 1 if lit else 0
            best = max(best, run)
        return best

    missing = []
    for name, (col, row) in FRAME_CORNERS.items():
        x0, x1 = rx + col * 9 * rw // 720, rx + (col + 1) * 9 * rw // 720
        y0, y1 = ry + row * 16 * rh // 400, ry + (row + 1) * 16 * rh // 400
        across = max(longest(cyan(x, y) for x in range(x0, x1)) for y in range(y0, y1))
        down = max(longest(cyan(x, y) for y in range(y0, y1)) for x in range(x0, x1))
        if across < 0.4 * (x1 - x0) or down < 0.4 * (y1 - y0):
            missing.append("%s (cell at %d..%d, %d..%d: strokes %d across, %d down)"
                           % (name, x0, x1 - 1, y0, y1 - 1, across, down))
    if missing:
        print("window %dx%d: frame corners missing: %s" % (w, h, "; ".join(missing)))
        return 1
    return 0


def main():
    dpy = X.XOpenDisplay(None)
    if not dpy:
        print("cannot open the X display")
        return 1
    wid = int(sys.argv[2])
    if sys.argv[1] == "close":
        status = close_window(dpy, wid)
    elif sys.argv[1] == "frame":
        status = check_frame(dpy, wid, int(sys.argv[3]), int(sys.argv[4]))
    else:
        status = check_aspect(dpy, wid, int(sys.argv[3]), int(sys.argv[4]))
    X.XCloseDisplay(dpy)
    return status


sys.exit(main())
PY

cd "$work" || fail "cannot enter $work"

"$orbi" >"$work/window.log" 2>&1 &
pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^ORBILANE$' 2>/dev/null | head -n1)
[ -n "$wid" ] || fail "no visible ORBILANE window within 30 s"
timeout 10 xdotool windowfocus --sync "$wid" || fail "cannot give the window the keyboard focus"

# The window has 960 x 720 (checked), and no window manager will ever make
# it larger: whatever full screen asks for, the picture must fit this.
geometry=$(xwininfo -id "$wid" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
[ "$geometry" = "960 720" ] || fail "the window is '$geometry', not 960 720"

# Looks until the whole picture, frame corners and all, is in the window.
expect_whole_picture() {
    local ok=0 report
    for _ in $(seq 50); do
        if report=$(python3 "$work/xwin.py" frame "$wid" 960 720 2>&1) &&
            report=$(python3 "$work/xwin.py" aspect "$wid" 960 720 2>&1); then
            ok=1
            break
        fi
        sleep 0.2
    done
    [ "$ok" = 1 ] || fail "$1: the picture does not fit the window: $report"
}

# Waits for the program to say that F12 saved the picture $1.
expect_saved() {
    for _ in $(seq 200); do
        grep -q "saved as $1" "$work/window.log" && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended while keys were typed"
        sleep 0.1
    done
    [ -f "$1" ] || fail "F12 did not save $1 within 20 s"
}

# The window's picture $1 (after the keys $3) is the headless run's $2
# (of the key script $4), pixel for pixel.
expect_same_picture() {
    local diff_out
    diff_out=$("$build/pngdiff" "$1" "$2" 2>&1)
    case $? in
        0) ;;
        1) fail "the window after $3 ($1) does not match" "the headless run of '$4' ($2): $diff_out" ;;
        *) fail "cannot compare the pictures: $diff_out" ;;
    esac
}

xdotool key Return
expect_whole_picture "at the main screen"
xdotool key alt+Return
sleep 1
expect_whole_picture "after Alt+Enter (full screen refused)"
xdotool key alt+Return
sleep 1
expect_whole_picture "after a second Alt+Enter"

# F12 is held back until the program has taken every key before it, so the
# saved picture is the screen after exactly these keys.
xdotool key --delay 30 "${window_keys[@]}" F12 alt+Return
expect_saved ORBI0001.PNG

"$orbi" --headless --keys-text "$headless_keys" --screenshot head.png >headless.log 2>&1 ||
    fail "the headless run with '$headless_keys' ended with status $? ($(cat headless.log))"
expect_same_picture ORBI0001.PNG head.png "keys 'Return alt+Return alt+Return ${window_keys[*]}'" "$headless_keys"

# Window shapes: wider than 4:3 (bars left and right), taller (bars above
# and below). Kept inside the screen so every pixel can be read.
xdotool windowmove --sync "$wid" 0 0 2>/dev/null || xdotool windowmove "$wid" 0 0
for size in "1000 600" "600 700"; do
    read -r w h <<<"$size"
    xdotool windowsize "$wid" "$w" "$h"
    ok=0
    for _ in $(seq 50); do
        if report=$(python3 "$work/xwin.py" aspect "$wid" "$w" "$h" 2>&1); then
            ok=1
            break
        fi
        sleep 0.2
    done
    [ "$ok" = 1 ] || fail "the picture is not a centred 4:3 rectangle: $report"
done

# Undo (last: it leaves the graphics view, dark where the shapes above
# look for a picture): Esc leaves the Clear menu, A Enter Esc places a
# hydrogen, Ctrl+Z takes it back and redraws. Ctrl+Z as a key would leave
# the atom.
xdotool key --delay 30 Escape a Return Escape ctrl+z F12
expect_saved ORBI0002.PNG
undo_keys="$headless_keys<esc>a<cr><esc>"
"$orbi" --headless --keys-text "$undo_keys" --screenshot kept.png >headless.log 2>&1 ||
    fail "the headless run with '$undo_keys' ended with status $? ($(cat headless.log))"
"$orbi" --headless --keys-text "$undo_keys<undo>" --screenshot undone.png >headless.log 2>&1 ||
    fail "the headless run with '$undo_keys<undo>' ended with status $? ($(cat headless.log))"
"$build/pngdiff" kept.png undone.png >/dev/null 2>&1 && fail "headless, <undo> left the placed atom's screen"
expect_same_picture ORBI0002.PNG undone.png "'Escape a Return Escape ctrl+z'" "$undo_keys<undo>"

python3 "$work/xwin.py" close "$wid" || fail "cannot send the close request"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end within 10 s of closing its window"
wait "$pid"
status=$?
pid=
[ "$status" = 0 ] || fail "closing the window ended the program with status $status, not 0"

echo "real_window: PASS"
