"""Which files an import offers the plug-in, and what it calls what it finds."""

from __future__ import annotations

import os
import shutil
from pathlib import Path

import numpy as np
import pytest

import zel_lemi
from conftest import EXAMPLES, REALDATA, assert_same_as_host, host_import


def test_all_files_offers_names_outside_the_filter(tmp_path: Path) -> None:
    imported = zel_lemi.read(REALDATA, all_files=True)
    names = [f.name for f in imported.files]
    assert names == ["202010010000.TXT", "202010020000.TXT", "example_lemi.txt", "README.md"]
    assert [f.reason for f in imported.unread] == ["not a LEMI recording"]
    assert_same_as_host(imported, host_import(REALDATA, tmp_path, *sorted(names)))


def test_subfolders_only_when_recursive(folder: Path) -> None:
    shutil.copytree(EXAMPLES, folder / "DATA0110")
    assert zel_lemi.read(folder, recursive=True).files[0].name == "DATA0110/202301050800.TXT"
    with pytest.warns(zel_lemi.NothingToImport):
        assert zel_lemi.read(folder).skipped == ("DATA0110",)


def test_paths_as_typed(folder: Path, monkeypatch) -> None:
    shutil.copytree(EXAMPLES, folder, dirs_exist_ok=True)
    monkeypatch.chdir(folder.parent)
    given = [folder / "L012_230105.b02", Path("data") / "L012_230105.b01", "202301050800.TXT"]
    imported = zel_lemi.read("data", given)
    assert [f.name for f in imported.files] == ["202301050800.TXT", "L012_230105.b01", "L012_230105.b02"]
    assert [f.outcome for f in imported.files] == ["new recording", "new recording", "continued"]
    assert zel_lemi.read("data", "L047_230105.b01")[0].name == "L417_47_20230105-080000"


def test_station_names_every_recording() -> None:
    imported = zel_lemi.read(EXAMPLES, station="site 7")
    assert [r.station for r in imported] == ["site 7"] * 6
    assert [r.name for r in imported] == [
        "L424_sitex7_20230105-080000",
        "L424_sitex7_20230105-090000",
        "L424_sitex7_20230105-090236",
        "L417_sitex7_20230105-080000",
        "L417_sitex7_20230105-080000_2",
        "L417_sitex7_20230105-083000",
    ]
    assert [f.status for f in imported.files][:2] == ["L424_sitex7_20230105-080000", "---"]


def test_probe() -> None:
    found = zel_lemi.probe(REALDATA / "example_lemi.txt")
    assert found == zel_lemi.Probe(True, "LEMI-424", "0", np.datetime64("2020-10-04T00:00:00"), None)
    assert zel_lemi.probe(EXAMPLES / "L047_230105.b02").station == "47"
    assert zel_lemi.probe(REALDATA / "README.md").reason == "not a LEMI recording"
    assert zel_lemi.probe(REALDATA).reason == "not a regular file"
    assert zel_lemi.probe(os.fspath(REALDATA / "nothing.b01")).reason == "no such file"


def test_progress_bar(capsys) -> None:
    imported = zel_lemi.read(EXAMPLES, progress=True)
    assert len(imported) == 6
    assert "file 7 of 7" in capsys.readouterr().err
