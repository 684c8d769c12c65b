#!/usr/bin/env bash
# The program in a Wayland session: a headless weston provides
# WAYLAND_DISPLAY, an X server stands in for XWayland, and the user has chosen
# no platform. The program must open its window on the X server, where it can
# place its windows, and keep the menu window against the main window's
# right edge.
#
#   wayland_session_test.sh PROGRAM SOURCE_DIR
set -euo pipefail
program_file=${1:?usage: wayland_session_test.sh PROGRAM SOURCE_DIR}
source=${2:?usage: wayland_session_test.sh PROGRAM SOURCE_DIR}
. "$source/scripts/xvfb.sh"

begin_x_session
weston_pid=""
trap '[ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null; end_x_session' EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$tmp"/*.log; do
    [ -f "$log" ] && { echo "--- $(basename "$log")" >&2; tail -20 "$log" >&2; }
  done
  exit 1
}

start_xvfb 1280x1024x24 || fail "no X server"

# ------------------------------------------------------------ the Wayland side
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
socket=velkor-wayland-$$
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$tmp/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 600); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start"
export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM

# ------------------------------------------------------------ the program
# Each wait below polls for its condition, every 50 ms, up to a cap that a
# machine busy with the rest of the suite does not reach (30 s, 60 s for a
# window to appear).
(cd "$source/assets/skins/classic" && exec "$program_file") >"$tmp/program.log" 2>&1 &
program=$!

find_window() {
  local id=""
  for _ in $(seq 1200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$program" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# "x y width height" of a window, from xwininfo.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

main=$(find_window "Velkor-калькулятор") || fail "the main window did not appear on the X server"
read -r mx my mw mh < <(geometry "$main")

# The menu key (top left of the third key row, keypadTop 120).
xdotool mousemove --window "$main" 340 287 click 1
menu=$(find_window "Меню и настройки") || fail "the menu window did not appear on the X server"

glued=""
for _ in $(seq 600); do
  read -r mx my mw mh < <(geometry "$main")
  read -r nx ny _ _ < <(geometry "$menu")
  if [ "$nx" -eq $((mx + mw)) ] && [ "$ny" -eq "$my" ]; then glued=yes; break; fi
  sleep 0.05
done
[ -n "$glued" ] || fail "the menu window is at $nx,$ny, not against the main window ($mx,$my ${mw}x$mh)"

# It follows the main window.
xdotool windowmove "$main" 100 150
glued=""
for _ in $(seq 600); do
  read -r mx my mw mh < <(geometry "$main")
  read -r nx ny _ _ < <(geometry "$menu")
  if [ "$mx" -eq 100 ] && [ "$nx" -eq $((mx + mw)) ] && [ "$ny" -eq "$my" ]; then glued=yes; break; fi
  sleep 0.05
done
[ -n "$glued" ] || fail "after a move the menu window is at $nx,$ny, the main window at $mx,$my ${mw}x$mh"

kill -0 "$program" 2>/dev/null || fail "the program ended"
kill "$program"
wait "$program" 2>/dev/null || true

# Where only X11 is there, the program runs on it as before.
(cd "$source/assets/skins/classic" && exec env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$program_file") >"$tmp/x11-only.log" 2>&1 &
program=$!
find_window "Velkor-калькулятор" >/dev/null || fail "with X11 alone the main window did not appear"
kill "$program"
wait "$program" 2>/dev/null || true

# A Wayland session without XWayland: the program runs on Wayland itself,
# its window titled and drawn there (the client's side of the protocol,
# logged, says so).
(cd "$source/assets/skins/classic" && exec env -u DISPLAY WAYLAND_DEBUG=client "$program_file") >"$tmp/wayland-only.log" 2>&1 &
program=$!
shown=""
for _ in $(seq 600); do
  if grep -q 'xdg_toplevel@[0-9]*\.set_title(' "$tmp/wayland-only.log" &&
     grep -q 'wl_surface@[0-9]*\.attach(' "$tmp/wayland-only.log"; then shown=yes; break; fi
  kill -0 "$program" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$program" 2>/dev/null || fail "with Wayland alone the program ended"
[ -n "$shown" ] || fail "with Wayland alone the main window was not shown"
grep -v '^\[' "$tmp/wayland-only.log" >"$tmp/wayland-only-messages.txt" || true
grep -qi "could not\|failed to" "$tmp/wayland-only-messages.txt" &&
  fail "with Wayland alone the platform did not load"
kill "$program"
wait "$program" 2>/dev/null || true
program=""
echo "PASS: the windows open on the X server and the menu window stays glued"
