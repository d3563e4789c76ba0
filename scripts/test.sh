#!/usr/bin/env bash
# Installs what is missing, registers the ODBC drivers where unixODBC reads
# them (or says which one is missing, and where), builds the Debug tree in ./build, starts a private
# PostgreSQL on loopback for the data-layer tests and runs the whole test suite
# with CTest. scripts/run.sh builds in a folder of its own, so the two never
# rebuild each other's work. Each step prints its wall and CPU time.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
# The ODBC drivers registered where unixODBC reads them (the tests copy that
# odbcinst.ini into their own folder), before the build.
bash "$here/scripts/odbc-drivers.sh"
TIMEFORMAT='build: %0R s wall, %0U s user + %0S s system CPU'
time BUILD_DIR=build BUILD_TYPE="${BUILD_TYPE:-Debug}" bash "$here/scripts/build.sh"
# A server that does not start fails the run: the PostgreSQL runs would
# otherwise skip every test and the suite pass without them.
if ! pg_env="$(bash "$here/scripts/pg-test-server.sh" start)"; then
  echo "The test PostgreSQL server did not start; its log is in" \
       "${LUMERAK_PG_DIR:-/tmp/lumerak-pg-${LUMERAK_PG_PORT:-55432}}/server.log" >&2
  exit 1
fi
eval "$pg_env"
trap 'bash "$here/scripts/pg-test-server.sh" stop >/dev/null 2>&1 || true' EXIT
cd "$here/build"
# Four tests per core: a test spends most of its time waiting on a database
# round trip or connection (a PostgreSQL run keeps about a fifth of a core
# busy), and CTest starts the costliest first (COST in tests/CMakeLists.txt).
# The tests' CPU time leaves out the PostgreSQL server's.
TIMEFORMAT='tests: %0R s wall, %0U s user + %0S s system CPU'
time ctest --output-on-failure -j"$(( $(nproc) * 4 ))" --timeout 600
