#!/usr/bin/env bash
# Takes the README's pictures of the calculator: builds the program, starts
# it under Xvfb (no window manager, a white desktop) from the directory that
# holds its skin, drives it with real pointer and key events (xdotool) and
# saves
#   main-window.png  the main window in the middle of 12.5 × 3
#   panels.png       the window widened, its function panels, radix keys,
#                    bitwise panel (with the integer mode's tools) and chain
#                    editor open
#   bit-view.png     the same window in integer mode: the base strip, the bit
#                    view of -123456789 and the integer mode's panel
#   menu.png         the main window with the menu window beside it
#   fractions.png    the fraction calculator working out 3/4 + 5/6
#   graph.png        the graph window with a line and a sine on its field
#   triangles.png    the triangle solver with a = 7, b = 10, A = 30°, whose
#                    two triangles it shows
#   skin-classic.png, skin-dark.png, skin-contrast.png
#                    the main window in each skin (--skin), with 12.5 × 3
#                    typed and the pointer on the equals key
#
# The pictures show the program in Russian, as the README names its keys,
# menus and messages, whatever the desktop's locale (the windows are found
# by their Russian titles).
#
#   scripts/screenshot.sh [OUTPUT_DIR]     (default: docs)
set -euo pipefail
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8
cd "$(dirname "$0")/.."
root=$PWD
. "$root/scripts/xvfb.sh"
out=${1:-$root/docs}
case $out in /*) ;; *) out=$root/$out ;; esac
mkdir -p "$out"
build=$root/build/release

bash scripts/install-deps.sh test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target velkor-calc >/dev/null

begin_x_session

# The program's visible window whose title starts with $1, waiting for it
# (xdotool's --name cannot match Cyrillic under every locale).
find_window() {
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --class velkor-calc 2>/dev/null); do
      case $(xdotool getwindowname "$id" 2>/dev/null) in "$1"*) echo "$id"; return 0 ;; esac
    done
    sleep 0.1
  done
  echo "no window titled $1..." >&2
  return 1
}

start_xvfb 1600x1200x24 -wr || exit 1

# Every start a first one: the program finds no saved state of yours, nor of
# the start before.
fresh_start() {
  rm -rf "$tmp/xdg"
  for name in STATE CONFIG DATA CACHE; do export "XDG_${name}_HOME=$tmp/xdg/$name"; done
}
fresh_start

(cd assets/skins/classic && exec "$build/app/velkor-calc" >/dev/null 2>&1) &
program=$!
window=$(find_window "Velkor")
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y, WIDTH, HEIGHT
main_x=$X main_y=$Y

# The pointer to client (x, y) of the main window. Without a window manager
# a pointer warped into the window may bring no motion event before the
# first click, so it moves twice.
point() {
  xdotool mousemove $((main_x + $1 + 1)) $((main_y + $2))
  xdotool mousemove $((main_x + $1)) $((main_y + $2))
}
# The centre of a key from its rectangle (x from-to, y from-to below the
# keypad's top, which is 120 in the window's first display mode).
key() { point $((($1 + $2) / 2)) $((120 + ($3 + $4) / 2)); }
click_key() { key "$@" && xdotool click 1 && sleep 0.15; }
settle() { sleep 0.6; }
shoot() { import -window "$1" -depth 8 "$2" && echo "wrote $2"; }

# ---- the main window in the middle of a calculation: 12.5 × 3
click_key 16 46 120 150                  # 1
click_key 48 78 120 150                  # 2
click_key 80 110 152 182                 # .
xdotool key --delay 60 5 asterisk 3      # 5 × 3 from the keyboard
key 224 295 152 182                      # rest on the equals key
settle
shoot "$window" "$out/main-window.png"

# ---- the panels: "Функции" and "Основание", then a window wide enough for
# the bitwise panel (over 640), the extra functions (over 560) and the chain
# editor (over 710)
click_key 224 377 88 118                 # Функции
click_key 224 377 120 150                # Основание
xdotool windowsize --sync "$window" 850 640
# The rows follow the new width at the next repaint of the display.
key 224 295 152 182
xdotool key equal
settle
shoot "$window" "$out/panels.png"

# ---- the integer mode: F5, then -123456789 in a 64-bit word; the base
# strip, the bit view and the mode's panel stand under the keypad
xdotool key F5
xdotool key --delay 60 Escape 1 2 3 4 5 6 7 8 9 shift+z
point 700 20
settle
shoot "$window" "$out/bit-view.png"
xdotool key F5 Escape

# ---- back to the first size and layout, then the menu window
xdotool windowsize --sync "$window" 407 343
click_key 224 377 88 118                 # Функции: hides every panel
xdotool key equal
click_key 304 375 152 182                # Меню
menu=$(find_window "Меню и настройки")
point 200 20
settle
eval "$(xdotool getwindowgeometry --shell "$window")"
main_w=$WIDTH main_h=$HEIGHT
eval "$(xdotool getwindowgeometry --shell "$menu")"
menu_w=$WIDTH menu_h=$HEIGHT
crop_w=$((main_w + menu_w))
crop_h=$((main_h > menu_h ? main_h : menu_h))
import -window root -depth 8 "$tmp/screen.png"
convert "$tmp/screen.png" -crop "${crop_w}x${crop_h}+${main_x}+${main_y}" +repage "$out/menu.png"
echo "wrote $out/menu.png"

# ---- the fraction calculator: "Дроби" in the menu window, then 3/4 + 5/6
xdotool mousemove $((main_x + main_w + 89)) $((main_y + 36))
xdotool mousemove $((main_x + main_w + 88)) $((main_y + 36)) click 1
fractions=$(find_window "Дробный калькулятор")
xdotool windowraise "$fractions"
xdotool windowfocus --sync "$fractions"
eval "$(xdotool getwindowgeometry --shell "$fractions")"
frac_x=$X frac_y=$Y
field() {   # field CENTRE_X CENTRE_Y TEXT: replaces a field's text
  xdotool mousemove $((frac_x + $1 + 1)) $((frac_y + $2))
  xdotool mousemove $((frac_x + $1)) $((frac_y + $2)) click 1
  xdotool key ctrl+a
  xdotool type --delay 40 "$3"
}
field 44 28 3
field 44 74 4
field 148 28 5
field 148 74 6
xdotool mousemove $((frac_x + 213)) $((frac_y + 108)) click 1   # Считать!
xdotool mousemove $((frac_x + 400)) $((frac_y + 200))
settle
shoot "$fractions" "$out/fractions.png"

# ---- the graph window: "Графики" in the menu window, the field shown, the
# line y = 0.5x + 1, then the settings dialog for a sine, y = 3 sin(x)
xdotool mousemove $((main_x + main_w + 89)) $((main_y + 100))
xdotool mousemove $((main_x + main_w + 88)) $((main_y + 100)) click 1
graph=$(find_window "Графики функций")
xdotool windowraise "$graph"
xdotool windowfocus --sync "$graph"
eval "$(xdotool getwindowgeometry --shell "$graph")"
graph_x=$X graph_y=$Y graph_w=$WIDTH graph_h=$HEIGHT
graph_click() {   # graph_click X Y: a click at client (X, Y) of the graph window
  xdotool mousemove $((graph_x + $1 + 1)) $((graph_y + $2))
  xdotool mousemove $((graph_x + $1)) $((graph_y + $2)) click 1
  sleep 0.15
}
coefficients() {
  graph_click 572 50
  xdotool key ctrl+a
  xdotool type --delay 40 "$1"
}
graph_click 61 60                        # Поле
sleep 0.4                                # the field is placed under the window
coefficients "0,5;1"                   # a decimal comma, as a Russian desktop writes
graph_click 340 132                      # Рисовать выбранную функцию:
graph_click 661 124                      # Настройки
dialog=$(find_window "Настройки графика")
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 30)) $((Y + 128)) click 1   # Синусоида
sleep 0.15
xdotool mousemove $((X + 201)) $((Y + 182)) click 1  # Ввёл!
sleep 0.3
coefficients "3;1;0;0"
graph_click 340 132
xdotool mousemove $((graph_x + 700)) $((graph_y + 20))
settle
field=$(find_window "Поле графика")
eval "$(xdotool getwindowgeometry --shell "$field")"
import -window root -depth 8 "$tmp/screen.png"
convert "$tmp/screen.png" -crop "${graph_w}x$((Y + HEIGHT - graph_y))+${graph_x}+${graph_y}" +repage "$out/graph.png"
echo "wrote $out/graph.png"

# ---- the triangle solver: "Треугольники" in the menu window, then a = 7,
# b = 10, A = 30°, which two triangles fit
xdotool mousemove $((main_x + main_w + 90)) $((main_y + 68))
xdotool mousemove $((main_x + main_w + 89)) $((main_y + 68)) click 1
triangles=$(find_window "Решение треугольников")
xdotool windowraise "$triangles"
xdotool windowfocus --sync "$triangles"
eval "$(xdotool getwindowgeometry --shell "$triangles")"
tri_x=$X tri_y=$Y
part() {   # part ROW TEXT: types into the field of row 0 (a) to 5 (C)
  xdotool mousemove $((tri_x + 253)) $((tri_y + 44 + 28 * $1))
  xdotool mousemove $((tri_x + 252)) $((tri_y + 44 + 28 * $1)) click 1
  xdotool type --delay 40 "$2"
}
part 0 7
part 1 10
part 3 30
xdotool mousemove $((tri_x + 252)) $((tri_y + 217)) click 1   # Решить
xdotool mousemove $((tri_x + 900)) $((tri_y + 600))
settle
shoot "$triangles" "$out/triangles.png"

# ---- each skin, chosen on the command line, the skins of the source tree
# named as scripts/run.sh names them
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
skin_home=$(mktemp -d)
for skin in classic dark contrast; do
  fresh_start
  (cd "$skin_home" && HOME=$skin_home VELKOR_SKIN_DIR=$root/assets/skins \
    exec "$build/app/velkor-calc" --skin "$skin" >/dev/null 2>&1) &
  program=$!
  window=$(find_window "Velkor")
  xdotool windowfocus --sync "$window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  main_x=$X main_y=$Y
  click_key 16 46 120 150                  # 1
  click_key 48 78 120 150                  # 2
  click_key 80 110 152 182                 # .
  xdotool key --delay 60 5 asterisk 3
  key 224 295 152 182
  settle
  shoot "$window" "$out/skin-$skin.png"
  kill "$program"
  wait "$program" 2>/dev/null || true
done
rm -rf "$skin_home"
