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

for path in ./usr/share/doc/kvora/copyright ./usr/share/doc/kvora/changelog.gz \
  ./usr/share/man/man1/kvora.1.gz ./usr/share/metainfo/kvora.metainfo.xml; do
  grep -qF " $path" <<<"$contents" || fail "package lacks $path"
done


depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6core6 libsodium23 qt6-qpa-plugins; do
  grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

suggests=$(dpkg-deb -f "$deb" Suggests)
[ "$suggests" = "gnome-calculator | kcalc | galculator" ] || fail "Suggests is not the calculators: $suggests"

dpkg-deb -x "$deb" "$scratch/root"

# What a distribution checks before it takes a package.
lintian_report=$(lintian --allow-root --tag-display-limit 0 "$deb" 2>&1) || true
if grep -q '^E: ' <<<"$lintian_report"; then
  echo "$lintian_report" >&2
  fail "lintian reports errors"
fi
appstreamcli validate --no-net --explain "$scratch/root/usr/share/metainfo/kvora.metainfo.xml" \
  >"$scratch/appstream.log" 2>&1 || { cat "$scratch/appstream.log"; fail "the metainfo does not validate"; }
# As Debian 12 hardens its packages: PIE, stack protector, full RELRO, BIND_NOW. Control-flow
# protection came only after it. The program makes no call the fortified C library could check,
# so hardening-check finds none; the compile commands show the flag instead.
hardening-check --nofortify --nocfprotection "$scratch/root/usr/lib/kvora/kvora" \
  >"$scratch/hardening.log" 2>&1 || { cat "$scratch/hardening.log"; fail "the program is not built hardened"; }
grep -q -- '-D_FORTIFY_SOURCE=2.*app/main.cpp' "$build/compile_commands.json" ||
  fail "the program is not built with _FORTIFY_SOURCE"
man_warnings=$(zcat "$scratch/root/usr/share/man/man1/kvora.1.gz" | groff -k -man -Tutf8 -ww -z 2>&1)
[ -z "$man_warnings" ] || fail "the manual page has faults: $man_warnings"
manual=$(zcat "$scratch/root/usr/share/man/man1/kvora.1.gz")
for section in NAME SYNOPSIS OPTIONS FILES; do
  grep -q "^\.SH $section" <<<"$manual" || fail "the manual page lacks $section"
done
grep -qF -- '\-\-version' <<<"$manual" || fail "the manual page does not name --version"
[ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils" ] || fail "xdg-utils is not recommended"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 2 ] || fail "the package has no long description"
# A list joined by CMake would start lines with ";".
if grep -q '^ *;' <<<"$(dpkg-deb -f "$deb" Description)"; then
  fail "the package description has lines starting with \";\""
fi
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
