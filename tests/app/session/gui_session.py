#!/usr/bin/env python3
"""Drives the real plenvar binary on a private X server (Xvfb) with a window
manager (openbox), typing and clicking with xdotool as a user would.

  gui_session.py scenario PLENVAR PLENVAR_CLI [--shots DIR]
  gui_session.py monkey PLENVAR PLENVAR_CLI --seconds N [--seed S]

scenario: first start with the new-database dialog (the documents folder does
not exist yet), then tasks imported with plenvar-cli, then a session of
clicks, right clicks, double clicks, the due-date box, Change Category, Done,
a header click to sort and a header dragged to the group-by box, and the
window closed; the saved file is checked with `plenvar-cli dump`.

monkey: random clicks, double clicks, right clicks, drags and keys over the
main window of a populated database for N seconds; the program must neither
crash nor report a sanitizer error, and the database must load afterwards.

Exit status 0 when all went well, 77 when no X server can be started here
(the test is then skipped), 1 otherwise.
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
WIDTH, HEIGHT = 1280, 800


class Failure(Exception):
    pass


class Desktop:
    """Xvfb on a free display, openbox on it, and xdotool to act."""

    def __init__(self, home):
        self.home = home
        self.procs = []
        read_fd, write_fd = os.pipe()
        try:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except FileNotFoundError:
            raise SystemExit(self.skip("Xvfb is not installed"))
        os.close(write_fd)
        self.procs.append(xvfb)
        number = b""
        deadline = time.time() + 20
        while time.time() < deadline and not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        if not number.strip():
            self.close()
            raise SystemExit(self.skip("Xvfb cannot start"))
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        for tool in ("openbox", "xdotool"):
            if not shutil.which(tool):
                self.close()
                raise Failure(f"{tool} is not installed (scripts/install-deps.sh installs it)")
        self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1.0)

    @staticmethod
    def skip(reason):
        print(f"SKIPPED: {reason}; the GUI session needs an X server.")
        return SKIP

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()

    def xdo(self, *args, check=True):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True, timeout=30)
        if check and r.returncode != 0:
            raise Failure(f"xdotool {' '.join(map(str, args))}: {r.stderr.strip()}")
        return r.stdout.strip()

    def wait_window(self, name, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.xdo("search", "--onlyvisible", "--name", name, check=False)
            if found:
                return found.split()[-1]
            time.sleep(0.2)
        raise Failure(f"no window named '{name}' within {timeout} s")

    def geometry(self, window):
        out = self.xdo("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, x, y, button=1, repeat=1):
        self.xdo("mousemove", "--sync", x, y)
        self.xdo("click", "--repeat", repeat, "--delay", 80, button)
        time.sleep(0.3)

    def drag(self, x1, y1, x2, y2):
        self.xdo("mousemove", "--sync", x1, y1)
        self.xdo("mousedown", 1)
        for i in range(1, 11):
            self.xdo("mousemove", "--sync", x1 + (x2 - x1) * i // 10, y1 + (y2 - y1) * i // 10)
            time.sleep(0.05)
        self.xdo("mouseup", 1)
        time.sleep(0.4)

    def key(self, *keys):
        for k in keys:
            self.xdo("key", "--clearmodifiers", k)
            time.sleep(0.15)

    def type(self, text):
        self.xdo("type", "--delay", 40, text)
        time.sleep(0.2)

    def screenshot(self, path):
        if shutil.which("import"):
            subprocess.run(["import", "-window", "root", path], env=self.env, timeout=30)


class Program:
    """plenvar with a private home: settings, documents, XDG folders."""

    def __init__(self, desktop, binary, home):
        self.desktop = desktop
        self.env = dict(desktop.env, HOME=home, PLENVAR_HOME=os.path.join(home, "app"),
                        XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
                        XDG_DOCUMENTS_DIR=os.path.join(home, "Documents"), PLENVAR_NO_KEYRING="1",
                        QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                        # One copy runs per runtime folder: a private one keeps
                        # parallel sessions (and a running plenvar) apart.
                        XDG_RUNTIME_DIR=os.path.join(home, "run"))
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        # In a sanitizer build, reports go to files the session checks. Leaks
        # are not looked for here: the system's D-Bus and font libraries keep
        # memory to the end of a GUI process (the unit tests check ours).
        log = os.path.join(home, "sanitizer")
        self.env["ASAN_OPTIONS"] = f"log_path={log}:detect_leaks=0:abort_on_error=1"
        self.env["UBSAN_OPTIONS"] = f"log_path={log}:print_stacktrace=1:halt_on_error=1"
        self.proc = subprocess.Popen([binary], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def alive(self):
        return self.proc.poll() is None

    def close_window(self, window):
        # The window manager's close (Alt+F4): the program ends the normal way.
        # An open menu grabs the keyboard and a modal dialog blocks the main
        # window, so as a user would, close those first (Escape) and try again.
        for attempt in range(3):
            if attempt:
                self.desktop.key("Escape", "Escape")
                dismiss_dialogs(self.desktop, window)
            self.desktop.xdo("windowactivate", "--sync", window, check=False)
            self.desktop.key("alt+F4")
            try:
                self.proc.wait(10)
                return self.finish()
            except subprocess.TimeoutExpired:
                pass
        left = [f"{w} '{self.desktop.xdo('getwindowname', w, check=False)}'"
                for w in self.desktop.xdo("search", "--onlyvisible", "--name", "", check=False).split()]
        self.proc.kill()
        raise Failure("plenvar did not end within 30 s of closing its window; windows shown: " + ", ".join(left))

    def finish(self):
        out = self.proc.stdout.read().decode(errors="replace") if self.proc.stdout else ""
        code = self.proc.wait()
        if code != 0:
            raise Failure(f"plenvar ended with status {code} (signal {-code if code < 0 else 0})\n{out[-3000:]}")
        return out


def dump(cli, path):
    r = subprocess.run([cli, "dump", path], capture_output=True, text=True, timeout=60,
                       env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8"))
    if r.returncode != 0:
        raise Failure(f"plenvar-cli dump {path}: status {r.returncode}: {r.stderr.strip()}")
    return json.loads(r.stdout)


def tasks_by_name(data):
    return {t["name"]: t for t in data["tasks"]}


def categories_by_id(data):
    found = {}

    def walk(c):
        found[c["id"]] = c["name"]
        for child in c.get("children", []):
            walk(child)
    root = data["categories"]
    for c in root if isinstance(root, list) else [root]:
        walk(c)
    return found


def import_tasks(cli, path, home, names):
    csv = os.path.join(home, "tasks.csv")
    with open(csv, "w", encoding="utf-8") as f:
        f.write('"name","priority","category"\r')
        for i, (name, category) in enumerate(names):
            f.write(f'"{name}","{i % 6}","{category}"\r')
    r = subprocess.run([cli, "import-csv", path, csv], capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        raise Failure(f"plenvar-cli import-csv: {r.stderr.strip()}")


class Grid:
    """Points of the task list, measured from the main window's top left."""

    # Where the built-in layout puts the task list's top left corner, beyond
    # the place the pixel positions below were measured at: the navigation
    # bar is as wide as its longest link, and the toolbars take two rows.
    LIST_DX, LIST_DY = 69, 33

    def __init__(self, desktop, window):
        self.d = desktop
        self.x, self.y, self.w, self.h = desktop.geometry(window)

    def at(self, dx, dy):
        """A point of the task list given in pixels (ints), or of the window
        in fractions of its size (floats)."""
        fx = dx + self.LIST_DX if isinstance(dx, int) else int(self.w * dx)
        fy = dy + self.LIST_DY if isinstance(dy, int) else int(self.h * dy)
        return self.x + fx, self.y + fy


def dismiss_dialogs(desktop, main):
    """Closes the windows of the program other than the main window (the
    tip of the day, a message box, an editor) with Escape."""
    for _ in range(5):
        found = [w for w in desktop.xdo("search", "--onlyvisible", "--name", ".", check=False).split() if w != main]
        if not found:
            return
        desktop.xdo("windowactivate", "--sync", found[-1], check=False)
        desktop.key("Escape")
        time.sleep(0.3)


def popup_geometry(desktop, main, fits=lambda w, h: 150 < w < WIDTH // 2 and h > 150, timeout=5,
                   near=lambda x, y: True):
    """The geometry of the open menu whose size fits and whose place is near
    what is asked (a tooltip may be open at the same time)."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        for w in reversed(desktop.xdo("search", "--onlyvisible", "--name", "", check=False).split()):
            if w == main:
                continue
            try:
                x, y, width, height = desktop.geometry(w)
            except (Failure, KeyError, ValueError):
                continue
            if fits(width, height) and near(x, y):
                return x, y, width, height
        time.sleep(0.2)
    raise Failure("the menu did not open")


def open_main(desktop):
    main = desktop.wait_window("Plenvar \\[")
    time.sleep(1.5)
    dismiss_dialogs(desktop, main)
    desktop.xdo("windowactivate", "--sync", main, check=False)
    time.sleep(0.3)
    return main


def first_start(desktop, binary, home, database):
    program = Program(desktop, binary, home)
    dialog = desktop.wait_window("Create a new datatbase")
    desktop.xdo("windowactivate", "--sync", dialog, check=False)
    time.sleep(0.5)
    desktop.key("Return")  # the proposal: the documents folder, "new_database"
    program.close_window(open_main(desktop))
    check_sanitizer(home)
    if not os.path.isfile(database):
        raise Failure(f"the first start did not create {database}")


def scenario(binary, cli, shots):
    home = tempfile.mkdtemp(prefix="plenvar-session-")
    desktop = Desktop(home)
    try:
        database = os.path.join(home, "Documents", "new_database.plnx")
        # No documents folder yet: the first start must create it.
        first_start(desktop, binary, home, database)
        data = dump(cli, database)
        if [t["name"] for t in data["tasks"]] != [] or "My Tasks" not in categories_by_id(data).values():
            raise Failure("the new database does not hold the category My Tasks alone")
        names = [("call the bank", "My Tasks"), ("write the report", "Work"), ("book flights", "My Tasks"),
                 ("pay the rent", "Work"), ("water plants", "My Tasks")]
        import_tasks(cli, database, home, names)
        # "Change Category" lists the categories in the category manager's
        # order, which is that of their identifiers' texts.
        by_id = categories_by_id(dump(cli, database))
        work_row = [by_id[i] for i in sorted(by_id, key=str.upper)].index("Work")

        program = Program(desktop, binary, home)
        main = open_main(desktop)
        g = Grid(desktop, main)
        if shots:
            desktop.screenshot(os.path.join(shots, "scenario-start.png"))
        # Built-in layout, grouped by category: My Tasks (call the bank, book
        # flights, water plants), then Work (write the report, pay the rent).
        # Clicks on rows, on empty space, right and double clicks: none may end the program.
        desktop.click(*g.at(354, 145))
        desktop.click(*g.at(354, 167))
        desktop.click(*g.at(534, 470))
        desktop.click(*g.at(534, 470), button=3)
        desktop.click(*g.at(534, 470), repeat=2)
        dismiss_dialogs(desktop, main)
        desktop.click(*g.at(234, 231), repeat=2)  # a group row: collapses and expands it
        desktop.click(*g.at(234, 231), repeat=2)
        if not program.alive():
            raise Failure("plenvar ended after clicks in the task list")
        desktop.click(*g.at(211, 167))  # Done of "book flights"
        # The context menu of "call the bank": the due-date box, then Change Category > Work.
        x, y = g.at(354, 145)
        desktop.click(x, y)
        desktop.click(x, y, button=3)
        # Places in the menu counted from its bottom right corner, which stay
        # when commands are added at its top.
        mx, my, mw, mh = popup_geometry(desktop, main)
        right, bottom = mx + mw, my + mh
        # The context menu's "Export" entry (and its separator) sits between
        # these places and the bottom: 24 pixels.
        export = 24
        desktop.click(right - 19, bottom - 127 - export)  # the due-date box's calendar button
        desktop.click(right - 99, bottom - 13)   # a day of the month it shows
        desktop.key("Escape")
        time.sleep(0.5)
        desktop.click(x, y, button=3)
        mx, my, mw, mh = popup_geometry(desktop, main)
        right, bottom = mx + mw, my + mh
        desktop.xdo("mousemove", "--sync", right - 372, bottom - 103 - export)
        time.sleep(0.5)
        desktop.click(right - 372, bottom - 103 - export)  # Change Category
        # The sub-menu opens beside the menu, level with the item.
        sx, sy, _, _ = popup_geometry(
            desktop, main, lambda w, h: 60 < w < 300 and 20 < h < 100,
            near=lambda px, py: abs(py - (bottom - 103 - export)) < 40 and (abs(px - right) < 20 or px < mx))
        desktop.click(sx + 42, sy + 10 + 22 * work_row)  # its item Work
        desktop.click(*g.at(384, 103))   # the "Name" header: sorted ascending
        desktop.drag(*g.at(624, 103), *g.at(354, 74))  # "Priority" onto the group-by box
        if shots:
            desktop.screenshot(os.path.join(shots, "scenario-end.png"))
        if not program.alive():
            raise Failure("plenvar ended during the session")
        program.close_window(main)

        store = os.path.join(home, "app", "Dsk", "Storeplenvar.dsk")
        with open(store, errors="replace") as f:
            kept = f.read()
        if "Sorting=2:1" not in kept or "gridTaskViewColumnTasksPriority,90,1,1" not in kept.replace(" ", ""):
            raise Failure("the sorting by name and the grouping by priority were not kept")
        check_sanitizer(home)
        data = dump(cli, database)
        tasks = tasks_by_name(data)
        if set(tasks) != {n for n, _ in names}:
            raise Failure(f"the saved tasks are {sorted(tasks)}")
        if not tasks["book flights"]["completed"]:
            raise Failure("the Done click on 'book flights' was not saved")
        bank = tasks["call the bank"]
        if categories_by_id(data).get(bank["category_id"]) != "Work":
            raise Failure("Change Category did not move 'call the bank' to Work")
        if not bank["has_due_date"]:
            raise Failure("the due-date box did not give 'call the bank' a due date")
        print("scenario passed")
    finally:
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)


def check_sanitizer(home):
    reports = [f for f in os.listdir(home) if f.startswith("sanitizer")]
    if reports:
        with open(os.path.join(home, reports[0]), errors="replace") as f:
            raise Failure("sanitizer report:\n" + f.read()[-6000:])


def monkey(binary, cli, seconds, seed):
    home = tempfile.mkdtemp(prefix="plenvar-monkey-")
    desktop = Desktop(home)
    rng = random.Random(seed)
    print(f"monkey: seed {seed}, {seconds} s")
    try:
        os.makedirs(os.path.join(home, "Documents"))
        database = os.path.join(home, "Documents", "new_database.plnx")
        first_start(desktop, binary, home, database)
        import_tasks(cli, database, home, [(f"task {i}", ("My Tasks", "Work", "Home")[i % 3]) for i in range(40)])
        program = Program(desktop, binary, home)
        main = open_main(desktop)
        # Keys that leave the program running (no Exit, no Alt+F4).
        keys = ["space", "Down", "Up", "Home", "End", "Return", "Escape", "Delete", "Tab", "Page_Down",
                "ctrl+a", "plus", "minus", "Left", "Right", "a", "t", "F2", "ctrl+F9", "alt+t",
                "shift+Down", "ctrl+Down", "ctrl+shift+Up", "ctrl+alt+e", "ctrl+alt+c"]
        actions = restarts = 0
        deadline = time.time() + seconds
        while time.time() < deadline:
            visible = desktop.xdo("search", "--onlyvisible", "--name", "Plenvar \\[", check=False).split()
            if not program.alive() or not visible:
                # Exit chosen from a menu, or the window hidden to the tray:
                # end the normal way and start again.
                if program.alive():
                    program.proc.send_signal(signal.SIGTERM)
                program.finish()  # raises unless the program ended cleanly
                check_sanitizer(home)
                restarts += 1
                program = Program(desktop, binary, home)
                main = open_main(desktop)
                continue
            main = visible[-1]
            g = Grid(desktop, main)
            # Below the menu bar: the toolbars, panels, tabs, header, rows, footer.
            x, y = g.at(rng.uniform(0.02, 0.98), rng.uniform(0.08, 0.98))
            kind = rng.choices(["click", "double", "right", "drag", "key"], [5, 2, 2, 1, 4])[0]
            try:
                if kind == "click":
                    desktop.click(x, y)
                elif kind == "double":
                    desktop.click(x, y, repeat=2)
                elif kind == "right":
                    desktop.click(x, y, button=3)
                elif kind == "drag":
                    desktop.drag(x, y, *g.at(rng.uniform(0.05, 0.95), rng.uniform(0.08, 0.95)))
                else:
                    desktop.key(rng.choice(keys))
            except Failure:
                pass  # a window closing under the pointer, for instance
            actions += 1
            if rng.random() < 0.3:
                dismiss_dialogs(desktop, main)
            check_sanitizer(home)
        print(f"monkey: {actions} actions, {restarts} restarts")
        if not program.alive():
            program.finish()  # raises with the status
        check_sanitizer(home)
        program.close_window(main)
        check_sanitizer(home)
        dump(cli, database)  # the database still loads
        print("monkey passed")
    finally:
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    mode, binary, cli = sys.argv[1:4]
    options = sys.argv[4:]

    def option(name, default=None):
        return options[options.index(name) + 1] if name in options else default
    try:
        if mode == "scenario":
            scenario(binary, cli, option("--shots"))
        elif mode == "monkey":
            monkey(binary, cli, float(option("--seconds", "60")), int(option("--seed", str(int(time.time())))))
        else:
            print(__doc__)
            return 2
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
