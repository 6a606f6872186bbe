#!/usr/bin/env python3
"""Checks every `#include "..."` of the program's own code against the layer order, lowest first:

    engine < platform < framework < toolkit < services < monetisation < game < app

and inside the game: world < flow < scene. A file may include its own layer and the ones below it, never
one above (so no world -> flow, flow -> scene, toolkit -> game). The engine's own insides sit in detail/
folders (engine/<part>/detail/): only the engine includes them. tests/ and bench/ may include anything.
Prints each violation as file:line and exits non-zero when there is one.
"""

import os
import re
import subprocess
import sys

LAYERS = ["engine", "platform", "framework", "toolkit", "services", "monetisation", "game", "app"]
GAME_PARTS = ["world", "flow", "scene"]
EXEMPT = ("tests/", "bench/")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def rank(path):
    """(layer, sub-layer) of a repository-relative path, or None outside the layers."""
    parts = path.split("/")
    if parts[0] not in LAYERS:
        return None
    layer = LAYERS.index(parts[0])
    sub = 0
    if parts[0] == "game" and len(parts) > 2 and parts[1] in GAME_PARTS:
        sub = GAME_PARTS.index(parts[1])
    return (layer, sub)


def layer_name(path):
    parts = path.split("/")
    if parts[0] == "game" and len(parts) > 2 and parts[1] in GAME_PARTS:
        return "game/" + parts[1]
    return parts[0]


def source_files(root):
    try:
        # Tracked files and new ones not yet added, so a fresh file is checked before its commit.
        command = ["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"]
        out = subprocess.run(command, check=True, capture_output=True).stdout
        files = [f for f in out.decode().split("\0") if f]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if d not in (".git", "build")]
            files += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return sorted(f for f in files if f.endswith(SOURCE_SUFFIXES) and os.path.isfile(os.path.join(root, f)))


def resolve(root, including, target):
    """The repository-relative path an include names: first beside the including file, then from the root
    (the one include directory the build sets)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    return os.path.normpath(target)


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    violations = 0
    for path in source_files(root):
        if path.startswith(EXEMPT):
            continue
        own = rank(path)
        if own is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1))
                theirs = rank(target)
                if theirs is None:
                    if target.startswith(EXEMPT):
                        print(f"{path}:{number}: {layer_name(path)} includes test code {target}")
                        violations += 1
                    continue
                if "/detail/" in target and target.startswith("engine/") and not path.startswith("engine/"):
                    print(f"{path}:{number}: {layer_name(path)} includes the engine's insides ({target})")
                    violations += 1
                    continue
                if theirs > own:
                    print(f"{path}:{number}: {layer_name(path)} includes {layer_name(target)} ({target})")
                    violations += 1
    if violations:
        print(f"check-layers: {violations} include(s) go up the layer order "
              "(engine < platform < framework < toolkit < services < monetisation < game < app; "
              "game: world < flow < scene; engine/*/detail/ is the engine's own)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
