"""The command line of sweeps (see sweeping.py): writes a row per soup.

    python3 -m tesserine.sweep B3/S23 B36/S23 --soups 1000 --size 32 \\
        --density 0.5 --moves 1000 --seed 1 --output sweep.csv \\
        [--scheduler tcp://host:8786]
"""

import argparse
import sys

from .sweeping import sweep


def _arguments(argv):
    parser = argparse.ArgumentParser(
        prog="python3 -m tesserine.sweep",
        description="Identifies random soups of each rule and writes a row per soup.")
    parser.add_argument("rules", nargs="+", metavar="RULE", help="rules, e.g. B3/S23")
    parser.add_argument("--soups", type=int, required=True, help="soups per rule")
    parser.add_argument("--size", type=int, default=32, help="side of the square plane (32)")
    parser.add_argument("--density", type=float, default=0.5, help="share of Active cells (0.5)")
    parser.add_argument("--moves", type=int, default=1000, help="budget of each Identify (1000)")
    parser.add_argument("--seed", type=int, default=1, help="seed of soup 0 (1)")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="a Dask scheduler to run on, e.g. tcp://host:8786")
    parser.add_argument("--workers", type=int, help="local processes (the cores)")
    parser.add_argument("--census", action="store_true",
                        help="add a census of the objects each soup settles into")
    parser.add_argument("--output", default="-",
                        help="a .csv file, a .parquet file (needs pyarrow), or - for "
                             "CSV on standard output (the default)")
    return parser.parse_args(argv)


def _write(table, output):
    if output.endswith(".parquet"):
        table.to_parquet(output, index=False)
    else:
        table.to_csv(sys.stdout if output == "-" else output, index=False)


def main(argv=None):
    arguments = _arguments(argv)
    client = None
    if arguments.scheduler:
        from distributed import Client
        client = Client(arguments.scheduler)
    try:
        table = sweep(arguments.rules, arguments.soups, arguments.size, arguments.density,
                      arguments.moves, arguments.seed, client=client, workers=arguments.workers,
                      census=arguments.census)
        _write(table, arguments.output)
    except (ValueError, OSError, ImportError) as error:
        print(f"python3 -m tesserine.sweep: {error}", file=sys.stderr)
        return 1
    finally:
        if client is not None:
            client.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
