#!/usr/bin/env bash
# Frames per second of the town in a real 1280x720 window with software GL, on a
# virtual display. Usage: bench/render_fps_xvfb.sh [build-dir] (default build-rel).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-rel}"
bash "$here/scripts/deps"
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/benchmarks" \
    --benchmark_filter='BM_RenderTownWindowFps'
