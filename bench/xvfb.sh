# Sourced by the benchmark's scripts, which define say(): a scratch
# directory and a private X server (-noreset, no TCP, no window manager),
# both gone when the script exits.

# Makes the scratch directory, $work, named after $1.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  xvfb_pid=
  trap cleanup EXIT
}

cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}

# Starts Xvfb and exports DISPLAY: on display $1 when it is not empty, else
# on a free one that the server picks itself. The other arguments come
# before Xvfb's command (taskset -c N, to give it a CPU of its own).
start_xvfb() {
  local display=$1 numfile=$work/display
  shift
  if [ -n "$display" ]; then
    # Another server on that display would answer in place of ours.
    if xdpyinfo -display ":${display#:}" >/dev/null 2>&1; then
      say "display :${display#:} is already in use"
      exit 1
    fi
    "$@" Xvfb ":${display#:}" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
      kill -0 "$xvfb_pid" 2>/dev/null || { say "Xvfb did not start"; cat "$work/xvfb.log" >&2; exit 1; }
      xdpyinfo -display ":${display#:}" >/dev/null 2>&1 && { echo "${display#:}" >"$numfile"; break; }
      sleep 0.05
    done
  else
    "$@" Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 9>"$numfile" 2>"$work/xvfb.log" &
    xvfb_pid=$!
  fi
  for _ in $(seq 1 200); do
    [ -s "$numfile" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { say "Xvfb did not start"; cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
  done
  [ -s "$numfile" ] || { say "Xvfb did not report a display"; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
}
