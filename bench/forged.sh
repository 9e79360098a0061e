#!/usr/bin/env bash
# Peak memory of a build and of an Open over pictures whose headers promise far more than their
# files hold: JPEGs whose frames claim 65500x65500 pixels (baseline, progressive), a PNG with a tEXt chunk claiming 1.6 GB after its picture and one before it, a
# 1-bit BMP of 16 x 16,000,000 pixels in 78 bytes, an 8-bit BMP of 8 x 30,000,000 in 1094
# bytes, a GIF whose screen says 13328x13365 around a one-pixel image, and a GIF image of
# 4000x4000 pixels with a few bytes of data. Run by hand after scripts/build:
#   bench/forged.sh
# Prints each run's peak resident memory (/usr/bin/time -v); nothing here is a test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FRAMELOOM_BUILD_DIR:-$root/_build}
pictures=$build/bench/frameloom_picture_bench
open=$build/bench/frameloom_opendecode_bench
export QT_QPA_PLATFORM=offscreen FRAMELOOM_FONTS_DIR=/usr/share/fonts
for tool in /usr/bin/time "$pictures" "$open"; do
    [[ -x $tool ]] || { echo "missing $tool (scripts/build)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$pictures" forged "$work/forged" 2>/dev/null

# Peak resident memory of a command, in MB.
peak() {
    /usr/bin/time -v "$@" >/dev/null 2>"$work/time.txt" || true
    awk -F': ' '/Maximum resident set size/ { print int($2 / 1024) }' "$work/time.txt"
}

mkdir -p "$work/run"
printf 'whole build over all forged pictures: peak memory %d MB (need < 250)\n' \
    "$(peak "$pictures" build "$work/forged" "$work/run" 640 480)"
grep -c 'cannot read' "$work/time.txt" | xargs printf '  pictures named: %s\n'
for f in "$work"/forged/*; do
    name=$(basename "$f")
    rm -rf "$work/one" "$work/run"
    mkdir -p "$work/one" "$work/run"
    cp "$f" "$work/one/"
    printf '  build over %-16s peak memory %4d MB\n' "$name" \
        "$(peak "$pictures" build "$work/one" "$work/run" 640 480)"
done

# Open decodes the cards' pictures on every core.
for f in "$work"/forged/*; do
    name=$(basename "$f")
    count=8
    [[ $name == lying-after.png ]] && count=3
    rm -rf "$work/open"
    mkdir -p "$work/open"
    for i in $(seq "$count"); do cp "$f" "$work/open/$i-$name"; done
    printf 'Open of %d slides of %-16s peak memory %4d MB (need < 250)\n' "$count" "$name" \
        "$(peak "$open" open "$work/open")"
done
