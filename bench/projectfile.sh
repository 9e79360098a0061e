#!/usr/bin/env bash
# Project files at and beyond the reader's limits (16 MiB, 2000 slides, a 32 MiB tree): the
# reader alone and a whole Open, each with its wall-clock time and peak memory from
# /usr/bin/time -v. Then Open of 500 slides with the fonts folder's font list (FONTS_DIR,
# else FRAMELOOM_FONTS_DIR, else /usr/share/fonts; FRAMELOOM_BENCH=1 scripts/bootstrap
# installs a desktop's Noto fonts there) and with no fonts: every card offers the whole list.
# Run by hand after scripts/build:
#   bench/projectfile.sh [FONTS_DIR]
# Nothing here is a test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FRAMELOOM_BUILD_DIR:-$root/_build}
bench=$build/bench/frameloom_projectfile_bench
[[ -x $bench ]] || { echo "missing $bench (run scripts/build)"; exit 1; }
[[ -x /usr/bin/time ]] || { echo "missing /usr/bin/time"; exit 1; }
export QT_QPA_PLATFORM=offscreen
fonts=${1:-${FRAMELOOM_FONTS_DIR:-/usr/share/fonts}}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/nofonts"
# The fonts of most runs: none, so that the reader's work stands alone.
export FRAMELOOM_FONTS_DIR=$work/nofonts
limit=$((16 * 1024 * 1024))
"$bench" generate value $((limit - 200)) "$work/value.brp"
"$bench" generate slides 2000 "$work/longslides.brp" $((limit - 100))
"$bench" generate slides 2000 "$work/slides.brp"
"$bench" generate slides 1000 "$work/slides1000.brp"
"$bench" generate slides 500 "$work/slides500.brp"
"$bench" generate elements 400000 "$work/elements.brp"
"$bench" generate elements $(((limit - 100) / 4)) "$work/flood.brp"
"$bench" generate empty 2000000 "$work/2000000slides.brp"
"$bench" generate value $((200 * 1024 * 1024)) "$work/200mb.brp"

# One line per run: what the driver printed, then the wall clock and the peak memory.
measure() {
    /usr/bin/time -v -o "$work/time.txt" "$bench" "$@" >"$work/out.txt" 2>/dev/null || true
    printf '%-5s %-18s %s | wall %s, max RSS %s KB\n' "$1" "$(basename "$2")" \
        "$(grep -E '^(fonts|read|open)' "$work/out.txt" | paste -sd ' ')" \
        "$(grep 'Elapsed (wall clock)' "$work/time.txt" | awk '{print $NF}')" \
        "$(grep 'Maximum resident set size' "$work/time.txt" | awk '{print $NF}')"
}

ls -l "$work"
for file in value longslides slides elements flood 2000000slides 200mb; do
    measure read "$work/$file.brp"
done
for file in value slides1000 slides longslides; do
    measure open "$work/$file.brp"
done

echo "Open of 500 slides, every card offering the font list:"
for folder in "$work/nofonts" "$fonts"; do
    echo "fonts folder $folder"
    FRAMELOOM_FONTS_DIR=$folder measure open "$work/slides500.brp"
done
