#!/usr/bin/env bash
# Prepares a fresh Debian machine for building and testing Tarvolin:
#   1. installs the Debian packages that are missing,
#   2. cross-builds libjpeg-turbo (Debian's source package) and GoogleTest
#      (Debian's googletest sources) for the Windows targets, once,
#   3. configures the three builds: win64 (run and tested under Wine),
#      win32 (compiled only) and native (window-free logic with sanitizers).
# Everything it makes lands in build/ of the source tree. A second run only
# reconfigures.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
deps="$build/deps"
mkdir -p "$deps"

say() { printf '[setup] %s\n' "$*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages=(
  cmake make ninja-build pkg-config dpkg-dev
  mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  # Wine's own fonts, which a Wine installation recommends: with them the
  # forms' "Tahoma" is Wine's Tahoma; without them it falls back to a wider
  # face and cuts captions that fit on Windows.
  wine64 fonts-wine xvfb x11-apps xauth imagemagick
  # A font with Chinese and Japanese letters and arrows, which the Wine
  # prefix links to Tahoma (scripts/wine-env.sh), and fontTools, which
  # writes it under the name Wine links.
  fonts-wqy-microhei python3-fonttools
  # A window manager and synthetic input: the on-screen check of the real
  # program opens its windows as a user does, with and without a desktop.
  # xprop (x11-utils) tells when the window manager runs.
  openbox xdotool x11-utils
  # clang-format checks that the sources keep the repository's format.
  clang libclang-rt-14-dev clang-format
  googletest libtag1-dev
  # Other taggers that check what ours reads and writes: mutagen, TagLib
  # (natively), eyeD3 and id3v2 (its -l listing).
  python3-mutagen id3v2 eyed3
  # zlib: compressed ID3v2 frames, for the Windows targets and natively.
  libz-mingw-w64-dev zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

need_src=0
[ -f "$deps/libjpeg-turbo.stamp" ] || need_src=1
if [ "$need_src" -eq 1 ] && ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ /etc/apt/sources.list 2>/dev/null \
   && ! grep -qs '^deb-src' /etc/apt/sources.list 2>/dev/null; then
  say "adding a deb-src entry beside the Debian source list (needed by apt-get source)"
  src=/etc/apt/sources.list.d/debian.sources
  if [ -f "$src" ]; then
    sed -n '/^Types: deb$/,/^$/p' "$src" | sed 's/^Types: deb$/Types: deb-src/' \
      | as_root tee /etc/apt/sources.list.d/tarvolin-deb-src.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      | as_root tee /etc/apt/sources.list.d/tarvolin-deb-src.list >/dev/null
  fi
  apt_update=1
fi

if [ "${#missing[@]}" -gt 0 ] || [ "${apt_update:-0}" -eq 1 ]; then
  say "apt-get update"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi
if [ "${#missing[@]}" -gt 0 ]; then
  say "installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  say "all Debian packages present"
fi

# --- libjpeg-turbo, cross-built static for both Windows targets -----------
if [ ! -f "$deps/libjpeg-turbo.stamp" ]; then
  say "fetching Debian's libjpeg-turbo source package"
  rm -rf "$deps/src" && mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get source -qq --download-only libjpeg-turbo >/dev/null 2>&1 \
     && dpkg-source -x --no-check ./*.dsc libjpeg-turbo >/dev/null)
  for arch in x86_64 i686; do
    say "cross-building libjpeg-turbo for $arch-w64-mingw32"
    cmake -S "$deps/src/libjpeg-turbo" -B "$deps/build-jpeg-$arch" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/$arch" \
      -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
      -Wno-dev >/dev/null
    cmake --build "$deps/build-jpeg-$arch" --target install >/dev/null
  done
  touch "$deps/libjpeg-turbo.stamp"
else
  say "libjpeg-turbo already built"
fi

# --- GoogleTest for the 64-bit Windows target ----------------------------
if [ ! -f "$deps/googletest.stamp" ]; then
  say "cross-building GoogleTest from /usr/src/googletest for x86_64-w64-mingw32"
  cmake -S /usr/src/googletest -B "$deps/build-gtest-x86_64" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/x86_64" \
    -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$deps/build-gtest-x86_64" --target install >/dev/null
  touch "$deps/googletest.stamp"
else
  say "GoogleTest already built"
fi

# --- configure the three builds --------------------------------------------
say "configuring build/win64 (tested under Wine)"
cmake -S "$root" -B "$build/win64" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$deps/x86_64" -DTARVOLIN_TESTS=ON >/dev/null
say "configuring build/win32 (compiled only)"
cmake -S "$root" -B "$build/win32" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DCMAKE_PREFIX_PATH="$deps/i686" -DTARVOLIN_TESTS=OFF >/dev/null
say "configuring build/native (window-free logic, clang with ASan and UBSan)"
CC=clang CXX=clang++ cmake -S "$root/native" -B "$build/native" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
say "done"
