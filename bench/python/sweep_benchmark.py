"""Speed of sweeps and of moves through the Python module.

    PYTHONPATH=build/release/python python3 bench/python/sweep_benchmark.py \\
        --engine-benchmarks build/release/bench/engine/engine_benchmarks [--soups 10000]

(bench/run-python-bench.sh builds what it needs and runs it so.) Prints:
  - soups of 32 × 32 (half Active) of B3/S23, each identified for up to 1000
    moves, per second: in this process, on local processes (one per core)
    and on a LocalCluster of two single-threaded workers; and the cluster's
    time against the local processes' (the target: at most 20 % more). The
    cluster is started before its sweep is timed, as a cluster serving many
    sweeps would be;
  - the CPU time of a Life move of a 1024 × 1024 soup (35 % Active, a few
    walls) made by Model.step, against the engine's LifeMove benchmark on
    a soup of the same kind (the target: within 5 %).
Sweep times are wall-clock times, and so depend on what else the machine runs.
"""

import argparse
import json
import os
import subprocess
import time

import numpy as np

import tesserine as ts

RULE, SIZE, DENSITY, MOVES, SEED = "B3/S23", 32, 0.5, 1000, 1
MOVE_EDGE, MOVE_COUNT = 1024, 2000


def timed_sweep(soups, **where):
    start = time.perf_counter()
    rows = ts.sweep(RULE, soups, SIZE, DENSITY, MOVES, SEED, progress=False, **where)
    return time.perf_counter() - start, rows


def sweeps(soups):
    from distributed import Client, LocalCluster

    serial, serial_rows = timed_sweep(soups, workers=1)
    local, local_rows = timed_sweep(soups)
    with LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None,
                      silence_logs=40) as cluster, Client(cluster) as client:
        timed_sweep(min(soups, 100), client=client)
        cluster_time, cluster_rows = timed_sweep(soups, client=client)
    assert serial_rows.equals(local_rows) and serial_rows.equals(cluster_rows)
    print(f"sweep of {soups} soups {SIZE} x {SIZE} of {RULE}, up to {MOVES} moves each:")
    print(f"  serially           {soups / serial:10.1f} soups/s")
    print(f"  {os.cpu_count()} local processes {soups / local:10.1f} soups/s")
    print(f"  2-worker cluster   {soups / cluster_time:10.1f} soups/s")
    print(f"  cluster / local processes: {cluster_time / local:.3f} (target <= 1.20)")
    print("  results: " + ", ".join(f"{kind} {count}" for kind, count in
                                    serial_rows["result"].value_counts().items()))


def module_move_seconds():
    model = ts.Model(MOVE_EDGE, MOVE_EDGE)
    model.random_fill(0.35, seed=SEED)
    cells = model.cells
    cells[np.random.default_rng(SEED).random(cells.shape) < 0.002] = 2
    model.cells = cells
    model.step(MOVE_COUNT // 10)
    start = time.process_time()
    model.step(MOVE_COUNT)
    return (time.process_time() - start) / MOVE_COUNT


def engine_move_seconds(engine_benchmarks):
    output = subprocess.run([engine_benchmarks, "--benchmark_filter=^LifeMove$",
                             "--benchmark_format=json", "--benchmark_min_time=2"],
                            check=True, capture_output=True, text=True).stdout
    (result,) = json.loads(output)["benchmarks"]
    return result["cpu_time"] * {"us": 1e-6, "ms": 1e-3, "ns": 1e-9}[result["time_unit"]]


def moves(engine_benchmarks):
    module = module_move_seconds()
    engine = engine_move_seconds(engine_benchmarks)
    print(f"Life move of a {MOVE_EDGE} x {MOVE_EDGE} soup, CPU time:")
    print(f"  Model.step         {module * 1e6:10.1f} us")
    print(f"  engine LifeMove    {engine * 1e6:10.1f} us")
    print(f"  module / engine: {module / engine:.3f} (target 0.95 to 1.05)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--soups", type=int, default=10000)
    parser.add_argument("--engine-benchmarks", required=True,
                        help="the engine_benchmarks program of the same build")
    arguments = parser.parse_args()
    moves(arguments.engine_benchmarks)
    sweeps(arguments.soups)


if __name__ == "__main__":
    main()
