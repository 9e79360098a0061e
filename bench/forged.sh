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

# ---- JPEGs that stand for much work or memory, one at a time ----
# jpeg-scans-N: a progressive 8000x8000 grey frame whose empty scans repeat N times (ten bytes
# each); jpeg-scans-worst: a 17320x17320 frame in full colour (1.8 GB of coefficients, which
# its 1.8 MB first scan justifies) followed by 1000 scans over every block; jpeg-app1-N: a
# 64x48 picture turned by its EXIF and followed by N - 1 more APP1 segments (ten bytes each);
# jpeg-frame-65500 (645 bytes) and jpeg-grey-frame-65500 (grey, 335 bytes): baseline frames
# of 65500x65500 pixels; jpeg-progressive-*: valid large photos (8000x6000 in 4:4:4,
# 20000x5000 in 4:2:0), each beside its baseline twin. For each: the CPU time (user +
# system), peak memory and what is named, of the copy step (640x480), of the preview's
# decode and of an Open of a project with the picture on its one card. They are moved aside,
# so that the whole-build and Open runs below keep their eight pictures.
mkdir -p "$work/jpeg"
mv "$work"/forged/jpeg-* "$work/jpeg/"
# "CPU PEAK" of a command (seconds, MB); its standard error is left in $work/err.txt.
cost() {
    /usr/bin/time -f '%U %S %M' -o "$work/cost.txt" "$@" >/dev/null 2>"$work/err.txt" || true
    tail -n 1 "$work/cost.txt" | awk '{ printf "%6.1f s %5d MB", $1 + $2, $3 / 1024 }'
}
named() { grep -o 'cannot read.*' "$work/err.txt" | sed "s|$work/[a-z]*/||" | head -n 1; }
for f in "$work"/jpeg/*; do
    name=$(basename "$f")
    rm -rf "$work/one" "$work/out"
    mkdir -p "$work/one" "$work/out"
    cp "$f" "$work/one/"
    printf '%s (%d bytes)\n' "$name" "$(stat -c %s "$f")"
    printf '  copy step %s  named: %s\n' "$(cost "$pictures" copies "$work/one" "$work/out" 640 480)" \
        "$(named)"
    printf '  preview   %s  named: %s\n' "$(cost "$pictures" preview "$work/one/$name")" "$(named)"
    printf '  Open      %s  (the card names nothing)\n' "$(cost "$open" open "$work/one")"
done
# Open decodes the cards' pictures on every core; progressive photos hold their coefficients
# whole, so they take turns.
rm -rf "$work/open"
mkdir -p "$work/open"
for i in 1 2 3 4 5 6 7 8; do cp "$work/jpeg/jpeg-progressive-444-8000x6000.jpg" "$work/open/$i.jpg"; done
printf 'Open of 8 slides of jpeg-progressive-444-8000x6000.jpg %s\n' "$(cost "$open" open "$work/open")"
# ---- end of the JPEG block ----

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
