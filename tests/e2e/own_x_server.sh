#!/bin/sh
# SPDX-License-Identifier: MIT
# own_x_server.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# Runs COMMAND in an X server of its own and exits with COMMAND's status.
#
# Xvfb picks the display number itself (-displayfd): it takes the first
# number whose lock file it manages to create, so cases run in parallel, from
# this build tree or any other on the machine, never share a display or wait
# on one another. xvfb-run -a instead guesses a free number and starts the
# server after, which two runs starting together can both guess.
set -eu
screen=$1
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/kolmaret-x.XXXXXX")
server=
clean_up() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Only clients holding the cookie get in. The server takes every cookie in
# its file whatever display an entry names; a client looks its cookie up by
# display, so its entry is written once the number is known.
cookie=$(mcookie)
touch "$work/server" "$work/Xauthority"  # else xauth warns that they are new
xauth -q -f "$work/server" add :0 . "$cookie"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$work/server" 3>"$work/display" >"$work/log" 2>&1 &
server=$!
# The number arrives once the server takes connections; nothing at all when
# it failed to start, or hangs before it can take them.
display=$(timeout 60 head -n 1 "$work/display") || true
if [ -z "$display" ]; then
  echo "own_x_server.sh: Xvfb did not start within 60 s:" >&2
  cat "$work/log" >&2
  exit 1
fi

export XAUTHORITY="$work/Xauthority"
xauth -q -f "$XAUTHORITY" add ":$display" . "$cookie"
export DISPLAY=":$display"
status=0
"$@" || status=$?
exit "$status"
