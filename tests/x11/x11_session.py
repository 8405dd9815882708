"""The program on an X server of its own with a window manager, typed into
through XTest (xdotool) as a keyboard does; shared by the scripts of this
folder."""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

SKIPPED = 77


def missing_tool(*extra):
    """The first tool that is not installed, or None."""
    for tool in ("Xvfb", "openbox", "xdotool", *extra):
        if not shutil.which(tool):
            return tool
    return None


def wait_for(what, condition, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    sys.exit(f"gave up waiting for {what}")


def start_desktop(env, processes):
    """Starts an X server of 1280x800 and openbox on it for env, which
    takes its DISPLAY; both go to processes. The window manager is ready
    once window_manager_ready says so."""
    read, write = os.pipe()
    processes.append(subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=[write], stderr=subprocess.DEVNULL))
    os.close(write)
    with os.fdopen(read) as display:
        env["DISPLAY"] = ":" + display.readline().strip()
    processes.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))


def window_manager_ready(env):
    # An EWMH window manager names the current desktop.
    return subprocess.run(["xdotool", "get_desktop"], env=env, capture_output=True).returncode == 0


class Session:
    """Starts Xvfb, openbox and the program in a new home (with the keyboard
    layout given, such as ["us", "-variant", "intl"]) and answers the
    program's first message; ends them all on leaving."""

    def __init__(self, program, layout=None):
        self.program = program
        self.layout = layout
        self.processes = []

    def __enter__(self):
        self.home = tempfile.mkdtemp(prefix="tolvane-x11-")
        env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=os.path.join(self.home, "run"),
                   QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "QT_IM_MODULE", "XMODIFIERS"):
            env.pop(name, None)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        self.env = env
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        start_desktop(self.env, self.processes)
        wait_for("the window manager", lambda: window_manager_ready(self.env))
        if self.layout:
            subprocess.run(["setxkbmap", *self.layout], env=self.env, check=True)
        self.processes.append(subprocess.Popen([self.program], env=self.env, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        # A new home: the program makes its database and says so.
        wait_for("the message of the new database",
                 lambda: self.xdotool("search", "--onlyvisible", "--name", "^Information$", check=False).stdout.strip())
        self.xdotool("key", "Return")
        wait_for("the main window", lambda: "Tolvane" in self.active_window_name())
        self.database = os.path.join(self.home, ".local/share/Tolvane/database/tolvane.qov")

    def __exit__(self, *_):
        for process in reversed(self.processes):
            process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.home, ignore_errors=True)
        return False

    def xdotool(self, *arguments, check=True):
        return subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True, check=check)

    def active_window_name(self):
        return self.xdotool("getactivewindow", "getwindowname", check=False).stdout

    def rows(self, statement):
        with sqlite3.connect(f"file:{self.database}?mode=ro", uri=True) as connection:
            return connection.execute(statement).fetchall()

    def players(self):
        return [name for (name,) in self.rows("SELECT Firstname || ' ' || Lastname FROM Players")]

