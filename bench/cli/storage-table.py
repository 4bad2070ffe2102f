#!/usr/bin/env python3
"""The everyday storage paths of a 100 000-task list, side by side with what
the machine needs at the least for the same bytes and, for the dump, with
Taskwarrior's export of as many tasks (Debian's `task`, when installed).

    storage-table.py BUILD_DIR [--runs N]

BUILD_DIR is a Release tree with benchmarks (make bench makes build-bench).
Whole processes are timed by cli-bench.py (interleaved rounds, medians); the
kernel's save by bench_database. Everything lives in a temporary folder.
"""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))


def run(argv, **kw):
    return subprocess.run(argv, check=True, **kw)


def taskwarrior_data(folder, count):
    if not shutil.which("task"):
        return None
    rc = os.path.join(folder, "taskrc")
    data = os.path.join(folder, "tw")
    os.mkdir(data)
    with open(rc, "w") as f:
        f.write("data.location=%s\nconfirmation=off\nverbose=nothing\nhooks=off\nrecurrence=off\ngc=off\n" % data)
    rng = random.Random(25)
    path = os.path.join(folder, "tw.json")
    with open(path, "w") as out:
        for i in range(count):
            out.write(json.dumps({
                "uuid": str(uuid.UUID(int=rng.getrandbits(128), version=4)),
                "description": "Task number %d: call the bank" % i, "status": "pending",
                "entry": "20250916T150000Z", "modified": "20260712T101500Z",
                "project": "Area%d.Project%d" % (i % 10, i % 4), "priority": rng.choice("HML"),
                "due": "2026%02d%02dT114500Z" % (rng.randint(1, 12), rng.randint(1, 28)),
                "annotations": [{"entry": "20250916T150000Z",
                                 "description": "Call the supplier about the delivery of part %d." % i}]}) + "\n")
    env = dict(os.environ, TASKRC=rc)
    run(["task", "import", path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return rc


def main():
    build = os.path.abspath(sys.argv[1])
    runs = sys.argv[sys.argv.index("--runs") + 1] if "--runs" in sys.argv else "7"
    cli = os.path.join(build, "src/cli/plenvar-cli")
    folder = tempfile.mkdtemp(prefix="plenvar-storage-")
    os.environ.update(LC_ALL="C", PLENVAR_HOME=os.path.join(folder, "home"))
    try:
        csv = os.path.join(folder, "tasks.csv")
        run([sys.executable, os.path.join(HERE, "make-tasks-csv.py"), csv, "100000"])
        db = os.path.join(folder, "db.plnx")
        run([cli, "new", db], stdout=subprocess.DEVNULL)
        run([cli, "import-csv", db, csv], stdout=subprocess.DEVNULL)
        one = os.path.join(folder, "one.csv")
        with open(one, "w") as f:
            f.write('"name","category"\n"One more task","Area 0"\n')
        copy = os.path.join(folder, "copy.plnx")
        shutil.copy(db, copy)
        replace = "sh -c 'cd %s && cat copy.plnx > r.tmp && sync r.tmp && mv r.tmp r.bin && sync .'" % folder
        rows = ["cat=cat %s" % db, "replace=%s" % replace, "info=%s info %s" % (cli, db),
                "one-task-change=%s import-csv %s %s" % (cli, db, one), "dump=%s dump %s" % (cli, db)]
        rc = taskwarrior_data(folder, 100000)
        if rc:
            rows.append("task-export=env TASKRC=%s task export" % rc)
        print("file: %.1f MB" % (os.path.getsize(db) / 1e6))
        run([sys.executable, os.path.join(HERE, "cli-bench.py"), "--runs", runs] + rows)
        run([os.path.join(build, "bench/database/bench_database"),
             "--benchmark_filter=BM_(Load|Save|PlainWrite|PlainReplace)/100000"])
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
