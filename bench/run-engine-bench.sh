#!/usr/bin/env bash
# Measures the engine's speed and memory figures and their references in one
# run, and prints each figure as a ratio to its reference:
#   - Game of Life and parity moves on a 1024 x 1024 soup (35 % Active) against
#     bgolly's QuickLife on the same soup in a bounded 1024 x 1024 grid;
#   - moves of other rules and a Life move on a torus against the Life move
#     (the same soup, the same run), and the Life move with the portable
#     kernels where the processor has AVX2;
#   - the history cost of 1000 parity moves against one bit per cell;
#   - DrawMatrix of that grid at PixelSize 4 against filling the same
#     4096 x 4096 picture with one colour;
#   - Evolution moves on 256 x 256 and 1024 x 1024 grids (no reference);
#   - moves of rules of range 5 and 50 on a 1024 x 1024 torus soup (half
#     Active) against the range-1 move of the same shape: Moore and von
#     Neumann (at most twice the range-1 move) and circular (no target);
#   - Bosco's Rule (range 5) on that soup against bgolly's Larger than Life
#     algorithm on the same soup in a 1024 x 1024 torus (at most 0.1 of it);
#   - isotropic, MAP, von Neumann and hexagonal moves on the 35 % torus soup
#     against the Life move on it, and Life moves on a Klein bottle, a
#     cross-surface and a sphere against the bounded Life move.
# Times are CPU times (user + system), which the other work on a shared
# machine disturbs less than wall-clock times.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/install-deps.sh" golly python3

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSERINE_BUILD_TESTS=OFF -DTESSERINE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target engine_benchmarks -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same kind of soup for bgolly, placed exactly on its bounded grid
# (which runs from -512 to 511 on both axes).
python3 - "$work" <<'PYTHON'
import random, sys
edge = 1024
for name, rule in (("life", "B3/S23"), ("parity", "B1357/S1357")):
    generator = random.Random(20240611)
    rows = []
    for _ in range(edge):
        row = "".join("o" if generator.random() < 0.35 else "b" for _ in range(edge))
        runs, start = [], 0
        while start < edge:
            end = start
            while end < edge and row[end] == row[start]:
                end += 1
            runs.append((str(end - start) if end - start > 1 else "") + row[start])
            start = end
        rows.append("".join(runs))
    body = "$".join(rows) + "!"
    with open(f"{sys.argv[1]}/{name}.rle", "w") as out:
        out.write(f"#CXRLE Pos=-512,-512\nx = {edge}, y = {edge}, rule = {rule}:P{edge},{edge}\n")
        out.write("\n".join(body[i:i + 70] for i in range(0, len(body), 70)) + "\n")
# Half Active, as the range benchmarks' soup, on a torus.
generator = random.Random(20240611)
rows = []
for _ in range(edge):
    rows.append("".join("o" if generator.random() < 0.5 else "b" for _ in range(edge)))
with open(f"{sys.argv[1]}/bosco.rle", "w") as out:
    out.write(f"#CXRLE Pos=-512,-512\nx = {edge}, y = {edge}, "
              f"rule = R5,C0,M1,S34..58,B34..45,NM:T{edge},{edge}\n")
    body = "$".join(rows) + "!"
    out.write("\n".join(body[i:i + 70] for i in range(0, len(body), 70)) + "\n")
PYTHON

generations=1000
# CPU seconds of one bgolly run of the algorithm ${3:-QuickLife}.
golly_seconds() {
  local TIMEFORMAT='%U %S'
  { time bgolly -a "${3:-QuickLife}" -q -q -m "$2" "$work/$1.rle" >/dev/null; } 2>&1 |
    awk '{ print $1 + $2 }'
}
# Microseconds per generation: the best of three runs, less the loading.
golly_generation_us() {
  local best="" generations=${3:-$generations}
  for _ in 1 2 3; do
    local loaded full
    loaded=$(golly_seconds "$1" 0 "${2:-}")
    full=$(golly_seconds "$1" "$generations" "${2:-}")
    best=$(awk -v b="$best" -v l="$loaded" -v f="$full" -v g="$generations" \
      'BEGIN { t = (f - l) * 1e6 / g; if (b == "" || t < b) print t; else print b }')
  done
  echo "$best"
}
golly_life=$(golly_generation_us life)
golly_parity=$(golly_generation_us parity)
golly_bosco=$(golly_generation_us bosco "Larger than Life" 50)

"$build/bench/engine/engine_benchmarks" --benchmark_repetitions=3 \
  --benchmark_out="$work/engine.json" --benchmark_out_format=json >"$work/engine.txt"

python3 - "$work/engine.json" "$golly_life" "$golly_parity" "$golly_bosco" <<'PYTHON'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
golly_life, golly_parity, golly_bosco = (float(value) for value in sys.argv[2:5])
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}

def cpu_us(name):
    times = [run["cpu_time"] * scale[run["time_unit"]] for run in runs
             if run["run_name"] == name and run.get("run_type") == "iteration"]
    return min(times), max(times)

def counter(name, key):
    return [run[key] for run in runs if run["run_name"] == name][0]

def line(label, ours, reference, unit, target):
    ratio = ours[0] / reference
    verdict = "met" if ratio <= target else "MISSED"
    print(f"{label:<34} {ours[0]:>10.1f} {unit:<2} (to {ours[1]:.1f}) "
          f"ref {reference:>9.1f} {unit:<2} ratio {ratio:6.3f}  target <= {target}  {verdict}")

print("CPU time per operation, best of three runs (worst in parentheses)")
life = cpu_us("LifeMove")
line("Game of Life move 1024x1024", life, golly_life, "us", 0.04)
rules = sorted({run["run_name"] for run in runs if run["run_name"].startswith("RuleMove/")})
for rule in rules:
    label = [run.get("label", "") for run in runs if run["run_name"] == rule][0]
    line("  " + label + " move", cpu_us(rule), life[0], "us", 1.5)
torus = cpu_us("TorusMove")
line("  Life move on a torus", torus, life[0], "us", 1.2)
for index, target in ((0, 2), (1, 2), (2, 2), (3, 1.5), (4, 1.5)):
    name = f"FamilyMove/{index}"
    label = [run.get("label", "") for run in runs if run["run_name"] == name][0]
    line("  " + label + " (torus)", cpu_us(name), torus[0], "us", target)
for index in range(3):
    name = f"TopologyMove/{index}"
    label = [run.get("label", "") for run in runs if run["run_name"] == name][0]
    line("  Life move on a " + label, cpu_us(name), life[0], "us", 1.2)
portable = cpu_us("PortableLifeMove")
print(f"{'  Life move, portable kernels':<34} {portable[0]:>10.1f} us (to {portable[1]:.1f}) "
      f"ratio to the dispatched kernel {portable[0] / life[0]:6.3f}; no target")
line("Parity move + history 1024x1024", cpu_us("ParityMove"), golly_parity, "us", 0.5)
fill = cpu_us("FillPicture")
line("DrawMatrix 1024x1024 at size 4", cpu_us("DrawMatrix"), fill[0], "us", 3)
bits = counter("ParityHistoryMemory/iterations:1", "bits_per_cell")
print(f"{'History, 1000 parity moves':<34} {bits:>10.4f} bits per cell per entry"
      f"  ratio to 1 bit {bits:6.3f}  target <= 1  {'met' if bits <= 1 else 'MISSED'}")
for edge in (256, 1024):
    best, worst = cpu_us(f"EvolutionMove/{edge}")
    colonies = counter(f"EvolutionMove/{edge}", "colonies")
    print(f"{'Evolution move ' + str(edge) + 'x' + str(edge):<34} {best:>10.1f} us "
          f"(to {worst:.1f}) with about {colonies:.0f} colonies; no reference")
range_one = {"Moore": cpu_us("RangeMove/0"), "von Neumann": cpu_us("RangeMove/6")}
for shape, move in range_one.items():
    print(f"{'Range 1 ' + shape + ' move, torus':<34} {move[0]:>10.1f} us "
          f"(to {move[1]:.1f}); the reference of the {shape} range moves")
for index, shape, target in ((1, "Moore", 2), (2, "Moore", 2), (3, "von Neumann", 2),
                             (4, "Moore", None), (5, "von Neumann", 2)):
    name = f"RangeMove/{index}"
    label = [run.get("label", "") for run in runs if run["run_name"] == name][0]
    if target is None:
        ours = cpu_us(name)
        print(f"{'  ' + label:<34} {ours[0]:>10.1f} us (to {ours[1]:.1f}) "
              f"ratio {ours[0] / range_one[shape][0]:6.3f} to the Moore move; no target")
    else:
        line("  " + label, cpu_us(name), range_one[shape][0], "us", target)
line("Bosco's Rule move 1024x1024 torus", cpu_us("RangeMove/1"), golly_bosco, "us", 0.1)
print(f"References: bgolly QuickLife {golly_life:.1f} us (B3/S23), "
      f"{golly_parity:.1f} us (B1357/S1357), Larger than Life {golly_bosco:.1f} us "
      f"(Bosco's Rule) per generation; "
      f"one-colour fill {fill[0]:.1f} us")
PYTHON
