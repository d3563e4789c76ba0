#!/usr/bin/env bash
# Installs what is missing, registers the ODBC drivers where unixODBC reads
# them (or says which one is missing, and where), builds the Debug tree in
# ./build, starts a private PostgreSQL on loopback for the data-layer tests
# and two X displays for the tests of keys and focus, and runs the whole test
# suite with CTest. scripts/run.sh builds in a folder of its own, so the two
# never rebuild each other's work. Each step prints its wall and CPU time.
# The PostgreSQL server is this clone's own (scripts/pg-test-server.sh: a
# folder named for the clone, the first free port from 55432 up unless
# LUMERAK_PG_PORT names one); the X displays are this run's own
# (scripts/x-displays.sh: free display numbers, unless LUMERAK_X_DISPLAY and
# LUMERAK_X_BARE_DISPLAY name running ones). The run stops them at its end
# only if it started them, so test commands of two clones run side by side.
# Under CI (CI=true) a compiler warning fails the build (LUMERAK_WERROR).
#   LUMERAK_TESTS=<regex>   runs only the tests whose names match
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
# The ODBC drivers registered where unixODBC reads them (the tests copy that
# odbcinst.ini into their own folder), before the build.
bash "$here/scripts/odbc-drivers.sh"
TIMEFORMAT='build: %0R s wall, %0U s user + %0S s system CPU'
# CI keeps the build free of warnings: there a warning is an error. A
# developer's run shows the warning and still reaches the tests.
if [ "${CI:-}" = "true" ]; then export LUMERAK_WERROR="${LUMERAK_WERROR:-ON}"; fi
time BUILD_DIR=build BUILD_TYPE="${BUILD_TYPE:-Debug}" bash "$here/scripts/build.sh"
# A server that does not start fails the run: the PostgreSQL runs would
# otherwise skip every test and the suite pass without them.
unset LUMERAK_PG_STARTED # set below only if this run starts the server
if ! pg_env="$(bash "$here/scripts/pg-test-server.sh" start)"; then
  echo "The test PostgreSQL server did not start (see above)" >&2
  exit 1
fi
eval "$pg_env"
# Stopped at the end only when this run started it (LUMERAK_PG_STARTED): a
# server found running is left as it was. The same for the X displays below.
stop_servers() {
  if [ -n "${LUMERAK_PG_STARTED:-}" ]; then
    bash "$here/scripts/pg-test-server.sh" stop >/dev/null 2>&1 || true
  fi
  if [ -n "${LUMERAK_X_STARTED:-}" ]; then
    bash "$here/scripts/x-displays.sh" stop >/dev/null 2>&1 || true
  fi
}
trap stop_servers EXIT
echo "Test PostgreSQL server: 127.0.0.1:${LUMERAK_PG_PORT:-} in ${LUMERAK_PG_DIR:-}"
# The X displays the tests of keys and focus also run on (scripts/x-displays.sh:
# one with a window manager, one bare). A display that does not start fails
# the run, as the server does: the X runs would otherwise fail one by one.
unset LUMERAK_X_STARTED LUMERAK_X_DIR # set below only if this run starts them
if ! x_env="$(bash "$here/scripts/x-displays.sh" start)"; then
  echo "The X displays for the tests did not start (see above)" >&2
  exit 1
fi
eval "$x_env"
echo "Test X displays: ${LUMERAK_X_DISPLAY:-} (window manager), ${LUMERAK_X_BARE_DISPLAY:-} (none)"
cd "$here/build"
# Four tests per core: a test spends most of its time waiting on a database
# round trip or connection (a PostgreSQL run keeps about a fifth of a core
# busy), and CTest starts the costliest first (COST in tests/CMakeLists.txt).
# The tests' CPU time leaves out the PostgreSQL server's. A test program may
# run 40 minutes before CTest ends it, a function 15 (tests/CMakeLists.txt):
# a machine busy with other work stretches the long walks several times over.
TIMEFORMAT='tests: %0R s wall, %0U s user + %0S s system CPU'
time ctest --output-on-failure -j"$(( $(nproc) * 4 ))" --timeout 2400 ${LUMERAK_TESTS:+-R "$LUMERAK_TESTS"}
