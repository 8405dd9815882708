#!/usr/bin/env python3
"""Types speed-register lines into the program on an X server of its own with
a window manager, as a keyboard does (XTest through xdotool): each line of a
stored name, which raises the same-name question, is followed at once by a
new line; each question is answered with Space (Overwrite) after a pause to
read it. At 3, 12 and 40 ms a key, three runs each, every letter of every new
line must arrive and no question may be answered by a key typed ahead (an
answer would make a second row of a stored name or register a line cut
short).

    speed_register_typing.py <tolvane program> [--accents] [--loaded]

With --accents the keyboard has the US international layout and the new
lines carry letters typed with a dead key (ë, é, ü) or AltGr (ç), which must
be stored as typed. With --loaded a process that keeps a core busy runs on
every core while the lines are typed.

Exits 77 (skipped) where Xvfb, openbox, xdotool or setxkbmap is not installed.
"""

import os
import subprocess
import sys
import time

from x11_session import (ACCENTED_FIRST_NAMES, INTERNATIONAL, READING_PAUSE, RUNS, SKIPPED, SPEEDS, Session, keys_of,
                         missing_tool, wait_for, wait_until)

STORED = ["Carl Cole", "Eve Lund", "Gil Hart"]
PLAIN_FIRST_NAMES = ["Ivy"]


def main():
    program = sys.argv[1]
    accents = "--accents" in sys.argv[2:]
    tool = missing_tool("setxkbmap") if accents else missing_tool()
    if tool:
        print(f"{tool} is not installed: skipped")
        return SKIPPED
    first_names = ACCENTED_FIRST_NAMES if accents else PLAIN_FIRST_NAMES
    burners = []
    if "--loaded" in sys.argv[2:]:
        burners = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(os.cpu_count() or 1)]
    try:
        return type_lines(program, accents, first_names)
    finally:
        for burner in burners:
            burner.kill()
            burner.wait()


def type_lines(program, accents, first_names):
    with Session(program, INTERNATIONAL if accents else None) as session:
        # The speed register of singles, and the stored names typed at a
        # reader's pace.
        session.xdotool("key", "ctrl+alt+n")
        session.xdotool("key", "--delay", "60", *keys_of("".join(name + "\n" for name in STORED)))
        wait_for("the stored names", lambda: len(session.players()) == len(STORED))

        main_window = session.xdotool("search", "--onlyvisible", "--name", "^Tolvane ").stdout.split()[0]

        def questions():
            shown = session.xdotool("search", "--onlyvisible", "--name", ".", check=False).stdout.split()
            return {window for window in shown if window != main_window}

        expected = list(STORED)
        for delay in SPEEDS:
            for run in range(RUNS):
                for line, stored in enumerate(STORED):
                    first = first_names[(run + line) % len(first_names)]
                    new = f"{first} Q{delay}r{run}l{line}"
                    expected.append(new)
                    session.xdotool("key", "--delay", str(delay), *keys_of(f"{stored}\n{new}\n"))
                    # The reader answers the question once it shows and has
                    # been read.
                    what = f"the same-name question of line {line} of run {run} at {delay} ms"
                    if not wait_until(questions):
                        # What showed instead, and what the lines stored: a
                        # stored name that arrived cut raises no question.
                        sys.exit(f"gave up waiting for {what} (windows shown: {session.shown_window_names()}; "
                                 f"rows stored: {sorted(session.players())})")
                    question = questions().pop()
                    time.sleep(READING_PAUSE)
                    session.xdotool("key", "space")
                    wait_for(f"{what} to go", lambda: question not in questions())
                wait_for(f"the lines of run {run} at {delay} ms", lambda: len(session.players()) >= len(expected))
        # A last line at a reader's pace: once it is stored, every key typed
        # before it has been taken.
        last = "Ivy Last"
        expected.append(last)
        session.xdotool("key", "--delay", "60", *keys_of(last + "\n"))
        wait_for("the last line", lambda: last in session.players())
        stored = sorted(session.players())
        if stored != sorted(expected):
            missing = sorted(set(expected) - set(stored))
            extra = sorted(set(stored) - set(expected))
            sys.exit(f"lines lost or cut: {missing}; rows that no line asked for: {extra}; "
                     f"{len(stored)} rows for {len(expected)} lines")
        print(f"{len(expected) - len(STORED) - 1} lines typed at {SPEEDS} ms a key arrived whole")
        return 0


if __name__ == "__main__":
    sys.exit(main())
