#!/usr/bin/env python3
"""Fails when a source or a header does not compile on its own.

The batched build compiles eight sources as one unit, so a source that compiles only after
another one, or a header that leans on what came before it, goes unnoticed there and breaks
the per-source build. From the compile commands of a configured build this runs the
compiler, syntax only, on
  - every source of the tree alone, with its own target's flags and precompiled header, as
    the per-source build compiles it; a source the build itself compiled alone (the first of
    its batch, or one of a target that is not batched) has passed this already and is left
    out;
  - every header that its own source does not include first, as the only include of an
    otherwise empty unit, without the precompiled header, with the flags of a source next
    to it that includes it, so that it must include what it uses.

A unit that passed is not checked again while its flags and every file it read are
unchanged: the results are kept, like the compiler cache's, below ~/.cache, with the
tree's and the build's folders written as placeholders so that another clone finds them.

Usage: scripts/check-alone.py [build folder] [jobs]
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ("src", "setup", "tests", "bench", "fuzz")
OUTPUT_OPTIONS = ("-o", "-c", "-MF", "-MT", "-MQ")


def flags_of(arguments, with_pch):
    """The compile command without its input and output, with or without its PCH."""
    kept = [arguments[0]]
    i = 1
    while i < len(arguments):
        a = arguments[i]
        if a in OUTPUT_OPTIONS:
            i += 2
            continue
        if a == "-include" and i + 1 < len(arguments) and "cmake_pch" in arguments[i + 1]:
            if with_pch:
                kept += [a, arguments[i + 1]]
            i += 2
            continue
        if a in ("-MD", "-MMD") or (a == "-Winvalid-pch" and not with_pch):
            i += 1
            continue
        if not a.startswith("-") and a.endswith((".cpp", ".cxx", ".cc")):
            i += 1
            continue
        kept.append(a)
        i += 1
    return kept


def sources_of(entry):
    """The tree's sources an entry compiles: those a batch file includes, or its own file."""
    path = entry["file"]
    if os.path.basename(path).startswith("unity_"):
        with open(path, encoding="utf-8") as f:
            return re.findall(r'^#include "([^"]+)"', f.read(), re.MULTILINE)
    return [path]


def in_tree(path):
    rel = os.path.relpath(os.path.realpath(path), ROOT)
    return not rel.startswith("..") and rel.split(os.sep)[0] in FOLDERS


def first_include(source):
    """The header a source includes first when it is the source's own, else None."""
    with open(source, encoding="utf-8", errors="replace") as f:
        match = re.search(r'^\s*#\s*include\s*([<"])([^">]+)[">]', f.read(), re.MULTILINE)
    if not match or match.group(1) != '"':
        return None
    own = os.path.splitext(source)[0] + ".h"
    named = match.group(2)
    return own if os.path.basename(named) == os.path.basename(own) and own.endswith(named) else None


def collect(build):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    units = {}
    header_flags = {}
    built_alone = set()
    for entry in entries:
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        for place, source in enumerate(sources_of(entry)):
            source = os.path.realpath(source)
            if not in_tree(source):
                continue
            if place == 0:
                # Nothing of the batch stands before its first source: the build's own compile
                # is the check, and a stricter one than syntax only.
                built_alone.add(source)
            if ("source", source) in units:
                continue
            units[("source", source)] = (entry["directory"], flags_of(arguments, True))
            header_flags.setdefault(os.path.dirname(source), []).append(
                (source, entry["directory"], flags_of(arguments, False)))
    checked_first = {first_include(path) for kind, path in units}
    for source in built_alone:
        units.pop(("source", source), None)
    for folder in FOLDERS:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if not name.endswith(".h") or os.path.join(base, name) in checked_first:
                    continue
                place = base
                while place.startswith(ROOT) and place not in header_flags:
                    place = os.path.dirname(place)
                if place in header_flags:
                    units[("header", os.path.join(base, name))] = flags_for_header(name, header_flags[place])
    return units, len(built_alone)


def flags_for_header(name, neighbours):
    """A folder can hold sources of several targets: those of one that includes the header."""
    for source, directory, flags in neighbours:
        with open(source, encoding="utf-8", errors="replace") as f:
            if re.search(r'#\s*include\s*"([^"]*/)?%s"' % re.escape(name), f.read()):
                return directory, flags
    _, directory, flags = max(neighbours, key=lambda n: len(n[2]))
    return directory, flags


class Results:
    """What passed before, by unit, with the files it read and their digest."""

    def __init__(self, build):
        home = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
        self.folder = os.environ.get("KV_CHECK_ALONE_CACHE") or os.path.join(home, "korvalinde", "check-alone")
        self.build = os.path.realpath(build)
        self.digests = {}
        self.lock = threading.Lock()

    def neutral(self, text):
        return text.replace(self.build, "@BUILD").replace(ROOT, "@ROOT")

    def real(self, text):
        return text.replace("@BUILD", self.build).replace("@ROOT", ROOT)

    def key(self, kind, path, flags):
        text = "\0".join([kind, self.neutral(path)] + [self.neutral(f) for f in flags])
        return hashlib.sha256(text.encode()).hexdigest()

    def file_digest(self, path):
        with self.lock:
            if path in self.digests:
                return self.digests[path]
        try:
            if path.startswith(ROOT + os.sep) or path.endswith("cmake_pch.hxx"):
                with open(path, "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
            else:
                # The system's headers change only with their packages.
                st = os.stat(path)
                digest = "%d:%d" % (st.st_size, st.st_mtime_ns)
        except OSError:
            digest = "missing"
        with self.lock:
            self.digests[path] = digest
        return digest

    def digest(self, deps):
        h = hashlib.sha256()
        for d in deps:
            h.update(self.neutral(d).encode() + b"\0" + self.file_digest(d).encode() + b"\0")
        return h.hexdigest()

    def passed_before(self, key):
        try:
            with open(os.path.join(self.folder, key[:2], key), encoding="utf-8") as f:
                stored = json.load(f)
        except (OSError, ValueError):
            return False
        deps = [self.real(d) for d in stored["deps"]]
        return stored["digest"] == self.digest(deps)

    def remember(self, key, deps):
        folder = os.path.join(self.folder, key[:2])
        os.makedirs(folder, exist_ok=True)
        data = json.dumps({"deps": [self.neutral(d) for d in deps], "digest": self.digest(deps)})
        fd, tmp = tempfile.mkstemp(dir=folder)
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(data)
        os.replace(tmp, os.path.join(folder, key))


def read_deps(depfile, directory):
    with open(depfile, encoding="utf-8") as f:
        text = f.read().replace("\\\n", " ")
    _, _, listed = text.partition(":")
    deps = []
    for d in shlex.split(listed):
        # The precompiled image is rebuilt with every build; its header list stands for it.
        if d == "-" or d.endswith(".gch"):
            continue
        deps.append(os.path.realpath(os.path.join(directory, d)))
    return sorted(set(deps))


def check(results, kind, path, directory, flags):
    key = results.key(kind, path, flags)
    if results.passed_before(key):
        return kind, path, 0, "", True
    with tempfile.TemporaryDirectory() as tmp:
        depfile = os.path.join(tmp, "unit.d")
        command = flags + ["-fsyntax-only", "-MD", "-MF", depfile, "-MT", "unit"]
        if kind == "source":
            done = subprocess.run(command + [path], cwd=directory, capture_output=True, text=True)
        else:
            done = subprocess.run(command + ["-x", "c++", "-"], cwd=directory, input='#include "%s"\n' % path,
                                  capture_output=True, text=True)
        if done.returncode == 0:
            deps = read_deps(depfile, directory)
            if kind == "header":
                deps.append(path)
            results.remember(key, deps)
    return kind, path, done.returncode, done.stderr, False


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() or 2
    start = time.monotonic()
    units, built_alone = collect(build)
    results = Results(build)
    failed = []
    cached = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        work = [pool.submit(check, results, kind, path, *job) for (kind, path), job in sorted(units.items())]
        for future in concurrent.futures.as_completed(work):
            kind, path, code, errors, from_cache = future.result()
            cached += from_cache
            if code != 0:
                failed.append((kind, path, errors))
    for kind, path, errors in sorted(failed):
        print("does not compile alone (%s): %s" % (kind, os.path.relpath(path, ROOT)))
        for line in errors.splitlines()[:12]:
            print("    " + line)
    sources = sum(1 for kind, _ in units if kind == "source")
    print("check-alone: %d sources (and %d the build compiled alone) and %d headers, %d checked before and unchanged, "
          "%d failed, %.0f s on %d jobs"
          % (sources, built_alone, len(units) - sources, cached, len(failed), time.monotonic() - start, jobs))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
