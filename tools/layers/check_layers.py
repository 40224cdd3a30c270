#!/usr/bin/env python3
"""Reads the quoted includes under engine/ and game/ and fails on any arrow against the
layer order below, or on a cycle between folders of one layer.

    check_layers.py [--graph] [SOURCE_DIR]

--graph prints the folder graph (one "from -> to (count)" line per arrow) as well.
"""
import os
import re
import sys
from collections import defaultdict

# Top to bottom: the screens, the pictures they share (the truck, bursts), the run, what a
# run is made of, then the engine. A folder may include from its own layer and the layers
# below it; folders
# of one layer may lean on each other, but never in a circle.
LAYERS = [
    ["game/app"],
    ["game/menus", "game/overlays", "game/driving"],
    ["game/pictures"],
    ["game/replay", "game/simulation"],
    ["game/levels", "game/world", "game/state", "game/services"],
    ["engine/app"],
    ["engine/ui", "engine/fx"],
    ["engine/actions"],
    ["engine/scene"],
    ["engine/audio", "engine/platform/sdl", "engine/platform/headless"],
    ["engine/render"],
    ["engine/platform"],
    ["engine/input"],
    ["engine/base"],
]
RANK = {folder: i for i, layer in enumerate(LAYERS) for folder in layer}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The layer folder a repository-relative path belongs to, or None."""
    parts = path.split("/")
    for depth in (3, 2):
        candidate = "/".join(parts[:depth])
        if candidate in RANK and len(parts) > depth:
            return candidate
    return None


def included_path(include, source_dir):
    # The engine is included by its full path, the game by its path below game/.
    if include.startswith("engine/"):
        return include
    if os.path.isfile(os.path.join(source_dir, "game", include)):
        return "game/" + include
    return None


def read_graph(source_dir):
    edges = defaultdict(list)  # (from, to) -> files
    unknown = set()
    for top in ("engine", "game"):
        for root, _, files in os.walk(os.path.join(source_dir, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(root, name)
                rel = os.path.relpath(full, source_dir)
                src = folder_of(rel)
                if src is None:
                    unknown.add(os.path.dirname(rel))
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = included_path(m.group(1), source_dir)
                        dst = folder_of(target) if target else None
                        if dst and dst != src:
                            edges[(src, dst)].append(rel)
    return edges, unknown


def find_cycle(nodes, edges):
    succ = defaultdict(list)
    for a, b in edges:
        if a in nodes and b in nodes:
            succ[a].append(b)
    state = {}
    stack = []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in succ[n]:
            if state.get(m) == 1:
                return stack[stack.index(m):] + [m]
            if m not in state:
                found = visit(m)
                if found:
                    return found
        state[n] = 2
        stack.pop()
        return None

    for n in sorted(nodes):
        if n not in state:
            found = visit(n)
            if found:
                return found
    return None


def main(argv):
    show = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    source_dir = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..")
    edges, unknown = read_graph(source_dir)
    failures = []
    for folder in sorted(unknown):
        failures.append(f"{folder}: folder not in the layer order")
    for (a, b), files in sorted(edges.items()):
        if RANK[b] < RANK[a]:
            failures.append(f"{a} -> {b} against the layer order: " + ", ".join(sorted(set(files))))
    for layer in LAYERS:
        cycle = find_cycle(set(layer), edges)
        if cycle:
            failures.append("cycle: " + " -> ".join(cycle))
    if show:
        for (a, b), files in sorted(edges.items(), key=lambda e: (RANK[e[0][0]], e[0])):
            print(f"{a} -> {b} ({len(files)})")
    for line in failures:
        print(line)
    if not failures:
        print(f"{len(edges)} arrows between {len(RANK)} folders, all pointing down")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
