"""The package as users get it: installed with pip, offline, into a virtual environment that
sees Debian's packages, or used from the project tree without installing."""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
from pathlib import Path

from conftest import EXAMPLES, PLUGIN, PROJECT

SHOW = "import zel_lemi; print(zel_lemi.plugin_path()); print(len(zel_lemi.read({folder!r})))"


def without_plugin_setting() -> dict[str, str]:
    return {k: v for k, v in os.environ.items() if k not in ("ZEL_LEMI_PLUGIN", "PYTHONPATH")}


def test_pip_install_offline(tmp_path: Path) -> None:
    # A copy of python/, with the plug-in copied in as the zel_lemi_plugin build target does,
    # so that pip's build leaves nothing behind in the project tree.
    source = tmp_path / "source"
    shutil.copytree(PROJECT / "python", source, ignore=shutil.ignore_patterns("__pycache__", "build", "*.egg-info"))
    shutil.copy(PLUGIN, source / "zel_lemi")
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", venv], check=True)
    offline = without_plugin_setting() | {"PIP_NO_INDEX": "1", "PIP_DISABLE_PIP_VERSION_CHECK": "1"}
    subprocess.run([venv / "bin" / "pip", "install", "--quiet", source], env=offline, check=True)
    shutil.rmtree(source)
    run = subprocess.run(
        [venv / "bin" / "python", "-c", SHOW.format(folder=str(EXAMPLES))],
        env=offline, cwd=tmp_path, capture_output=True, text=True, check=True,
    )
    installed = next((venv / "lib").glob("python3*/site-packages/zel_lemi"))
    assert run.stdout.splitlines() == [str(installed / "ZEL.In.Lemi.so"), "6"]
    assert (installed / "py.typed").exists()


def test_from_the_project_tree_without_installing() -> None:
    run = subprocess.run(
        [sys.executable, "-c", SHOW.format(folder="examples")],
        env=without_plugin_setting() | {"PYTHONPATH": "python", "PYTHONDONTWRITEBYTECODE": "1"},
        cwd=PROJECT, capture_output=True, text=True, check=True,
    )
    plugin, recordings = run.stdout.splitlines()
    assert Path(plugin).name == "ZEL.In.Lemi.so" and recordings == "6"


def test_the_readme_example_runs() -> None:
    readme = (PROJECT / "README.md").read_text()
    section = readme[readme.index("## Python") :]
    example = section[section.index("```python\n") + len("```python\n") : section.index("```\n")]
    run = subprocess.run(
        [sys.executable, "-c", example],
        env=os.environ | {"PYTHONPATH": "python", "PYTHONDONTWRITEBYTECODE": "1", "MPLBACKEND": "Agg"},
        cwd=PROJECT, capture_output=True, text=True, check=True,
    )
    assert run.stdout.splitlines()[0] == "L424_0_20230105-080000 LEMI-424 2023-01-05T08:00:00 2023-01-05T08:09:59 600"
