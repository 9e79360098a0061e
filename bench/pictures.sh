#!/usr/bin/env bash
# The picture step of the movie build against the tools a user would otherwise run, and
# against the floor that no picture step can go under; then the peak memory of whole builds.
# Run by hand after scripts/build:
#   FRAMELOOM_BENCH=1 scripts/bootstrap && bench/pictures.sh
# BENCH_COUNT photos of each size (default 20), BENCH_ROUNDS rounds (default 3). Every round
# runs each contender once, in turn, over the same photos (page cache warm); the tables give
# the median of the rounds, wall-clock time and CPU time (user + system, every thread and
# child process). Nothing here is a test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FRAMELOOM_BUILD_DIR:-$root/_build}
bench=$build/bench/frameloom_picture_bench
count=${BENCH_COUNT:-20}
rounds=${BENCH_ROUNDS:-3}
cores=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The real ImageMagick binaries, not wrappers that may stand earlier in PATH.
convert=$(command -v convert-im6.q16 || command -v convert)
mogrify=$(command -v mogrify-im6.q16 || command -v mogrify)
for tool in "$convert" "$mogrify" vipsthumbnail djpeg /usr/bin/time "$bench"; do
    [[ -x $(command -v "$tool") ]] || { echo "missing $tool (FRAMELOOM_BENCH=1 scripts/bootstrap)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

# "WALL CPU" in seconds of a command, its output dropped.
measure() {
    local TIMEFORMAT='%3R %3U %3S' times
    times=$({ time "$@" >/dev/null 2>&1; } 2>&1)
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' <<<"$times"
}

# The contenders, each over the photos in $photos into the empty folder $out, 640x480 copies.
# libjpeg-turbo's own DCT-scaled decode of every file, the least any picture step must do.
floor() { for f in "$photos"/*.jpg; do djpeg -scale "$scale" "$f"; done; }
# The bench program reports the step's own times (without its start) on standard error.
frameloom() { "$bench" copies "$photos" "$out" 640 480 2>"$work/step.txt"; }
# ImageMagick with its shrink-on-load hint, writing at the same JPEG quality as the others.
magick_one() { "$mogrify" -path "$out" -define jpeg:size=640x480 -resize '640x480!' -quality 75 "$photos"/*.jpg; }
magick_cores() {
    printf '%s\0' "$photos"/*.jpg |
        xargs -0 -n 1 -P"$cores" "$mogrify" -path "$out" -define jpeg:size=640x480 -resize '640x480!' -quality 75
}
vips_one() { vipsthumbnail "$photos"/*.jpg -s '640x480!' -o "$out/%s.jpg"; }
vips_cores() {
    printf '%s\0' "$photos"/*.jpg | xargs -0 -n 1 -P"$cores" vipsthumbnail -s '640x480!' -o "$out/%s.jpg"
}
contenders=(floor frameloom magick_one magick_cores vips_one vips_cores)
declare -A label=(
    [floor]="djpeg -scale S, one file at a time (floor)"
    [frameloom]="frameloom, one picture at a time"
    [step]="  the picture step alone (in the process)"
    [magick_one]="ImageMagick mogrify, one process"
    [magick_cores]="ImageMagick, xargs -P$cores"
    [vips_one]="vipsthumbnail, one process"
    [vips_cores]="vipsthumbnail, xargs -P$cores"
)

compare() {
    local width=$1 height=$2
    scale=$3
    photos=$work/photos${width}x$height
    echo "generating $count photos of ${width}x$height ..."
    "$bench" generate "$photos" "$count" "$width" "$height" 2>/dev/null
    cat "$photos"/*.jpg >/dev/null
    local -A walls=() cpus=()
    local rates=() stepRates=() name wall cpu floorCpu=0 round
    echo "  load average before: $(load)"
    for ((round = 1; round <= rounds; ++round)); do
        for name in "${contenders[@]}"; do
            out=$work/out
            rm -rf "$out" && mkdir -p "$out"
            read -r wall cpu < <(measure "$name")
            walls[$name]+=" $wall"
            cpus[$name]+=" $cpu"
            [[ $name == floor ]] && floorCpu=$cpu
            if [[ $name == frameloom ]]; then
                rates+=("$(ratio "$cpu" "$floorCpu")")
                read -r wall cpu < <(awk '/^copies:/ { printf "%.3f %.3f\n", $2 / 1000, $5 / 1000 }' "$work/step.txt")
                walls[step]+=" $wall"
                cpus[step]+=" $cpu"
                stepRates+=("$(ratio "$cpu" "$floorCpu")")
            fi
        done
    done
    echo "  load average after:  $(load)"
    printf 'picture step, %d photos %dx%d -> 640x480 copies (median of %d rounds)\n' \
        "$count" "$width" "$height" "$rounds"
    printf '  %-46s %8s %8s %12s\n' "" "wall s" "CPU s" "CPU / floor"
    local floorMedian
    floorMedian=$(median ${cpus[floor]})
    for name in floor frameloom step "${contenders[@]:2}"; do
        wall=$(median ${walls[$name]})
        cpu=$(median ${cpus[$name]})
        printf '  %-46s %8.2f %8.2f %12s\n' "${label[$name]/ S,/ $scale,}" "$wall" "$cpu" \
            "$(ratio "$cpu" "$floorMedian")"
    done
    printf '  frameloom CPU / floor, round by round: %s (median %s)\n' "${rates[*]}" \
        "$(median "${rates[@]}")"
    printf '  the step alone CPU / floor, round by round: %s (median %s)\n' "${stepRates[*]}" \
        "$(median "${stepRates[@]}")"
}

compare 4000 3000 1/4
compare 6000 4000 1/8

# Whole builds in a working directory of their own, with the staged compiler when present:
# the peak memory (resident set) of the process.
peak() {
    local pictures=$1 run=$2 what=$3
    mkdir -p "$run"
    for f in kilnar classes.swf player.swf; do
        [[ -e "$build/app/$f" ]] && cp "$build/app/$f" "$run/"
    done
    FRAMELOOM_FONTS_DIR=/usr/share/fonts /usr/bin/time -v "$bench" build "$pictures" "$run" 640 480 \
        >/dev/null 2>"$run/time.txt" || true
    grep -E 'last status|build:|cannot' "$run/time.txt" | sed 's/^/  /'
    local kb
    kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$run/time.txt")
    printf 'whole build, %s: peak memory %d MB (need < 250)\n' "$what" $((kb / 1024))
}
peak "$work/photos6000x4000" "$work/run" "$count photos 6000x4000"

# Pictures of a few hundred bytes whose headers promise far more than the files hold (JPEGs
# that claim 65500x65500 pixels, a lying PNG chunk, forged BMP and GIF sizes): each must be
# named, and the build must stay in bounds. bench/forged.sh measures them one by one.
"$bench" forged "$work/forged" 2>/dev/null
# The JPEGs of much work and the large progressive photos are measured one by one there.
rm -f "$work"/forged/jpeg-*
peak "$work/forged" "$work/forgedrun" "8 forged pictures"

# The chooser's preview of large photos: decoded into its 150-pixel box against a full decode
# (with Qt's allocation limit off, so the 45-megapixel photo decodes at all).
"$bench" generate "$work/preview24" 1 6000 4000
"$bench" generate "$work/preview45" 1 8200 5500
for f in "$work"/preview24/*.jpg "$work"/preview45/*.jpg; do
    read -r scaled full shown _ < <("$bench" preview "$f" full 2>/dev/null)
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
peak "$work/scans" "$work/scanrun" "3 A4 scans + 16000x12000 PNG"
echo "load average at the end: $(load)"
