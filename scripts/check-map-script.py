#!/usr/bin/env python3
"""Checks that a map script still makes the committed content.

    scripts/check-map-script.py SCRIPT [CONTENT_DIR]   exit 1 when the script's output differs

The map scripts write scenes, templates and configs straight into a content folder and read
other committed scenes as they go (the park copies the demo climb's session set-up), so a change
to one map can leave another map's script making something other than what is committed. The
script runs on a copy of the content folder; every file it adds or changes is reported.
Python 3 standard library only.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile


def changed_files(before, after):
    out = []
    for root, _, files in os.walk(after):
        for name in files:
            made = os.path.join(root, name)
            rel = os.path.relpath(made, after)
            kept = os.path.join(before, rel)
            if not os.path.exists(kept) or not filecmp.cmp(kept, made, shallow=False):
                out.append(rel)
    return sorted(out)


def main(argv):
    if not argv:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    script = argv[0]
    content = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, "content")
        shutil.copytree(content, copy)
        run = subprocess.run([sys.executable, script, copy], capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr, end="", file=sys.stderr)
            print("%s failed (exit %d)" % (script, run.returncode), file=sys.stderr)
            return 1
        changed = changed_files(content, copy)
    for rel in changed:
        print("differs from its script: " + rel, file=sys.stderr)
    return 1 if changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
