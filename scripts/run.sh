#!/usr/bin/env bash
# Installs what is missing, registers the ODBC drivers where unixODBC reads
# them (or says which one is missing, and where), builds the program and lumerak-initdb (optimised,
# in ./build-run), creates the embedded database on first start and starts the
# program. The first start asks for the first administrator and whether the
# company keeps its general ledger in these books, from which month on.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
# The ODBC drivers registered where unixODBC reads them, before the build.
bash "$here/scripts/odbc-drivers.sh"
if [ ! -d "$here/build-run" ]; then
  echo "First build of the program in build-run: this takes some minutes (later starts build only what changed)."
fi
BUILD_DIR=build-run BUILD_TYPE=RelWithDebInfo bash "$here/scripts/build.sh" LumerakAccounting lumerak-initdb
app="$here/build-run/bin"
if [ ! -f "$app/Data/LumerakAccounting.db" ]; then
  echo "First start: creating the database."
  # lumerak-initdb asks for the administrator (again until the sign-in window
  # would take the id and password), the ledger and its first period, and
  # before pointing an existing data source at the new books.
  "$app/lumerak-initdb" --sqlite "$app/Data/LumerakAccounting.db" --first-start
fi
exec "$app/LumerakAccounting"
