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
# The pictures at the bounds are valid and meant to take up to the bounds, and the JPEGs have a
# block of their own below; the build and the Open further down are over the others.
mkdir -p "$work/hostile"
for f in "$work"/forged/*; do
    case $(basename "$f") in
    bound-* | jpeg-*) ;;
    *) ln -s "$f" "$work/hostile/" ;;
    esac
done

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
