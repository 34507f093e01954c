#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Network games between real copies of the program on one X server and one
session bus, over loopback. Each copy lives in a directory of its own, with
its own settings, as on two computers, and writes its own DATA.txt. The
network dialog is filled in over AT-SPI (its fields have no names, so each
is found as the control after its caption); the board is played by xdotool
clicks at the cells' places and questions are answered by keys; a hostile
client written here attacks a hosting copy over the protocol. Each hosting
copy listens on a port the system chooses (KOLMARET_LISTEN_PORT=0), read
back from its dialog.

network_play_test.py PROGRAM CASE
network_play_test.py --list    prints the cases, one a line
"""
import hashlib
import hmac
import os
import secrets
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi

from screen_reader_test import application, click, fail, find, start_program, wait_for, walk

# kWinningMoves of screen_driver.h, as (column, row): red, who moves first,
# takes row 1 of the base board, blue the row below it, the top of tier 2.
WINNING_MOVES = [(1, 1), (1, 2), (2, 1), (2, 2), (3, 1), (3, 2), (4, 1), (4, 2), (5, 1)]
WINNING_RECORD = (b'9\r\n"111"\r\n"211"\r\n"121"\r\n"221"\r\n"131"\r\n'
                  b'"231"\r\n"141"\r\n"241"\r\n"151"\r\n')
GUEST_X = 1100  # the guest's window stands right of the host's
# The sanitizer builds run slower; bounds on the machine's speed stretch by this.
TIME_SCALE = float(os.environ.get("KOLMARET_TIME_SCALE", "1"))


def xdotool(*arguments):
    return subprocess.run(["xdotool", *map(str, arguments)], check=True, capture_output=True,
                          text=True, timeout=10).stdout


def keep_announcements_on_this_machine():
    """Outside a network namespace of its own (private_network.sh), the
    hosting copies announce themselves to loopback's broadcast address only."""
    if os.environ.get("KOLMARET_PRIVATE_NETWORK") == "1" or "KOLMARET_ANNOUNCE_ADDRESS" in os.environ:
        return
    os.environ["KOLMARET_ANNOUNCE_ADDRESS"] = "127.255.255.255"
    print("not in a network namespace of its own: announcements go to 127.255.255.255, on this machine only")


def text_of(node):
    return node.queryText().getText(0, -1)


class Table:
    """One copy of the program, installed in a directory of its own."""

    def __init__(self, program, name, x=0):
        self.home = tempfile.TemporaryDirectory(prefix="kolmaret-net-")
        self.installed = os.path.join(self.home.name, "program")
        os.makedirs(self.installed)
        source = os.path.dirname(program)
        # With its sound and its modules, network play among them, as installed.
        for file in [os.path.basename(program), "SYOSYA.wav", "kolmaret_sound.so", "kolmaret_network.so"]:
            shutil.copy2(os.path.join(source, file), self.installed)
        self.program = os.path.join(self.installed, os.path.basename(program))
        self.name = name
        self.x = x
        self.process = None
        self.start()

    def start(self):
        environment = dict(os.environ,
                           QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           XDG_CONFIG_HOME=os.path.join(self.home.name, "config"),
                           XDG_DATA_HOME=os.path.join(self.home.name, "data"),
                           XDG_RUNTIME_DIR=self.home.name,
                           KOLMARET_LISTEN_PORT="0")
        # Started from elsewhere, so that a record written to the working
        # directory is not mistaken for the one in the program's directory.
        elsewhere = os.path.join(self.home.name, "elsewhere")
        os.makedirs(elsewhere, exist_ok=True)
        self.process, self.app = start_program(self.program, elsewhere, environment)
        self.frame = wait_for("the main window", lambda: find(self.app, "frame"))
        self.board = wait_for("the board's table", lambda: find(self.app, "table"))
        self.window = wait_for("the main window on the screen", lambda: self.windows("^KOLMARET")).split()[0]
        # Side by side, so that a click at a cell's place reaches this window.
        xdotool("windowmove", "--sync", self.window, self.x, 0)
        wait_for("%s's window at x=%d" % (self.name, self.x),
                 lambda: self.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x == self.x)

    def windows(self, title):
        try:
            return xdotool("search", "--all", "--onlyvisible", "--pid", self.process.pid, "--name", title).strip()
        except subprocess.CalledProcessError:  # none found
            return ""

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(10)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.home.cleanup()

    def record(self):
        try:
            with open(os.path.join(self.installed, "DATA.txt"), "rb") as data:
                return data.read()
        except FileNotFoundError:
            return None

    # The board: its 36 cells as a screen reader reads them.
    def cell(self, column, row):
        return self.board.queryTable().getAccessibleAt(row - 1, column - 1)

    def cells(self):
        self.check_alive()
        table = self.board.queryTable()
        return [table.getAccessibleAt(row, column).name for row in range(6) for column in range(6)]

    def check_alive(self):
        if self.process.poll() is not None:
            fail("%s's program ended with status %d" % (self.name, self.process.returncode))

    def title(self):
        self.check_alive()
        return self.frame.name

    def players(self):
        """The line of names under the turn indicator ('PlayerNames')."""
        for node in walk(self.frame):
            if node.getRoleName() == "label" and "対" in node.name:
                return node.name
        return None

    def responsive_cells(self):
        """The board, read over AT-SPI, which the window's own thread answers:
        a window stuck on a peer would not answer in time."""
        began = time.monotonic()
        cells = self.cells()
        took = time.monotonic() - began
        if took > 5 * TIME_SCALE:
            fail("%s took %.1f s to answer" % (self.name, took))
        return cells

    # The network dialog.
    def open_network_dialog(self):
        item = wait_for("the menu item ネットワーク対戦", lambda: find(self.app, "menu item", "ネットワーク対戦(N)…"))
        item.queryAction().doAction(0)
        return wait_for("the network dialog", lambda: find(self.app, "dialog", "ネットワーク対戦"))

    def host(self, name):
        """Hosts a new game with the host moving first; the code shown, and
        the port it listens on, which its dialog shows once it waits."""
        dialog = self.open_network_dialog()
        page = dialog_page(dialog, 0)
        set_text(after_caption(page, "名前:", "text"), name)
        code = text_of(after_caption(page, "参加コード:", "text"))
        find(page, "push button", "待機開始").queryAction().doAction(0)
        wait_for("the host to wait", lambda: "待っています" in status_of(dialog))
        return code, int(after_caption(page, "ポート:", "spin button").queryValue().currentValue)

    def join(self, port, code, name, nearby=None):
        """Joins the game at 127.0.0.1 on `port`, or the one listed under
        近くの対局 as `nearby` says, which fills in the address and port."""
        dialog = self.open_network_dialog()
        tab = wait_for("the join tab", lambda: find(dialog, "page tab", "参加"))
        tab.queryAction().doAction(0)
        page = wait_for("the join page", lambda: dialog_page(dialog, 1, showing=True))
        if nearby:
            found = after_caption(page, "近くの対局:", "list")
            click(wait_for("%s in the list of games nearby" % nearby, lambda: find(found, "list item", nearby)))
            wait_for("the address from the list", lambda: text_of(after_caption(page, "相手のアドレス:", "text")) == "127.0.0.1")
            wait_for("the port from the list", lambda: int(after_caption(page, "ポート:", "spin button").queryValue().currentValue) == port)
        else:
            set_text(after_caption(page, "相手のアドレス:", "text"), "127.0.0.1")
            set_value(after_caption(page, "ポート:", "spin button"), port)
        set_text(after_caption(page, "参加コード:", "text"), code)
        set_text(after_caption(page, "名前:", "text"), name)
        find(page, "push button", "参加").queryAction().doAction(0)
        return dialog

    # Boxes: a question of the network game or a message, both titled
    # KOLMARET while the main window's title names the players.
    def box_saying(self, words):
        for node in walk(self.app):
            if node.getRoleName() == "label" and words in node.name and node.getState().contains(pyatspi.STATE_SHOWING):
                return node
        return None

    def answer_box(self, words, key):
        """Waits for the box that says `words` and answers it with `key`, as
        a player at the keyboard would. Its window's going shows the answer
        was taken: AT-SPI may go on reporting a closed box's text a while."""
        wait_for("the box saying " + words, lambda: self.box_saying(words))
        # Of boxes open one over the other, the newest is on top and takes
        # the keys; X gives each new window of a program a higher id.
        box = max(wait_for("the box's window", lambda: self.windows("^KOLMARET$")).split(), key=int)

        def press():
            if box not in self.windows("^KOLMARET$").split():
                return True
            # A key that came before the box took the focus is lost; it is
            # pressed again, which cannot reach a box already closed.
            xdotool("windowfocus", "--sync", box)
            xdotool("key", key)
            return wait_for_at_most(3, lambda: box not in self.windows("^KOLMARET$").split())

        wait_for("the box saying %s to close" % words, press)

    def press(self, keys):
        xdotool("windowfocus", "--sync", self.window)
        xdotool("key", keys)


def wait_for_at_most(seconds, probe):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if probe():
            return True
        time.sleep(0.1)
    return False


def dialog_page(dialog, index, showing=False):
    pages = find(dialog, "layered pane")
    page = pages.getChildAtIndex(index) if pages is not None else None
    if page is not None and showing and not page.getState().contains(pyatspi.STATE_SHOWING):
        return None
    return page


def after_caption(page, caption, role):
    """The first control of `role` after the label `caption`: the dialog's
    fields have no names of their own."""
    seen = False
    for index in range(page.childCount):
        node = page.getChildAtIndex(index)
        if node.getRoleName() == "label" and node.name == caption:
            seen = True
        elif seen and node.getRoleName() == role:
            return node
    fail("no %s after %s" % (role, caption))


def set_text(field, text):
    field.queryEditableText().setTextContents(text)
    wait_for("the field to read " + text, lambda: text_of(field) == text)


def set_value(spin, value):
    spin.queryValue().currentValue = value
    wait_for("the spin box to read %d" % value, lambda: spin.queryValue().currentValue == value)


def status_of(dialog):
    for index in range(dialog.childCount):
        node = dialog.getChildAtIndex(index)
        if node.getRoleName() == "label":
            return node.name
    return ""


# A game over the network, seen on both screens; the guest finds the host in
# its list of games nearby, or types the address.
def connect(host, guest, nearby=False):
    code, port = host.host("Hana")
    guest.join(port, code, "Kai", nearby="Hana（127.0.0.1 ポート %d）" % port if nearby else None)
    for table, title in [(host, "KOLMARET — Hana 対 Kai"), (guest, "KOLMARET — Kai 対 Hana")]:
        wait_for("%s's title %s" % (table.name, title), lambda: table.title() == title)
    # The host moves first, and both say so.
    for table, players in [(host, "▶ Hana　対　Kai"), (guest, "Kai　対　▶ Hana")]:
        wait_for("%s's players line %s" % (table.name, players), lambda: table.players() == players)
    return code, port


def play(host, guest, index):
    """Plays WINNING_MOVES[index] by a click on the board of the side to move
    (the host moves first) and waits until both boards show the same game
    with that cell taken."""
    mover = host if index % 2 == 0 else guest
    column, row = WINNING_MOVES[index]
    before = mover.cell(column, row).name
    click(mover.cell(column, row))
    wait_for("move %d on both boards" % (index + 1),
             lambda: host.cell(column, row).name != before and host.cells() == guest.cells())


def expect_records(*tables):
    for table in tables:
        record = wait_for("%s's DATA.txt" % table.name, lambda: table.record())
        if record != WINNING_RECORD:
            fail("%s's DATA.txt reads %r" % (table.name, record))


def two_tables(program, case):
    host = Table(program, "the host")
    try:
        guest = Table(program, "the guest", GUEST_X)
    except BaseException:
        host.close()
        raise
    try:
        case(host, guest)
        host.check_alive()
        guest.check_alive()
    finally:
        guest.close()
        host.close()


def whole_game(host, guest):
    connect(host, guest, nearby=True)
    for index in range(len(WINNING_MOVES)):
        play(host, guest, index)
    expect_records(host, guest)
    # Each is offered another game once the fanfare has played.
    for table in (host, guest):
        wait_for("%s's offer of another game" % table.name, lambda: table.box_saying("もう一局対戦しますか"))
    print("the guest found the host nearby; a whole game was played on both screens and recorded twice")


def guest_killed_and_back(host, guest):
    code, port = connect(host, guest)
    for index in range(4):
        play(host, guest, index)
    board = host.cells()
    # The host asks to undo, the guest declines, and the guest's program
    # dies while the host still has the answer on the screen.
    host.press("ctrl+z")
    guest.answer_box("「元に戻す」を求めています", "Escape")
    wait_for("the host to hear the answer", lambda: host.box_saying("「元に戻す」を断りました"))
    guest.kill()
    host.answer_box("接続が切れました", "Return")
    host.answer_box("「元に戻す」を断りました", "Return")
    if host.cells() != board:
        fail("the host's board changed when the guest was lost")
    if "（接続なし）" not in (host.players() or ""):
        fail("the host's players line reads %r" % host.players())
    guest.start()
    # Typed as a person might read it out: lower case, in two halves.
    guest.join(port, code[:4].lower() + "-" + code[4:].lower(), "Kai")
    wait_for("the guest to come back to the same game", lambda: guest.cells() == board and
             host.title() == "KOLMARET — Hana 対 Kai" and guest.title() == "KOLMARET — Kai 対 Hana")
    for index in range(4, len(WINNING_MOVES)):
        play(host, guest, index)
    expect_records(host, guest)
    print("the killed guest came back with the same code and the game was won")


def undo_asked_and_answered(host, guest):
    connect(host, guest)
    for index in range(3):
        play(host, guest, index)
    board = host.cells()
    # The host asks and the guest says no: nothing changes.
    host.press("ctrl+z")
    wait_for("the host's wait for an answer", lambda: "返事待ち" in (host.players() or ""))
    guest.answer_box("「元に戻す」を求めています", "Escape")
    host.answer_box("「元に戻す」を断りました", "Return")
    if host.cells() != board or guest.cells() != board:
        fail("a declined undo changed a board")
    # The guest asks and the host says yes: both go back to before the
    # guest's move, which takes the host's reply back too.
    guest.press("ctrl+z")
    host.answer_box("「元に戻す」を求めています", "y")
    column, row = WINNING_MOVES[1]
    wait_for("both boards back at one move", lambda: guest.cell(column, row).name.endswith("空き") and
             host.cells() == guest.cells())
    if host.cell(*WINNING_MOVES[0]).name.endswith("空き"):
        fail("the undo took back the host's first move too")
    for index in range(1, len(WINNING_MOVES)):
        play(host, guest, index)
    expect_records(host, guest)
    print("an undo declined changed nothing; one accepted went back on both boards")


# The hostile client: the protocol of README.md spoken badly on purpose.
class Peer:
    def __init__(self, port=None, connected=None):
        self.socket = connected or socket.create_connection(("127.0.0.1", port), timeout=20)
        self.socket.settimeout(20)
        self.pending = b""

    def close(self):
        self.socket.close()

    def send(self, data):
        self.socket.sendall(data)

    def line(self):
        """The next line from the host, or None at the end of the connection."""
        while b"\n" not in self.pending:
            try:
                data = self.socket.recv(65536)
            except ConnectionResetError:
                data = b""
            if not data:
                return None
            self.pending += data
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode()

    def bye(self):
        """The host's last word: its BYE line, then the end of the connection."""
        while True:
            line = self.line()
            if line is None or line.startswith("BYE"):
                return line

    def handshake(self, code, name):
        """Proves `code`; after a right one, returns the host's lines up to its GAME."""
        guest_nonce = secrets.token_hex(16)
        self.send(("KOLMARET-NET 1 %s\n" % guest_nonce).encode())
        hello = self.line()
        if hello is None or not hello.startswith("KOLMARET-NET 1 "):
            return [hello]
        host_nonce = hello.split()[2]
        self.send(("AUTH %s\n" % proof(code, "guest", guest_nonce, host_nonce)).encode())
        lines = [self.line()]
        if lines[0] != "AUTH " + proof(code, "host", guest_nonce, host_nonce):
            return lines
        self.send(("NAME %s\n" % name).encode())
        while lines[-1] is not None and not lines[-1].startswith("GAME"):
            lines.append(self.line())
        return lines


def expect_bye(peer, reason, what):
    said = peer.bye()
    peer.close()
    if said != "BYE " + reason:
        fail("%s got %r, not BYE %s" % (what, said, reason))


def one_host(case):
    def run(program):
        host = Table(program, "the host")
        try:
            case(host)
            host.check_alive()
        finally:
            host.close()
    return run


def right_code(peer, code, name):
    lines = peer.handshake(code, name)
    if not lines[-1] or not lines[-1].startswith("GAME "):
        fail("the right code got %r" % lines)


def last_word(peer, code):
    """What the host answers a handshake with `code` when it turns it away."""
    lines = peer.handshake(code, "Kai")
    said = peer.bye() if lines[-1] and not lines[-1].startswith("BYE") else lines[-1]
    peer.close()
    return said


def refused_one_by_one(host):
    code, port = host.host("Hana")
    empty = host.responsive_cells()

    # A name written as markup shows as the characters sent; a second
    # connection meanwhile finds the host busy; a move out of turn (the host
    # moves first) ends the connection.
    markup = "<b>x</b><img src=y>"
    peer = Peer(port)
    right_code(peer, code, markup)
    wait_for("the name in the title", lambda: host.title() == "KOLMARET — Hana 対 " + markup)
    if xdotool("getwindowname", host.window).strip() != "KOLMARET — Hana 対 " + markup:
        fail("the window's title reads " + xdotool("getwindowname", host.window))
    if markup not in (host.players() or ""):
        fail("the players line reads %r" % host.players())
    expect_bye(Peer(port), "busy", "a second guest")
    peer.send(b"MOVE 111\n")
    expect_bye(peer, "turn", "a move out of turn")
    host.answer_box("手番でない手", "Return")
    if host.responsive_cells() != empty:
        fail("a move out of turn changed the host's board")

    # A move the rules refuse, on the guest's turn after the host's click.
    peer = Peer(port)
    right_code(peer, code, "Kai")
    wait_for("the host to take the guest", lambda: host.title() == "KOLMARET — Hana 対 Kai")
    click(host.cell(1, 1))
    if peer.line() != "MOVE 111":
        fail("the host's move did not arrive")
    board = host.responsive_cells()
    peer.send(b"MOVE 111\n")
    expect_bye(peer, "illegal", "a move onto a taken cell")
    host.answer_box("規則に反する手", "Return")
    if host.responsive_cells() != board:
        fail("an illegal move changed the host's board")

    # A goodbye with words of the peer's own, written as markup: the host's
    # player reads the characters sent.
    peer = Peer(port)
    right_code(peer, code, "Kai")
    wait_for("the host to take the guest", lambda: host.title() == "KOLMARET — Hana 対 Kai")
    peer.send(("BYE gone %s\n" % markup).encode())
    peer.close()
    host.answer_box("相手が接続を切りました：gone " + markup, "Return")
    if host.responsive_cells() != board:
        fail("a goodbye changed the host's board")

    # Before the handshake.
    for what, data, reason in [("bytes that are not UTF-8", b"\x16\x03\x01\x00\xa5\x01\x00\xff\xfe\n", "encoding"),
                               ("an HTTP request", b"GET / HTTP/1.1\r\nHost: x\r\n\r\n", "malformed"),
                               ("a line of 1 MB", b"K" * 1_000_000 + b"\n", "toolong")]:
        peer = Peer(port)
        # Sent aside: the host stops reading long before a megabyte.
        sender = threading.Thread(target=lambda: swallow(peer.send, data), daemon=True)
        sender.start()
        expect_bye(peer, reason, what)
        sender.join(10)
        if host.responsive_cells() != board:
            fail("%s changed the host's board" % what)

    # One byte a second: the handshake's 10 seconds run out, and the host
    # answers the screen all the while.
    peer = Peer(port)
    began = time.monotonic()
    trickle = threading.Thread(target=lambda: swallow(trickle_bytes, peer, b"KOLMARET-NET 1 0123456789abcdef"),
                               daemon=True)
    trickle.start()
    for _ in range(3):
        time.sleep(2)
        host.responsive_cells()
    expect_bye(peer, "timeout", "a trickle")
    took = time.monotonic() - began
    if not 9 <= took <= 15 * TIME_SCALE:
        fail("the trickle was cut after %.1f s" % took)

    # Four failed handshakes are not yet a lockout: the right code still gets
    # in, and a megabyte in the game is cut off as before it.
    peer = Peer(port)
    right_code(peer, code, "Kai")
    wait_for("the host to take the guest", lambda: host.title() == "KOLMARET — Hana 対 Kai")
    sender = threading.Thread(target=lambda: swallow(peer.send, b"MOVE " + b"1" * 1_000_000 + b"\n"), daemon=True)
    sender.start()
    expect_bye(peer, "toolong", "a line of 1 MB in the game")
    sender.join(10)
    host.answer_box("長すぎるデータ", "Return")
    if host.responsive_cells() != board:
        fail("a line of 1 MB changed the host's board")
    print("every hostile peer was turned away with its BYE; the host's game stood")


def proof(code, side, guest_nonce, host_nonce):
    message = "KOLMARET-NET 1 %s %s %s" % (side, guest_nonce, host_nonce)
    return hmac.new(code.encode(), message.encode(), hashlib.sha256).hexdigest()


def false_hosts(host_code):
    """A host of the test's own, which a real guest joins: first one that
    does not know the code, then one that does but names itself in markup
    and moves out of turn."""
    def run(program):
        guest = Table(program, "the guest")
        server = socket.create_server(("127.0.0.1", 0))
        server.settimeout(20)
        try:
            guest_meets(guest, server, host_code)
            guest.check_alive()
        finally:
            server.close()
            guest.close()
    return run


def guest_meets(guest, server, code):
    port = server.getsockname()[1]

    def greet(dialog):
        peer = Peer(connected=server.accept()[0])
        hello = (peer.line() or "").split()
        if len(hello) != 3 or hello[:2] != ["KOLMARET-NET", "1"]:
            fail("the guest said %r" % hello)
        host_nonce = secrets.token_hex(16)
        peer.send(("KOLMARET-NET 1 %s\n" % host_nonce).encode())
        if peer.line() != "AUTH " + proof(code, "guest", hello[2], host_nonce):
            fail("the guest's proof is wrong")
        return peer, proof(code, "host", hello[2], host_nonce)

    # Not knowing the code, the host cannot prove it: the guest hangs up and
    # says where it may have ended up.
    dialog = guest.join(port, code, "Kai")
    peer, _ = greet(dialog)
    peer.send(("AUTH %s\n" % ("0" * 64)).encode())
    expect_bye(peer, "code", "a host without the code")
    wait_for("the guest to explain", lambda: "参加コードを知りません" in status_of(dialog))
    find(dialog, "push button", "キャンセル").queryAction().doAction(0)
    wait_for("the dialog to close", lambda: find(guest.app, "dialog", "ネットワーク対戦") is None)

    # A host with the code, whose name is markup, sends a game of one move,
    # then moves again out of turn.
    markup = "<b>x</b><img src=y>"
    dialog = guest.join(port, code, "Kai")
    peer, host_proof = greet(dialog)
    peer.send(("AUTH %s\nNAME %s\nGAME A off 1 2 1\nPAST 111\n" % (host_proof, markup)).encode())
    wait_for("the game on the guest's board", lambda: guest.title() == "KOLMARET — Kai 対 " + markup)
    if markup not in (guest.players() or ""):
        fail("the guest's players line reads %r" % guest.players())
    board = guest.cells()
    if not board[0].endswith("赤") or sum(not name.endswith("空き") for name in board) != 1:
        fail("the guest's board reads %r" % board)
    peer.send(b"MOVE 121\n")
    expect_bye(peer, "turn", "a host moving out of turn")
    guest.answer_box("手番でない手", "Return")
    if guest.responsive_cells() != board:
        fail("a move out of turn changed the guest's board")
    print("the guest refused a host without the code and one moving out of turn")


def not_busy(said):
    return None if said == "BYE busy" else said


def locked_after_five_failures(host):
    code, port = host.host("Hana")
    dialog = find(host.app, "dialog", "ネットワーク対戦")
    wrong = "22222222" if code != "22222222" else "33333333"
    # Five handshakes that fail in three ways: wrong codes, a version this
    # host does not speak, and a guest that hangs up after the host's hello.
    for attempt in range(3):
        said = last_word(Peer(port), wrong)
        if said != "BYE code":
            fail("wrong code %d got %r" % (attempt + 1, said))
    peer = Peer(port)
    peer.send(("KOLMARET-NET 2 %s\n" % secrets.token_hex(16)).encode())
    expect_bye(peer, "version 1", "another version")
    if "1分間は参加を受け付けません" in status_of(dialog):
        fail("locked out after four failures")
    peer = Peer(port)
    peer.send(("KOLMARET-NET 1 %s\n" % secrets.token_hex(16)).encode())
    if not (peer.line() or "").startswith("KOLMARET-NET 1 "):
        fail("the host did not greet")
    peer.close()
    # Now everyone is turned away, the right code too, and the host says so.
    # (Until the host has seen the last hang-up, a newcomer finds it busy.)
    said = wait_for("the host to see the hang-up", lambda: not_busy(last_word(Peer(port), wrong)))
    if said != "BYE locked":
        fail("a sixth attempt got %r" % said)
    said = last_word(Peer(port), code)
    if said != "BYE locked":
        fail("the right code during the lockout got %r" % said)
    wait_for("the dialog to tell of the lockout", lambda: "1分間は参加を受け付けません" in status_of(dialog))
    if any(not name.endswith("空き") for name in host.responsive_cells()):
        fail("the host's board is not empty")
    print("five failed handshakes locked everyone out, and the host's dialog said so")


def swallow(send, *arguments):
    """Sends, and takes the host's closing the door mid-way as the expected end."""
    try:
        send(*arguments)
    except OSError:
        pass


def trickle_bytes(peer, data):
    for byte in data:
        peer.send(bytes([byte]))
        time.sleep(1)


CASES = {
    "networkGameIsPlayedToTheEndOnTwoScreens": lambda program: two_tables(program, whole_game),
    "networkGuestKilledMidGameRejoinsWithTheSameCode": lambda program: two_tables(program, guest_killed_and_back),
    "networkUndoIsDeclinedThenAccepted": lambda program: two_tables(program, undo_asked_and_answered),
    "networkHostilePeersAreTurnedAwayOneByOne": one_host(refused_one_by_one),
    "networkFiveFailedHandshakesLockTheHostForAMinute": one_host(locked_after_five_failures),
    "networkGuestTurnsAwayFalseAndUnrulyHosts": false_hosts("ABCDEFGH"),
}


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(CASES))
        return
    keep_announcements_on_this_machine()
    CASES[sys.argv[2]](sys.argv[1])


if __name__ == "__main__":
    main()
