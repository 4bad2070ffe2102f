#!/usr/bin/env python3
"""check_catalogues.py LUPDATE SOURCE_DIR

Collects the source texts of every area with lupdate (the options the
catalogues are updated with) into a temporary catalogue and fails when one
of them has no finished German translation in translations/plenvar_<area>_de.ts,
or a translation that drops a placeholder (%1) of its source. Lists what is
missing, area by area."""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The folders of each area, as the catalogues are updated from them.
AREAS = {
    "core": ["src/core", "src/storage", "src/scheduling", "src/kernel", "src/history", "src/settings",
             "src/exchange", "src/distribution", "src/sync"],
    "views": ["src/views", "src/widgets"],
    "app": ["src/app"],
}
LANGUAGE = "de"


def messages(path):
    """(context, source) -> (translation, finished) of a catalogue."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            text = (translation.text or "") if translation is not None else ""
            finished = translation is not None and translation.get("type") not in ("unfinished", "vanished", "obsolete")
            found[(name, source)] = (text, finished)
    return found


def source_texts(lupdate, root, folders, scratch):
    present = [os.path.join(root, f) for f in folders if os.path.isdir(os.path.join(root, f))]
    if not present:
        return {}
    ts = os.path.join(scratch, "collected.ts")
    if os.path.exists(ts):
        os.remove(ts)
    run = subprocess.run([lupdate, "-locations", "none", "-no-obsolete", "-tr-function-alias", "translate+=PlTr",
                          *present, "-ts", ts], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("lupdate failed:\n" + run.stdout + run.stderr)
    return messages(ts)


def placeholders(text):
    return sorted(set(re.findall(r"%\d", text)))


def main():
    lupdate, root = sys.argv[1], sys.argv[2]
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        for area, folders in AREAS.items():
            wanted = source_texts(lupdate, root, folders, scratch)
            catalogue = os.path.join(root, "translations", f"plenvar_{area}_{LANGUAGE}.ts")
            have = messages(catalogue) if os.path.exists(catalogue) else {}
            problems = []
            for key in sorted(wanted):
                text, finished = have.get(key, ("", False))
                if not finished or not text:
                    problems.append(f"  [{key[0]}] {key[1]!r}: no finished translation")
                elif placeholders(text) != placeholders(key[1]):
                    problems.append(f"  [{key[0]}] {key[1]!r}: the translation {text!r} has other placeholders")
            done = len(wanted) - len(problems)
            print(f"{area}: {done} of {len(wanted)} texts translated in {os.path.basename(catalogue)}")
            if problems:
                failures += len(problems)
                print("\n".join(problems))
    if failures:
        print(f"FAIL: {failures} texts lack a finished German translation "
              f"(update with lupdate, then fill in the .ts files)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
