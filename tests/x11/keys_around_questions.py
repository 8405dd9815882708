#!/usr/bin/env python3
"""Types around the questions of the program on an X server of its own with a
window manager, as a keyboard does (XTest through xdotool), and clicks as a
pointer does:

    quick-add       the register's "Add players" clicked and, at once, a name
                    of one word (refused), a stored name (the same-name
                    question) and a new name with letters typed with a dead
                    key or AltGr (US international layout), at 3, 12 and 40
                    ms a key, three runs each; each question is answered after
                    a pause to read it. Every new name is stored as typed, the
                    stored one is not doubled, nothing is stored of the
                    refused one, and the register's box behind the window is
                    unchanged.
    accents         the register's "Add players" clicked and, each time in a
                    typing of its own, a new name whose letters typed with a
                    dead key follow a capital at once (its Shift and the dead
                    key's pressed together), at 3, 12 and 40 ms a key,
                    three runs each: every name is stored as typed.
    file-name       the register's Options > "Export players to CSV file"
                    clicked and, at once, a file name with letters typed with
                    a dead key or AltGr typed into the file dialog it asks
                    for, in a folder that holds the files written before
                    (whose names begin alike), at 3, 12 and 40 ms a key,
                    three runs each: every
                    file is written under the name typed, and the register's
                    box behind the dialog is unchanged.
    team            the speed register's "+" clicked and, at once, a team name
                    with letters typed with a dead key or AltGr and its short
                    name typed into the team dialog it asks for, then "Save"
                    clicked, at 3, 12 and 40 ms a key, three runs each: every
                    name is stored as typed, and the speed register's box
                    behind the dialog is unchanged.
    team-refused    the speed register's "+" clicked and, at once, a short
                    name and a team name of one letter typed into the team
                    dialog it asks for; "Save" clicked, which refuses the
                    name, and at once the letter taken away and a first name
                    with a letter typed with a dead key typed on, at 3, 12
                    and 40 ms a key, three runs each; the refusal answered
                    after a pause to read it, the rest of the name (a blank
                    and a word) typed on at once and "Save" clicked again:
                    the keys typed on come back to the dialog's name box,
                    which has the keyboard (the blank presses no "Save"),
                    every name is stored as typed with its short name, and
                    the speed register's box behind the dialog is
                    unchanged.
    new-tournament  the tournaments' "New" clicked and, at once, a title
                    ("Autumn Cup 20a") and Enter at 20, 30 and 40 ms a key,
                    twice each in one program, wherever the keyboard was
                    left; the question "Create a new tournament ?" answered
                    with Space
                    after a pause to read it. The keys typed at once answer
                    nothing and press no button of the new-tournament window
                    that opens: no tournament is stored, and the status bar
                    names them.
    held-key        a Space pressed 0.3 s after the Enter that raises the
                    same-name question of the speed register, in the run of
                    the typing, held down 0.8, 1.5 and 3 s
                    with the X server's auto-repeat on (a repeat after 660 ms,
                    then 25 a second): the question stays open, and the
                    stored row is as it was once it is cancelled; then a
                    stored name and its Enter held 1.2 s: the question opens
                    once, and once it is cancelled the next line is stored
                    with no second window (the repeats go nowhere).
    window-keys     Ctrl+P and each speed register's key, and at once a line
                    and Enter, at 3, 12 and 40 ms a key: the window's first
                    box takes the line, which is stored, or refused where the
                    new database has no team for it.

    keys_around_questions.py <tolvane program> quick-add|file-name|team|team-refused|new-tournament|held-key|window-keys

Exits 77 (skipped) where Xvfb, openbox or xdotool is not installed, or
setxkbmap for quick-add, file-name, team and team-refused, xset for held-key.
"""

import os
import subprocess
import sys
import time

from x11_session import (INTERNATIONAL, READING_PAUSE, RUNS, SKIPPED, SPEEDS, Pixels, Session, accented_first_name,
                         keys_of, missing_tool, wait_for, wait_until)

# Where the main window (1280 wide on the test's screen) shows what the
# tests click and look at, in its own coordinates: the windows inside it open
# at its top left.
REGISTER_ADD_PLAYERS = (712, 58)
REGISTER_FULL_NAME = (282, 197)
REGISTER_FULL_NAME_BOX = (92, 188, 472, 206)
REGISTER_OPTIONS = (636, 58)
REGISTER_EXPORT_CSV = (709, 259)  # in the menu of Options
REGISTER_EXPORT_CSV_ROW = (640, 252, 900, 266)
TOURNAMENTS_NEW = (124, 58)
SPEED_REGISTER_NEW_TEAM = (260, 123)
SPEED_REGISTER_NAME_BOX = (86, 171, 272, 188)
TEAM_SAVE = (136, 135)  # in the team dialog
TEAM_NAME_BOX = (86, 10, 258, 27)  # in the team dialog
TEAM_NAME_BOX_REST = (130, 10, 258, 27)  # where the name box shows what follows "Zoë "
TOOLBAR_ROW = (10, 48, 800, 68)
STATUS_BAR_HEIGHT = 24
# The windows that the tests open, which are no questions.
WINDOWS = {"Add players", "Create a new tournament", "Teams", "Information"}


class Desktop:
    """The program's windows as the X server shows them."""

    def __init__(self, session):
        self.session = session
        self.screen = Pixels(session.env["DISPLAY"])
        self.main = session.xdotool("search", "--onlyvisible", "--name", "^Tolvane ").stdout.split()[0]

    def click(self, point):
        self.session.xdotool("mousemove", "--window", self.main, str(point[0]), str(point[1]), "click", "1")

    def area(self, rectangle):
        return self.screen.area(int(self.main), *rectangle)

    def status_bar(self):
        _, _, height = self.screen.pixels(int(self.main))
        return self.area((0, height - STATUS_BAR_HEIGHT, 1280, height))

    def shows_window_inside(self):
        # The row of a window's tool bar: more than the main window's plain
        # background.
        shown = self.area(TOOLBAR_ROW)
        return shown is not None and len({shown[i:i + 3] for i in range(0, len(shown), 4)}) > 8

    def questions(self):
        """The messages and questions the program shows: its windows but the
        main window and those the test opens."""
        found = self.session.xdotool("search", "--onlyvisible", "--name", ".", check=False).stdout.split()
        return {window for window in found if window != self.main
                and self.session.xdotool("getwindowname", window, check=False).stdout.strip() not in WINDOWS}

    def answer(self, what, seen, *keys, name=None):
        """Waits for a question not among seen (of the name given), answers
        it with keys after a pause to read it and waits until it is gone;
        returns it."""
        def asked():
            return {window for window in (self.window_named(name) if name else self.questions()) if window not in seen}
        if not wait_until(asked):
            # What showed instead: the windows by name, and the main window
            # with its status bar as a picture in the test's working folder.
            shown = self.session.shown_window_names()
            slug = "".join(c if c.isalnum() else "-" for c in what)
            picture = self.screen.keep(int(self.main), os.path.abspath(f"gave-up-{slug}.ppm"))
            sys.exit(f"gave up waiting for {what} (windows shown: {shown}; the main window: {picture})")
        question = asked().pop()
        time.sleep(READING_PAUSE)
        self.session.xdotool("key", *keys)
        wait_for(f"{what} to go", lambda: question not in self.session.xdotool(
            "search", "--onlyvisible", "--name", ".", check=False).stdout.split())
        return question

    def shows_text(self, window, rectangle):
        """Whether the rectangle of the window shows more than a box's plain
        background and its cursor."""
        shown = self.screen.area(int(window), *rectangle)
        return shown is not None and len({shown[i:i + 3] for i in range(0, len(shown), 4)}) > 4

    def window_named(self, name):
        return self.session.xdotool("search", "--onlyvisible", "--name", f"^{name}$", check=False).stdout.split()

    def add_players(self):
        """The register's "Add players" clicked: the add-players window in
        front, with the keyboard."""
        self.click(REGISTER_ADD_PLAYERS)
        wait_for("the add-players window", lambda: "Add players" in self.session.active_window_name())

    def register_behind(self, stored):
        """Opens the register with the keyboard in its Full name box and the
        add-players window in front, which stores the name given; gives the
        Full name box as it shows while the add-players window has the
        keyboard, to be seen again so."""
        self.session.xdotool("key", "ctrl+p")
        wait_for("the register", self.shows_window_inside)
        self.click(REGISTER_FULL_NAME)
        self.add_players()
        self.session.xdotool("key", "--delay", "60", *keys_of(stored + "\n"))
        wait_for("the stored name", lambda: self.session.players() == [stored])
        return self.area(REGISTER_FULL_NAME_BOX)


def quick_add(program):
    stored = "Carl Cole"
    refused = ["Aimé", "Zoë", "Jürgen"]
    with Session(program, INTERNATIONAL) as session:
        desktop = Desktop(session)
        # The register's box that has the keyboard while the names are typed
        # into the window in front of it.
        behind = desktop.register_behind(stored)

        expected = [stored]
        seen = set()
        for delay in SPEEDS:
            for run in range(RUNS):
                new = f"{accented_first_name(delay, run)} Q{delay}r{run}"
                expected.append(new)
                # The refused name of the run before is in the box: it is
                # taken away with the rest of the line.
                desktop.click(REGISTER_ADD_PLAYERS)
                session.xdotool("key", "--delay", str(delay), "End", "shift+Home", "BackSpace",
                                *keys_of(f"{refused[run % len(refused)]}\n{stored}\n{new}\n"))
                seen.add(desktop.answer(f"the refusal of run {run} at {delay} ms", seen, "Return"))
                seen.add(desktop.answer(f"the same-name question of run {run} at {delay} ms", seen, "space"))
                wait_for(f"{new}", lambda: new in session.players())
                if desktop.area(REGISTER_FULL_NAME_BOX) != behind:
                    sys.exit(f"keys of run {run} at {delay} ms reached the register's box behind the window")
        players = session.players()
        if sorted(players) != sorted(expected):
            missing = sorted(set(expected) - set(players))
            extra = sorted(set(players) - set(expected))
            sys.exit(f"names lost or changed: {missing}; rows that no name asked for: {extra}")
        print(f"{len(expected) - 1} names typed at once at {SPEEDS} ms a key across a refusal and the same-name "
              "question were stored as typed")
        return 0


def accents(program):
    with Session(program, INTERNATIONAL) as session:
        desktop = Desktop(session)
        # The add-players window in front, with the keyboard.
        desktop.register_behind("Carl Cole")
        expected = ["Carl Cole"]
        for delay in SPEEDS:
            for run in range(RUNS):
                new = f"{accented_first_name(delay, run)} Q{delay}r{run}"
                expected.append(new)
                session.xdotool("key", "--delay", str(delay), *keys_of(new + "\n"))
                wait_for(f"{new} or another name", lambda: len(session.players()) == len(expected))
        players = session.players()
        if sorted(players) != sorted(expected):
            sys.exit(f"names lost or changed: {sorted(set(expected) - set(players))}; "
                     f"rows that no name asked for: {sorted(set(players) - set(expected))}")
        print(f"{len(expected) - 1} names typed each at once at {SPEEDS} ms a key were stored as typed")
        return 0


def file_name(program):
    with Session(program, INTERNATIONAL) as session:
        desktop = Desktop(session)
        # The register's box that has the keyboard while the file names are
        # typed into the dialog in front of it; a player to export.
        behind = desktop.register_behind("Carl Cole")
        menu_closed = desktop.area(REGISTER_EXPORT_CSV_ROW)
        folder = os.path.join(session.home, ".local/share/Tolvane")
        expected = []
        for delay in SPEEDS:
            for run in range(RUNS):
                name = f"{accented_first_name(delay, run)} Q{delay}r{run}"
                expected.append(name + ".csv")
                desktop.click(REGISTER_OPTIONS)
                wait_for("the menu of Options", lambda: desktop.area(REGISTER_EXPORT_CSV_ROW) != menu_closed)
                # "Export players to CSV file", and the file's name typed at
                # once into the dialog that asks for it.
                desktop.click(REGISTER_EXPORT_CSV)
                session.xdotool("key", "--delay", str(delay), *keys_of(name), "period", "c", "s", "v", "Return")
                desktop.answer(f"the players exported of run {run} at {delay} ms", set(), "Return", name="Information")
                desktop.add_players()
                wait_for(f"the register's box behind the dialog as it was after run {run} at {delay} ms",
                         lambda: desktop.area(REGISTER_FULL_NAME_BOX) == behind)
        written = set(name for name in os.listdir(folder) if name.endswith(".csv"))
        if written != set(expected):
            sys.exit(f"file names lost or changed: {sorted(set(expected) - written)}; "
                     f"files that no name asked for: {sorted(written - set(expected))}")
        print(f"{len(expected)} file names typed at once at {SPEEDS} ms a key into the dialog asked for were written "
              "as typed")
        return 0


def team(program):
    with Session(program, INTERNATIONAL) as session:
        desktop = Desktop(session)
        session.xdotool("key", "ctrl+alt+n")
        wait_for("the speed register", desktop.shows_window_inside)
        before = set(name for (name,) in session.rows("SELECT Name FROM Teams"))
        behind = desktop.area(SPEED_REGISTER_NAME_BOX)
        expected = []
        for delay, letter in zip(SPEEDS, "ABC"):
            for run in range(RUNS):
                name = f"{accented_first_name(delay, run)} Q{delay}r{run}"
                expected.append(name)
                # The name and its short name typed at once after "+", then
                # "Save" clicked.
                desktop.click(SPEED_REGISTER_NEW_TEAM)
                session.xdotool("key", "--delay", str(delay), *keys_of(f"{name}\n{letter}{run}"))
                wait_for("the dialog", lambda: desktop.window_named("Teams"))
                dialog = desktop.window_named("Teams")[0]
                session.xdotool("mousemove", "--window", dialog, *map(str, TEAM_SAVE), "click", "1")
                wait_for(f"the team {name}", lambda: (name,) in session.rows("SELECT Name FROM Teams"))
                # The reader closes the dialog.
                session.xdotool("key", "Escape")
                wait_for("the dialog to go", lambda: not desktop.window_named("Teams"))
                # The box is drawn again once the dialog has gone: keys that
                # reached it would show for good.
                if not wait_until(lambda: desktop.area(SPEED_REGISTER_NAME_BOX) == behind):
                    sys.exit(f"keys of run {run} at {delay} ms reached the speed register's box behind the dialog")
        teams = set(name for (name,) in session.rows("SELECT Name FROM Teams")) - before
        if teams != set(expected):
            sys.exit(f"team names lost or changed: {sorted(set(expected) - teams)}; "
                     f"teams that no name asked for: {sorted(teams - set(expected))}")
        print(f"{len(expected)} team names typed at once at {SPEEDS} ms a key into the dialog asked for were stored "
              "as typed")
        return 0


def team_refused(program):
    with Session(program, INTERNATIONAL) as session:
        desktop = Desktop(session)
        session.xdotool("key", "ctrl+alt+n")
        wait_for("the speed register", desktop.shows_window_inside)
        before = set(session.rows("SELECT Name, Shortname FROM Teams"))
        behind = desktop.area(SPEED_REGISTER_NAME_BOX)
        expected = set()
        for delay, letter in zip(SPEEDS, "ABC"):
            for run in range(RUNS):
                first, last = "Zoë", f"Q{delay}r{run}"
                name, short = f"{first} {last}", f"{letter}{run}"
                expected.add((name, short))
                # The short name, then a team name of one letter, typed at
                # once after "+": the name box has the keyboard last.
                desktop.click(SPEED_REGISTER_NEW_TEAM)
                session.xdotool("key", "--delay", str(delay), "Tab", *keys_of(short), "shift+Tab", "Z")
                wait_for("the dialog", lambda: desktop.window_named("Teams"))
                dialog = desktop.window_named("Teams")[0]
                wait_for("the letter in the name box", lambda: desktop.shows_text(dialog, TEAM_NAME_BOX))
                # "Save" refuses the name of one letter; the letter is taken
                # away and the first name typed on at once; once the refusal
                # is answered, the rest of the name with its blank: the keys
                # given back and those typed on go to the name box, and the
                # blank presses no button.
                session.xdotool("mousemove", "--window", dialog, *map(str, TEAM_SAVE), "click", "1")
                session.xdotool("key", "--delay", str(delay), "BackSpace", *keys_of(first))
                desktop.answer(f"the refusal of run {run} at {delay} ms", set(), "Return", name="Error")
                session.xdotool("key", "--delay", str(delay), *keys_of(" " + last))
                wait_for(f"the rest of the name of run {run} at {delay} ms, or a team stored too soon",
                         lambda: desktop.shows_text(dialog, TEAM_NAME_BOX_REST)
                         or session.rows("SELECT Name FROM Teams WHERE Name LIKE 'Zo%'"))
                premature = session.rows(f"SELECT Name FROM Teams WHERE Name = '{first}'")
                if premature:
                    sys.exit(f"the blank typed on at {delay} ms in run {run} pressed \"Save\": a team "
                             f"\"{first}\" was stored")
                session.xdotool("mousemove", "--window", dialog, *map(str, TEAM_SAVE), "click", "1")
                wait_for(f"the team {name} or a second refusal", lambda: (name, short) in session.rows(
                    "SELECT Name, Shortname FROM Teams") or desktop.window_named("Error"))
                if desktop.window_named("Error"):
                    stored = session.rows("SELECT Name, Shortname FROM Teams WHERE Name LIKE 'Zo%'")
                    # The refusal and the dialog behind it, as they showed.
                    pictures = [desktop.screen.keep(int(window), os.path.abspath(f"team-refused-{delay}-{run}-{what}.ppm"))
                                for what, window in (("refusal", desktop.window_named("Error")[0]), ("dialog", dialog))]
                    sys.exit(f"the keys typed on at {delay} ms in run {run} did not reach the dialog's name box: "
                             f"\"Save\" refused again (teams stored: {stored}; pictures: {pictures})")
                # The reader closes the dialog.
                session.xdotool("key", "Escape")
                wait_for("the dialog to go", lambda: not desktop.window_named("Teams"))
                # The box is drawn again once the dialog has gone: keys that
                # reached it would show for good.
                if not wait_until(lambda: desktop.area(SPEED_REGISTER_NAME_BOX) == behind):
                    sys.exit(f"keys of run {run} at {delay} ms reached the speed register's box behind the dialog")
        teams = set(session.rows("SELECT Name, Shortname FROM Teams")) - before
        if teams != expected:
            sys.exit(f"teams lost or changed: {sorted(expected - teams)}; "
                     f"teams that no name asked for: {sorted(teams - expected)}")
        print(f"{len(expected)} team names typed on at once across the refusal of a name of one letter, at {SPEEDS} "
              "ms a key, came back to the dialog's name box and were stored as typed")
        return 0


def new_tournament(program):
    runs = 0
    with Session(program) as session:
        desktop = Desktop(session)
        session.xdotool("key", "ctrl+t")
        wait_for("the tournaments", desktop.shows_window_inside)
        blank = desktop.status_bar()
        for delay in [20, 30, 40]:
            for run in range(2):
                # A title of each run's own, for the status bar to name it
                # while the one before is still named.
                title = f"Autumn Cup {delay}{'ab'[run]}"
                plain = desktop.status_bar()
                desktop.click(TOURNAMENTS_NEW)
                session.xdotool("type", "--delay", str(delay), title)
                session.xdotool("key", "Return")
                desktop.answer("the question of a new tournament", set(), "space")
                wait_for("the new-tournament window", lambda: desktop.window_named("Create a new tournament"))
                if session.rows("SELECT COUNT(*) FROM Tournament") != [(0,)]:
                    sys.exit(f"at {delay} ms a key a tournament was stored unseen")
                # The window is closed unused; the keys typed at once, held
                # until then, are named in the status bar.
                session.xdotool("key", "Escape")
                wait_for("the new-tournament window to go", lambda: not desktop.window_named("Create a new tournament"))
                wait_for(f"the keys of {title} named in the status bar",
                         lambda: desktop.status_bar() not in (plain, blank, None))
                if session.rows("SELECT COUNT(*) FROM Tournament") != [(0,)]:
                    sys.exit(f"at {delay} ms a key a tournament was stored")
                runs += 1
    print(f"{runs} runs of a title and Enter typed at once after New: no tournament stored, the keys named")
    return 0


def held_key(program):
    stored = "Carl Cole"
    with Session(program) as session:
        desktop = Desktop(session)
        # A repeat after 660 ms, then 25 a second.
        subprocess.run(["xset", "r", "on", "r", "rate", "660", "25"], env=session.env, check=True)
        session.xdotool("key", "ctrl+alt+n")
        session.xdotool("key", "--delay", "60", *keys_of(stored + "\n"))
        wait_for("the stored name", lambda: session.players() == [stored])
        # The X server repeats a key held: an "a" held 0.9 s makes a first
        # name of several.
        session.xdotool("keydown", "a", "sleep", "0.9", "keyup", "a")
        session.xdotool("key", "--delay", "60", *keys_of(" Repeat\n"))
        wait_for("the name of the key held", lambda: len(session.players()) == 2)
        repeated = [name for name in session.players() if name != stored][0]
        if not repeated.startswith("aaaa"):
            sys.exit(f"the X server did not repeat the key held: {repeated}")
        row = session.rows(f"SELECT * FROM Players WHERE Firstname || ' ' || Lastname = '{stored}'")
        for held in [0.8, 1.5, 3.0]:
            # The Space goes with the typing in one run of xdotool: on a busy
            # machine, a second run started once the question is seen may
            # come after a reader's pause, when a Space is meant for it.
            typing = subprocess.Popen(["xdotool", "key", "--delay", "12", *keys_of(stored + "\n"), "sleep", "0.3",
                                       "keydown", "space", "sleep", str(held), "keyup", "space"], env=session.env)
            wait_for("the same-name question", desktop.questions)
            question = desktop.questions().pop()
            if typing.wait(60) != 0:
                sys.exit("xdotool failed")
            # The reader reads the question and cancels it.
            time.sleep(READING_PAUSE)
            if question not in desktop.questions():
                sys.exit(f"a Space held {held} s answered the same-name question")
            session.xdotool("key", "Escape")
            wait_for("the question to go", lambda: question not in desktop.questions())
            # The box is emptied of the Spaces held and given back.
            session.xdotool("key", "End", "shift+Home", "BackSpace")
            if session.rows(f"SELECT * FROM Players WHERE Firstname || ' ' || Lastname = '{stored}'") != row \
                    or len(session.players()) != 2:
                sys.exit(f"a Space held {held} s changed the stored row")
        # An Enter held 1.2 s after a stored name: the same-name question
        # opens, and the repeats of the Enter that opened it go nowhere.
        session.xdotool("key", "--delay", "12", *keys_of(stored))
        session.xdotool("keydown", "Return", "sleep", "1.2", "keyup", "Return")
        question = desktop.answer("the same-name question of the Enter held", set(), "Escape")
        # The cancelled line comes back to the box: it is taken away.
        session.xdotool("key", "End", "shift+Home", "BackSpace")
        # The next line is stored once every key before it is taken: a
        # refusal raised by a repeat given back would hold it.
        session.xdotool("key", "--delay", "60", *keys_of("Ivy Lund\n"))
        wait_for("the line after the Enter held, or a second window",
                 lambda: "Ivy Lund" in session.players() or desktop.questions() - {question})
        if desktop.questions() - {question}:
            sys.exit("the repeats of an Enter held 1.2 s after a stored name raised a second window")
        if session.rows(f"SELECT * FROM Players WHERE Firstname || ' ' || Lastname = '{stored}'") != row \
                or len(session.players()) != 3:
            sys.exit(f"an Enter held 1.2 s changed the rows: {session.players()}")
        print("a Space held 0.8, 1.5 and 3 s across the same-name question left it open and the row as it was; an "
              "Enter held 1.2 s after a stored name raised the question once")
        return 0


def window_keys(program):
    # Each key, the line typed at once after it, and the rows its Enter
    # stores; None where the window has no team for it in a new database
    # ("No team selected!"): the refusal shows that its box took the line.
    cases = [("ctrl+p", "Carl Cole", None),
             ("ctrl+alt+n", "Ivy Q{}", "SELECT Id FROM Players"),
             ("ctrl+alt+p", "Ann Q{}/Bob Q{}", None),
             ("ctrl+alt+t", "Cy Q{}/Di Q{}/Ed Q{}", None)]
    with Session(program) as session:
        desktop = Desktop(session)
        seen = set()
        for delay in SPEEDS:
            for key, line, rows in cases:
                typed = line.format(*[delay] * line.count("{}"))
                what = f"the line typed at once after {key} at {delay} ms"
                if rows is None:
                    session.xdotool("key", "--delay", str(delay), key, *keys_of(typed + "\n"))
                    seen.add(desktop.answer(f"the refusal of {what}", seen, "Return"))
                    continue
                before = len(session.rows(rows))
                session.xdotool("key", "--delay", str(delay), key, *keys_of(typed + "\n"))
                wait_for(f"{what}, or a question",
                         lambda: len(session.rows(rows)) > before or desktop.questions() - seen)
                if desktop.questions() - seen:
                    sys.exit(f"{what} raised a question")
        players = sorted(session.players())
        expected = sorted(f"Ivy Q{delay}" for delay in SPEEDS)
        if players != expected:
            sys.exit(f"names lost or changed: {sorted(set(expected) - set(players))}; "
                     f"rows that no line asked for: {sorted(set(players) - set(expected))}")
        print(f"the lines typed at once after the keys of the register and the speed registers at {SPEEDS} ms a key "
              "reached the first boxes of their windows")
        return 0


def main():
    program, scenario = sys.argv[1], sys.argv[2]
    run, tools = {"quick-add": (quick_add, ["setxkbmap"]), "accents": (accents, ["setxkbmap"]),
                  "file-name": (file_name, ["setxkbmap"]),
                  "team": (team, ["setxkbmap"]), "team-refused": (team_refused, ["setxkbmap"]),
                  "new-tournament": (new_tournament, []),
                  "held-key": (held_key, ["xset"]), "window-keys": (window_keys, [])}[scenario]
    tool = missing_tool(*tools)
    if tool:
        print(f"{tool} is not installed: skipped")
        return SKIPPED
    return run(program)


if __name__ == "__main__":
    sys.exit(main())
