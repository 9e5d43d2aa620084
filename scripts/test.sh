#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  - the Windows test programs under Wine (in a virtual display),
#  - the native build of the window-free logic under ASan and UBSan,
#  - the fuzz targets over their committed seed corpus and a short while beyond it,
#  - the 32-bit Windows compile.
# Ends with CTest's summary line; exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${TARVOLIN_JOBS:-2}

bash "$root/scripts/setup.sh"

echo "[test] building build/win64"
cmake --build "$root/build/win64" -j "$jobs"
echo "[test] building build/native"
cmake --build "$root/build/native" -j "$jobs"

# shellcheck source=wine-env.sh
source "$root/scripts/wine-env.sh"
tarvolin_start_xvfb
tarvolin_start_wine

# One CTest run over all of it, so that one summary line ends the output.
all="$root/build/all"
mkdir -p "$all"
cat > "$all/CTestTestfile.cmake" <<CTEST
subdirs("$root/build/native" "$root/build/win64")
add_test(win32_compile "$(command -v cmake)" --build "$root/build/win32" -j $jobs)
set_tests_properties(win32_compile PROPERTIES TIMEOUT 1800)
CTEST
cd "$all"
ctest --output-on-failure -j "$jobs"
