#!/usr/bin/env bash
# Installs what is missing, builds every flavour of the plug-in and runs every test:
# the Windows DLL's own tests and the unit suites built for it, under Wine, the Linux suite
# (which runs the DLL under Wine against the Linux plug-in too), the suite of the portable
# build without vector paths, the same suite under sanitizers, and the fuzz targets for a
# bounded time (ZEL_FUZZ_SECONDS each, 60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export WINEDEBUG=-all
export WINEPREFIX="${WINEPREFIX:-$(mktemp -d /tmp/zel-wine-XXXXXX)}"

echo "== Windows DLL (MinGW-w64 i686), its tests and the unit suites under Wine"
# Wine makes a new prefix on its first start, and programs that start Wine beside it may then
# find no server to talk to. One server, started first, serves every test, and the prefix and
# Wine's own services are made under it before any test runs: a service started by a test
# would hold that test's output open for as long as the server lives. A server already
# running for the prefix is used as it is, and left running.
if wineserver --persistent >/dev/null 2>&1; then
  trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT
fi
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win32 -j "$jobs"
ctest --test-dir build-win32 --output-on-failure -j "$jobs" --timeout 600

echo "== Linux build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZEL_WIN32_DIR="$PWD/build-win32" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

echo "== Portable build (ZEL_SIMD_LEVEL=scalar: no vector path) and its tests"
cmake -S . -B build-scalar -DCMAKE_BUILD_TYPE=Release -DZEL_SIMD_LEVEL=scalar >/dev/null
cmake --build build-scalar -j "$jobs"
ctest --test-dir build-scalar --output-on-failure -j "$jobs" --timeout 600 -LE bench

echo "== Sanitizer build and tests"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_SANITIZE=ON \
  -DZEL_WIN32_DIR="$PWD/build-win32" >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 900 -LE bench

if [ -f fuzz/CMakeLists.txt ]; then
  echo "== Fuzz targets (${ZEL_FUZZ_SECONDS:-60} s each)"
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DZEL_FUZZ=ON -DZEL_SANITIZE=ON -DZEL_BUILD_TOOLS=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs"
  ZEL_FUZZ_SECONDS="${ZEL_FUZZ_SECONDS:-60}" ctest --test-dir build-fuzz --output-on-failure \
    -j "$jobs" -L fuzz
fi
