#!/usr/bin/env bash
# Frames per second of the stocked store in a real 1280x720 window with software GL, on
# a virtual display. Usage: bench/render_fps_xvfb.sh [build-dir] (default build/release,
# brought up to date here). Extra benchmark flags may follow the build directory.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
shift || true
bash "$here/scripts/deps"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLMORA_TESTS=OFF \
  -DVELLMORA_BENCH=ON >/dev/null
cmake --build "$build" --target benchmarks -j "$(nproc)" >/dev/null
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/benchmarks" \
    --benchmark_filter='BM_RenderShopWindowFps' "$@"
