"""What goes wrong is said, and named: bad folders, files nothing comes of, a plug-in that
cannot be had, and an import cut short."""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import zel_lemi
from conftest import EXAMPLES, INCOMPLETE_PLUGIN, PROJECT, assert_same_as_host, host_import, synth

TOO_LONG = "d/" * 2100 + "L001_230105.b01"


def test_missing_folder(tmp_path: Path) -> None:
    with pytest.raises(FileNotFoundError, match="no such folder") as raised:
        zel_lemi.read(tmp_path / "nowhere")
    assert raised.value.filename == os.fspath(tmp_path / "nowhere")


def test_a_file_instead_of_a_folder() -> None:
    with pytest.raises(NotADirectoryError, match="files=") as raised:
        zel_lemi.read(EXAMPLES / "L012_230105.b01")
    assert raised.value.filename == os.fspath(EXAMPLES / "L012_230105.b01")


def test_empty_folder(folder: Path) -> None:
    (folder / "notes.txt").write_text("field notes\n")
    with pytest.warns(zel_lemi.NothingToImport, match=str(folder)):
        imported = zel_lemi.read(folder)
    assert (len(imported), imported.files, imported.skipped) == (0, (), ("notes.txt",))


def unreadable_files(folder: Path) -> dict[str, str]:
    """Files of every kind nothing comes of, with the reason each is given."""
    (folder / "L001_230105.b01").mkdir()
    os.mkfifo(folder / "L002_230105.b01")
    (folder / "L003_230105.b01").symlink_to(folder / "gone")
    (folder / "L004_230105.b01").write_bytes(os.urandom(2048))
    (folder / "202301050900.TXT").write_text("Dear diary, today the logger was installed.\n")
    return {
        "L001_230105.b01": "not a regular file",
        "L002_230105.b01": "not a regular file",
        "L003_230105.b01": "no such file",
        "L004_230105.b01": "not a LEMI recording",
        "202301050900.TXT": "not a LEMI recording",
    }


def test_unreadable_files_have_their_reasons(folder: Path, tmp_path: Path) -> None:
    expected = unreadable_files(folder)
    synth("file", folder, "--logger", 424, "--seconds", 60)
    imported = zel_lemi.read(folder)
    assert {f.name: f.reason for f in imported.unread} == expected
    assert len(imported) == 1 and imported.result == "finished"
    assert_same_as_host(imported, host_import(folder, tmp_path / "out"))


def test_named_files_that_are_not_there(folder: Path, tmp_path: Path) -> None:
    names = ["L009_230105.b01", TOO_LONG]
    imported = zel_lemi.read(folder, names)
    unread = [(f.name, f.reason) for f in imported.unread]
    assert unread == [("L009_230105.b01", "no such file"), (TOO_LONG, "path too long")]
    assert_same_as_host(imported, host_import(folder, tmp_path / "out", *names))


def test_a_path_outside_the_folder(folder: Path) -> None:
    with pytest.raises(ValueError, match="does not lie inside the folder"):
        zel_lemi.read(folder, [EXAMPLES / "L012_230105.b01"])


def package_copy(tmp_path: Path) -> Path:
    """The package alone, without a plug-in beside it or a build folder near it."""
    site = tmp_path / "site"
    shutil.copytree(PROJECT / "python" / "zel_lemi", site / "zel_lemi", ignore=shutil.ignore_patterns("*.so"))
    return site


def test_no_plugin_found(tmp_path: Path) -> None:
    site = package_copy(tmp_path)
    environment = {k: v for k, v in os.environ.items() if k != "ZEL_LEMI_PLUGIN"} | {"PYTHONPATH": str(site)}
    run = subprocess.run(
        [sys.executable, "-c", f"import zel_lemi; zel_lemi.read({str(EXAMPLES)!r})"],
        env=environment, capture_output=True, text=True,
    )
    assert run.returncode == 1
    message = run.stderr.strip().splitlines()[-1]
    assert message.startswith("zel_lemi._errors.PluginError: cannot find the plug-in ZEL.In.Lemi.so")
    for place in ("$ZEL_LEMI_PLUGIN (not set)", str(site / "zel_lemi" / "ZEL.In.Lemi.so"), "build/ZEL.In.Lemi.so"):
        assert place in message


@pytest.mark.parametrize(
    "plugin, message",
    [
        ("missing.so", "ZEL_LEMI_PLUGIN names .*missing.so, which is not a file"),
        ("text.so", "cannot load the plug-in .*text.so"),
        (INCOMPLETE_PLUGIN, "lacks the export ZEL_"),
    ],
    ids=["missing", "not a library", "an export missing"],
)
def test_a_plugin_that_cannot_be_used(plugin: object, message: str, tmp_path: Path, monkeypatch) -> None:
    (tmp_path / "text.so").write_text("not a library\n")
    monkeypatch.setenv("ZEL_LEMI_PLUGIN", str(tmp_path / plugin))
    with pytest.raises(zel_lemi.PluginError, match=message):
        zel_lemi.read(EXAMPLES)


def test_refused_headers_abort_the_import(monkeypatch) -> None:
    # A host that finds no header block usable refuses every one; the plug-in then aborts.
    monkeypatch.setattr("zel_lemi._header.HeaderView.usable", property(lambda view: False))
    imported = zel_lemi.read(EXAMPLES)
    assert (imported.result, len(imported)) == ("aborted", 0)
    assert [f.outcome for f in imported.files] == ["header refused"]
    assert imported.warnings[0].startswith("header block 1 is not a complete recording header")
    with pytest.raises(zel_lemi.IncompleteImport, match="was aborted") as raised:
        zel_lemi.read(EXAMPLES, strict=True)
    assert raised.value.result.result == "aborted"


def test_an_interrupt_inside_the_import_reaches_the_caller(monkeypatch) -> None:
    def interrupted(buffer, block, count):
        raise KeyboardInterrupt

    with monkeypatch.context() as patch:
        patch.setattr("zel_lemi._rows.RowBuffer.append", interrupted)
        with pytest.raises(KeyboardInterrupt):
            zel_lemi.read(EXAMPLES)
    assert len(zel_lemi.read(EXAMPLES)) == 6
