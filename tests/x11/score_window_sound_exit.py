#!/usr/bin/env python3
"""Ends the program while the caller speaks, as an operator does, on an X
server of its own with a window manager and a PulseAudio server of its own
whose only output is a null sink. Each run starts the program, resumes a
match in the classic score window (File > Resume match) and types one visit
("60", Enter), whose announcement ("sixty") the recording of the sink's
monitor hears; then, RUNS times each:

    heard          the score window closed with its close button once the
                   announcement was said, then File > Exit;
    during         the same while the announcement still plays (a long one);
    sound-off      the same after Sound was switched off in the window's
                   right-click menu;
    close-program  the program closed with the window open (Alt+F4: the
                   window manager closes the main window);
    exit           File > Exit with the window open.

and, SILENT_RUNS times each, with a sound server that takes connections and
no longer answers (stopped with SIGSTOP), the window closed and File > Exit:

    silent-visit   stopped before the visit, so that its announcement waits
                   on the server;
    silent-quit    stopped once the announcement was said.

Those must end within QUIT_BOUND seconds of the File > Exit.

The simple score window (the same match resumed in it) and round the board
on doubles (Practice; one visit of hits) are closed once each after their
announcement, and cricket (from the match set-up; it has no caller) after a
visit. Every run must end with exit status 0 and leave no -wal or -shm file
beside the database, and the next start of the same settings must not ask to
restore the match.

    score_window_sound_exit.py <tolvane program> [runs]

Exits 77 (skipped) where Xvfb, openbox, xdotool, pulseaudio or parec is not
installed.
"""

import array
import configparser
import contextlib
import math
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import wave

import x11_session

RUNS = 3
SILENT_RUNS = 2
# The program ends within a second of its last window whatever the sound
# server does; this leaves room for a busy machine.
QUIT_BOUND = 3.0
RATE = 8000
LOUD = 1000  # a sample of the caller's tone (a sine of 8000); the sink's silence is 0
SHORT_MS = 300
LONG_MS = 4000
RESTORE_QUESTION = "The program had an illegal shutdown. Restore the match and continue ?"
# What each window writes to the settings as it closes: its size.
CLOSED_KEYS = {
    "classic": "Settings\\SCwidth",
    "simple": "Settings\\SCWidthEx",
    "round the board": "Settings\\RTBwidth",
    "cricket": "Settings\\frmCricketW",
}


class Failure(Exception):
    pass


def wait_for(what, condition, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise Failure(f"gave up waiting for {what}")


def write_wave(path, milliseconds):
    """A sine of 440 Hz as 16-bit mono samples at 8000 Hz, the sink's format."""
    count = RATE * milliseconds // 1000
    samples = array.array("h", (int(8000 * math.sin(2 * math.pi * 440 * i / RATE)) for i in range(count)))
    with wave.open(path, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(samples.tobytes())


class Screen(x11_session.Pixels):
    """What the main window shows: the windows inside it are no X windows
    that xdotool could find, so the active one is found by its title bar
    (Fusion's blue strip) and its close button by the rightmost white glyph
    on that bar."""

    TITLE_BLUE = re.compile(rb"(?:[\xaa-\xff][\x6e-\xaa][\x00-\x50].){4,}", re.DOTALL)  # BGRX

    def active_child(self, window):
        """The title bar (left, top, right, bottom) of the active window in
        the main window and the middle of its close button, or None."""
        shown = self.pixels(window)
        if not shown:
            return None
        pixels, stride, height = shown
        bar = None
        for y in range(height):
            runs = [found.span() for found in self.TITLE_BLUE.finditer(pixels, y * stride, (y + 1) * stride)
                    if found.start() % 4 == 0]
            blue = sum(end - start for start, end in runs) // 4
            # The bar begins with a row of blue; its caption and buttons
            # leave less in the rows they cross.
            if blue < (30 if bar else 100):
                if bar:
                    break
                continue
            left, right = (runs[0][0] - y * stride) // 4, (runs[-1][1] - y * stride) // 4
            bar = (left, y, right, y) if not bar else (min(bar[0], left), bar[1], max(bar[2], right), y)
        if not bar or bar[3] - bar[1] < 8:
            return None
        left, top, right, bottom = bar
        white = [(x, y) for y in range(top, bottom + 1) for x in range(max(left, right - 40), right + 1)
                 if pixels[y * stride + 4 * x:y * stride + 4 * x + 3] == b"\xff\xff\xff"]
        if not white:
            return None
        rightmost = max(x for x, _ in white)
        glyph = [(x, y) for x, y in white if x > rightmost - 14]
        return bar, (sum(x for x, _ in glyph) // len(glyph), sum(y for _, y in glyph) // len(glyph))


class Recorder:
    """What the null sink plays, recorded from its monitor by parec in the
    sink's own format, sample for sample."""

    def __init__(self, socket, environment):
        self.samples = array.array("h")
        self.lock = threading.Lock()
        self.process = subprocess.Popen(
            ["parec", f"--server=unix:{socket}", "--device=tolvane.monitor", "--format=s16le", f"--rate={RATE}",
             "--channels=1", "--latency-msec=5", "--raw"],
            env=environment, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        threading.Thread(target=self.read, daemon=True).start()
        # The monitor's silence comes once the recorder is attached.
        wait_for("the recording of the sound server", lambda: len(self) > 0, 30)

    def read(self):
        rest = b""
        while chunk := os.read(self.process.stdout.fileno(), 4096):
            chunk = rest + chunk
            whole = len(chunk) // 2 * 2
            rest = chunk[whole:]
            with self.lock:
                self.samples.frombytes(chunk[:whole])

    def __len__(self):
        with self.lock:
            return len(self.samples)

    def loud_since(self, start):
        """The first and the last loud sample since start and the number of
        samples recorded, or None while nothing loud came."""
        with self.lock:
            recorded = self.samples[start:]
        loud = [i for i, sample in enumerate(recorded) if abs(sample) >= LOUD]
        return (start + loud[0], start + loud[-1], start + len(recorded)) if loud else None

    def stop(self):
        self.process.terminate()
        self.process.wait(5)


class Settings:
    """The program's settings file (QSettings' INI file), prepared between
    starts as an operator's settings."""

    def __init__(self, path):
        self.path = path

    def read(self, key):
        parser = configparser.RawConfigParser(delimiters=("=",), strict=False, interpolation=None)
        parser.optionxform = str
        try:
            parser.read(self.path)
            return parser.get("Qov", key, fallback=None)
        except configparser.Error:
            return None  # caught while the program writes it

    def lines(self, key):
        with open(self.path) as file:
            return [line for line in file.read().splitlines() if not line.startswith(key + "=")]

    def store(self, lines):
        with open(self.path, "w") as file:
            file.write("\n".join(lines) + "\n")

    def write(self, key, value):
        lines = self.lines(key)
        lines.insert(lines.index("[Qov]") + 1, f"{key}={value}")
        self.store(lines)

    def remove(self, key):
        self.store(self.lines(key))


class Desktop:
    """Xvfb, openbox, a PulseAudio server with a null sink and its recorder,
    and a home folder of the test's own."""

    def __init__(self, program):
        self.program = program
        self.processes = []
        self.recorder = None
        self.home = tempfile.mkdtemp(prefix="tolvane-x11-sound-")
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        self.data = os.path.join(self.home, ".local/share/Tolvane")
        self.database = os.path.join(self.data, "database/tolvane.qov")
        self.sounds = os.path.join(self.data, "qovsound")
        self.settings = Settings(os.path.join(self.home, ".config/Tolvane/settings.ini"))

    def start(self):
        pulse = os.path.join(self.home, "pulse")
        for folder in ("run", "pulse/home", "pulse/run"):
            os.makedirs(os.path.join(self.home, folder), mode=0o700)
        socket = os.path.join(pulse, "native")
        self.env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=os.path.join(self.home, "run"),
                        QT_QPA_PLATFORM="xcb", PULSE_SERVER=f"unix:{socket}")
        for variable in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"):
            self.env.pop(variable, None)
        x11_session.start_desktop(self.env, self.processes)
        pulse_env = dict(self.env, HOME=os.path.join(pulse, "home"), XDG_RUNTIME_DIR=os.path.join(pulse, "run"))
        del pulse_env["PULSE_SERVER"]
        self.sound_server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr",
             "--log-level=error", "-L", f"module-null-sink sink_name=tolvane format=s16le rate={RATE} channels=1",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}"],
            env=pulse_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(self.sound_server)
        wait_for("the sound server", lambda: os.path.exists(socket), 30)
        self.recorder = Recorder(socket, pulse_env)
        wait_for("the window manager", lambda: x11_session.window_manager_ready(self.env))
        x11_session.keys_without_repeat(self.env)
        self.screen = Screen(self.env["DISPLAY"])

    def close(self):
        if self.recorder:
            self.recorder.stop()
        for process in reversed(self.processes):
            process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.home, ignore_errors=True)

    def xdotool(self, *arguments, check=True):
        return x11_session.xdotool(self.env, *arguments, check=check)

    def keys(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def click(self, window, x, y, button=1):
        self.xdotool("mousemove", "--window", str(window), str(x), str(y), "click", str(button))

    def database_rows(self, query):
        with contextlib.closing(sqlite3.connect(f"file:{self.database}?mode=ro", uri=True)) as connection:
            return connection.execute(query).fetchall()

    def side_files(self):
        return [self.database + ending for ending in ("-wal", "-shm") if os.path.exists(self.database + ending)]


class Program:
    """One start of the program."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen([desktop.program], env=desktop.env, stdout=subprocess.DEVNULL,
                                        stderr=self.stderr)
        self.main = None
        self.asked_restore = False

    def windows(self):
        """The program's visible windows: (id, name, width)."""
        listed = self.desktop.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid), check=False)
        found = []
        for window in listed.stdout.split():
            shown = self.desktop.xdotool("getwindowname", window, "getwindowgeometry", "--shell", window, check=False)
            if shown.returncode == 0:
                lines = shown.stdout.splitlines()
                geometry = dict(line.split("=", 1) for line in lines[1:] if "=" in line)
                found.append((int(window), lines[0], int(geometry.get("WIDTH", 0))))
        return found

    def active_window(self):
        shown = self.desktop.xdotool("getactivewindow", check=False)
        return int(shown.stdout) if shown.returncode == 0 and shown.stdout.strip() else None

    def ended(self):
        return self.process.poll() is not None

    def alive(self):
        if self.ended():
            raise Failure(f"the program ended with exit status {self.status()}")
        return True

    def window_named(self, pattern):
        """The program's active window if its name matches."""
        self.alive()
        active = self.active_window()
        return next((window for window, name, _ in self.windows() if window == active and re.fullmatch(pattern, name)),
                    None)

    def wait_for_main_window(self, new_database=False):
        """Past the splash window (Escape), the message of a new database (OK)
        and the restore question (Cancel) to the main window; notes whether
        the restore question came."""
        seen = {}  # window: when it showed, None once answered

        def main_window():
            self.alive()
            active = self.active_window()
            for window, name, width in self.windows():
                if window != active:
                    continue
                if name.startswith("Tolvane ") and width >= 600:
                    return window
                if name == "Tolvane":
                    if window not in seen:
                        seen[window] = None
                        self.desktop.keys("Escape")
                    continue
                # The restore question is a small window with the main
                # window's name.
                if name.startswith("Tolvane "):
                    self.asked_restore = True
                elif name != "Information" or not new_database:
                    raise Failure(f"a window \"{name}\" at the start")
                shown = seen.setdefault(window, time.monotonic())
                if shown and time.monotonic() - shown >= x11_session.READING_PAUSE:
                    seen[window] = None
                    self.desktop.keys("Return" if name == "Information" else "Escape")
            return None

        self.main = wait_for("the main window", main_window, 30)

    def open_popup(self, what, action):
        """Opens a menu or list (the action clicks or types) and waits until
        it shows."""
        before = {window for window, _, _ in self.windows()}
        action()
        wait_for(what, lambda: {window for window, _, _ in self.windows()} - before)

    def click_popup(self, what, x, y, button=1):
        self.open_popup(what, lambda: self.desktop.click(self.main, x, y, button))

    def answer(self, pattern, *keys):
        """Answers a question that the program raised once it was read."""
        wait_for(f"the question \"{pattern}\"", lambda: self.window_named(pattern))
        time.sleep(x11_session.READING_PAUSE)
        self.desktop.keys(*keys)

    def active_child(self, other_than=None):
        """The title bar and the close button of the active window in the
        main window, once it is another than the one of the title bar given."""
        screen = self.desktop.screen

        def found():
            self.alive()
            child = screen.active_child(self.main)
            return child if child and child[0] != other_than else None

        return wait_for("a window in the main window", found)

    def title_bar(self, other_than=None):
        return self.active_child(other_than)[0]

    def close_button(self, other_than=None):
        return self.active_child(other_than)[1]

    def exit(self):
        """File > Exit."""
        self.desktop.keys("alt+f", "x")

    def close(self):
        """Alt+F4: the window manager closes the main window, as with the
        close button of its title bar."""
        self.desktop.keys("alt+F4")

    def wait_for_end(self, seconds=20):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {seconds} s") from None

    def status(self):
        """The exit status as a shell gives it: 128 + the signal's number for
        a program that a signal ended."""
        code = self.process.returncode
        if code is not None and code < 0:
            return f"{128 - code} ({signal.Signals(-code).name})"
        return str(code)

    def stderr_tail(self, lines=15):
        self.stderr.seek(0)
        return "\n".join(self.stderr.read().decode(errors="replace").splitlines()[-lines:])

    def kill(self):
        if not self.ended():
            self.process.kill()
            self.process.wait(5)


class Result:
    """What one run came to."""

    def __init__(self, scenario, run):
        self.scenario = scenario
        self.label = scenario if run is None else f"{scenario}, run {run}"
        self.problems = []
        self.status = None
        self.stderr = ""

    def report(self):
        text = f"{self.label}: " + "; ".join(self.problems) + f"\n    exit status {self.status}"
        if not self.stderr:
            return text + "\n    stderr: empty"
        return text + "\n    stderr (last lines):\n" + "\n".join("      " + line for line in self.stderr.splitlines())


class Suite:
    def __init__(self, desktop, runs):
        self.desktop = desktop
        self.runs = runs
        self.results = []
        self.last_ended = None  # the run whose settings the next start reads
        self.prepared = desktop.database + ".prepared"

    # --- The match of every run ----------------------------------------------

    def prepare(self):
        """A new home: the program makes its database, two players are
        registered (Tools > Speed register) and a match of theirs is started
        in the classic score window with Sound off and its first visit
        typed, so that it can be resumed. Every run starts with the database
        as it is then, and with the caller's wave files in the sound folder."""
        desktop = self.desktop
        program = Program(desktop)
        try:
            program.wait_for_main_window(new_database=True)
            desktop.keys("ctrl+alt+n")
            program.title_bar()
            for name in ("Ann Lee", "Bob Ray"):
                desktop.type(name)
                desktop.keys("Return")
            wait_for("the players", lambda: len(desktop.database_rows("SELECT ID FROM Players")) == 2)
            self.close_child(program)
            setup = self.start_match(program, cricket=False)
            program.close_button(other_than=setup)
            desktop.type("45")
            desktop.keys("Return")
            wait_for("the first visit", lambda: desktop.database_rows("SELECT ID FROM Restore"))
            self.close_child(program)
            program.exit()
            if program.wait_for_end() != 0:
                raise Failure(f"the preparation ended with exit status {program.status()}")
        finally:
            program.kill()
        # The test's own reading left the side files: the last connection
        # to close folds them into the database.
        sqlite3.connect(desktop.database).close()
        if desktop.side_files():
            raise Failure("the prepared database keeps its -wal and -shm files")
        shutil.copyfile(desktop.database, self.prepared)
        os.makedirs(desktop.sounds, exist_ok=True)
        # an_100 tells the windows that the caller's files are there.
        for score in (1, 60, 100):
            write_wave(os.path.join(desktop.sounds, f"an_{score}.wav"), SHORT_MS)

    def close_child(self, program):
        """Closes the active window in the main window with its close
        button."""
        bar, (x, y) = program.active_child()
        self.desktop.click(program.main, x, y)
        wait_for("the window to close",
                 lambda: program.alive() and (self.desktop.screen.active_child(program.main) or (None,))[0] != bar)

    def start_match(self, program, cricket):
        """File > New match: Ann Lee on the left, Bob Ray on the right,
        started in the classic score window or as cricket; gives the match
        set-up's title bar."""
        desktop = self.desktop
        desktop.keys("ctrl+n")
        setup = program.title_bar()
        left, top, _, _ = setup
        # The set-up's controls stand at fixed places below its title bar.
        if cricket:
            program.click_popup("the list of formats", left + 110, top + 102)
            desktop.keys("Home", *["Down"] * 8, "Return")
        desktop.click(program.main, left + 260, top + 120)
        desktop.click(program.main, left + 480, top + 133)
        # The start menu's first item: "Classic score sheet" or "Start
        # cricket match".
        program.click_popup("the start menu", left + 590, top + 400)
        desktop.keys("Down", "Return")
        if not cricket:
            program.answer(r"Tolvane .*", "Return")  # "Is this correct ?"
        program.answer("Tolvane", "Return")  # "Who starts the match ?": the left side
        return setup

    # --- One run -----------------------------------------------------------

    def start(self):
        """Starts the program with the settings that the last run left,
        Sound on, and the database as prepared."""
        desktop = self.desktop
        for path in desktop.side_files():
            os.remove(path)
        shutil.copyfile(self.prepared, desktop.database)
        desktop.settings.write("Settings\\SoundOn", "1")
        for key in CLOSED_KEYS.values():
            desktop.settings.remove(key)
        return Program(desktop)

    def wait_for_start(self, program):
        """Up to the main window; a restore question fails the last run."""
        try:
            program.wait_for_main_window()
        finally:
            if program.asked_restore and self.last_ended:
                self.last_ended.problems.append(f"the next start asked \"{RESTORE_QUESTION}\"")
                print(f"FAIL {self.last_ended.label}: the next start asked to restore the match", flush=True)

    def resume(self, program, simple=False):
        """File > Resume match: the match, then the menu of the "Resume
        match" button: Classic or Simple score sheet. Gives the score
        window's close button."""
        desktop = self.desktop
        desktop.keys("ctrl+r")
        chooser = wait_for("the list of matches to resume", lambda: program.window_named("Resume match"))
        desktop.click(chooser, 120, 38)
        program.open_popup("the menu of the resume button", lambda: desktop.keys("Tab", "Tab", "space"))
        desktop.keys(*["Down"] * (2 if simple else 1), "Return")
        return program.close_button()

    def announce(self, program, visit, what="the caller's announcement"):
        """Types a visit and waits until the sink plays its announcement;
        gives what loud_since gives."""
        mark = len(self.desktop.recorder)
        self.desktop.type(visit)
        self.desktop.keys("Return")
        return wait_for(what, lambda: program.alive() and self.desktop.recorder.loud_since(mark), 10)

    def wait_until_said(self, program, heard):
        """Until a tenth of a second of silence follows the last loud
        sample."""

        def said():
            program.alive()
            loud = self.desktop.recorder.loud_since(heard[0])
            return loud[2] - loud[1] > RATE // 10

        wait_for("the end of the announcement", said, 10)

    def switch_sound_off(self, program):
        """Sound > On in the score window's right-click menu, unticked."""
        desktop = self.desktop
        left, top, right, _ = program.title_bar()
        # The dark middle column between the two score sheets.
        program.click_popup("the score window's menu", (left + right) // 2, top + 330, button=3)
        program.open_popup("the Sound menu", lambda: desktop.keys("Down", "Down", "Down", "Right"))
        desktop.keys("Return")
        wait_for("Sound off in the settings",
                 lambda: program.alive() and desktop.settings.read("Settings\\SoundOn") in ("0", "false"))

    def close_and_exit(self, program, close, window):
        """Closes the score window with its close button and, once it has
        closed (it wrote its size to the settings), File > Exit; gives the
        moment of the File > Exit."""
        self.desktop.click(program.main, *close)
        wait_for("the score window to close",
                 lambda: program.ended() or self.desktop.settings.read(CLOSED_KEYS[window]) is not None, 10)
        if not program.ended():
            program.exit()
        return time.monotonic()

    def run(self, scenario, run, play):
        desktop = self.desktop
        result = Result(scenario, run)
        self.results.append(result)
        program = self.start()
        try:
            self.wait_for_start(program)
            quit_at = play(program)
            if program.wait_for_end() != 0:
                result.problems.append("the program did not end with exit status 0")
            if quit_at and time.monotonic() - quit_at > QUIT_BOUND:
                result.problems.append(f"it ended {time.monotonic() - quit_at:.1f} s after File > Exit")
            if desktop.settings.read("Recover\\Recovery") not in (None, "0", "false"):
                result.problems.append("the settings keep Recover\\Recovery=1")
            if desktop.side_files():
                result.problems.append(
                    "it left " + " and ".join(os.path.basename(path) for path in desktop.side_files()))
        except Failure as failure:
            result.problems.append(str(failure))
        finally:
            result.status = program.status() if program.ended() else "none: it was still running"
            program.kill()
            desktop.sound_server.send_signal(signal.SIGCONT)
            result.stderr = program.stderr_tail()
        self.last_ended = result
        if result.problems:
            print("FAIL " + result.report(), flush=True)

    # --- The scenarios -------------------------------------------------------

    def classic(self, ending):
        def play(program):
            close = self.resume(program)
            if ending == "silent-visit":
                # Keys and the click come to the window in order: the visit
                # is taken before the window closes.
                self.desktop.sound_server.send_signal(signal.SIGSTOP)
                self.desktop.type("60")
                self.desktop.keys("Return")
                return self.close_and_exit(program, close, "classic")
            heard = self.announce(program, "60")
            if ending == "during":
                if len(self.desktop.recorder) - heard[0] > RATE * (LONG_MS - 500) // 1000:
                    raise Failure("the announcement was nearly over before the window could be closed")
                self.close_and_exit(program, close, "classic")
                return
            self.wait_until_said(program, heard)
            if ending == "silent-quit":
                self.desktop.sound_server.send_signal(signal.SIGSTOP)
                return self.close_and_exit(program, close, "classic")
            if ending == "heard":
                self.close_and_exit(program, close, "classic")
            elif ending == "sound-off":
                self.switch_sound_off(program)
                self.close_and_exit(program, close, "classic")
            elif ending == "close-program":
                program.close()
            else:
                program.exit()

        return play

    def simple(self, program):
        close = self.resume(program, simple=True)
        self.wait_until_said(program, self.announce(program, "60"))
        self.close_and_exit(program, close, "simple")

    def round_the_board(self, program):
        """Practice > Round the board on doubles, "1 Player": Ann Lee, one
        visit of one hit ("one" and her name, which has no sound)."""
        desktop = self.desktop
        desktop.keys("alt+f", "Right", "Right", "Return")
        left, top, _, _ = program.title_bar()
        desktop.click(program.main, left + 149, top + 501)
        players = wait_for("the choice of players", lambda: program.window_named("Select players"))
        desktop.click(players, 50, 71)
        desktop.keys("Return")
        close = program.close_button()
        self.wait_until_said(program, self.announce(program, "1"))
        self.close_and_exit(program, close, "round the board")

    def cricket(self, program):
        """A cricket match of the set-up; F10 marks a 20."""
        close = program.close_button(other_than=self.start_match(program, cricket=True))
        self.desktop.keys("F10", "F10", "F10")
        self.close_and_exit(program, close, "cricket")

    def main(self):
        self.prepare()
        sixty = os.path.join(self.desktop.sounds, "an_60.wav")
        for ending in ("heard", "during", "sound-off", "close-program", "exit"):
            write_wave(sixty, LONG_MS if ending == "during" else SHORT_MS)
            for run in range(1, self.runs + 1):
                self.run(f"classic score window, {ending}", f"{run} of {self.runs}", self.classic(ending))
        write_wave(sixty, SHORT_MS)
        for ending in ("silent-visit", "silent-quit"):
            for run in range(1, SILENT_RUNS + 1):
                self.run(f"classic score window, {ending}", f"{run} of {SILENT_RUNS}", self.classic(ending))
        self.run("simple score window, heard", None, self.simple)
        self.run("round the board, heard", None, self.round_the_board)
        self.run("cricket, closed", None, self.cricket)
        # One more start reads the settings of the last run.
        program = self.start()
        try:
            self.wait_for_start(program)
            program.exit()
            program.wait_for_end()
        except Failure as failure:
            self.last_ended.problems.append(f"the next start: {failure}")
        finally:
            program.kill()
        return self.summary()

    def summary(self):
        print("\nruns that ended well:")
        for scenario in dict.fromkeys(result.scenario for result in self.results):
            results = [result for result in self.results if result.scenario == scenario]
            failed = [result for result in results if result.problems]
            statuses = {}
            for result in failed:
                statuses[result.status] = statuses.get(result.status, 0) + 1
            ends = ", ".join(f"exit status {status}: {count}" for status, count in statuses.items())
            print(f"  {scenario}: {len(results) - len(failed)} of {len(results)}" + (f" ({ends})" if ends else ""))
        failed = sum(1 for result in self.results if result.problems)
        print(f"{len(self.results) - failed} of {len(self.results)} runs ended well", flush=True)
        return 1 if failed else 0


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else RUNS
    tool = x11_session.missing_tool("pulseaudio", "parec")
    if tool:
        print(f"{tool} is not installed: skipped")
        return x11_session.SKIPPED
    try:
        desktop = Desktop(program)
    except Failure as failure:
        print(f"FAIL {failure}", flush=True)
        return 1
    try:
        return Suite(desktop, runs).main()
    except Failure as failure:
        print(f"FAIL {failure}", flush=True)
        return 1
    finally:
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
