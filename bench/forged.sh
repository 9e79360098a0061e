#!/usr/bin/env bash
# Pictures whose headers promise far more than their files hold: JPEGs whose frames claim
# 65500x65500 pixels (baseline, progressive), a PNG with a tEXt chunk claiming 1.6 GB after its
# picture and one before it, a 1-bit BMP of 16 x 16,000,000 pixels in 78 bytes, an 8-bit BMP of
# 8 x 30,000,000 in 1094 bytes, a GIF whose screen says 13328x13365 around a one-pixel image,
# and a GIF image of 4000x4000 pixels with a few bytes of data; small files that stand for much
# work (300 zTXt chunks inflating to 7.9 MB each, PNGs of 60000x60000 1-bit and 50000x50000
# grey zeros, a GIF of 20 MB in 1-byte sub-blocks, a PNG of 4 million empty data chunks, an
# interlaced RGBA PNG of 16000x16000 zeros); a run-length BMP without its end, pictures that
# no decoder takes (0x0, 64 bits a pixel), top-down BMPs beside their bottom-up twins, and
# valid pictures just under each bound ("bound-*": pixels, a PNG's data, a whole decode's
# memory). Run by hand after scripts/build:
#   bench/forged.sh
# Prints the peak resident memory of a build and of an Open over the forged and costly
# pictures (/usr/bin/time -v), then for every picture the CPU time, peak memory and what is
# named of the copy step and of the preview; nothing here is a test.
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
# The pictures at the bounds are valid and meant to take up to the bounds; the build and the
# Open below are over the others.
mkdir -p "$work/hostile"
for f in "$work"/forged/*; do
    [[ $(basename "$f") == bound-* ]] || ln -s "$f" "$work/hostile/"
done

# Peak resident memory of a command, in MB.
peak() {
    /usr/bin/time -v "$@" >/dev/null 2>"$work/time.txt" || true
    awk -F': ' '/Maximum resident set size/ { print int($2 / 1024) }' "$work/time.txt"
}

mkdir -p "$work/run"
printf 'whole build over all forged pictures: peak memory %d MB (need < 250)\n' \
    "$(peak "$pictures" build "$work/hostile" "$work/run" 640 480)"
grep -c 'cannot read' "$work/time.txt" | xargs printf '  pictures named: %s\n'
for f in "$work"/hostile/*; do
    name=$(basename "$f")
    rm -rf "$work/one" "$work/run"
    mkdir -p "$work/one" "$work/run"
    cp "$f" "$work/one/"
    printf '  build over %-26s peak memory %4d MB\n' "$name" \
        "$(peak "$pictures" build "$work/one" "$work/run" 640 480)"
done

# Open decodes the cards' pictures on every core.
for f in "$work"/hostile/*; do
    name=$(basename "$f")
    count=8
    [[ $name == lying-after.png ]] && count=3
    rm -rf "$work/open"
    mkdir -p "$work/open"
    for i in $(seq "$count"); do cp "$f" "$work/open/$i-$name"; done
    printf 'Open of %d slides of %-26s peak memory %4d MB (need < 250)\n' "$count" "$name" \
        "$(peak "$open" open "$work/open")"
done

# --- CPU time, peak memory and what is named, for each picture: the copy step and the preview.
# Each run is one process: CPU time is user + system from /usr/bin/time, the program's start
# included. Need: at most about 3 s and 250 MB each, or the picture named with the reason.
# "partly read" is a picture drawn as far as it goes and named; "-" and "shown" are pictures
# read whole.
measured() {
    /usr/bin/time -f 'times %U %S %M' -o "$work/time.txt" timeout 900 "$@" \
        >"$work/out.txt" 2>"$work/err.txt" || true
    awk '/^times/ { printf "CPU %6.2f s  peak %5d MB", $2 + $3, $4 / 1024 }' "$work/time.txt"
}
# The reason given after the picture's path, or what the run left instead.
reason() {
    local text
    text=$(grep -h -m1 -E "$2" "$1" | sed -E 's/.*cannot read [^ ]*\/[^ :]+ completely: /partly read: /; s/.*cannot read [^ ]*\/[^ :]+: //' \
        | sed -E 's/ \(the copy shows only what could be read\)$//')
    printf '%s' "${text:-$3}"
}
printf '\n%-26s %-7s %-30s %s\n' picture step "CPU, peak memory" named
for f in "$work"/forged/*; do
    name=$(basename "$f")
    rm -rf "$work/one" "$work/run"
    mkdir -p "$work/one" "$work/run"
    cp "$f" "$work/one/"
    copy=$(measured "$pictures" copies "$work/one" "$work/run" 640 480)
    named=$(reason "$work/err.txt" 'cannot read' '-')
    printf '%-26s %-7s %-30s %s\n' "$name" copy "$copy" "$named"
    preview=$(measured "$pictures" preview "$f")
    named=$(reason "$work/out.txt" '^named: ' "$(awk 'NR == 1 { print $3 }' "$work/out.txt")")
    printf '%-26s %-7s %-30s %s\n' "" preview "$preview" "${named#named: }"
done
# --- end of the table

# Top-down BMPs read upright: each copy is the copy of its bottom-up twin, byte for byte.
for bits in 8 24 32; do
    rm -rf "$work/twins" && mkdir -p "$work/twins/a" "$work/twins/b" "$work/twins/ra" "$work/twins/rb"
    cp "$work/forged/top-down-$bits.bmp" "$work/twins/a/picture.bmp"
    cp "$work/forged/bottom-up-$bits.bmp" "$work/twins/b/picture.bmp"
    "$pictures" copies "$work/twins/a" "$work/twins/ra" 640 480 2>/dev/null
    "$pictures" copies "$work/twins/b" "$work/twins/rb" 640 480 2>/dev/null
    top=$(find "$work/twins/ra/Bench" -name '*.bmp' -exec md5sum {} + | cut -d' ' -f1)
    bottom=$(find "$work/twins/rb/Bench" -name '*.bmp' -exec md5sum {} + | cut -d' ' -f1)
    if [[ -n $top && $top == "$bottom" ]]; then same=identical; else same=DIFFERENT; fi
    printf 'top-down %2d-bit BMP: copy %s to the bottom-up twin'"'"'s\n' "$bits" "$same"
done
