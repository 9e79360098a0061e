#!/usr/bin/env bash
# The picture step of the movie build against ImageMagick and libvips, and the peak
# memory of a whole build. Run by hand after scripts/build:
#   FRAMELOOM_BENCH=1 scripts/bootstrap && bench/pictures.sh
# Prints wall-clock times (page cache warm) and ratios; nothing here is a test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FRAMELOOM_BUILD_DIR:-$root/_build}
bench=$build/bench/frameloom_picture_bench
count=${BENCH_COUNT:-50}
export QT_QPA_PLATFORM=offscreen

# The real ImageMagick binary, not a wrapper that may stand earlier in PATH.
convert=$(command -v convert-im6.q16 || command -v convert)
for tool in "$convert" vipsthumbnail /usr/bin/time "$bench"; do
    [[ -x $(command -v "$tool") ]] || { echo "missing $tool (FRAMELOOM_BENCH=1 scripts/bootstrap)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { print b - a }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }

echo "generating $count photos of 4000x3000 ..."
"$bench" generate "$work/photos" "$count" 4000 3000
cat "$work"/photos/*.jpg >/dev/null

mkdir -p "$work/im" "$work/vips" "$work/ours"
t0=$(now)
for f in "$work"/photos/*.jpg; do
    "$convert" "$f" -resize '640x480!' "$work/im/$(basename "$f")"
done
t1=$(now)
vipsthumbnail "$work"/photos/*.jpg -s '640x480!' -o "$work/vips/%s.jpg"
t2=$(now)
"$bench" copies "$work/photos" "$work/ours" 640 480 2>/dev/null
t3=$(now)

im=$(seconds "$t0" "$t1")
vips=$(seconds "$t1" "$t2")
ours=$(seconds "$t2" "$t3")
printf 'picture step, %d photos 4000x3000 -> 640x480 copies\n' "$count"
printf '  ImageMagick convert -resize 640x480!   %7.2f s\n' "$im"
printf '  vipsthumbnail -s 640x480! (one call)   %7.2f s\n' "$vips"
printf '  frameloom writeConfigXML               %7.2f s\n' "$ours"
printf '  ratio ImageMagick / frameloom          %7.2f (need >= 2)\n' "$(ratio "$im" "$ours")"
printf '  ratio vipsthumbnail / frameloom        %7.2f (need >= 2)\n' "$(ratio "$vips" "$ours")"
ls "$work"/ours/Bench/*.jpg | wc -l | xargs printf '  copies written: %s\n'

echo "generating 20 photos of 6000x4000 ..."
"$bench" generate "$work/large" 20 6000 4000
mkdir -p "$work/run"
# A whole build in a working directory of its own, with the staged compiler when present.
for f in kilnar classes.swf player.swf; do
    [[ -e "$build/app/$f" ]] && cp "$build/app/$f" "$work/run/"
done
FRAMELOOM_FONTS_DIR=/usr/share/fonts /usr/bin/time -v "$bench" build "$work/large" "$work/run" 640 480 >/dev/null 2>"$work/time.txt" || true
grep -E 'last status|build:' "$work/time.txt" | sed 's/^/  /'
kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
printf 'whole build, 20 photos 6000x4000: peak memory %d MB (need < 250)\n' $((kb / 1024))

# The chooser's preview of large photos: decoded into its 150-pixel box against a full decode
# (with Qt's allocation limit off, so the 45-megapixel photo decodes at all).
"$bench" generate "$work/preview24" 1 6000 4000
"$bench" generate "$work/preview45" 1 8200 5500
for f in "$work"/preview24/*.jpg "$work"/preview45/*.jpg; do
    read -r scaled full shown _ < <("$bench" preview "$f" 2>/dev/null)
    printf 'preview of a %s photo: %d ms (%s), full decode %d ms\n' \
        "$(basename "$(dirname "$f")" | sed 's/preview//')-megapixel" "$scaled" "$shown" "$full"
done

# GIF copies: error against the smooth stretch, libimagequant against giflib's own reduction
# (the copies before) and ImageMagick's 256-colour reduction of the same stretch.
echo "GIF copy quality, 800x600 plasma GIF photos -> 640x480 copies (RMSE, % of full scale)"
mkdir -p "$work/gif"
"$convert" -size 800x600 -seed 3 plasma:fractal "$work/gif/photo.gif"
"$convert" "$work/gif/photo.gif" -interlace GIF "$work/gif/interlaced.gif"
for f in photo interlaced; do
    read -r ours giflib < <("$bench" gifquality "$work/gif/$f.gif" 640 480 2>/dev/null)
    "$convert" "$work/gif/$f.gif" -resize '640x480!' "$work/gif/$f-smooth.png"
    "$convert" "$work/gif/$f-smooth.png" +dither -colors 256 "$work/gif/$f-im.gif"
    im=$("$convert" "$work/gif/$f-smooth.png" "$work/gif/$f-im.gif" -compose difference \
        -composite -format '%[fx:100*sqrt((mean.r^2+standard_deviation.r^2+mean.g^2+standard_deviation.g^2+mean.b^2+standard_deviation.b^2)/3)]' info:)
    printf '  %-11s frameloom %5.2f   giflib (before) %5.2f   ImageMagick +dither %5.2f   ratio %.2f (need <= 0.6)\n' \
        "$f" "$ours" "$giflib" "$im" "$(ratio "$ours" "$giflib")"
done

# Scanned pages and a huge grey PNG: each must reach its copy, the whole build in bounds.
echo "generating A4 scans at 600 dpi (BMP, GIF, grey PNG) and a 16000x12000 grey PNG ..."
"$bench" scans "$work/scans" 2>/dev/null
mkdir -p "$work/scanrun"
for f in kilnar classes.swf player.swf; do
    [[ -e "$build/app/$f" ]] && cp "$build/app/$f" "$work/scanrun/"
done
FRAMELOOM_FONTS_DIR=/usr/share/fonts /usr/bin/time -v "$bench" build "$work/scans" "$work/scanrun" 640 480 >/dev/null 2>"$work/scantime.txt" || true
grep -E 'last status|build:|cannot' "$work/scantime.txt" | sed 's/^/  /'
kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/scantime.txt")
printf 'whole build, 3 A4 scans + 16000x12000 PNG: peak memory %d MB (need < 250)\n' $((kb / 1024))
