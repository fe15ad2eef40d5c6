"""Tesserine's cellular automata from Python.

    import tesserine as ts
    m = ts.Model(64, 64, rule="B3/S23")
    m.random_fill(0.35, seed=7)
    m.step(100)
    m.identify()

Models, moves, edits, pictures and Identify come from the program's own
code (the compiled module _core); sweep() identifies many random soups of
many rules, on the local cores or on a Dask cluster.
"""

from ._core import Model, open
from .objectcensus import census
from .sweeping import sweep

__all__ = ["Model", "open", "census", "sweep"]


def _model_repr(model):
    rule = "" if model.rule is None else f", {model.rule}"
    return (f"<tesserine.Model {model.kind} {model.rows} × {model.columns}{rule}, "
            f"{model.topology}, generation {model.generation}>")


Model.__repr__ = _model_repr
