#!/usr/bin/env python3
"""Fails when an engine folder includes a header of a folder listed after it in engine/layers.txt.

Usage: check_engine_layers.py REPO_ROOT
Prints every offending include as FILE:LINE with the header it includes.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"engine/([^/"]+)/([^"]*)"')


def read_layers(path):
    """The folder order, and the includes waived by "allow FILE HEADER" lines."""
    layers, waived = [], set()
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("allow "):
                waived.add(" ".join(line.split()[1:3]))
            else:
                layers.append(line)
    return layers, waived


def main(argv):
    root = argv[1] if len(argv) > 1 else "."
    engine = os.path.join(root, "engine")
    layers, waived = read_layers(os.path.join(engine, "layers.txt"))
    rank = {name: i for i, name in enumerate(layers)}
    problems = []
    for folder in sorted(os.listdir(engine)):
        top = os.path.join(engine, folder)
        if not os.path.isdir(top):
            continue
        if folder not in rank:
            problems.append(f"engine/{folder}: not listed in engine/layers.txt")
            continue
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".inl")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        m = INCLUDE.match(text)
                        if not m or m.group(1) == folder:
                            continue
                        target = m.group(1)
                        header = f"engine/{target}/{m.group(2)}"
                        if target not in rank:
                            problems.append(f'{rel}:{number}: includes "{header}" of an unlisted folder')
                        elif rank[target] > rank[folder] and f"{rel} {header}" not in waived:
                            problems.append(f'{rel}:{number}: {folder} includes "{header}" ({target} comes after {folder} in engine/layers.txt)')
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the engine's folder order (engine/layers.txt)")
        return 1
    print("engine folders include only downward")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
