#!/usr/bin/env bash
# The main job: installs what is missing, builds the plug-in and the reference host, imports
# the bundled example recordings and draws a quick-look picture of each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh host

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target ZEL.In.Lemi zel-host lemi-synth >/dev/null

plots=out/examples-plots
build/zel-host import examples/ --plot "$plots" --force
echo
echo "Pictures of the recordings: $PWD/$plots/"
ls -1 "$plots"/*.png
