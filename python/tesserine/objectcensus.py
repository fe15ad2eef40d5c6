"""A census of the objects that a settled pattern is made of, as soup
searches report the ash of their soups.

The cells that are Active in any phase of the settled cycle are split into
islands: cells at most two cells apart in rows and columns belong together,
since an Empty cell between them has both as neighbours under a rule of the
nearest cells. Each island's cells of one phase are then identified alone on
a plane of their own, without walls, and the islands are counted by
apgcode. An island that is no object alone (one that an edge or a wall
held together, or objects that only together stay as they are) counts under
"?", as do the objects of rules that have no apgcodes.
"""

import collections

import numpy as np

from ._core import Model

REACH = 2
# Room around an island on its own plane, so that no object touches an edge.
MARGIN = 4


def census(model, max_moves=100000, identity=None):
    """A Counter of apgcodes: the objects that the model's pattern settles
    into within max_moves moves; empty when it dies, None when it does not
    settle into a still life or an oscillator. identity: the model's
    identify(max_moves) where it is known already."""
    if identity is None:
        identity = model.identify(max_moves=max_moves)
    if identity["result"] == "dies":
        return collections.Counter()
    if identity["result"] not in ("still life", "oscillator"):
        return None
    settled = Model(model.rows, model.columns, model.rule, model.topology)
    settled.cells = model.cells
    settled.step(identity["from_move"])
    phase = settled.cells == 1
    every_phase = phase.copy()
    for _ in range(identity["period"] - 1):
        settled.step()
        every_phase |= settled.cells == 1
    return collections.Counter(
        _apgcode_alone(phase & island, model.rule, max_moves)
        for island in _islands(every_phase))


def census_text(counts):
    """'xs4_33:3 xp2_7:1', the most common first; '' for None."""
    if counts is None:
        return ""
    return " ".join(f"{code}:{count}" for code, count in
                    sorted(counts.items(), key=lambda item: (-item[1], item[0])))


def _islands(cells):
    """Masks of the islands of the True cells."""
    unvisited = set(zip(*np.nonzero(cells)))
    while unvisited:
        island = [unvisited.pop()]
        for row, col in island:
            for near in [(row + down, col + across)
                         for down in range(-REACH, REACH + 1)
                         for across in range(-REACH, REACH + 1)]:
                if near in unvisited:
                    unvisited.remove(near)
                    island.append(near)
        mask = np.zeros(cells.shape, bool)
        mask[tuple(np.array(island).T)] = True
        yield mask


def _apgcode_alone(cells, rule, max_moves):
    rows, cols = np.nonzero(cells)
    box = cells[rows.min():rows.max() + 1, cols.min():cols.max() + 1]
    alone = Model(box.shape[0] + 2 * MARGIN, box.shape[1] + 2 * MARGIN, rule)
    placed = np.zeros((alone.rows, alone.columns), np.uint8)
    placed[MARGIN:MARGIN + box.shape[0], MARGIN:MARGIN + box.shape[1]] = box
    alone.cells = placed
    identity = alone.identify(max_moves=max_moves)
    return (identity["apgcode"] or "?") if identity["from_move"] == 0 else "?"
