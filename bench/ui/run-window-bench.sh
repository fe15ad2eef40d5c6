#!/usr/bin/env bash
# Runs the window benchmark twice, headless (offscreen) and on an X server
# (Xvfb), and prints its figures against their targets:
#   - 256 x 256 Life at PixelSize 3, delay 0: the window's moves per second
#     as a ratio to the engine's own move and redraw, measured in the same
#     run (target >= 0.5);
#   - 4096 x 4096 at PixelSize 1, delay 0: moves per second (target >= 100),
#     the time from Stop to the end of the run (target <= 100 ms, worst case),
#     and the paints per second with the longest gap between two paints.
# The machine's load average is printed with each run; extra arguments go to
# the benchmark (e.g. --benchmark_repetitions=3).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

"$root/scripts/install-deps.sh" xvfb xauth python3

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSERINE_BUILD_TESTS=OFF -DTESSERINE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target window_benchmarks -j "$(nproc)"
program="$build/bench/ui/window_benchmarks"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

report() {
  python3 - "$1" "$2" <<'PYTHON'
import json, sys
runs = [run for run in json.load(open(sys.argv[1]))["benchmarks"]
        if run.get("run_type") == "iteration"]
print(f"== {sys.argv[2]}")
for run in runs:
    name = run["run_name"]
    if not name.startswith("WindowRunAtNoDelay"):
        continue
    edge, size = name.split("/")[1:3]
    print(f"{edge}x{edge} at PixelSize {size}: window {run['moves_per_second']:.0f} moves/s, "
          f"engine {run['engine_moves_per_second']:.0f} moves/s, "
          f"ratio {run['ratio_to_engine']:.3f} "
          f"(of processor time {run['cpu_ratio_to_engine']:.3f}); "
          f"{run['paints_per_second']:.1f} paints/s, longest gap {run['paint_gap_ms_max']:.1f} ms; "
          f"Stop to end of run mean {run['stop_ms_mean']:.1f} ms "
          f"(range {run['stop_ms_min']:.1f} to {run['stop_ms_max']:.1f}), "
          f"after its click at most {run['stop_handled_ms_max']:.1f} ms, "
          f"shown at most {run['stop_shown_ms_max']:.1f} ms after it was due")
    if edge == "256":
        ratio = run["ratio_to_engine"]
        print(f"  target ratio >= 0.5: {'met' if ratio >= 0.5 else 'MISSED'}")
    else:
        moves, stop = run["moves_per_second"], run["stop_ms_max"]
        print(f"  target >= 100 moves/s: {'met' if moves >= 100 else 'MISSED'}; "
              f"Stop <= 100 ms (worst): {'met' if stop <= 100 else 'MISSED'}")
PYTHON
}

echo "load average before the offscreen run: $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$program" --benchmark_out="$work/offscreen.json" \
  --benchmark_out_format=json "$@" >"$work/offscreen.txt"
report "$work/offscreen.json" "offscreen"

echo "load average before the Xvfb run: $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x900x24" "$program" \
  --benchmark_out="$work/xvfb.json" --benchmark_out_format=json "$@" >"$work/xvfb.txt"
report "$work/xvfb.json" "Xvfb"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
