#!/usr/bin/env bash
# Fails when a layer includes a header of a layer it may not use or names one without its
# layer, or when core or storage include anything from Qt's widget or GUI modules, which would
# tie them to a display.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

# The layers each layer may include, itself among them.
declare -A allowed=(
    [core]="core"
    [storage]="core storage"
    [look]="look"
    [shell]="core storage look shell"
    [pages]="core look shell pages"
    [tools]="core look tools"
    [app]="core storage look shell pages tools app"
)

failures=0
for layer in "${!allowed[@]}"; do
    while IFS=: read -r file line text; do
        [[ $text =~ \"([a-z]+)/ ]]
        reached=${BASH_REMATCH[1]}
        [[ " ${allowed[$layer]} " == *" $reached "* ]] && continue
        echo "$file:$line: $layer may not include $reached: $text"
        failures=$((failures + 1))
    done < <(grep -nE '^\s*#\s*include "[a-z]+/' "$layer"/*.h "$layer"/*.cpp)
done

while IFS= read -r hit; do
    echo "$hit: a header of the program is included by its layer, as \"core/Budget.h\""
    failures=$((failures + 1))
done < <(grep -nE '^\s*#\s*include "[^/"]+"' {core,storage,look,shell,pages,tools,app}/*.{h,cpp} || true)

while IFS= read -r hit; do
    echo "$hit: core and storage use QtCore alone"
    failures=$((failures + 1))
done < <(grep -nE '^\s*#\s*include <(QtWidgets|QtGui|QtPrintSupport)/' core/*.h core/*.cpp storage/*.h storage/*.cpp || true)

if ((failures > 0)); then
    echo "$failures include(s) out of place"
    exit 1
fi
echo "every include keeps to its layer"
