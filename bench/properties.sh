#!/usr/bin/env bash
# The settings reader on large std/adconfig.ini files of three shapes, at 400 and 800 KB.
# Run by hand after scripts/build:
#   bench/properties.sh
# A reader that is linear in the file's size takes about twice as long for twice the size;
# the script prints that ratio per shape. Nothing here is a test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FRAMELOOM_BUILD_DIR:-$root/_build}
bench=$build/bench/frameloom_properties_bench
[[ -x $bench ]] || { echo "missing $bench (run scripts/build)"; exit 1; }
ms() { sed -E 's/.*load ([0-9.]+) ms.*/\1/'; }
for shape in continued backslashes plain; do
    half=$("$bench" "$shape" 400)
    full=$("$bench" "$shape" 800)
    echo "$half"
    echo "$full"
    echo "$shape: 800 KB / 400 KB time ratio" \
         "$(awk -v a="$(echo "$half" | ms)" -v b="$(echo "$full" | ms)" 'BEGIN { printf "%.2f", b / a }')"
done
