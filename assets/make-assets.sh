#!/usr/bin/env bash
# Redraws the committed pictures of assets/ with the generator in assets/generator/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$root/_build" --target frameloom_make_assets
QT_QPA_PLATFORM=offscreen "$root/_build/assets/frameloom_make_assets" "$root/assets"
