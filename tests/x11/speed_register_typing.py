#!/usr/bin/env python3
"""Types speed-register lines into the program on an X server of its own with
a window manager, as a keyboard does (XTest through xdotool): each line of a
stored name, which raises the same-name question, is followed at once by a
new line; each question is answered with Space (Overwrite) after a pause to
read it. At 3, 12 and 40 ms a key, ten runs each, every letter of every new
line must arrive and no question may be answered by a key typed ahead (an
answer would make a second row of a stored name or register a line cut
short).

    speed_register_typing.py <tolvane program>

Exits 77 (skipped) where Xvfb, openbox or xdotool is not installed.
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

STORED = ["Carl Cole", "Eve Lund", "Gil Hart"]
SPEEDS = [3, 12, 40]
RUNS = 10
READING_PAUSE = 0.7  # longer than the program's 500 ms, as a reader's


def keys_of(text):
    names = {"\n": "Return", " ": "space"}
    return [names.get(c, c) for c in text]


def wait_for(what, condition, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    sys.exit(f"gave up waiting for {what}")


def main():
    program = sys.argv[1]
    for tool in ("Xvfb", "openbox", "xdotool"):
        if not shutil.which(tool):
            print(f"{tool} is not installed: skipped")
            return 77
    home = tempfile.mkdtemp(prefix="tolvane-x11-")
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=os.path.join(home, "run"), QT_QPA_PLATFORM="xcb")
    env.pop("XDG_DATA_HOME", None)
    env.pop("XDG_CONFIG_HOME", None)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as display:
        env["DISPLAY"] = ":" + display.readline().strip()
    processes = [xvfb]
    try:
        processes.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

        def xdotool(*arguments, check=True):
            return subprocess.run(["xdotool", *arguments], env=env, capture_output=True, text=True, check=check)

        # An EWMH window manager names the current desktop.
        wait_for("the window manager", lambda: xdotool("get_desktop", check=False).returncode == 0)
        processes.append(subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        # A new home: the program makes its database and says so.
        wait_for("the message of the new database",
                 lambda: xdotool("search", "--onlyvisible", "--name", "^Information$", check=False).stdout.strip())
        xdotool("key", "Return")
        wait_for("the main window",
                 lambda: "Tolvane" in xdotool("getactivewindow", "getwindowname", check=False).stdout)
        database = os.path.join(home, ".local/share/Tolvane/database/tolvane.qov")

        def rows():
            with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as connection:
                return connection.execute("SELECT Firstname || ' ' || Lastname FROM Players").fetchall()

        # The speed register of singles, and the stored names typed at a
        # reader's pace.
        xdotool("key", "ctrl+alt+n")
        xdotool("key", "--delay", "60", *keys_of("".join(name + "\n" for name in STORED)))
        wait_for("the stored names", lambda: len(rows()) == len(STORED))

        expected = list(STORED)
        for delay in SPEEDS:
            for run in range(RUNS):
                for line, stored in enumerate(STORED):
                    new = f"Ivy Q{delay}r{run}l{line}"
                    expected.append(new)
                    xdotool("key", "--delay", str(delay), *keys_of(f"{stored}\n{new}\n"))
                    time.sleep(READING_PAUSE)
                    xdotool("key", "space")
                wait_for(f"the lines of run {run} at {delay} ms", lambda: len(rows()) >= len(expected))
        time.sleep(1)
        stored = sorted(name for (name,) in rows())
        if stored != sorted(expected):
            missing = sorted(set(expected) - set(stored))
            extra = sorted(set(stored) - set(expected))
            sys.exit(f"lines lost or cut: {missing}; rows that no line asked for: {extra}; "
                     f"{len(stored)} rows for {len(expected)} lines")
        print(f"{len(expected) - len(STORED)} lines typed at {SPEEDS} ms a key arrived whole")
        return 0
    finally:
        for process in reversed(processes):
            process.terminate()
        for process in reversed(processes):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
