#!/usr/bin/env bash
# A private PostgreSQL cluster on a loopback port for the tests.
#   eval "$(bash scripts/pg-test-server.sh start)"   # prints the LUMERAK_PG_* variables
#   bash scripts/pg-test-server.sh stop
#   eval "$(bash scripts/pg-test-server.sh start --durable)" # the server's default durability
# The tests' server does not sync (fsync, synchronous_commit and
# full_page_writes off): every commit returns before its log reaches the disk.
# With --durable the server keeps PostgreSQL's defaults, as a company's server
# does: the figure for a benchmark that commits. Give each its own port
# (LUMERAK_PG_PORT); a running server keeps the settings it was started with.
# Trust authentication on 127.0.0.1 only; the cluster lives under /tmp and is thrown away.
set -euo pipefail
port="${LUMERAK_PG_PORT:-55432}"
dir="${LUMERAK_PG_DIR:-/tmp/lumerak-pg-$port}"
bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
if [ -z "$bindir" ]; then echo "echo 'PostgreSQL is not installed: postgres tests will skip' >&2"; exit 0; fi
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
user="$( [ "$(id -u)" -eq 0 ] && echo postgres || id -un )"
durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
[ "${2:-}" = "--durable" ] && durability=""
case "${1:-start}" in
  start)
    if ! as_pg "$bindir/pg_ctl" -D "$dir" status >/dev/null 2>&1; then
      if [ ! -f "$dir/PG_VERSION" ]; then
        mkdir -p "$dir"; [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
        as_pg "$bindir/initdb" -D "$dir" -A trust -U "$user" >/dev/null
      fi
      as_pg "$bindir/pg_ctl" -D "$dir" -l "$dir/server.log" -w \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 $durability -c max_connections=200" start >/dev/null
    fi
    echo "export LUMERAK_PG_HOST=127.0.0.1 LUMERAK_PG_PORT=$port LUMERAK_PG_USER=$user"
    ;;
  stop)
    as_pg "$bindir/pg_ctl" -D "$dir" -m fast stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
esac
