#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded database on first use
# (asking for the first administrator) and starts the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
bash "$here/scripts/build.sh"
app="$here/build/bin"
if [ ! -f "$app/Data/LumerakAccounting.db" ]; then
  echo "First start: creating the database. Choose the administrator's user id and password."
  read -r -p "Administrator user id: " admin
  "$app/lumerak-initdb" --sqlite "$app/Data/LumerakAccounting.db" --admin "$admin"
fi
exec "$app/LumerakAccounting"
