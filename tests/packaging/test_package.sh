#!/usr/bin/env bash
# Usage: test_package.sh <build dir> <scratch dir>
set -euo pipefail
build=$1
scratch=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$scratch"
mkdir -p "$scratch/home" "$scratch/root"

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; fail "cpack could not build the package"; }
deb=$(ls "$scratch"/out/kvora_*.deb)

contents=$(dpkg-deb -c "$deb")
for path in ./usr/lib/kvora/kvora ./usr/bin/kvora ./usr/lib/kvora/Help/index.html \
  ./usr/share/applications/kvora.desktop ./usr/share/mime/packages/kvora.xml \
  ./usr/share/icons/hicolor/48x48/apps/kvora.png ./usr/share/icons/hicolor/256x256/apps/kvora.png; do
  grep -qF " $path" <<<"$contents" || fail "package lacks $path"
done
grep -qF './usr/bin/kvora -> ../lib/kvora/kvora' <<<"$contents" || fail "bin/kvora is not a link to the program"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6core6 libsodium23 qt6-qpa-plugins; do
  grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

suggests=$(dpkg-deb -f "$deb" Suggests)
[ "$suggests" = "gnome-calculator | kcalc | galculator" ] || fail "Suggests is not the calculators: $suggests"

dpkg-deb -x "$deb" "$scratch/root"
desktop="$scratch/root/usr/share/applications/kvora.desktop"
grep -qx 'Exec=kvora %f' "$desktop" || fail "desktop entry does not start kvora with the file"
grep -qx 'Categories=Office;Finance;' "$desktop" || fail "desktop entry has the wrong categories"

# Start the program the way the menu entry does, through bin/kvora, and see it stay up.
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home/run" XDG_DATA_HOME="$scratch/home/share"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
xvfb_pid=
if command -v Xvfb >/dev/null; then
  . "$source_dir/scripts/lib/xvfb.sh"
  start_xvfb 1024x768x24
  xvfb_pid=$XVFB_PID
  export DISPLAY=$XVFB_DISPLAY
  unset QT_QPA_PLATFORM
else
  export QT_QPA_PLATFORM=offscreen
fi
"$scratch/root/usr/bin/kvora" >"$scratch/run.log" 2>&1 &
program=$!
sleep 4
alive=0
kill -0 "$program" 2>/dev/null && alive=1
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
[ "$alive" = 1 ] || { cat "$scratch/run.log"; fail "the installed program did not stay running"; }

# The help pages are looked up beside the real program, which the link leads to.
program_dir=$(dirname "$(readlink -f "$scratch/root/usr/bin/kvora")")
[ -f "$program_dir/Help/index.html" ] || fail "help pages are not beside the program"

# Budgets and settings go to the user's data folder, even where the program's folder is writable.
[ -d "$XDG_DATA_HOME/kvora/Kvora Files" ] || fail "the data folder is not in the user's data folder"
for name in "Kvora Files" kvorase.ini; do
  [ ! -e "$program_dir/$name" ] || fail "the program wrote $name beside itself"
done
echo "package ok: $(basename "$deb")"
