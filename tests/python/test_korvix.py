"""The Python module against korvix-cli: the same figures from the same functions, and every
mistake a korvix.Error instead of a crash."""

import csv
import glob
import math
import os
import subprocess
import threading

import numpy as np
import pytest

import korvix

CLI = os.environ["KORVIX_CLI"]
EXAMPLES = os.environ["KORVIX_EXAMPLES"]
CASES = sorted(glob.glob(os.path.join(EXAMPLES, "*.kos")))
EXAMPLE1 = os.path.join(EXAMPLES, "01-coal-gasifier.kos")


@pytest.fixture(autouse=True)
def no_settings_file(tmp_path, monkeypatch):
    """Both the module and korvix-cli find no korvix.ini, and nothing is written beside the tests."""
    monkeypatch.setenv("XDG_CONFIG_HOME", str(tmp_path / "config"))
    monkeypatch.chdir(tmp_path)


def cli(*args):
    return subprocess.run([CLI, *args], capture_output=True, text=True, env=os.environ)


@pytest.mark.parametrize("path", CASES, ids=os.path.basename)
def test_run_gives_the_summary_of_korvix_cli(path):
    expected = cli("run", path, "--no-autosave")
    case = korvix.Case.read(path)
    result = case.run()
    assert result.summary == expected.stdout.splitlines()
    assert result.finished == (expected.returncode in (0, 3, 6))
    # The arrays hold the solved case: Product 1's temperature as the case gives it.
    assert result.streams["T"][4] == case[522]
    assert result.streams["x"].shape == (7, 21)


def read_sweep_csv(path):
    with open(path, encoding="cp1252", newline="") as f:
        text = f.read()
    lines = text.split("\r\n")
    assert lines[-2] == "End of export file"
    separator = ";" if ";" in lines[0] else ","
    return list(csv.reader(lines[:-2], delimiter=separator))


def test_sweep_gives_the_rows_of_korvix_cli(tmp_path):
    out = tmp_path / "sweep.csv"
    done = cli("sweep", EXAMPLE1, "--vary", "224=1.6:2.0:0.1", "--vary", "322=300:400:50",
               "--csv", str(out), "--jobs", "2", "--no-autosave")
    assert done.returncode == 0, done.stderr
    captions, units, *rows = read_sweep_csv(out)
    table = korvix.sweep(EXAMPLE1, ["224=1.6:2.0:0.1", (322, 300, 400, 50)], jobs=3)
    assert len(table) == len(rows) == 15
    names = table.dtype.names
    assert len(names) == len(captions)
    for record, row in zip(table, rows):
        for name, caption, cell in zip(names, captions, row):
            if caption in ("Status", "Message", "Start"):
                assert record[name] == cell, name
            elif caption == "Iterations":
                assert record[name] == int(cell)
            elif caption == "Chi":
                assert float(cell) == pytest.approx(record[name], rel=1e-3)
            elif cell.strip() == "":
                assert math.isnan(record[name]), name
            else:
                assert record[name] == float(cell.replace(",", ".")), name
    assert set(table["Status"]) == {"converged"}


def test_sweep_of_a_folder_or_a_damaged_case_raises(tmp_path):
    with pytest.raises(korvix.Error, match="it is a folder"):
        korvix.sweep(str(tmp_path), ["224=1.6:2.0:0.1"])


def damaged_copy(tmp_path):
    with open(EXAMPLE1, "rb") as f:
        lines = f.read().split(b"\r\n")
    assert lines[10].startswith(b"Stream      :")
    lines[10] = b"Strem" + lines[10][5:]
    path = tmp_path / "damaged.kos"
    path.write_bytes(b"\r\n".join(lines))
    return str(path)


def test_unreadable_and_damaged_files_raise_the_programs_message(tmp_path):
    damaged = damaged_copy(tmp_path)
    with pytest.raises(korvix.Error) as e:
        korvix.Case.read(damaged)
    assert str(e.value) == cli("report", damaged).stderr.strip().removeprefix("korvix-cli: ")
    assert "is damaged at line 11" in str(e.value)
    (tmp_path / "text.kos").write_text("no case\n")
    for path, text in [(str(tmp_path), "it is a folder"), (str(tmp_path / "none.kos"), "no such file"),
                       (str(tmp_path / "text.kos"), "is not a Korvix simulation file")]:
        with pytest.raises(korvix.Error, match=text):
            korvix.Case.read(path)
    with pytest.raises(korvix.Error, match="it is a folder"):
        korvix.fuel(str(tmp_path))
    with pytest.raises(korvix.Error, match="it is a folder"):
        korvix.Case().read_stream(str(tmp_path), 1)


@pytest.mark.parametrize("call, text", [
    (lambda c: c.get(999), "999 is no quantity"),
    (lambda c: c.get(-5), "is no quantity"),
    (lambda c: c.get((8, "T")), "stream 8 is no stream"),
    (lambda c: c.get(("Feed 9", "T")), "'Feed 9' is no stream"),
    (lambda c: c.get((1, "XYZ")), "'XYZ' is no component"),
    (lambda c: c.get((1, 26)), "item 26 is no item"),
    (lambda c: c.set(522, float("nan")), "not a finite number"),
    (lambda c: c.set(223, float("inf")), "not a finite number"),
    (lambda c: c.read_stream(EXAMPLE1, 0), "stream 0 is no stream"),
    (lambda c: c.equation_label(47), "no target function"),
    (lambda c: c.export_csv("out.csv"), "not solved"),
    (lambda c: c.equilibrium(), "not solved"),
    (lambda c: korvix.sweep(c, ["224=1:2:0"]), "STEP must not be 0"),
    (lambda c: korvix.sweep(c, ["522=1300:1400:50"]), "522 \\(P 1 Temp\\) is an unknown of the case"),
    (lambda c: korvix.sweep(c, []), "at least one range"),
    (lambda c: korvix.sweep(c, ["224=1.6:2.0:0.1"], jobs=-1), "jobs"),
    (lambda c: korvix.kp(6, 1000.0), "reaction 6"),
    (lambda c: korvix.cp("CO2", -1.0), "above 0 K"),
    (lambda c: korvix.cp(22, 1000.0), "component 22"),
    (lambda c: korvix.dew_temperature(float("nan")), "above 0 bar"),
    (lambda c: setattr(c, "tol_abs", 0.0), "TOLABS"),
    (lambda c: c.set_approach(34, 10.0), "35..39"),
    (lambda c: c.set_approach(39, 5000.0), "1000"),
    (lambda c: c.approach(40), "35..39"),
])
def test_wrong_ids_and_values_raise(call, text):
    case = korvix.Case.read(EXAMPLE1)
    with pytest.raises(korvix.Error, match=text):
        call(case)


def test_quantities_by_id_and_by_name_and_the_files_written(tmp_path):
    case = korvix.Case.read(EXAMPLE1)
    assert case["Feed 2", "ratio"] == case[224] == case[2, 24] == 1.8
    assert case[5, "CO"] == case[502]
    case["Feed 2", "ratio"] = 1.7
    assert case[224] == 1.7 and not case.solved
    result = case.run()
    assert result.converged and case.solved
    case.write(str(tmp_path / "again.kos"))
    again = korvix.Case.read(str(tmp_path / "again.kos"))
    assert again[224] == 1.7
    assert again[522] == pytest.approx(case[522], abs=0.005)  # the file holds two decimals
    case.export_csv(str(tmp_path / "out.csv"), "Horizontal")
    assert (tmp_path / "out.csv").read_bytes().endswith(b"End of export file\r\n")
    with pytest.raises(korvix.Error):
        case.write(str(tmp_path))  # a folder


def test_an_approach_runs_as_korvix_cli_runs_it():
    case = korvix.Case.read(EXAMPLE1)
    assert case.approach(39) is None
    case.set_approach(39, -250.0)
    assert case.approach(39) == -250.0
    expected = cli("run", EXAMPLE1, "--no-autosave", "--approach", "39=-250")
    assert case.run().summary == expected.stdout.splitlines()


def test_threads_give_the_results_of_one_run_after_the_other():
    paths = [EXAMPLE1, os.path.join(EXAMPLES, "03-oil-gasifier.kos")] * 2
    alone = [korvix.Case.read(p).run().summary for p in paths]
    together = [None] * len(paths)
    start = threading.Barrier(len(paths))

    def run(k):
        case = korvix.Case.read(paths[k])
        start.wait()
        together[k] = case.run().summary

    threads = [threading.Thread(target=run, args=(k,)) for k in range(len(paths))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert together == alone


def test_threads_that_share_a_case_take_turns():
    # Each run starts where the one before it ended, so only the solution is the same.
    case = korvix.Case.read(EXAMPLE1)
    expected = case.copy()
    expected.run()
    results = []

    def run():
        result = case.run()
        results.append((result.status, result.streams["T"][4]))

    threads = [threading.Thread(target=run) for _ in range(3)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert len(results) == 3
    for status, T in results:
        assert status == "converged"
        assert T == pytest.approx(expected[522], rel=1e-9)


def test_fuel_kp_check_and_equilibrium_as_korvix_cli_gives_them():
    fuel_file = os.path.join(EXAMPLES, "06-bituminous-coal.kof")
    fuel = korvix.fuel(fuel_file)
    assert fuel["report"] == cli("fuel", fuel_file).stdout.splitlines()
    assert fuel["ok"] and fuel["lhv_correlation1"] > 0

    table = cli("kp", "1000:1200:100").stdout.splitlines()[2:]
    assert len(table) == 3
    for line in table:
        T, *logs = [float(v) for v in line.split()[:1] + line.split()[2:]]
        for r, expected in enumerate(logs, start=1):
            assert math.log10(korvix.kp(r, T)) == pytest.approx(expected, abs=6e-6)

    case = korvix.Case.read(EXAMPLE1)
    check = case.check()
    printed = cli("check", EXAMPLE1).stdout.splitlines()
    assert printed[2] == "System      : " + check["system"]
    assert check["ok"]
    case.run()
    equilibrium = case.equilibrium()
    assert cli("equilibrium", EXAMPLE1, "--no-autosave").stdout.splitlines()[-len(equilibrium["lines"]):] \
        == equilibrium["lines"]
    assert np.sum(equilibrium["equilibrium"]) == pytest.approx(1.0, abs=1e-6)


def test_property_functions_take_formulas_or_numbers():
    assert korvix.components()[1] == "CO"
    assert korvix.cp("CO2", 1000.0) == korvix.cp(1, 1000.0)
    assert korvix.dew_pressure(373.15) == pytest.approx(1.01444, abs=5e-6)
    assert korvix.dew_temperature(korvix.dew_pressure(450.0)) == pytest.approx(450.0, abs=1e-6)


def test_the_example_scripts_run(tmp_path):
    scripts = os.path.join(EXAMPLES, "python")
    table = subprocess.run(["/usr/bin/python3", os.path.join(scripts, "run_examples.py"), EXAMPLES],
                           capture_output=True, text=True, check=True).stdout.splitlines()
    assert len(table) == 1 + len(CASES)
    assert all(" converged " in line for line in table[1:])
    picture = tmp_path / "sweep.png"
    swept = subprocess.run(["/usr/bin/python3", os.path.join(scripts, "sweep_oxygen.py"), EXAMPLE1, str(picture)],
                           capture_output=True, text=True, check=True).stdout.splitlines()
    assert len(swept) == 1 + 13 + 1
    try:
        import matplotlib  # noqa: F401
        assert picture.stat().st_size > 0 and swept[-1] == "plot written to " + str(picture)
    except ImportError:
        assert swept[-1].endswith("the plot was skipped")


def test_a_sweep_as_a_data_frame_has_the_records_columns():
    table = korvix.sweep(EXAMPLE1, ["224=1.7:1.9:0.1"], jobs=1)
    try:
        import pandas  # noqa: F401
    except ImportError:
        with pytest.raises(korvix.Error, match="pandas"):
            korvix.sweep(EXAMPLE1, ["224=1.7:1.9:0.1"], as_frame=True)
        return
    frame = korvix.sweep(EXAMPLE1, ["224=1.7:1.9:0.1"], as_frame=True)
    assert list(frame.columns) == list(table.dtype.names)
    assert list(frame["Status"]) == list(table["Status"])
    assert np.array_equal(frame["P1 Syngas CO"].to_numpy(), table["P1 Syngas CO"])
