# Headless Chromium for the page scripts and the browser tests; source it
# from bash. The browser is $CHROMIUM, or chromium / chromium-browser on
# PATH. Every run gets a fresh profile, so nothing of a user's own browser
# is read or kept, and nothing is fetched from the network.

# Prints the browser's path; fails when there is none.
find_chromium() {
  if [ -n "${CHROMIUM:-}" ]; then
    command -v "$CHROMIUM"
  else
    command -v chromium || command -v chromium-browser
  fi
}

# run_chromium BROWSER ARGS...: runs the browser headless with ARGS. Its
# stdout passes through (--dump-dom writes the page there); its chatter on
# stderr is shown only when it fails.
run_chromium() {
  local browser=$1
  shift
  local profile log status=0
  profile=$(mktemp -d) || return
  log=$(mktemp) || return
  local flags=(--headless --disable-gpu --no-first-run --disable-background-networking
    --disable-component-update --disable-sync --disable-quic --user-data-dir="$profile")
  # Chromium will not start its sandbox as root.
  if [ "$(id -u)" = 0 ]; then
    flags+=(--no-sandbox)
  fi
  timeout 120 "$browser" "${flags[@]}" "$@" 2>"$log" || status=$?
  if [ "$status" != 0 ]; then
    echo "chromium failed with status $status:" >&2
    cat "$log" >&2
  fi
  rm -rf "$profile" "$log"
  return "$status"
}
