"""The program on an X server of its own with a window manager, typed into
through XTest (xdotool) as a keyboard does; shared by the scripts of this
folder."""

import ctypes
import ctypes.util
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
READING_PAUSE = 0.7  # longer than the program's 500 ms, as a reader's
INTERNATIONAL = ["us", "-variant", "intl"]
# How fast the typing tests type, ms a key, and how often at each pace.
SPEEDS = [3, 12, 40]
RUNS = 3
# How long a search of the windows that windows going spoil runs again.
SEARCH_SECONDS = 5
# First names with letters typed with a dead key or AltGr.
ACCENTED_FIRST_NAMES = ["Zoë", "Aimé", "Jürgen", "François"]
# The keys of the US international layout that type a letter with an accent.
ACCENTED_KEYS = {"ë": ["dead_diaeresis", "e"], "é": ["dead_acute", "e"], "ü": ["dead_diaeresis", "u"],
                 "ç": ["ISO_Level3_Shift+comma"]}


def accented_first_name(delay, run):
    """The first name of a run at a pace: the names are taken in turn over
    the runs of all the paces, so that each of them is typed."""
    return ACCENTED_FIRST_NAMES[(SPEEDS.index(delay) * RUNS + run) % len(ACCENTED_FIRST_NAMES)]


def keys_of(text):
    """The xdotool key names that type text, a line's end as Return."""
    names = {"\n": ["Return"], " ": ["space"]}
    return [key for c in text for key in names.get(c, ACCENTED_KEYS.get(c, [c]))]


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    # The size of the window; room for the rest of Xlib's structure.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("rest", ctypes.c_byte * 256)]


class Pixels:
    """What a window shows, read from the X server (libX11 through ctypes)."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        # A window that goes while it is read gives no picture, and no end
        # of the test.
        self.ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda _d, _e: 0)
        self.x11.XSetErrorHandler(ctypes.cast(self.ignore_errors, ctypes.c_void_p))
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open the display {display}")

    def pixels(self, window):
        """The window's pixels (BGRX), the length of a row and the rows."""
        attributes = XWindowAttributes()
        if not self.x11.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        image = self.x11.XGetImage(self.display, window, 0, 0, attributes.width, attributes.height, 0xFFFFFFFF, 2)
        self.x11.XSync(self.display, 0)
        if not image:
            return None
        try:
            header = image.contents
            if header.bits_per_pixel != 32:
                raise RuntimeError(f"the display has {header.bits_per_pixel} bits a pixel, not 32")
            return ctypes.string_at(header.data, header.bytes_per_line * header.height), \
                header.bytes_per_line, header.height
        finally:
            self.x11.XDestroyImage(image)

    def keep(self, window, path):
        """Writes what the window shows to path as a PPM picture, for a
        failure to be looked at; returns path, or None where the window
        cannot be read."""
        shown = self.pixels(window)
        if not shown:
            return None
        pixels, stride, height = shown
        width = stride // 4
        rgb = bytearray()
        for y in range(height):
            row = pixels[y * stride:y * stride + 4 * width]
            for x in range(0, len(row), 4):
                rgb += bytes((row[x + 2], row[x + 1], row[x]))
        with open(path, "wb") as picture:
            picture.write(b"P6 %d %d 255\n" % (width, height) + bytes(rgb))
        return path

    def area(self, window, left, top, right, bottom):
        """The pixels of the rectangle of the window, row by row; None
        where the window cannot be read."""
        shown = self.pixels(window)
        if not shown:
            return None
        pixels, stride, _ = shown
        return b"".join(pixels[y * stride + 4 * left:y * stride + 4 * right] for y in range(top, bottom))


def missing_tool(*extra):
    """The first tool that is not installed, or None."""
    for tool in ("Xvfb", "openbox", "xdotool", *extra):
        if not shutil.which(tool):
            return tool
    return None


def xdotool(env, *arguments, check=True):
    """Runs xdotool on the display of env. A search of the windows stops at
    an X error when one of the windows goes while it is read, finding none:
    such a search runs again, for SEARCH_SECONDS at most."""
    deadline = time.monotonic() + SEARCH_SECONDS
    while True:
        result = subprocess.run(["xdotool", *arguments], env=env, capture_output=True, text=True)
        if arguments[:1] != ("search",) or "BadWindow" not in result.stderr or time.monotonic() > deadline:
            break
    if check:
        result.check_returncode()
    return result


def wait_until(condition, seconds=20):
    """Whether condition holds within seconds: long enough for a machine
    whose every core is busy."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return False


def wait_for(what, condition, seconds=20):
    if not wait_until(condition, seconds):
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


def keys_without_repeat(env):
    """Turns the X server's repeat of a key held off. The tests type a key
    as a press and a release: an xdotool that waits for the processor
    between the two on a busy machine would make the X server repeat the
    key as if it were held down. A test of a key held turns it on itself."""
    if shutil.which("xset"):
        subprocess.run(["xset", "r", "off"], env=env, check=True)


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
        keys_without_repeat(self.env)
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
        return xdotool(self.env, *arguments, check=check)

    def active_window_name(self):
        return self.xdotool("getactivewindow", "getwindowname", check=False).stdout

    def shown_window_names(self):
        """The names of the windows shown, in order: what a test that gave
        up waiting for one saw instead."""
        return sorted(self.xdotool("getwindowname", window, check=False).stdout.strip()
                      for window in self.xdotool("search", "--onlyvisible", "--name", ".", check=False).stdout.split())

    def rows(self, statement):
        with sqlite3.connect(f"file:{self.database}?mode=ro", uri=True) as connection:
            return connection.execute(statement).fetchall()

    def players(self):
        return [name for (name,) in self.rows("SELECT Firstname || ' ' || Lastname FROM Players")]

