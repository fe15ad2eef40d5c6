"""Sweeps: the rows are what the command-line tool says of the same soups,
and they are the same rows in the same order wherever they are computed."""

import subprocess
import sys

import pandas
import pytest

import tesserine as ts
from conftest import cli_identity, empty_plane_file

RULES = ["B3/S23", "B36/S23"]
SOUPS, SIZE, DENSITY, MOVES, SEED = 3, 12, 0.45, 400, 20


@pytest.fixture(scope="module")
def serial():
    return ts.sweep(RULES, SOUPS, SIZE, DENSITY, MOVES, SEED, workers=1, progress=False)


def test_each_row_is_the_command_lines_identity_of_its_soup(serial, tmp_path):
    assert list(zip(serial["rule"], serial["soup"])) == [
        (rule, soup) for rule in RULES for soup in range(SOUPS)]
    for row in serial.itertuples():
        plane = empty_plane_file(tmp_path, row.rule, SIZE)
        identity = cli_identity(plane, "--fill", DENSITY, "--seed", row.seed, "--max-moves", MOVES)
        assert row.seed == SEED + row.soup
        assert (row.result, row.period, row.dx, row.dy, row.speed, row.from_move) == (
            identity["result"], identity["period"], identity["dx"], identity["dy"],
            identity["speed"], identity["from_move"])
        assert (row.population, row.population_min, row.population_mean) == (
            identity["population"]["max"], identity["population"]["min"],
            identity["population"]["mean"])
        assert (row.box_width, row.box_height, row.heat, row.apgcode) == (
            identity["box"]["width"], identity["box"]["height"], identity["heat"],
            identity["apgcode"])
        assert (None if pandas.isna(row.mod) else row.mod) == identity["mod"]
    assert serial["mod"].dtype == "Int64"


def test_local_processes_give_the_same_rows(serial):
    pandas.testing.assert_frame_equal(
        ts.sweep(RULES, SOUPS, SIZE, DENSITY, MOVES, SEED, workers=2, progress=False), serial)


def test_a_two_worker_cluster_gives_the_same_rows(serial):
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None,
                                  silence_logs=40) as cluster, \
            distributed.Client(cluster) as client:
        rows = ts.sweep(RULES, SOUPS, SIZE, DENSITY, MOVES, SEED, client=client,
                        progress=False)
    pandas.testing.assert_frame_equal(rows, serial)


def test_in_a_notebook_the_progress_is_a_bar_updated_in_place(monkeypatch, capsys):
    ipython = pytest.importorskip("IPython")
    import IPython.display

    class ZMQInteractiveShell:  # what a notebook's kernel runs
        pass

    class Handle:
        def __init__(self, shown):
            self.shown = [shown]

        def update(self, shown):
            self.shown.append(shown)

    handles = []
    monkeypatch.setattr(ipython, "get_ipython", ZMQInteractiveShell)
    monkeypatch.setattr(IPython.display, "display",
                        lambda shown, display_id: handles.append(Handle(shown)) or handles[-1])
    ts.sweep(RULES, SOUPS, SIZE, DENSITY, MOVES, SEED, workers=1)
    assert [repr(shown) for shown in handles[0].shown] == [
        f"sweep: {done} of 6 soups" for done in range(7)]
    assert handles[0].shown[-1]._repr_html_().startswith('<progress value="6" max="6">')
    assert capsys.readouterr().err == ""


def test_in_a_terminal_the_progress_is_one_line_on_standard_error(capsys):
    ts.sweep(RULES, SOUPS, SIZE, DENSITY, MOVES, SEED, workers=1)
    assert capsys.readouterr().err == "".join(
        f"\rsweep: {done} of 6 soups" for done in range(1, 7)) + "\n"


def test_the_command_line_entry_writes_the_rows_as_csv(serial, tmp_path):
    output = tmp_path / "sweep.csv"
    subprocess.run([sys.executable, "-m", "tesserine.sweep", *RULES, "--soups", str(SOUPS),
                    "--size", str(SIZE), "--density", str(DENSITY), "--moves", str(MOVES),
                    "--seed", str(SEED), "--workers", "1", "--output", str(output)],
                   check=True, capture_output=True)
    written = pandas.read_csv(output, keep_default_na=False, na_values={"mod": [""]},
                              dtype={"mod": "Int64"})
    pandas.testing.assert_frame_equal(written, serial)


def test_a_rule_the_program_refuses_is_refused_before_any_soup():
    with pytest.raises(ValueError, match="''B9'' is not a valid rule"):
        ts.sweep(["B3/S23", "B9"], 2, 8, 0.5, 10, 1, workers=1, progress=False)
