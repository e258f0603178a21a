#!/usr/bin/env bash
# The main job: installs what is missing, builds the plug-in and the reference host, imports
# the bundled example recordings, writes each as CSV, draws a quick-look picture of each and
# one timeline of the stations.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh host

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target ZEL.In.Lemi zel-host lemi-synth >/dev/null

plots=out/examples-plots
csv=out/examples-csv
timeline=out/examples-timeline.png
build/zel-host import examples/ --csv "$csv" --plot "$plots" --timeline "$timeline" --force
echo
echo "The recordings as CSV: $PWD/$csv/"
ls -1 "$csv"/*.csv
echo "Pictures of the recordings: $PWD/$plots/"
ls -1 "$plots"/*.png
echo "The stations' timeline: $PWD/$timeline"
