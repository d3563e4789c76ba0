#!/usr/bin/env bash
# A private PostgreSQL cluster on a loopback port for the tests.
#   eval "$(bash scripts/pg-test-server.sh start)"   # prints the LUMERAK_PG_* variables
#   bash scripts/pg-test-server.sh stop
#   eval "$(bash scripts/pg-test-server.sh start --durable)" # the server's default durability
# Each clone has a cluster of its own, in a folder named for the clone
# (/tmp/lumerak-pg-<clone folder>-<hash of its path>; LUMERAK_PG_DIR names
# another), so the test commands of two clones on one machine never share a
# server. The server listens on LUMERAK_PG_PORT, or else on the first free
# port from 55432 up (one another program takes meanwhile is passed over).
# start prints the port in LUMERAK_PG_PORT, and LUMERAK_PG_STARTED=<pid> when
# it started the server itself; a server already running in the folder is
# used as it is. stop with LUMERAK_PG_STARTED set stops the server only while
# that process is still the folder's server, and removes the folder; a server
# someone else started is left alone.
# The tests' server does not sync (fsync, synchronous_commit and
# full_page_writes off): every commit returns before its log reaches the disk.
# With --durable the server keeps PostgreSQL's defaults, as a company's server
# does: the figure for a benchmark that commits. A running server keeps the
# settings it was started with.
# Trust authentication on 127.0.0.1 only; the cluster lives under /tmp and is thrown away.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
clone="$(basename "$here" | tr -c 'A-Za-z0-9_.\n-' '_' | cut -c1-24)"
dir="${LUMERAK_PG_DIR:-/tmp/lumerak-pg-$clone-$(printf '%s' "$here" | sha1sum | cut -c1-8)}"
bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
if [ -z "$bindir" ]; then echo "echo 'PostgreSQL is not installed: postgres tests will skip' >&2"; exit 0; fi
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
user="$( [ "$(id -u)" -eq 0 ] && echo postgres || id -un )"
durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
[ "${2:-}" = "--durable" ] && durability=""

# The running server's process id and port, from its postmaster.pid.
server_pid() { sed -n 1p "$dir/postmaster.pid" 2>/dev/null || true; }
server_port() { sed -n 4p "$dir/postmaster.pid" 2>/dev/null || true; }
running() { as_pg "$bindir/pg_ctl" -D "$dir" status >/dev/null 2>&1; }
# Something listens on the port already (on loopback or on every address).
port_taken() {
  if command -v ss >/dev/null 2>&1; then
    ss -Hltn "sport = :$1" 2>/dev/null | grep -q .
  else
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
  fi
}
start_on() {
  rm -f "$dir/server.log"
  as_pg "$bindir/pg_ctl" -D "$dir" -l "$dir/server.log" -w \
    -o "-p $1 -k $dir -c listen_addresses=127.0.0.1 $durability -c max_connections=200" start >/dev/null
}

case "${1:-start}" in
  start)
    started=""
    if running; then
      port="$(server_port)"
      if [ -n "${LUMERAK_PG_PORT:-}" ] && [ "$LUMERAK_PG_PORT" != "$port" ]; then
        echo "The test server in $dir runs on port $port, not $LUMERAK_PG_PORT: using it as it is" >&2
      fi
    else
      if [ ! -f "$dir/PG_VERSION" ]; then
        mkdir -p "$dir"; [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
        as_pg "$bindir/initdb" -D "$dir" -A trust -U "$user" >/dev/null
      fi
      if [ -n "${LUMERAK_PG_PORT:-}" ]; then
        port="$LUMERAK_PG_PORT"
        if ! start_on "$port"; then
          echo "The test server did not start on port $port (is another program on it?); its log is $dir/server.log" >&2
          exit 1
        fi
      else
        port=55432
        while :; do
          if [ "$port" -gt 55631 ]; then
            echo "No free port for the test server between 55432 and 55631" >&2
            exit 1
          fi
          if ! port_taken "$port"; then
            if start_on "$port"; then break; fi
            # Taken between the look and the start: the next one.
            if ! grep -q "could not bind\|could not create any TCP/IP sockets" "$dir/server.log" 2>/dev/null; then
              echo "The test server did not start; its log is $dir/server.log" >&2
              exit 1
            fi
          fi
          port=$((port + 1))
        done
      fi
      started="$(server_pid)"
    fi
    echo "export LUMERAK_PG_HOST=127.0.0.1 LUMERAK_PG_PORT=$port LUMERAK_PG_USER=$user LUMERAK_PG_DIR=$dir${started:+ LUMERAK_PG_STARTED=$started}"
    ;;
  stop)
    pid="$(server_pid)"
    if [ -n "${LUMERAK_PG_STARTED:-}" ] && [ -n "$pid" ] && [ "$pid" != "$LUMERAK_PG_STARTED" ]; then
      exit 0 # not the server that start started
    fi
    as_pg "$bindir/pg_ctl" -D "$dir" -m fast stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
esac
