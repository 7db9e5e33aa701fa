# Sourced by scripts that need a virtual display.
# start_xvfb <WxHxD>: starts Xvfb on a display no other server holds (Xvfb picks it and reports
# it once it accepts connections) and sets XVFB_DISPLAY (":N") and XVFB_PID.
start_xvfb() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  local tries=0
  while [ ! -s "$number_file" ] && [ $tries -lt 100 ] && kill -0 "$XVFB_PID" 2>/dev/null; do
    sleep 0.1
    tries=$((tries + 1))
  done
  XVFB_DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
  if [ "$XVFB_DISPLAY" = ":" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    echo "Xvfb did not start" >&2
    return 1
  fi
}
