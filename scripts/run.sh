#!/usr/bin/env bash
# Installs what is missing, builds the program and lumerak-initdb (optimised,
# in ./build-run), creates the embedded database on first start and starts the
# program. The first start asks for the first administrator and whether the
# company keeps its general ledger in these books, from which month on.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
BUILD_DIR=build-run BUILD_TYPE=RelWithDebInfo bash "$here/scripts/build.sh" LumerakAccounting lumerak-initdb
app="$here/build-run/bin"
if [ ! -f "$app/Data/LumerakAccounting.db" ]; then
  echo "First start: creating the database."
  read -r -p "Administrator user id: " admin
  read -r -p "Does the company keep its general ledger here? [Y/n] " keep
  ledger=()
  case "${keep:-Y}" in
    [Nn]*) echo "The ledger stays off; switch it on later under Utility > Business Policy > Global Parameter Setup (row 12)." ;;
    *)
      this_month="$(date +%m%Y)"
      while :; do
        read -r -p "First open period (MMYYYY) [$this_month]: " period
        period="${period:-$this_month}"
        if [[ "$period" =~ ^(0[1-9]|1[0-2])[0-9]{4}$ ]]; then break; fi
        echo "Give the month as MMYYYY, for example $this_month."
      done
      ledger=(--ledger "$period")
      ;;
  esac
  "$app/lumerak-initdb" --sqlite "$app/Data/LumerakAccounting.db" --admin "$admin" "${ledger[@]}"
fi
exec "$app/LumerakAccounting"
