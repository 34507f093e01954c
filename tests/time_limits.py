#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails, naming them, when any test ctest would run in a build tree has no
TIMEOUT: ctest's own default is 10,000,000 s, so such a test could hold a run
for ever. Read from ctest's listing, so that the tests GoogleTest suites add
as ctest starts are checked as well as those CMake registered.

time_limits.py CTEST BUILD
"""
import json
import os
import subprocess
import sys


def main():
    ctest, build = sys.argv[1], sys.argv[2]
    scale = float(os.environ.get("KOLMARET_TIME_SCALE", "1"))
    listed = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                            capture_output=True, text=True, timeout=30 * scale)
    if listed.returncode != 0:
        sys.exit("ctest could not list the tests of %s (%d):\n%s" % (build, listed.returncode, listed.stderr))
    tests = json.loads(listed.stdout)["tests"]
    unbounded = []
    for test in tests:
        # A suite whose program is not built yet stands in as one test that
        # fails for that reason alone.
        if test["name"].endswith("_NOT_BUILT"):
            continue
        limits = [p["value"] for p in test.get("properties", []) if p["name"] == "TIMEOUT"]
        if not any(limit > 0 for limit in limits):
            unbounded.append(test["name"])
    for name in unbounded:
        print("no TIMEOUT: " + name)
    if unbounded:
        sys.exit("%d of %d tests have no TIMEOUT" % (len(unbounded), len(tests)))
    print("all %d tests have a TIMEOUT" % len(tests))


if __name__ == "__main__":
    main()
