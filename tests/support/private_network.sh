#!/bin/sh
# SPDX-License-Identifier: MIT
# private_network.sh COMMAND [ARGUMENT...]
# Runs COMMAND in a network namespace of its own whose one interface is
# loopback, so that nothing it sends, a broadcast included, can leave the
# machine, and every port is free for it. A broadcast to 255.255.255.255 goes
# round on lo there, so a hosting copy's announcement reaches a finder beside
# it as it would on a real network.
#
# Root may make the namespace; others may where user namespaces are allowed.
# Where neither works (or unshare or ip is missing), COMMAND runs as it is with
# KOLMARET_ANNOUNCE_ADDRESS set to loopback's broadcast address, so that the
# announcements still stay on this machine, and a line on standard error says so.
set -eu

if [ "${KOLMARET_PRIVATE_NETWORK:-}" = 1 ]; then
  exec "$@"  # inside one already
fi

loopback_only='ip link set lo up && ip route add broadcast 255.255.255.255 dev lo scope link src 127.0.0.1 table local'
for how in "--net" "--user --map-root-user --net"; do
  # shellcheck disable=SC2086
  if unshare $how sh -c "$loopback_only" >/dev/null 2>&1; then
    export KOLMARET_PRIVATE_NETWORK=1
    # shellcheck disable=SC2086
    exec unshare $how sh -c "$loopback_only && exec \"\$@\"" private_network.sh "$@"
  fi
done

echo "private_network.sh: no network namespace could be made here (it needs root or user namespaces," \
     "unshare and ip); announcements go to 127.255.255.255, on this machine only" >&2
export KOLMARET_ANNOUNCE_ADDRESS=127.255.255.255
exec "$@"
