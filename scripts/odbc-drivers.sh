#!/usr/bin/env bash
# Makes sure, before anything is built, that the two ODBC drivers the program
# names are registered where unixODBC will read them: the odbcinst.ini of the
# folder ODBCSYSINI names, else the system's (/etc). A driver that is missing
# there is registered from the installed package's driver file; when that
# cannot be done the script stops with a message naming the driver and the
# folder. scripts/run.sh and scripts/test.sh run it after scripts/deps.sh.
#   bash scripts/odbc-drivers.sh                        # the system's folder
#   ODBCSYSINI=$HOME/odbc bash scripts/odbc-drivers.sh  # a folder of one's own
# The drivers: "SQLite3" (the embedded books) and "PostgreSQL Unicode" (a
# server's books), as the data sources the program writes name them.
set -euo pipefail

say() { echo "odbc-drivers: $*" >&2; }

if ! command -v odbcinst >/dev/null 2>&1; then
  say "the command odbcinst (Debian package odbcinst) is not installed: no ODBC driver can be registered."
  exit 1
fi

# unixODBC's own answer: the odbcinst.ini it reads (ODBCSYSINI and ODBCINSTINI honoured).
ini="$(odbcinst -j 2>/dev/null | sed -n 's/^DRIVERS\.*: *//p')"
if [ -z "$ini" ]; then
  ini="${ODBCSYSINI:-/etc}/odbcinst.ini"
fi
folder="$(dirname "$ini")"

# The installed driver file of a package: the packages' own list first, then
# the usual library folders.
driver_file() { # package file
  local f
  f="$(dpkg -L "$1" 2>/dev/null | grep -m1 "/$2\$" || true)"
  if [ -z "$f" ]; then
    for d in /usr/lib/*/odbc /usr/lib/odbc /usr/lib64 /usr/local/lib /usr/local/lib/odbc; do
      if [ -f "$d/$2" ]; then f="$d/$2"; break; fi
    done
  fi
  [ -n "$f" ] && [ -f "$f" ] && echo "$f"
}

registered() { # name
  odbcinst -q -d 2>/dev/null | grep -Fxq "[$1]"
}

register() { # name description package file
  local name="$1" description="$2" package="$3" file="$4" path template
  registered "$name" && return 0
  path="$(driver_file "$package" "$file" || true)"
  if [ -z "$path" ]; then
    say "the ODBC driver \"$name\" is not registered in $folder, and its file $file is not installed" \
        "(Debian package $package)."
    return 1
  fi
  if ! { [ -d "$folder" ] || mkdir -p "$folder" 2>/dev/null; } || ! { [ -w "$folder" ] && touch "$ini" 2>/dev/null; }; then
    say "the ODBC driver \"$name\" is not registered in $folder, and that folder cannot be written:" \
        "register it there (odbcinst -i -d), or set ODBCSYSINI to a folder you can write."
    return 1
  fi
  template="$(mktemp)"
  printf '[%s]\nDescription=%s\nDriver=%s\n' "$name" "$description" "$path" >"$template"
  if ! odbcinst -i -d -f "$template" >/dev/null 2>&1 || ! registered "$name"; then
    rm -f "$template"
    say "the ODBC driver \"$name\" could not be registered in $folder ($ini)."
    return 1
  fi
  rm -f "$template"
  echo "Registered the ODBC driver \"$name\" ($path) in $ini." >&2
}

status=0
register "SQLite3" "SQLite3 ODBC Driver" libsqliteodbc libsqlite3odbc.so || status=1
register "PostgreSQL Unicode" "PostgreSQL ODBC driver (Unicode version)" odbc-postgresql psqlodbcw.so || status=1
exit $status
