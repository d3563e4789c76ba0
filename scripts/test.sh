#!/usr/bin/env bash
# Installs what is missing, builds the Debug tree in ./build, starts a private
# PostgreSQL on loopback for the data-layer tests and runs the whole test suite
# with CTest. scripts/run.sh builds in a folder of its own, so the two never
# rebuild each other's work.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
BUILD_DIR=build BUILD_TYPE="${BUILD_TYPE:-Debug}" bash "$here/scripts/build.sh"
eval "$(bash "$here/scripts/pg-test-server.sh" start)"
trap 'bash "$here/scripts/pg-test-server.sh" stop >/dev/null 2>&1 || true' EXIT
cd "$here/build"
# Twice as many tests as cores: the PostgreSQL runs spend much of their time
# waiting on the server.
ctest --output-on-failure -j"$(( $(nproc) * 2 ))" --timeout 600
