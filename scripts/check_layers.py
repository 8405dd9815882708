#!/usr/bin/env python3
"""Checks the layering of the source tree in one read of it.

    check_layers.py [root [layers-file]]

Fails (exit 1, one line per fault) when
  - a source file lies in a folder that no layer names,
  - an #include points up a layer,
  - a file includes a dialog header in a folder where nothing may ask or show,
  - a string literal holds an SQL statement outside the folders that may.

The layers file lists the libraries lowest first, one line each, and may hold
directives:
  !dialog-headers <header>...      headers of the dialog layer
  !dialogs-refused <folder>...     folders that may not include them
  !dialogs-allowed <folder>...     sub-folders of those that may
  !sql-allowed <folder>...         the only folders whose literals may hold SQL
A directive that is absent turns its check off.
"""
import os
import re
import sys

PRUNED = {"build", ".git", "bench", "cmake"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# A string literal on one line, escaped quotes included.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# Statement keywords as SQL writes them; message texts of the program are
# not spelled in capitals like these.
SQL = re.compile(
    r"\b(SELECT\b.*\bFROM|INSERT\s+(OR\s+[A-Z]+\s+)?INTO|REPLACE INTO|UPDATE\s+\S+\s+SET|DELETE FROM|DELETE \*"
    r"|CREATE\s+(TEMP\s+|TEMPORARY\s+)?(TABLE|INDEX|UNIQUE INDEX|VIEW|TRIGGER)|DROP (TABLE|INDEX|VIEW|TRIGGER)"
    r"|ALTER TABLE|(ATTACH|DETACH) DATABASE|PRAGMA\s)\b"
    r"|^\s*(FROM|WHERE|ORDER BY|GROUP BY|SET|VALUES|AND|OR|LEFT JOIN|INNER JOIN)\s"
    r"|\s(WHERE|ORDER BY|GROUP BY|INNER JOIN|LEFT JOIN)\s"
    r"|^\s*SELECT\s")
LINE_COMMENT = re.compile(r'//.*$')
BLOCK_COMMENT = re.compile(r'/\*.*?\*/', re.S)


def strip_comments(text):
    """The text without its comments, line numbers kept."""
    text = BLOCK_COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    out = []
    for line in text.split("\n"):
        # Cut a // comment only where it stands outside a literal.
        quoted = False
        cut = len(line)
        i = 0
        while i < len(line):
            c = line[i]
            if c == "\\" and quoted:
                i += 2
                continue
            if c == '"':
                quoted = not quoted
            elif c == "'" and not quoted:
                end = line.find("'", i + 2 if i + 1 < len(line) and line[i + 1] == "\\" else i + 1)
                if end > 0:
                    i = end
            elif not quoted and line.startswith("//", i):
                cut = i
                break
            i += 1
        out.append(line[:cut])
    return out


def folder_of(path, folders):
    """The longest listed folder that holds path, or None."""
    d = path
    while "/" in d:
        d = d.rsplit("/", 1)[0]
        if d in folders:
            return d
    return None


def under(path, folders):
    return any(path == f or path.startswith(f + "/") for f in folders)


def main():
    root = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    layers_file = os.path.realpath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "scripts", "layers.txt"))

    level = {}
    directives = {}
    n = 0
    with open(layers_file, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0].startswith("!"):
                directives.setdefault(words[0][1:], []).extend(words[1:])
                continue
            n += 1
            for w in words:
                level[w] = n

    dialog_headers = set(directives.get("dialog-headers", []))
    dialogs_refused = directives.get("dialogs-refused", [])
    dialogs_allowed = directives.get("dialogs-allowed", [])
    sql_allowed = directives.get("sql-allowed")

    existing = set()
    sources = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        rel_dir = "" if rel_dir == "." else rel_dir
        if rel_dir == "":
            dirnames[:] = [d for d in dirnames if d not in PRUNED and not d.startswith("build-")]
        elif rel_dir == "tests":
            dirnames[:] = [d for d in dirnames if d != "fixtures"]
        for name in filenames:
            rel = f"{rel_dir}/{name}" if rel_dir else name
            existing.add(rel)
            if name.endswith((".h", ".cpp")):
                sources.append(rel)

    faults = []
    for path in sorted(sources):
        folder = folder_of(path, level)
        mine = level.get(folder, 0)
        if mine == 0:
            faults.append(f"{path}: its folder is in no layer of {layers_file}")
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for target in INCLUDE.findall(text):
            if target not in existing:
                continue
            theirs = level.get(folder_of(target, level), 0)
            if mine and theirs > mine:
                faults.append(f"{path} includes {target}, a higher layer")
            if (target in dialog_headers and under(path, dialogs_refused) and not under(path, dialogs_allowed)):
                faults.append(f"{path} includes {target}: only windows show messages and ask questions")
        if sql_allowed is not None and not under(path, sql_allowed):
            for number, line in enumerate(strip_comments(text), 1):
                for literal in LITERAL.findall(line):
                    if SQL.search(literal):
                        faults.append(f"{path}:{number}: SQL in a string literal: \"{literal}\"")
                        break

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
