"""What the tests of the Python package share: the command-line tool of the
same build, to compare with, and the repository's sample models."""

import json
import os
import pathlib
import subprocess

import pytest

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]


def run_cli(*arguments, folder=None):
    """tesserine-cli's standard output; a failure fails the test."""
    process = subprocess.run([os.environ["TESSERINE_CLI"], *map(str, arguments)],
                             cwd=folder, capture_output=True, text=True, check=False)
    assert process.returncode == 0, process.stderr
    return process.stdout


def cli_identity(*arguments, folder=None):
    return json.loads(run_cli(*arguments, "--identify", folder=folder))


def empty_plane_file(folder, rule, size):
    """An RLE file of an empty size × size plane with the rule: what a sweep's
    soup starts from, for the command-line tool."""
    path = folder / f"plane-{size}.rle"
    path.write_text(f"x = 0, y = 0, rule = {rule}:P{size},{size}\n!\n")
    return path


@pytest.fixture
def samples():
    return REPOSITORY
