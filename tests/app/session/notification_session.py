#!/usr/bin/env python3
"""The real plenvar under a real desktop notification server: a private X
server (Xvfb), a private session bus (dbus-daemon) and dunst on both, with the
package's icons on the data path. A to-do list whose reminder is due opens
with "Show reminders as: Window and notification"; dunst must receive the
reminder from "Plenvar" with the installed icon and no instant-message
category, and must receive nothing while the option says "Reminder window".

  notification_session.py PLENVAR PLENVAR_CLI ICON_STAGE

ICON_STAGE is the build's share folder (icons/<size>/apps/plenvar.png). Exit status
0 when all went well, 77 when no X server starts or dbus-daemon or dunst is
missing, 1 otherwise.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gui_session import Desktop  # noqa: E402  the private X server with a window manager

SKIP = 77


def wait(predicate, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if predicate():
            return True
        time.sleep(0.2)
    return False


def main():
    plenvar, cli, stage = sys.argv[1:4]
    for tool in ("Xvfb", "dbus-daemon", "dunst", "dunstctl"):
        if not shutil.which(tool):
            print(f"SKIPPED: {tool} is not installed")
            return SKIP
    tmp = tempfile.mkdtemp(prefix="plenvar-notify-")
    procs = []
    desktop = None
    try:
        desktop = Desktop(tmp)  # exits with the skip status where no X server starts
        display = desktop.display
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                "--address=unix:path=" + os.path.join(tmp, "bus")],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        procs.append(bus)
        address = bus.stdout.readline().strip()
        data = os.path.join(tmp, "share")
        # The icons as the package lays them out, in the hicolor theme.
        hicolor = os.path.join(data, "icons", "hicolor")
        shutil.copytree(os.path.join(stage, "icons"), hicolor)
        shutil.copy("/usr/share/icons/hicolor/index.theme", hicolor)
        env = dict(os.environ, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address, HOME=tmp,
                   XDG_DATA_DIRS=data, XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                   XDG_RUNTIME_DIR=tmp, PLENVAR_HOME=os.path.join(tmp, "plenvar"), PLENVAR_NO_KEYRING="1",
                   LC_ALL="C")
        env.pop("QT_QPA_PLATFORM", None)
        config = os.path.join(tmp, "dunstrc")
        with open(config, "w") as f:
            f.write("[global]\n    icon_theme = hicolor\n    enable_recursive_icon_lookup = true\n"
                    "    history_length = 50\n[urgency_normal]\n    timeout = 0\n")
        procs.append(subprocess.Popen(["dunst", "-config", config], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

        def notes():
            # Everything dunst received: shown now and already closed.
            subprocess.run(["dunstctl", "close-all"], env=env, capture_output=True)
            out = subprocess.run(["dunstctl", "history"], env=env, capture_output=True, text=True).stdout
            try:
                return [{k: v.get("data") for k, v in n.items()} for n in json.loads(out)["data"][0]]
            except (ValueError, KeyError, IndexError):
                return None

        if not wait(lambda: notes() is not None, 15):
            print("FAIL: dunst did not answer on the private bus")
            return 1

        def run_session(alert, name):
            dsk = os.path.join(tmp, "plenvar", "Dsk")
            os.makedirs(dsk, exist_ok=True)
            with open(os.path.join(dsk, "plenvar.dsk"), "w") as f:
                f.write("[Options]\nShowTipsAtStartup=N\nAutoRun=N\nReminderAlert=%d\n" % alert)
            db = os.path.join(tmp, name + ".plnx")
            csv = os.path.join(tmp, name + ".csv")
            with open(csv, "w") as f:
                f.write('"name","reminder_datetime"\n"%s","01/01/2020 09:00:00"\n' % name)
            subprocess.run([cli, "new", db], env=env, check=True, capture_output=True)
            subprocess.run([cli, "import-csv", db, csv], env=env, check=True, capture_output=True)
            app = subprocess.Popen([plenvar, db], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return app

        # "Window and notification": the reminder reaches dunst.
        app = run_session(2, "Call the printer service")
        got = wait(lambda: any(n.get("summary") == "Call the printer service" for n in (notes() or [])), 20)
        app.terminate()
        app.wait(20)
        if not got:
            print("FAIL: dunst received no reminder; it has: %s" % notes())
            return 1
        note = next(n for n in notes() if n.get("summary") == "Call the printer service")
        failures = []
        if note.get("appname") != "Plenvar":
            failures.append("appname %r" % note.get("appname"))
        if not str(note.get("icon_path", "")).endswith("/apps/plenvar.png") and "plenvar" not in str(note.get("icon_path")):
            failures.append("icon not found by dunst: %r" % note.get("icon_path"))
        if note.get("category") not in ("", None):
            failures.append("category %r" % note.get("category"))

        # "Reminder window": dunst hears nothing of the next one.
        app = run_session(0, "Water the plants")
        time.sleep(6)
        quiet = not any(n.get("summary") == "Water the plants" for n in (notes() or []))
        app.terminate()
        app.wait(20)
        if not quiet:
            failures.append("a notification arrived although the option says the window only")
        for f in failures:
            print("FAIL: " + f)
        if not failures:
            print("dunst received the reminder from Plenvar with its icon (%s)" % note.get("icon_path"))
        return 1 if failures else 0
    finally:
        for p in reversed(procs):
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
        if desktop:
            desktop.close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
