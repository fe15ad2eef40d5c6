"""Sweeps of rule space: many random soups of each rule, each identified.

(The command-line entry, python3 -m tesserine.sweep, is sweep.py.)

Soup i of a rule is a size × size plane filled at random as
``tesserine-cli --fill DENSITY --seed SEED+i`` fills it, then identified with
``moves`` as the budget, as ``--identify --max-moves MOVES`` does. The soups
are shared out in batches: to processes on this machine, or to the workers
of a Dask cluster; the rows come back in the same order either way.
"""

import concurrent.futures
import math
import os
import sys

from ._core import Model
from .objectcensus import census as census_of, census_text

COLUMNS = ["rule", "soup", "seed", "result", "period", "dx", "dy", "speed", "from_move",
           "population", "population_min", "population_mean", "box_width", "box_height",
           "mod", "heat", "apgcode"]

# Enough batches for every worker to take several, so that a slow batch at
# the end keeps few workers waiting; few enough that each batch's fixed cost
# (a task sent and a model made) stays small against its soups.
BATCHES_PER_WORKER = 8
MAX_BATCH_SOUPS = 500


def identify_soups(rule, size, density, moves, seed, first_soup, count, census=False):
    """The rows of soups first_soup to first_soup + count - 1 of a rule."""
    model = Model(size, size, rule)
    rows = []
    for soup in range(first_soup, first_soup + count):
        model.random_fill(density, seed + soup)
        identity = model.identify(max_moves=moves)
        row = _row(model.rule, soup, seed + soup, identity)
        if census:
            row.append(census_text(census_of(model, moves, identity)))
        rows.append(row)
    return rows


def _row(rule, soup, seed, identity):
    population = identity["population"]
    return [rule, soup, seed, identity["result"], identity["period"], identity["dx"],
            identity["dy"], identity["speed"], identity["from_move"], population["max"],
            population["min"], population["mean"], identity["box"]["width"],
            identity["box"]["height"], identity["mod"], identity["heat"], identity["apgcode"]]


class Progress:
    """Soups done out of all: a bar in a Jupyter notebook, or one line
    rewritten in place on a stream such as a terminal."""

    def __init__(self, total, stream, bar=None):
        self.total = total
        self.done = 0
        self.stream = stream
        self.bar = bar

    def add(self, soups):
        self.done += soups
        if self.bar is not None:
            self.bar.update(ProgressBar(self.done, self.total))
        if self.stream is not None:
            self.stream.write(f"\r{ProgressBar(self.done, self.total)!r}")
            if self.done == self.total:
                self.stream.write("\n")
            self.stream.flush()


class ProgressBar:
    """What a notebook shows of a sweep's progress: a bar, or for a front end
    without HTML, the same line as the terminal's."""

    def __init__(self, done, total):
        self.done = done
        self.total = total

    def __repr__(self):
        return f"sweep: {self.done} of {self.total} soups"

    def _repr_html_(self):
        return (f'<progress value="{self.done}" max="{max(self.total, 1)}"></progress> '
                f"{self!r}")


def notebook_bar(total):
    """A display of ProgressBar(0, total) under the running notebook cell, to
    update in place; None outside a notebook's kernel (a terminal, a script,
    the plain IPython shell), where the progress goes to standard error."""
    shell_module = sys.modules.get("IPython")
    shell = shell_module.get_ipython() if shell_module is not None else None
    if shell is None or type(shell).__name__ != "ZMQInteractiveShell":
        return None
    from IPython.display import display
    return display(ProgressBar(0, total), display_id=True)


def _batches(rules, soups, workers):
    """(rule, first soup, count) in the order of the rows."""
    per_batch = max(1, min(MAX_BATCH_SOUPS,
                           math.ceil(len(rules) * soups / (workers * BATCHES_PER_WORKER))))
    return [(rule, first, min(per_batch, soups - first))
            for rule in rules for first in range(0, soups, per_batch)]


def _run_here(tasks, progress):
    results = []
    for task in tasks:
        results.append(identify_soups(*task))
        progress.add(task[6])
    return results


def _run_in_processes(tasks, workers, progress):
    with concurrent.futures.ProcessPoolExecutor(max_workers=workers) as pool:
        futures = [pool.submit(identify_soups, *task) for task in tasks]
        for future in concurrent.futures.as_completed(futures):
            progress.add(len(future.result()))
        return [future.result() for future in futures]


def _run_on_cluster(tasks, client, progress):
    from distributed import as_completed
    futures = client.map(identify_soups, *zip(*tasks), pure=False)
    place = {future.key: index for index, future in enumerate(futures)}
    results = [None] * len(futures)
    for future, rows in as_completed(futures, with_results=True):
        results[place[future.key]] = rows
        progress.add(len(rows))
    return results


def _worker_count(client, workers):
    if client is not None:
        return max(1, sum(client.nthreads().values()))
    return workers or os.cpu_count() or 1


def sweep(rules, soups, size, density, moves, seed, client=None, workers=None,
          progress=True, census=False):
    """Identifies soups 0 to soups - 1 of every rule; a pandas DataFrame with
    one row per (rule, soup), rule after rule, soup after soup.

    rules: rule texts (or one text); size: the side of the square plane;
    density: the share of Active cells, 0 to 1; moves: the budget of each
    Identify; seed: the seed of soup 0. client: a dask.distributed.Client to
    run on, else processes on this machine, as many as workers (the cores
    when None; 1 runs here, in this process). progress: show the soups done
    on standard error (False for none, or a stream to write to). census:
    add the column census, the objects each soup settles into counted by
    apgcode ("xs4_33:3 xp2_7:1"; see objectcensus.py), empty for a soup that
    settles into no still life or oscillator.
    """
    import pandas

    if isinstance(rules, str):
        rules = [rules]
    rules = list(rules)
    if soups < 0 or moves < 0:
        raise ValueError("The numbers of soups and moves cannot be negative")
    for rule in rules:
        Model(size, size, rule).random_fill(density, seed)
    total = len(rules) * soups
    if progress is True:
        bar = notebook_bar(total)
        stream = sys.stderr if bar is None else None
    else:
        bar, stream = None, progress or None
    tasks = [(rule, size, density, moves, seed, first, count, census)
             for rule, first, count in _batches(rules, soups, _worker_count(client, workers))]
    tracker = Progress(total, stream, bar)
    if client is not None:
        results = _run_on_cluster(tasks, client, tracker)
    elif workers == 1:
        results = _run_here(tasks, tracker)
    else:
        results = _run_in_processes(tasks, workers, tracker)
    table = pandas.DataFrame([row for batch in results for row in batch],
                             columns=COLUMNS + ["census"] * census)
    # mod is unknown for some soups: a whole number or nothing, not a float.
    return table.astype({"mod": "Int64"})
