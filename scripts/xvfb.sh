# Sourced by the scripts that need a private X server.
#
#   start_xvfb SCREEN [XVFB OPTIONS...]
#
# starts Xvfb on a display number it picks itself (-displayfd), with one
# screen of the given size (e.g. 1280x1024x24), exports DISPLAY and
# QT_QPA_PLATFORM=xcb, and returns once the server answers. XVFB_PID is its
# process; stop_xvfb ends it. Returns non-zero when the server does not start.
#
#   begin_x_session
#
# sets up what every such script needs: tmp, a scratch directory, and
# program, where the script keeps the pid of the program it starts. On exit
# the program and the server are ended and tmp is removed.

XVFB_PID=""

start_xvfb() {
  local screen=$1
  shift
  local fd_file
  fd_file=$(mktemp)
  exec 3>"$fd_file"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" >/dev/null 2>&1 &
  XVFB_PID=$!
  exec 3>&-
  for _ in $(seq 600); do [ -s "$fd_file" ] && break; sleep 0.05; done
  if [ ! -s "$fd_file" ]; then
    rm -f "$fd_file"
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -1 "$fd_file")" QT_QPA_PLATFORM=xcb
  rm -f "$fd_file"
  for _ in $(seq 600); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "Xvfb on $DISPLAY does not answer" >&2
  return 1
}

stop_xvfb() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}

begin_x_session() {
  tmp=$(mktemp -d)
  program=""
  trap end_x_session EXIT
}

end_x_session() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  stop_xvfb
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
