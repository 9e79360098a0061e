#!/usr/bin/env bash
# Opening a project with many large photos: the cards' pictures decoded one after the other
# (as Open did before) against decoded on every core, in the same run, and a whole Open.
# Run by hand after scripts/build:
#   bench/opendecode.sh [COUNT] [WIDTH] [HEIGHT]     (default 60 photos of 6000x4000)
# Prints wall-clock times (page cache warm), the ratio and each run's peak memory; nothing
# here is a test. Then the peak memory of decoding 8 scanned A4 pages (600 dpi BMP) on every
# core, which read whole and so take turns.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FRAMELOOM_BUILD_DIR:-$root/_build}
bench=$build/bench/frameloom_opendecode_bench
generator=$build/bench/frameloom_picture_bench
count=${1:-60}
width=${2:-6000}
height=${3:-4000}
export QT_QPA_PLATFORM=offscreen
for tool in "$bench" "$generator"; do
    [[ -x $tool ]] || { echo "missing $tool (scripts/build)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "generating $count photos of ${width}x${height} ..."
"$generator" generate "$work" "$count" "$width" "$height"
cat "$work"/*.jpg >/dev/null

"$bench" serial "$work" >/dev/null # warm up the decoder and the page cache
serial=$("$bench" serial "$work")
parallel=$("$bench" parallel "$work")
open=$("$bench" open "$work")
echo "$serial"
echo "$parallel"
echo "$open"
ms() { sed -E 's/.* in ([0-9]+) ms.*/\1/' <<<"$1"; }
awk -v s="$(ms "$serial")" -v p="$(ms "$parallel")" -v o="$(ms "$open")" 'BEGIN {
    printf "parallel / serial: %.3f, whole Open / serial decode: %.3f\n", p / s, o / s }'

command -v convert >/dev/null || { echo "missing convert (ImageMagick)"; exit 1; }
mkdir "$work/scans"
convert -size 4960x7016 gradient:white-grey "$work/scans/page1.bmp"
for i in 2 3 4 5 6 7 8; do cp "$work/scans/page1.bmp" "$work/scans/page$i.bmp"; done
"$bench" parallel "$work/scans"
