#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL on loopback for
# the data-layer tests and runs the whole test suite with CTest.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
BUILD_TYPE="${BUILD_TYPE:-Debug}" bash "$here/scripts/build.sh"
eval "$(bash "$here/scripts/pg-test-server.sh" start)"
trap 'bash "$here/scripts/pg-test-server.sh" stop >/dev/null 2>&1 || true' EXIT
cd "$here/build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
