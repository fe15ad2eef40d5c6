"""The census of what a pattern settles into."""

import collections

import numpy as np

import tesserine as ts


def model_of(size, *objects):
    """A Game of Life plane with each (row, column, rows of cells) placed."""
    model = ts.Model(size, size)
    cells = model.cells
    for row, col, shape in objects:
        block = np.array(shape, np.uint8)
        cells[row:row + block.shape[0], col:col + block.shape[1]] = block
    model.cells = cells
    return model


BLOCK = [[1, 1], [1, 1]]
BLINKER = [[1, 1, 1]]
BEEHIVE = [[0, 1, 1, 0], [1, 0, 0, 1], [0, 1, 1, 0]]
GLIDER = [[0, 1, 0], [0, 0, 1], [1, 1, 1]]


def test_separate_objects_are_counted_by_apgcode():
    model = model_of(30, (2, 2, BLOCK), (10, 10, BLINKER), (20, 19, BEEHIVE), (2, 20, BLOCK))
    assert ts.census(model) == collections.Counter({"xs4_33": 2, "xp2_7": 1, "xs6_696": 1})


def test_objects_that_could_touch_are_one_island():
    model = model_of(16, (4, 4, BLOCK), (4, 7, BLOCK))
    assert sum(ts.census(model).values()) == 1


def test_the_census_is_of_the_settled_pattern():
    dies = model_of(12, (5, 5, [[1]]))
    glider = model_of(40, (18, 18, GLIDER))
    assert ts.census(dies) == collections.Counter()
    assert ts.census(glider, max_moves=20) is None


def test_a_sweep_adds_each_soups_census():
    table = ts.sweep("B3/S23", 4, 16, 0.5, 500, 3, workers=1, progress=False, census=True)
    for row in table.itertuples():
        model = ts.Model(16, 16)
        model.random_fill(0.5, row.seed)
        assert row.census == ts.objectcensus.census_text(ts.census(model, 500))
    assert table["census"].str.len().sum() > 0
