"""setuptools' build backend, run with the setuptools and wheel of the interpreter that runs pip.

pip builds a package in an isolated environment and first installs the backend's
requirements into it, which needs a package index; an offline machine has none. This backend
requires nothing: it makes the interpreter's own site-packages (a virtual environment made
with --system-site-packages sees Debian's) visible again and hands every hook to setuptools.
"""

import site
import sys

for _folder in site.getsitepackages():
    if _folder not in sys.path:
        site.addsitedir(_folder)

from setuptools.build_meta import *  # noqa: E402,F401,F403


def get_requires_for_build_wheel(config_settings=None):
    # setuptools asks for "wheel", which the interpreter's packages already hold.
    return []


def get_requires_for_build_editable(config_settings=None):
    return []
