#!/usr/bin/env bash
# Project files at and beyond the reader's limits (16 MiB, 2000 slides, a 32 MiB tree): the
# reader alone and a whole Open, each with its wall-clock time and peak memory from
# /usr/bin/time -v. Run by hand after scripts/build:
#   bench/projectfile.sh
# Nothing here is a test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FRAMELOOM_BUILD_DIR:-$root/_build}
bench=$build/bench/frameloom_projectfile_bench
[[ -x $bench ]] || { echo "missing $bench (run scripts/build)"; exit 1; }
[[ -x /usr/bin/time ]] || { echo "missing /usr/bin/time"; exit 1; }
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limit=$((16 * 1024 * 1024))
"$bench" generate value $((limit - 200)) "$work/value.brp"
"$bench" generate slides 2000 "$work/longslides.brp" $((limit - 100))
"$bench" generate slides 2000 "$work/slides.brp"
"$bench" generate slides 1000 "$work/slides1000.brp"
"$bench" generate elements 400000 "$work/elements.brp"
"$bench" generate elements $(((limit - 100) / 4)) "$work/flood.brp"
"$bench" generate empty 2000000 "$work/2000000slides.brp"
"$bench" generate value $((200 * 1024 * 1024)) "$work/200mb.brp"

# One line per run: what the driver printed, then the wall clock and the peak memory.
measure() {
    /usr/bin/time -v -o "$work/time.txt" "$bench" "$@" >"$work/out.txt" 2>/dev/null || true
    printf '%-5s %-18s %s | wall %s, max RSS %s KB\n' "$1" "$(basename "$2")" \
        "$(grep -E '^(read|open)' "$work/out.txt")" \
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
