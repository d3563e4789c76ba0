#!/usr/bin/env bash
# The X displays the tests of keys and focus run on: two virtual screens
# (Xvfb, 1366x768), one with a window manager (openbox), as a desktop has,
# and one bare, without any, as a kiosk or a plain X session has.
#   eval "$(bash scripts/x-displays.sh start)"  # prints the LUMERAK_X_* variables
#   bash scripts/x-displays.sh stop             # stops what that start started
#   bash scripts/x-displays.sh run wm|bare PROGRAM [ARGS...]
# start picks free display numbers through the X server itself (-displayfd:
# it takes the first number no other server holds), so the test commands of
# two clones never share or stop each other's displays. A server goes on as
# it is when its last client leaves (-noreset): by default an X server resets
# itself then, dropping the connections coming in meanwhile, which on a busy
# machine were the window manager's, started just after start's look at the
# display, and a test program's on the bare display, started just after
# run's. It prints
# LUMERAK_X_DISPLAY (the one with the window manager), LUMERAK_X_BARE_DISPLAY
# and, for what it started, LUMERAK_X_STARTED=<pids> and LUMERAK_X_DIR (the
# servers' logs). A display already named in LUMERAK_X_DISPLAY or
# LUMERAK_X_BARE_DISPLAY is used as it is once it answers (and, for the first,
# once a window manager runs on it), and never stopped. A display that does
# not come up fails start, naming its log.
# stop ends only the processes LUMERAK_X_STARTED names, and only while each is
# still the X server or window manager start ran.
# run (what CTest runs an X test through) starts the program on that display
# on Qt's X platform; a display that is not named or does not answer fails the
# test at once, with the reason, rather than letting it skip.
set -euo pipefail
# How long a display and its window manager may take to come up on a busy
# machine before start gives up.
patience=120

answers() { xdpyinfo -display "$1" >/dev/null 2>&1; }
# A window manager runs on the display: the root names its check window and
# that window exists (a manager that ended leaves the root's property behind).
wm_runs() {
  local id
  id="$(xprop -display "$1" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')"
  [ -n "$id" ] && xprop -display "$1" -id "$id" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}
# The command name of a running process, empty when it has ended.
command_of() { ps -o comm= -p "$1" 2>/dev/null || true; }

# Starts an Xvfb on the first free display; sets `display` and `xpid`.
start_server() {
  local name="$1" numfile="$dir/$1.display" waited=0
  : >"$numfile"
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$numfile" >"$dir/$name-xvfb.log" 2>&1 &
  xpid=$!
  started+=("$xpid")
  until [ -n "$(head -n1 "$numfile" 2>/dev/null)" ]; do
    if [ -z "$(command_of "$xpid")" ] || [ "$waited" -ge $((patience * 10)) ]; then
      echo "The X display for the tests ($name) did not start; its log is $dir/$name-xvfb.log" >&2
      exit 1
    fi
    sleep 0.1; waited=$((waited + 1))
  done
  display=":$(head -n1 "$numfile")"
  if ! answers "$display"; then
    echo "The X display $display ($name) does not answer; its log is $dir/$name-xvfb.log" >&2
    exit 1
  fi
}

case "${1:-start}" in
  start)
    for tool in Xvfb openbox xdpyinfo xprop; do
      if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed (deps/debian-packages.txt: xvfb, openbox, x11-utils)" >&2
        exit 1
      fi
    done
    dir="" started=() wm_display="${LUMERAK_X_DISPLAY:-}" bare_display="${LUMERAK_X_BARE_DISPLAY:-}"
    # What this start started is stopped again should a later step fail
    # (the logs stay, for the message that names them).
    cleanup() { if [ ${#started[@]} -gt 0 ]; then kill "${started[@]}" 2>/dev/null || true; fi; }
    trap cleanup EXIT
    if [ -z "$wm_display" ] || [ -z "$bare_display" ]; then
      dir="$(mktemp -d "${TMPDIR:-/tmp}/lumerak-x-XXXXXX")"
    fi
    if [ -n "$wm_display" ]; then
      if ! answers "$wm_display" || ! wm_runs "$wm_display"; then
        echo "LUMERAK_X_DISPLAY=$wm_display does not answer or runs no window manager" >&2
        exit 1
      fi
    else
      start_server wm
      wm_display="$display"
      DISPLAY="$wm_display" openbox --sm-disable >"$dir/wm-openbox.log" 2>&1 &
      wmpid=$!
      started+=("$wmpid")
      waited=0
      until wm_runs "$wm_display"; do
        if [ -z "$(command_of "$wmpid")" ] || [ "$waited" -ge $((patience * 10)) ]; then
          echo "The window manager on $wm_display did not start; its log is $dir/wm-openbox.log" >&2
          exit 1
        fi
        sleep 0.1; waited=$((waited + 1))
      done
    fi
    if [ -n "$bare_display" ]; then
      if ! answers "$bare_display"; then
        echo "LUMERAK_X_BARE_DISPLAY=$bare_display does not answer" >&2
        exit 1
      fi
    else
      start_server bare
      bare_display="$display"
    fi
    trap - EXIT
    echo "export LUMERAK_X_DISPLAY=$wm_display LUMERAK_X_BARE_DISPLAY=$bare_display${dir:+ LUMERAK_X_DIR=$dir}${started[*]:+ LUMERAK_X_STARTED=$(IFS=,; echo "${started[*]}")}"
    ;;
  stop)
    IFS=, read -r -a pids <<<"${LUMERAK_X_STARTED:-}"
    # The window manager first (started after its server), then the servers.
    for (( i=${#pids[@]}-1; i>=0; i-- )); do
      case "$(command_of "${pids[i]}")" in
        Xvfb|openbox) kill "${pids[i]}" 2>/dev/null || true ;;
      esac
    done
    if [ -n "${LUMERAK_X_DIR:-}" ] && [ -n "${LUMERAK_X_STARTED:-}" ]; then rm -rf "$LUMERAK_X_DIR"; fi
    ;;
  run)
    kind="${2:-}"
    shift 2 || true
    case "$kind" in
      wm) display="${LUMERAK_X_DISPLAY:-}" var=LUMERAK_X_DISPLAY ;;
      bare) display="${LUMERAK_X_BARE_DISPLAY:-}" var=LUMERAK_X_BARE_DISPLAY ;;
      *) echo "usage: x-displays.sh run wm|bare PROGRAM [ARGS...]" >&2; exit 2 ;;
    esac
    if [ -z "$display" ]; then
      echo "No X display for this test: $var is not set (scripts/test.sh starts the displays;" \
           "or eval \"\$(bash scripts/x-displays.sh start)\")" >&2
      exit 1
    fi
    if ! answers "$display"; then
      echo "The X display $display ($var) does not answer" >&2
      exit 1
    fi
    if [ "$kind" = wm ] && ! wm_runs "$display"; then
      echo "No window manager runs on the X display $display ($var)" >&2
      exit 1
    fi
    DISPLAY="$display" QT_QPA_PLATFORM=xcb exec "$@"
    ;;
  *)
    echo "usage: x-displays.sh start|stop|run wm|bare PROGRAM [ARGS...]" >&2
    exit 2
    ;;
esac
