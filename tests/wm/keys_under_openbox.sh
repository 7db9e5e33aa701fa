#!/usr/bin/env bash
# Drives the real program with keys alone under a real window manager: Openbox on a private Xvfb
# display decides which window has the keyboard, and xdotool types as a user does.
#   keys_under_openbox.sh BUILD_DIR SOURCE_DIR
# Checks that after the planner's message the next keys go to the planner's box, and that a new
# graph takes the keyboard so that Esc closes it. Screenshots of both go to BUILD_DIR/wm-shots.
set -euo pipefail

build=$(realpath "$1")
source=$(realpath "$2")
program="$build/app/kvora"
shots="$build/wm-shots"
title='^Talvenor Kvora$'

for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "missing $tool (./scripts/deps installs it)"; exit 1; }
done

scratch=$(mktemp -d)
server=""
wm=""
kvora=""
cleanup() {
  for pid in $kvora $wm $server; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A free display: the first without a lock file.
display=70
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm=$!
sleep 0.5

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_CONFIG_HOME="$scratch/home/.config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export LANG=ru_RU.UTF-8
unset LC_ALL LANGUAGE
# The sample budget with an income history whose graph starts at its top point, 2837,5.
LC_ALL=C sed 's/^d10=.*$/d1=1500\t03.03.2024\tx\r\nd2=2800\t02.02.2024\tx\r\nd3=2837,5\t01.01.2024\tx\r/' \
  "$source/tests/data/record-full.kv6" >"$scratch/budget.kv6"
"$program" "$scratch/budget.kv6" >"$scratch/kvora.log" 2>&1 &
kvora=$!

mkdir -p "$shots"
failures=0
fail() {
  echo "FAIL: $1"
  import -window root "$shots/failure-$failures.png" 2>/dev/null || true
  failures=$((failures + 1))
}
# The name of the window that has the keyboard.
active() { xdotool getactivewindow getwindowname 2>/dev/null || true; }
# How many windows titled as the program's own small windows are shown.
small_windows() { xdotool search --onlyvisible --name "$title" 2>/dev/null | wc -l; }
# Waits up to five seconds for a condition.
wait_for() {
  for _ in $(seq 50); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

home='budget.kv6 - Talvenor Kvora'
if ! wait_for '[ "$(active)" = "$home" ]'; then
  fail "the home page did not come up with the keyboard"
  exit 1
fi
sleep 0.5

# The planner: Shift+Tab from the first control reaches the last button of the page, "Планировщик".
xdotool key shift+Tab space
wait_for '[ "$(small_windows)" = 1 ] && [ "$(active)" = "Talvenor Kvora" ]' ||
  fail "the planner did not take the keyboard"
planner=$(xdotool getactivewindow)
# Price and income, no spending yet: the planner says the data are wrong.
xdotool type --delay 50 "Холодильник"
xdotool key Tab && xdotool type --delay 50 1000
xdotool key Tab && xdotool type --delay 50 300
xdotool key Tab Return
wait_for '[ "$(small_windows)" = 2 ]' || fail "the planner's message did not come"
xdotool key Return
wait_for '[ "$(small_windows)" = 1 ]' || fail "Enter did not close the message"
wait_for '[ "$(xdotool getactivewindow)" = "$planner" ]' ||
  fail "after its message the planner does not have the keyboard ($(active))"
# A digit in the spending box makes the data right: Enter then answers with no message.
xdotool type --delay 50 9
xdotool key Return
sleep 1
[ "$(small_windows)" = 1 ] || fail "the typed digit did not reach the planner's spending box"
import -window root "$shots/planner.png"
xdotool key Escape
wait_for '[ "$(small_windows)" = 0 ]' || fail "Esc did not close the planner"
wait_for '[ "$(active)" = "$home" ]' || fail "the home page did not get the keyboard back"

# The focus is back on "Планировщик", the page's last control: the fifth after it, past the
# first, is "Доходы...", the income history. There the graph button is the fourth control.
xdotool key Tab Tab Tab Tab Tab space
sleep 1
xdotool key Tab Tab Tab space
# The graph covers the screen; a message would not.
graph_active() {
  [ "$(small_windows)" = 1 ] && [ "$(active)" = "Talvenor Kvora" ] &&
    xdotool getactivewindow getwindowgeometry | grep -q 'Geometry: 1280x'
}
wait_for graph_active || fail "the new graph did not take the keyboard ($(active))"
sleep 0.5
import -window root "$shots/graph.png"
xdotool key Escape
wait_for '[ "$(small_windows)" = 0 ]' || fail "Esc did not close the graph"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s); screenshots in $shots"
  exit 1
fi
echo "keys reached their windows under Openbox"
