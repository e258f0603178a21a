"""zel_lemi receives what the reference host receives: the same recordings, header blocks,
rows, names, times and per-file outcomes, bit for bit."""

from __future__ import annotations

import shutil
from pathlib import Path

import numpy as np
import pytest

import zel_lemi
from conftest import EXAMPLES, REALDATA, assert_same_as_host, host_import, synth

START = "2023-01-05T08:00:00"


def delete_line(path: Path, number: int) -> None:
    lines = path.read_bytes().splitlines(keepends=True)
    del lines[number - 1]
    path.write_bytes(b"".join(lines))


def damage_character(path: Path, number: int) -> None:
    lines = path.read_bytes().splitlines(keepends=True)
    lines[number - 1] = b"X" + lines[number - 1][1:]
    path.write_bytes(b"".join(lines))


def only_file(folder: Path) -> Path:
    (path,) = folder.iterdir()
    return path


# (logger, lemi-synth --damage, an edit made afterwards, the missing seconds of the break in
# the file: None when the damage leaves no break or its size depends on the random bytes)
DAMAGE = {
    "417 time jump": ("417", "time-jump", None, 3600),
    "424 time jump": ("424", "time-jump", None, 3600),
    "417 missing second": ("417", "missing-second", None, 1),
    "424 duplicate second": ("424", "duplicate-second", None, -1),
    "417 garbage sector": ("417", "garbage-sector", None, 16),
    "424 garbage sector": ("424", "garbage-sector", None, None),
    "417 power loss": ("417", "power-loss", None, None),
    "424 deleted line": ("424", "none", lambda path: delete_line(path, 60), 1),
    "424 damaged line": ("424", "none", lambda path: damage_character(path, 30), None),
}


@pytest.mark.parametrize("case", DAMAGE, ids=list(DAMAGE))
def test_damaged_file(case: str, folder: Path, tmp_path: Path) -> None:
    logger, damage, edit, missing = DAMAGE[case]
    synth("file", folder, "--logger", logger, "--seconds", 1800, "--damage", damage, "--start", START)
    if edit is not None:
        edit(only_file(folder))
    imported = zel_lemi.read(folder)
    assert_same_as_host(imported, host_import(folder, tmp_path / "out"))
    (report,) = imported.files
    assert report.recordings == tuple(r.name for r in imported)
    if missing is not None:
        assert [b.missing_seconds for b in report.breaks] == [missing]
        assert report.breaks[0].at == imported[1].start


def test_examples(tmp_path: Path) -> None:
    imported = zel_lemi.read(EXAMPLES)
    assert_same_as_host(imported, host_import(EXAMPLES, tmp_path))
    assert [len(r) for r in imported] == [600, 152, 144, 1792, 896, 896]
    assert imported[4].e_factors == (1.0, 1.0, 10.0, 10.0)


def test_real_excerpts(tmp_path: Path) -> None:
    imported = zel_lemi.read(REALDATA)
    assert_same_as_host(imported, host_import(REALDATA, tmp_path))
    assert [r.name for r in imported] == ["L424_0_20201001-000000", "L424_0_20201002-000000"]
    assert imported.skipped == ("README.md", "example_lemi.txt")
    first = imported[0]
    assert (first.start, first.end) == (np.datetime64("2020-10-01T00:00:00"), np.datetime64("2020-10-01T00:01:59"))
    assert first.latitude == pytest.approx(34 + 4.83786 / 60)
    assert first.longitude == pytest.approx(-(107 + 12.8443 / 60))
    assert first.elevation == pytest.approx(2203.0)


def test_named_files_in_the_order_given(tmp_path: Path) -> None:
    names = ["example_lemi.txt", "202010020000.TXT", "202010010000.TXT"]
    imported = zel_lemi.read(REALDATA, names)
    assert_same_as_host(imported, host_import(REALDATA, tmp_path, *names))
    assert len(imported) == 3


def test_mixed_survey(tmp_path: Path) -> None:
    survey = tmp_path / "survey"
    synth("survey", survey, "--lemi417", 2, "--lemi424", "--days", 1, "--files-per-day", 4, "--gap", 600, "--damaged")
    imported = zel_lemi.read(survey)
    assert_same_as_host(imported, host_import(survey, tmp_path / "out"))
    assert imported.stations == [("0", "LEMI-424"), ("11", "LEMI-417"), ("12", "LEMI-417")]


def test_survey_in_subfolders(tmp_path: Path) -> None:
    card = tmp_path / "card"
    synth("survey", card / "DATA0110", "--lemi417", 1, "--lemi424", "--files-per-day", 2)
    shutil.copy(REALDATA / "202010010000.TXT", card)
    imported = zel_lemi.read(card, recursive=True)
    names = [f.name for f in imported.files]
    assert "202010010000.TXT" in names and "DATA0110/L011_230105.b01" in names
    assert_same_as_host(imported, host_import(card, tmp_path / "out", *sorted(names)))
