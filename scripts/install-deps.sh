#!/usr/bin/env bash
# Installs the Debian packages that are missing, only those.
#   install-deps.sh          everything the tests need (also the cross compiler, Wine, clang,
#                            and Debian's Python with numpy, pandas and pytest)
#   install-deps.sh host     what the plug-in and the reference host need to build and run
set -euo pipefail

packages=(
  cmake g++ make pkg-config libfast-float-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev libfmt-dev libcairo2-dev nlohmann-json3-dev libmseed-dev
)
if [ "${1:-all}" != host ]; then
  packages+=(clang libclang-rt-14-dev g++-mingw-w64-i686 googletest wine wine32:i386 locales libxml2-utils)
  # The Python package zel_lemi, its tests and its offline installation into a venv.
  packages+=(python3-numpy python3-pandas python3-pytest python3-tqdm python3-venv python3-setuptools python3-wheel)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "installing: ${missing[*]}" >&2
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
