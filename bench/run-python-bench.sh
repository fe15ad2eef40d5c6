#!/usr/bin/env bash
# Measures sweeps and moves through the Python module in a Release build:
# soups per second serially, on local processes and on a two-worker Dask
# cluster, and a Life move through the module against the engine's
# benchmark (bench/python/sweep_benchmark.py says what each figure is).
# Arguments go to the script, e.g. --soups 2000 for a shorter run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSERINE_BUILD_TESTS=OFF -DTESSERINE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target tesserine_python engine_benchmarks -j "$(nproc)"

PYTHONPATH="$build/python" /usr/bin/python3 bench/python/sweep_benchmark.py \
  --engine-benchmarks "$build/bench/engine/engine_benchmarks" "$@"
