#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The game as a screen reader reads it: the real program on its own X server
and session bus, read over AT-SPI. Moves are played with xdotool at the
places AT-SPI gives; the announcements are read back from the live status.

screen_reader_test.py PROGRAM CASE [READINGS_FILE]
screen_reader_test.py --list    prints the cases, one a line
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

# Every bound on a wait, in seconds, stretched as the sanitizer builds
# stretch them (tests/support/time_scale.h).
SCALE = float(os.environ.get("KOLMARET_TIME_SCALE", "1"))
TIMEOUT = 30.0 * SCALE


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            value = probe()
        except Exception:  # the tree is being rebuilt under us
            value = None
        if value:
            return value
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for index in range(node.childCount):
        yield from walk(node.getChildAtIndex(index), depth + 1)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def start_program(program, directory, environment):
    """Starts the program and returns it with its application on the bus.
    On this machine the program's first connection to a fresh X server is now
    and then refused ("could not connect to display") though other clients
    get in; a program that ended at once is started again."""
    for attempt in range(3):
        process = subprocess.Popen([program], cwd=directory, env=environment)
        app = wait_for("the program on the accessibility bus",
                       lambda: process.poll() is not None or application(process.pid))
        if app is not True:
            return process, app
    fail("the program ended at start three times")


def xdotool(*arguments):
    return subprocess.run(["xdotool", *map(str, arguments)], check=True, capture_output=True, text=True,
                          timeout=TIMEOUT).stdout


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def click(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", x + width // 2, y + height // 2, "click", 1)


class Game:
    def __init__(self, program, language):
        self.home = tempfile.TemporaryDirectory()
        config = os.path.join(self.home.name, "config", "kolmaret")
        os.makedirs(config)
        if language == "en":
            with open(os.path.join(config, "kolmaret.conf"), "w") as settings:
                settings.write("[General]\nlanguage=en\n")
        environment = dict(os.environ,
                           QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           XDG_CONFIG_HOME=os.path.join(self.home.name, "config"),
                           XDG_DATA_HOME=os.path.join(self.home.name, "data"),
                           XDG_RUNTIME_DIR=self.home.name)
        self.process, self.app = start_program(program, self.home.name, environment)
        self.board = wait_for("the board's table", lambda: find(self.app, "table"))
        self.status = wait_for("the announcer", lambda: find(self.app, "status bar"))

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(TIMEOUT)
        self.home.cleanup()

    def allow_turns(self):
        """Options > Board settings, turning allowed, OK: by keys, since the
        dialog runs modally and an AT-SPI action would wait for it."""
        window = xdotool("search", "--onlyvisible", "--name", "^KOLMARET$").split()[0]
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "alt+o")
        wait_for("the Options menu to drop down", lambda: showing(find(self.app, "menu item", "Board settings")))
        xdotool("key", "b")
        allowed = wait_for("the setting that allows turns", lambda: find(self.app, "radio button", "Allowed"))
        allowed.queryAction().doAction(0)
        wait_for("turns to be allowed", lambda: allowed.getState().contains(pyatspi.STATE_CHECKED))
        find(self.app, "push button", "OK").queryAction().doAction(0)
        wait_for("the dialog to close", lambda: find(self.app, "radio button", "Allowed") is None)

    def start(self, start_item):
        item = wait_for("the menu item " + start_item, lambda: find(self.app, "menu item", start_item))
        item.queryAction().doAction(0)
        wait_for("the game to start", lambda: find(self.app, "label", "手数 1") or find(self.app, "label", "Move 1"))

    def cell(self, row, column):
        return self.board.queryTable().getAccessibleAt(row, column)

    def heard(self, words):
        wait_for("the announcement " + repr(words), lambda: self.status.name == words, 10 * SCALE)
        return self.status.name


def board_and_controls(program, readings):
    game = Game(program, "ja")
    try:
        game.start("開始(S)")
        table = game.board.queryTable()
        if (table.nRows, table.nColumns) != (6, 6):
            fail("the board is %dx%d" % (table.nRows, table.nColumns))
        expected = {(0, 0): "1-1 第1段 空き", (1, 0): "1-2 第2段 空き", (4, 0): "1-5 第5段 空き",
                    (5, 2): "3-6 第4段 空き", (5, 5): "6-6 第1段 空き"}
        for (row, column), name in expected.items():
            if game.cell(row, column).name != name:
                fail("cell %d,%d reads %r, not %r" % (row, column, game.cell(row, column).name, name))
        for name in ["第3段を上へ移動", "第2段を右へ移動", "第5段を下へ移動"]:
            if find(game.app, "push button", name) is None:
                fail("no button " + name)
        for role, name in [("label", "手数 1"), ("image", "手番 赤")]:
            if find(game.app, role, name) is None:
                fail("no %s %s" % (role, name))
        print("cells and controls read as expected")
    finally:
        game.close()


def moves_are_announced(program, readings):
    game = Game(program, "en")
    lines = []
    try:
        game.allow_turns()
        game.start("Start")
        # Red on C6 (tier 4), blue shifts tier 3 right, red tries to shift it
        # back and is refused, turns tier 2 instead, then lays row 1 on the
        # base while blue answers down column F.
        click(game.cell(5, 2))
        lines.append(("a placement", game.heard("Red: C6 on tier 4")))
        click(find(game.app, "push button", "Shift tier 3 right"))
        lines.append(("a shift", game.heard("Blue: tier 3 shifted right")))
        click(find(game.app, "push button", "Shift tier 3 left"))
        lines.append(("a refused move", game.heard("Not allowed: tier 3 was just shifted")))
        click(find(game.app, "push button", "Turn tier 2 left"))
        lines.append(("a turn", game.heard("Red: tier 2 turned left")))
        # Blue leaves F3 open, so that column F never holds five.
        for column, reply in enumerate([6, 5, 4, 2, 1]):
            click(game.cell(reply - 1, 5))
            game.heard("Blue: F%d on tier 1" % reply)
            if column < 4:
                click(game.cell(0, column))
                game.heard("Red: %s1 on tier 1" % "ABCDEF"[column])
        click(game.cell(0, 4))
        lines.append(("a win", game.heard("Red: E1 on tier 1. Red wins: row 1, A to E")))
        if game.cell(0, 0).name != "A1, tier 1, red":
            fail("A1 reads " + game.cell(0, 0).name)
        print("every move was announced")
    finally:
        game.close()
    if readings:
        with open(readings, "w") as out:
            for what, words in lines:
                out.write("%s\t%s\n" % (what, words))


CASES = {
    "boardAndControlsReadOverAtSpi": board_and_controls,
    "movesAreAnnouncedOverAtSpi": moves_are_announced,
}


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(CASES))
        return
    program, case = sys.argv[1], sys.argv[2]
    readings = sys.argv[3] if len(sys.argv) > 3 else None
    CASES[case](program, readings)


if __name__ == "__main__":
    main()
