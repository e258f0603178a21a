"""What the tests share: the built tools, recordings written by lemi-synth, and what the
reference host zel-host makes of a folder."""

from __future__ import annotations

import json
import os
import subprocess
from dataclasses import dataclass
from pathlib import Path

import numpy as np
import pytest

PROJECT = Path(__file__).resolve().parents[2]
# The build's tools, as CTest names them; else those of the project's build/ folder.
BUILD = PROJECT / "build"
PLUGIN = Path(os.environ.get("ZEL_LEMI_PLUGIN", BUILD / "ZEL.In.Lemi.so"))
ZEL_HOST = Path(os.environ.get("ZEL_HOST", BUILD / "zel-host"))
LEMI_SYNTH = Path(os.environ.get("LEMI_SYNTH", BUILD / "lemi-synth"))
EXAMPLES = PROJECT / "examples"
REALDATA = PROJECT / "tests" / "fixtures" / "realdata"
INCOMPLETE_PLUGIN = Path(
    os.environ.get("ZEL_INCOMPLETE_PLUGIN", BUILD / "tests" / "tools" / "libzel_incomplete_plugin.so")
)


def synth(*arguments: object) -> None:
    """Runs lemi-synth, which writes deterministic recordings (seed 1 unless told)."""
    subprocess.run([LEMI_SYNTH, *map(str, arguments)], check=True, stdout=subprocess.DEVNULL)


@dataclass(frozen=True)
class HostImport:
    report: dict  # zel-host's JSON summary
    outputs: dict[str, bytes]  # recording name: its .bin file, header block and float32 rows


def host_import(folder: Path, out: Path, *names: str) -> HostImport:
    """zel-host import FOLDER [NAME...] --out OUT --json."""
    run = subprocess.run(
        [ZEL_HOST, "import", folder, *names, "--out", out, "--json", "--force"], capture_output=True, text=True
    )
    assert run.returncode in (0, 3), run.stderr  # 3: some files were not read
    report = json.loads(run.stdout)
    outputs = {r["name"]: (out / f"{r['name']}.bin").read_bytes() for r in report["recordings"]}
    return HostImport(report, outputs)


def assert_same_as_host(imported, host: HostImport) -> None:
    """Recordings, header blocks, rows, times and file reports equal to zel-host's, bit for bit."""
    expected = host.report["recordings"]
    assert [r.name for r in imported] == [e["name"] for e in expected]
    for recording, e in zip(imported, expected):
        output = host.outputs[recording.name]
        assert recording.header == output[:2048]
        assert recording.values.dtype == np.float32 and recording.values.shape == (e["samples"], 7)
        assert recording.values.tobytes() == output[2048:]
        assert (recording.station, recording.logger) == (e["station"], e["logger"])
        start = np.datetime64(e["start_seconds"], "s")
        assert recording.start == start
        assert np.array_equal(recording.times(), start + np.arange(e["samples"]) * np.timedelta64(1, "s"))
    files = [(f.index, f.name, f.status, f.outcome, f.samples, f.reason) for f in imported.files]
    assert files == [
        (e["index"], e["file"], e["status"], e["outcome"], e["samples"], e.get("reason")) for e in host.report["files"]
    ]
    for report, e in zip(imported.files, host.report["files"]):
        # zel-host lists every recording a file added to, those it refused as null.
        assert report.recordings == tuple(part["name"] for part in e["recordings"] if part["name"] is not None)
        breaks = [(int(b.at.astype("int64")), b.missing_seconds) for b in report.breaks]
        assert breaks == [(b["at_seconds"], b["missing_seconds"]) for b in e["breaks"] if b["recording"] is not None]


@pytest.fixture
def folder(tmp_path: Path) -> Path:
    made = tmp_path / "data"
    made.mkdir()
    return made
