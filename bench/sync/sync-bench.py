#!/usr/bin/python3
"""Times plenvar-cli sync against a private Radicale on loopback:
  sync-bench.py BUILD_DIR [--tasks N] [--push-tasks M]
Prints the table of the sync targets: requests (counted by a proxy in front
of Radicale, in a run of their own), Plenvar's CPU time (user + system of the
plenvar-cli process), wall time, peak resident memory, and python3-caldav's
pull of the same collection side by side. The push is measured on its own
count of tasks: Radicale's cost per PUT grows with the collection, so 10 000
PUTs take it most of an hour."""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "sync"))
from sync_fixture import Proxy, Radicale  # noqa: E402


def run(cmd, env):
    # /usr/bin/time measures the program itself: a child forked from this large
    # process would count the parent's pages in its peak.
    start = time.monotonic()
    p = subprocess.run(["/usr/bin/time", "-f", "@@ %U %S %M", *cmd], env=env, capture_output=True, text=True)
    if p.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)}: {p.returncode}\n{p.stdout}{p.stderr}")
    user, system, peak = p.stderr.strip().splitlines()[-1].split()[1:]
    return {"wall": time.monotonic() - start, "cpu": float(user) + float(system), "rss": int(peak) / 1024.0,
            "out": p.stdout}


def tasks_ics(n, plenvar_ids):
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//bench//EN"]
    for i in range(n):
        uid = "{" + str(uuid.uuid4()).upper() + "}" if plenvar_ids else f"bench-{i}"
        lines += ["BEGIN:VTODO", f"UID:{uid}", "DTSTAMP:20270101T100000Z", "LAST-MODIFIED:20270101T100000Z",
                  f"SUMMARY:Task number {i}", f"DESCRIPTION:Some notes for task {i}", "PRIORITY:5",
                  "DUE:20270201T090000Z", "END:VTODO"]
    return "\r\n".join(lines + ["END:VCALENDAR", ""])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--tasks", type=int, default=10000)
    ap.add_argument("--push-tasks", type=int, default=2000)
    a = ap.parse_args()
    cli = os.path.join(a.build, "src", "cli", "plenvar-cli")
    edit = os.path.join(a.build, "tests", "sync", "sync-edit")
    root = tempfile.mkdtemp(prefix="plenvar-sync-bench-")
    env = dict(os.environ, PLENVAR_HOME=os.path.join(root, "home"), PLENVAR_NO_KEYRING="1", LC_ALL="C",
               TZ="Europe/Berlin")
    os.makedirs(env["PLENVAR_HOME"])
    rad = Radicale(root)
    proxy = Proxy(rad.port)
    import caldav
    dav = caldav.DAVClient(rad.url, username="alice", password="x")
    principal = dav.principal()
    rows = []

    def show(name, n, r, note):
        rows.append((name, n, r, note))
        print(f"{name:34} {'' if n is None else n:>8} {r['cpu']:7.3f} {r['wall']:7.2f} {r['rss']:9.1f}  {note}", flush=True)

    def counted(cmd):
        first = len(proxy.requests)
        r = run(cmd, env)
        return r, proxy.requests[first:]

    try:
        # Pull: a full collection into an empty list.
        cal = principal.make_calendar(name="Pull", cal_id="pull", supported_calendar_component_set=["VTODO"])
        folder = os.path.join(rad.store, "collection-root", "alice", "pull")
        text = tasks_ics(a.tasks, False)
        blocks = text.split("BEGIN:VTODO")[1:]
        for i, b in enumerate(blocks):
            with open(os.path.join(folder, f"bench-{i}.ics"), "w") as f:
                f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VTODO" +
                        b.replace("END:VCALENDAR\r\n", "") + ("END:VCALENDAR\r\n" if not b.endswith("END:VCALENDAR\r\n") else "END:VCALENDAR\r\n"))
        cal = dav.calendar(url=rad.url + "alice/pull/")
        start = time.monotonic()
        got = cal.todos(include_completed=True)  # warms Radicale's cache as well
        warm = time.monotonic() - start
        assert len(got) == a.tasks, len(got)
        start = time.monotonic()
        cpu0 = resource.getrusage(resource.RUSAGE_SELF)
        got = cal.todos(include_completed=True)
        caldav_pull = time.monotonic() - start
        cpu1 = resource.getrusage(resource.RUSAGE_SELF)
        caldav_cpu = cpu1.ru_utime + cpu1.ru_stime - cpu0.ru_utime - cpu0.ru_stime
        print(f"{a.tasks} tasks, Radicale 3 on loopback (through a counting proxy)\n")
        print(f"{'Work':34} {'requests':>8} {'CPU s':>7} {'wall s':>7} {'peak MiB':>9}", flush=True)
        pull = os.path.join(root, "pull.plnx")
        run([cli, "new", pull], env)
        r, reqs = counted([cli, "sync", pull, "--url", proxy.url + "alice/pull/", "--user", "alice"])
        info = run([cli, "info", pull], env)
        print(f"python3-caldav todos() of the same {a.tasks}: {caldav_pull:.2f} s wall, {caldav_cpu:.2f} s CPU "
              f"(1 calendar-query with data; first, cold: {warm:.2f} s)", flush=True)
        pulls = [m for m, _ in reqs if m == "REPORT"]
        show("First sync, server to list", len(pulls), r,
             f"REPORTs (sync-collection + one calendar-query); {len(reqs) - len(pulls)} PROPFIND of the linking")
        # Radicale builds its sync history of the collection at the first
        # sync-collection; a second list's first sync shows the steady cost.
        pull2 = os.path.join(root, "pull2.plnx")
        run([cli, "new", pull2], env)
        r, reqs = counted([cli, "sync", pull2, "--url", proxy.url + "alice/pull/", "--user", "alice"])
        show("  the same, a second list", len([m for m, _ in reqs if m == "REPORT"]), r, "")
        r, reqs = counted([cli, "sync", pull])
        show("Sync with nothing changed", len(reqs), r, f"CPU target < 0.2 s: {'ok' if r['cpu'] < 0.2 else 'OVER'}")
        run([edit, pull, "name", "Task number 7", "Task number 7, changed"], env)
        r, reqs = counted([cli, "sync", pull])
        show("One task changed locally", len(reqs), r,
             ",".join(m for m, _ in reqs) + f"; CPU target < 0.1 s: {'ok' if r['cpu'] < 0.1 else 'OVER'}")

        # Push: a full list into an empty collection.
        principal.make_calendar(name="Push", cal_id="push", supported_calendar_component_set=["VTODO"])
        push = os.path.join(root, "push.plnx")
        run([cli, "new", push], env)
        ics = os.path.join(root, "push.ics")
        with open(ics, "w") as f:
            f.write(tasks_ics(a.push_tasks, True))
        run([cli, "import-ics", push, ics], env)
        r, reqs = counted([cli, "sync", push, "--url", proxy.url + "alice/push/", "--user", "alice"])
        show(f"First sync, list to server ({a.push_tasks})", len(reqs), r,
             ", ".join(f"{sum(1 for x, _ in reqs if x == m)} {m}" for m in ("PROPFIND", "REPORT", "PUT")))
        r2 = run([cli, "sync", push], env)
        show("  then nothing changed", None, r2, "")

        # The push of a whole list of the pull's size, for Plenvar's side of
        # it (CPU and memory): the proxy answers the PUTs itself, as Radicale
        # would take most of an hour.
        principal.make_calendar(name="Push all", cal_id="pushall", supported_calendar_component_set=["VTODO"])
        whole = os.path.join(root, "pushall.plnx")
        run([cli, "new", whole], env)
        with open(ics, "w") as f:
            f.write(tasks_ics(a.tasks, True))
        run([cli, "import-ics", whole, ics], env)
        proxy.hook = lambda method, path, body: (201, b"") if method == "PUT" and "/pushall/" in path else None
        r, reqs = counted([cli, "sync", whole, "--url", proxy.url + "alice/pushall/", "--user", "alice"])
        proxy.hook = None
        show(f"First sync, list to server ({a.tasks})", len(reqs), r,
             ", ".join(f"{sum(1 for x, _ in reqs if x == m)} {m}" for m in ("PROPFIND", "REPORT", "PUT")) +
             " (PUTs answered by the proxy)")

        print(f"plenvar-cli info of the pulled list: peak {info['rss']:.1f} MiB")
        exported = run([cli, "export-ics", pull, os.path.join(root, "x.ics")], env)
        print(f"plenvar-cli export-ics of the pulled list: peak {exported['rss']:.1f} MiB")
        # The list's own memory: the program that syncs (plenvar-cli-full,
        # with the sync's libraries) holding the list and doing nothing else.
        own = run([cli + "-full", "info", pull], env)["rss"]
        empty = os.path.join(root, "empty.plnx")
        run([cli, "new", empty], env)
        bare = run([cli + "-full", "info", empty], env)["rss"]
        print(f"\nMemory against the list's own ({own:.1f} MiB: plenvar-cli-full info of the {a.tasks}-task list; "
              f"{bare:.1f} MiB of it with an empty list), target <= 2x = {2 * own:.1f} MiB")
        for name, _, r, _ in rows:
            print(f"  {name:34} {r['rss']:7.1f} MiB  {r['rss'] / own:4.2f}x  {'ok' if r['rss'] <= 2 * own else 'OVER'}")
    finally:
        proxy.close()
        rad.kill()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
