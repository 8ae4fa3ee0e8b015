"""Korvix from Python: gasification cases, their runs and sweeps, fuels and properties.

The module runs the same functions as korvix-cli: the same readers (and their messages for a
damaged file), the same run, the same sweep engine and the same settings file (the desktop
program's korvix.ini, found as korvix-cli finds it). Temperatures are in °C wherever a case's
quantities are read or set, as the programs show them; the property functions take kelvin.

    import korvix
    case = korvix.Case.read("examples/01-coal-gasifier.kos")
    result = case.run()
    print(result.status, result.streams["T"][4])       # Product 1's temperature [°C]
    table = korvix.sweep(case, ["224=1.6:2.0:0.1"])     # one record per point

Every failure raises korvix.Error with the program's own message. A run or a sweep releases
the GIL while the core solves, so threads may run cases side by side.
"""

from dataclasses import dataclass, field
from typing import Any, Dict, List, Optional, Sequence, Tuple, Union

import numpy as np

from ._korvix import CaseHandle as _CaseHandle
from ._korvix import Error
from ._korvix import components, cp, dew_pressure, dew_temperature, enthalpy, kp
from ._korvix import fuel as _fuel

Error.__module__ = __name__
Error.__doc__ = "A Korvix failure: a file that cannot be read, a wrong id or value, a failed write."

__all__ = ["Error", "Case", "RunResult", "read_case", "sweep", "fuel", "components", "kp", "cp",
           "enthalpy", "dew_pressure", "dew_temperature", "STREAMS", "REACTIONS"]

#: The seven streams, numbered 1..7.
STREAMS = ("Feed 1", "Feed 2", "Feed 3", "Feed 4", "Product 1", "Product 2", "Product 3")
#: The five reactions of kp(), numbered 1..5.
REACTIONS = ("Water-gas", "Boudouard", "Methanation", "CO-Shift", "Steam reforming")

Key = Union[int, Tuple[Union[int, str], Union[int, str]]]


@dataclass
class RunResult:
    """What a run gives.

    status: "converged", "iteration limit", "input check failed", "aborted", "interrupted" or
    "not physical"; status_text adds the method ("converged (damped Newton)").
    streams: numpy arrays of the seven streams after the run: "x" and "w" [7, 21] mole and mass
    fractions, "T" [°C], "P" [bar], "ratio" [kmol], "Q" [MJ] (row k - 1 is stream k).
    balances: the balance table of a finished run ("values" [9, 8] with its "rows" and
    "columns" captions), else None. elements: atoms of C, O, H, N, S fed and carried out
    [kmol], shape [5, 2]. summary: the lines korvix-cli prints for the run.
    """

    status: str
    status_text: str
    converged: bool
    finished: bool
    method: str
    iterations: int
    chi: float
    check_result: int
    warnings: List[str]
    messages: List[str]
    summary: List[str]
    streams: Dict[str, np.ndarray]
    balances: Optional[Dict[str, Any]]
    elements: np.ndarray = field(repr=False)


class Case:
    """A Korvix case: seven streams, the unknowns and target functions ticked, the fuel.

    Quantities are addressed by their id, 100 * stream + item (item 1..21 a mole fraction,
    22 temperature [°C], 23 pressure [bar], 24 ratio [kmol], 25 heat [MJ]), or by
    (stream, item) with the stream as 1..7 or its name ("Product 1") and the item as 1..25, a
    component formula ("CO2") or "T", "P", "ratio", "Q":  case[522], case["Feed 2", "ratio"].
    """

    def __init__(self, _handle: Optional[_CaseHandle] = None):
        """An empty case with the batch settings (use Case.read for a file)."""
        self._h = _handle if _handle is not None else _CaseHandle()

    @classmethod
    def read(cls, path: str) -> "Case":
        """Reads a simulation file (.kos); raises Error when it cannot be read or is damaged."""
        return cls(_CaseHandle.read(str(path)))

    def copy(self) -> "Case":
        """An independent copy of the case and its settings."""
        return Case(self._h.copy())

    # Settings -------------------------------------------------------------------------------
    def load_settings(self, path: str = "") -> List[str]:
        """Reads the iteration settings from a settings file ("" for the desktop program's
        korvix.ini as korvix-cli finds it); returns the notes on what was used."""
        self._h.load_settings(str(path))
        return list(self._h.settings_notes)

    @property
    def settings_notes(self) -> List[str]:
        """What the last reading of the settings said (the file missing, values not used)."""
        return list(self._h.settings_notes)

    max_iterations = property(lambda self: self._h.max_iterations,
                              lambda self, v: setattr(self._h, "max_iterations", v),
                              doc="MAXIT: the iteration limit of a run.")
    tol_abs = property(lambda self: self._h.tol_abs, lambda self, v: setattr(self._h, "tol_abs", v),
                       doc="TOLABS: the mean residual a converged run stays below.")
    tol_rel = property(lambda self: self._h.tol_rel, lambda self, v: setattr(self._h, "tol_rel", v),
                       doc="TOLREL: the relative decrease below which the residual counts as stalled.")

    @property
    def path(self) -> str:
        """The file the case was read from ("" for a new case)."""
        return self._h.path

    # Quantities -----------------------------------------------------------------------------
    def variable_id(self, key: Key) -> int:
        """The id of a quantity given as an id or as (stream, item)."""
        return self._h.variable_id(key)

    def get(self, key: Key) -> float:
        """The value of a quantity (temperatures in °C)."""
        return self._h.get(key)

    def set(self, key: Key, value: float) -> None:
        """Sets a quantity (temperatures in °C); a mole fraction of a stream whose composition
        is given takes its mass fractions along. The case is no longer solved."""
        self._h.set(key, float(value))

    __getitem__ = get
    __setitem__ = set

    def label(self, key: Key) -> str:
        """The quantity's label, as the results show it ("T Product 1")."""
        return self._h.label(key)

    def equation_label(self, equation: int) -> str:
        """The label of target function 1..46."""
        return self._h.equation_label(equation)

    @property
    def unknowns(self) -> List[int]:
        """The ids of the unknowns, in the order of the case's list."""
        return self._h.unknowns()

    @property
    def equations(self) -> List[int]:
        """The target functions that must hold, 1..46."""
        return self._h.equations()

    def approach(self, relation: int) -> Optional[float]:
        """The temperature approach [K] of equilibrium relation 35..39; None when it has none."""
        return self._h.approach(int(relation))

    def set_approach(self, relation: int, dT: float) -> None:
        """Sets the temperature approach [K] of equilibrium relation 35..39 (within ±1000 K; 0
        clears it): the relation then takes Kp at Product 1's temperature + dT, as korvix-cli
        --approach does. A sweep varies it as quantity 900 + relation (935..939)."""
        self._h.set_approach(int(relation), float(dT))

    @property
    def solved(self) -> bool:
        """True after a run that finished, until a quantity is set again."""
        return self._h.solved()

    def streams(self) -> Dict[str, np.ndarray]:
        """The streams as they stand (see RunResult.streams)."""
        return self._h.streams()

    # Files ------------------------------------------------------------------------------------
    def read_stream(self, path: str, stream: int) -> None:
        """Reads a stream file (.kog) into stream 1..7."""
        self._h.read_stream(str(path), int(stream))

    def write(self, path: str) -> List[str]:
        """Writes the case as a simulation file (the old file stays when the write fails);
        returns the notes of the save (values written with fewer digits)."""
        return self._h.write(str(path))

    def export_csv(self, path: str, layout: str = "Vertical") -> None:
        """Writes the results of the solved case as a CSV file, "Vertical" or "Horizontal"."""
        self._h.export_csv(str(path), layout)

    # Runs -------------------------------------------------------------------------------------
    def run(self, autosave: bool = False, folder: str = "") -> RunResult:
        """Solves the case as korvix-cli run does. autosave writes SAVE.kos and LAST.kos into
        folder (the current folder when ""), as the programs do; off by default."""
        return RunResult(**self._h.run(autosave, str(folder)))

    def check(self) -> Dict[str, Any]:
        """The input check and the findings on the ticked system, without a run, as korvix-cli
        check gives them: "ok", "check_message", "system", "findings", "square",
        "structurally_regular", "unknowns", "equations", "check_result"."""
        return self._h.check()

    def equilibrium(self) -> Dict[str, Any]:
        """Product 1 of the solved case beside the full chemical equilibrium of its atoms:
        "components", "solved" and "equilibrium" mole fractions, "T" [K], "P" [bar],
        "departures", "notes" and the "lines" korvix-cli equilibrium prints."""
        return self._h.equilibrium()


def read_case(path: str) -> Case:
    """Reads a simulation file (.kos); the same as Case.read."""
    return Case.read(path)


def _range_text(r) -> str:
    if isinstance(r, str):
        return r
    if len(r) != 4:
        raise Error("a range is 'ID=FROM:TO:STEP' or (id, from, to, step)")
    return "%s=%r:%r:%r" % (int(r[0]), float(r[1]), float(r[2]), float(r[3]))


def _field_names(captions: Sequence[str], results: int) -> List[str]:
    """Names for the sweep's columns: within the first results columns (those of the
    horizontal CSV layout) a caption after a stream's own column gets that stream in front
    ("F2 Oxygen Temp."), since Temp. and Pressure repeat for every stream."""
    names: List[str] = []
    group = ""
    for k, caption in enumerate(captions):
        name = caption
        if k < results:
            if len(caption) > 3 and caption[0] in "FP" and caption[1].isdigit() and caption[2] == " ":
                group = caption
            elif group:
                name = group + " " + caption
        base, n = name, 2
        while name in names:
            name = "%s (%d)" % (base, n)
            n += 1
        names.append(name)
    return names


def sweep(case: Union[Case, str], vary: Sequence, jobs: int = 0, as_frame: bool = False):
    """Runs the case once per combination of the varied values, as korvix-cli sweep does.

    vary: ranges as "ID=FROM:TO:STEP" texts or (id, from, to, step) tuples, the first one
    outermost; temperatures in °C. jobs: threads (0: one per processor core); the results are
    the same for every number. The sweep starts from the case as it stands.

    Returns a numpy structured array with one record per point: the columns of korvix-cli's
    sweep CSV (the results, the varied values, "Status", "Iterations", "Chi", "Message",
    "Start"), numbers as floats (NaN where a point has none). With as_frame, a pandas
    DataFrame of the same columns (needs pandas).
    """
    if not isinstance(case, Case):
        case = Case.read(case)
    d = case._h.sweep([_range_text(r) for r in vary], int(jobs))
    captions = d["captions"]
    names = _field_names(captions, len(captions) - d["varied"] - 5)
    text_columns = {"Status", "Message", "Start"}
    decimal = d["decimal"]

    def number(cell: str) -> float:
        cell = cell.strip()
        return float(cell.replace(decimal, ".")) if cell else float("nan")

    columns: Dict[str, Any] = {}
    for k, (name, caption) in enumerate(zip(names, captions)):
        cells = [row[k] for row in d["cells"]]
        if caption in text_columns and k >= len(captions) - 5:
            columns[name] = np.array(cells, dtype=object)
        elif caption == "Iterations" and k >= len(captions) - 5:
            columns[name] = np.array(d["iterations"], dtype=np.int64)
        elif caption == "Chi" and k >= len(captions) - 5:
            columns[name] = np.array(d["chi"], dtype=np.float64)
        else:
            columns[name] = np.array([number(c) for c in cells], dtype=np.float64)
    if as_frame:
        try:
            import pandas
        except ImportError as e:
            raise Error("as_frame needs pandas (python3-pandas)") from e
        return pandas.DataFrame(columns, columns=names)
    dtype = [(name, columns[name].dtype) for name in names]
    records = np.empty(len(d["cells"]), dtype=dtype)
    for name in names:
        records[name] = columns[name]
    return records


def fuel(path: str) -> Dict[str, Any]:
    """The fuel calculation of a fuel file (.kof), as korvix-cli fuel gives it: "ok", the
    "report" lines, "messages", "fuel_type", the heating values [kJ/kg] ("lhv_entered",
    "lhv_correlation1", "lhv_correlation2") and the pseudo-component's "molar_mass"."""
    return _fuel(str(path))
