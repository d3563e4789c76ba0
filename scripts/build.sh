#!/usr/bin/env bash
# Configures and builds one build folder.
#   BUILD_DIR   folder to build in (default ./build)
#   BUILD_TYPE  Debug, Release, RelWithDebInfo (default RelWithDebInfo)
#   arguments   targets to build (default: everything)
#   LUMERAK_WERROR  ON: a compiler warning is an error (CI's build; default OFF)
#   BUILD_TYPE=Debug bash scripts/build.sh                      # what test.sh builds
#   BUILD_DIR=build-run bash scripts/build.sh LumerakAccounting # one target
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
# The compiler cache every clone and build folder shares; the build's own
# launcher (cmake/ccache-launch.sh.in) sets how it hashes.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
dir="${BUILD_DIR:-build}"
type="${BUILD_TYPE:-RelWithDebInfo}"
werror="${LUMERAK_WERROR:-OFF}"
# Configure only a new folder, or one of another build type or warning
# setting: a configured folder re-runs CMake by itself when a CMake file or a
# source folder changes.
if [ ! -f "$dir/build.ninja" ] || ! grep -qx "CMAKE_BUILD_TYPE:STRING=$type" "$dir/CMakeCache.txt" \
   || ! grep -qx "LUMERAK_WERROR:BOOL=$werror" "$dir/CMakeCache.txt"; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DLUMERAK_WERROR="$werror" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" -j"${BUILD_JOBS:-$(nproc)}" "${targets[@]}"
