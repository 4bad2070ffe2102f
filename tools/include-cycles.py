#!/usr/bin/env python3
"""Include cycles inside source folders.

    tools/include-cycles.py [--edges] FOLDER...

Reads the quoted #include lines of the .h and .cpp files under each FOLDER
(subfolders too) and prints the strongly connected components of the graph
of its units that hold more than one unit, or "none". Only includes of files
of the same folder count. A unit is a header with its source (X.h and
X.cpp); a source file without a header of its own joins the class whose
members it defines most (TFrmMainNotes.cpp defines TFrmMain::… and joins
TFrmMain), else the included header that declares most of the functions it
defines (TaskSection.cpp joins DatabaseSections), else the longest header its
name starts with, else it stands alone. --edges also prints every include edge (file -> included file).

The exit status is 1 when some folder has a cycle, 2 on a bad argument.
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# A member defined at the start of a line: "void TCommandSet::Build() {",
# "TSyncController::~TSyncController() {" (not a declaration ending in ';').
DEFINITION = re.compile(r'^(?![\s#/])[^;{}\n]*?\b([A-Za-z_]\w*)::~?[A-Za-z_]\w*\s*\([^;\n]*$', re.M)
# A function declared in a header: "void WriteTasks(TTMArch& archive, …);".
DECLARATION = re.compile(r'^\s*(?!return\b)[\w:<>,*&\s]*?\b([A-Za-z_]\w*)\s*\([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*\)\s*(?:const\s*)?(?:noexcept\s*)?;', re.M)
# A free function defined at the start of a line: "void WriteTasks(TTMArch& archive, …) {".
FUNCTION = re.compile(r'^(?![\s#/])[^;{}():\n=]*?\b([A-Za-z_]\w*)\s*\([^;\n]*$', re.M)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def sources(folder):
    """The .h and .cpp files under folder: relative path -> text."""
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(root, name)
                found[os.path.relpath(path, folder)] = read(path)
    return dict(sorted(found.items()))


def stem(path):
    return path.rsplit(".", 1)[0]


def units(files):
    """Each file's unit (the header path without extension)."""
    headers = [f for f in files if f.endswith(".h")]
    declares = {}
    for h in headers:
        for cls in re.findall(r'^\s*(?:class|struct)\s+(\w+)\b[^;]*\{', files[h], re.M):
            declares.setdefault(cls, stem(h))
    unit = {}
    for f, text in files.items():
        if f.endswith(".h") or stem(f) + ".h" in files:
            unit[f] = stem(f)
            continue
        owners = collections.Counter(declares[c] for c in DEFINITION.findall(text) if c in declares)
        if owners:
            unit[f] = owners.most_common(1)[0][0]
            continue
        defined = set(FUNCTION.findall(text))
        included = [h for h in headers if os.path.basename(h) in INCLUDE.findall(text)]
        declaring = collections.Counter()
        for h in included:
            declared = set(DECLARATION.findall(files[h]))
            declaring[stem(h)] = len(defined & declared)
        if declaring and max(declaring.values()) > 0:
            unit[f] = declaring.most_common(1)[0][0]
            continue
        prefixes = [stem(h) for h in headers if os.path.basename(stem(f)).startswith(os.path.basename(stem(h)))]
        unit[f] = max(prefixes, key=len) if prefixes else stem(f)
    return unit


def edges(files):
    """(file, included file) for the includes that name a file of the folder."""
    by_name = collections.defaultdict(list)
    for f in files:
        by_name[os.path.basename(f)].append(f)
    found = set()
    for f, text in files.items():
        for target in INCLUDE.findall(text):
            here = os.path.normpath(os.path.join(os.path.dirname(f), target))
            if here in files:
                found.add((f, here))
            elif target in files:
                found.add((f, target))
            elif len(by_name.get(os.path.basename(target), [])) == 1:
                found.add((f, by_name[os.path.basename(target)][0]))
    return sorted(found)


def components(nodes, adjacent):
    """Strongly connected components (Tarjan's algorithm, without recursion)."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = 0
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(adjacent[start]))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(adjacent[nxt])))
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            else:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    result.append(sorted(component))
    return result


def cycles(folder, show_edges=False):
    """Prints the cycles of one folder; returns how many there are."""
    files = sources(folder)
    unit = units(files)
    links = edges(files)
    adjacent = {u: set() for u in unit.values()}
    for a, b in links:
        if unit[a] != unit[b]:
            adjacent[unit[a]].add(unit[b])
    adjacent = {u: sorted(v) for u, v in adjacent.items()}
    print("# %s: %d files, %d units" % (folder, len(files), len(adjacent)))
    if show_edges:
        for a, b in links:
            print("%s -> %s" % (a, b))
        for f in files:
            if unit[f] != stem(f):
                print("  %s joins unit %s" % (f, unit[f]))
    found = [c for c in components(sorted(adjacent), adjacent) if len(c) > 1]
    for c in sorted(found):
        print("cycle (%d units): %s" % (len(c), " ".join(c)))
    if not found:
        print("none")
    return len(found)


def main(argv):
    show_edges = "--edges" in argv
    folders = [a for a in argv if a != "--edges"]
    if not folders or any(a.startswith("-") or not os.path.isdir(a) for a in folders):
        print("usage: include-cycles.py [--edges] FOLDER...", file=sys.stderr)
        return 2
    total = sum(cycles(f, show_edges) for f in folders)
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
