#!/usr/bin/env bash
# The slide card's font scan against fontconfig's fc-scan on the same folder, and the card's
# scaled picture decode against a full decode. Run by hand after scripts/build:
#   bench/slidecard.sh [FONTS_DIR]
# Prints wall-clock times (page cache warm) and ratios; nothing here is a test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FRAMELOOM_BUILD_DIR:-$root/_build}
bench=$build/bench/frameloom_slidecard_bench
fonts=${1:-/usr/share/fonts}
export QT_QPA_PLATFORM=offscreen
for tool in fc-scan "$bench"; do
    [[ -x $(command -v "$tool") ]] || { echo "missing $tool"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { print b - a }'; }

find "$fonts" -type f -print0 | xargs -0 cat >/dev/null
"$bench" fonts "$fonts" >/dev/null
t0=$(now)
ours=$("$bench" fonts "$fonts")
t1=$(now)
# fc-scan reads every font format; restricted to the TrueType/OpenType files it is the fair
# comparison with the scan, which lists those only.
mapfile -d '' sfnt < <(find "$fonts" -type f \( -iname '*.ttf' -o -iname '*.otf' -o -iname '*.ttc' \) -print0)
t2=$(now)
fc-scan --format '%{postscriptname}\n' "${sfnt[@]}" >/dev/null
t3=$(now)
fc-scan --format '%{postscriptname}\n' "$fonts" >/dev/null
t4=$(now)
ourtime=$(seconds "$t0" "$t1")
echo "font scan: $ours (process $ourtime s)"
echo "fc-scan on the ${#sfnt[@]} TrueType/OpenType files: $(seconds "$t2" "$t3") s," \
     "ratio $(awk -v a="$(seconds "$t2" "$t3")" -v b="$ourtime" 'BEGIN { print a / b }')"
echo "fc-scan on the whole folder: $(seconds "$t3" "$t4") s," \
     "ratio $(awk -v a="$(seconds "$t3" "$t4")" -v b="$ourtime" 'BEGIN { print a / b }')"

"$build/bench/frameloom_picture_bench" generate "$work" 1 6000 4000 >/dev/null 2>&1 ||
    { echo "picture bench missing: skipping the picture part"; exit 0; }
"$bench" picture "$work/photo001.jpg" 10
