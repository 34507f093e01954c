#!/bin/sh
# SPDX-License-Identifier: MIT
# run_qtest.sh SUITE [ARGUMENT...]: runs a QtTest suite as ctest should see it.
#
# QtTest exits with 0 when test functions were skipped (QSKIP) and none
# failed, so a suite whose tests were all skipped would show as passed, and
# QtTest offers no call that counts skips. So the suite writes a second,
# plain-text log beside its usual output (-o -,txt keeps that output as it
# is), and a "SKIP" line in it turns a zero exit status into 77, which the
# ctest entry's SKIP_RETURN_CODE reports as skipped. A failure keeps its own
# status and is reported as failed, whatever else was skipped.
set -eu
log=$(mktemp "${TMPDIR:-/tmp}/kolmaret-qtest.XXXXXX")
trap 'rm -f "$log"' EXIT
status=0
"$@" -o -,txt -o "$log,txt" || status=$?
if [ "$status" -eq 0 ] && grep -q '^SKIP   : ' "$log"; then
  exit 77
fi
exit "$status"
