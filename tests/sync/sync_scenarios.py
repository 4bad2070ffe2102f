#!/usr/bin/python3
"""Sync scenarios against a real Radicale with python3-caldav as the other
client: sync_scenarios.py PLENVAR_CLI SYNC_EDIT SCENARIO. Each scenario checks
both sides afterwards. Exit 0 passed, 1 failed, 77 skipped (no Radicale or
python3-caldav)."""
import os
import random
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sync_fixture import (SKIP, Proxy, World, digest_gate, plenvar_tasks, self_signed_certificate,  # noqa: E402
                          touch_later, vtodo)

SCENARIOS = {}


def scenario(f):
    SCENARIOS[f.__name__] = f
    return f


def check(cond, what):
    if not cond:
        raise AssertionError(what)


def equal_sides(w, *dbs):
    server = w.server_names()
    uids = [u for u, _ in w.todos()]
    check(len(uids) == len(set(uids)), f"duplicate UIDs on the server: {uids}")
    for db in dbs:
        check(w.names(db) == server, f"{db}: {w.names(db)} != server {server}")
    return server


@scenario
def first_link_full_list_to_empty_collection(w):
    db = w.new_list("a", plenvar_tasks("One", "Two", "Three"))
    out = w.sync(db).stdout
    check("3 created" in out, out)
    check(equal_sides(w, db) == ["One", "Three", "Two"], "both sides hold the three tasks")
    ids = sorted(t["id"] for t in w.tasks(db))
    check(sorted(u for u, _ in w.todos()) == ids, "the server's UIDs are the task identifiers")
    again = w.sync(db).stdout
    check("0 added, 0 updated, 0 deleted" in again and "0 created, 0 updated, 0 deleted" in again, again)


@scenario
def first_link_empty_list_to_full_collection(w):
    for n in ("Alpha", "Beta", "Gamma"):
        w.add_foreign(vtodo(n))
    before = w.server_files()
    db = w.new_list("a")
    out = w.sync(db).stdout
    check("3 added" in out and "0 created, 0 updated, 0 deleted" in out, out)
    check(equal_sides(w, db) == ["Alpha", "Beta", "Gamma"], "the list got the collection's to-dos")
    check(w.server_files() == before, "the server's objects were not rewritten")


@scenario
def first_sync_of_two_full_sides_matches_by_uid_and_never_deletes(w):
    shared = plenvar_tasks("Shared one", "Shared two")
    db = w.new_list("a", shared)
    # The collection already holds the same tasks (same UIDs), with a newer name
    # for one, and one task of its own; the list has one task of its own too.
    ics = w.path("a.ics")
    w.cli("export-ics", db, ics)
    text = open(ics).read()
    for block in re.findall(r"BEGIN:VTODO\r?\n.*?END:VTODO\r?\n", text, re.S):
        block = block.replace("SUMMARY:Shared two", "SUMMARY:Shared two (server)")
        block = re.sub(r"LAST-MODIFIED:\S+", "LAST-MODIFIED:20990101T000000Z", block)
        w.add_foreign("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n" + block + "END:VCALENDAR\r\n")
    w.add_foreign(vtodo("Server only"))
    w.cli("import-ics", db, w.path("local.ics") if False else _write(w, "local.ics", plenvar_tasks("List only")))
    w.sync(db)
    check(equal_sides(w, db) == ["List only", "Server only", "Shared one", "Shared two (server)"],
          "nothing duplicated, nothing deleted, the newer name kept")


def _write(w, name, text):
    path = w.path(name)
    with open(path, "w") as f:
        f.write(text)
    return path


@scenario
def edits_of_different_fields_on_two_sides_are_both_kept(w):
    db = w.new_list("a", plenvar_tasks("Report"))
    w.sync(db)
    todo = w.foreign_todo("Report")
    todo.icalendar_component["DESCRIPTION"] = "Notes from the phone"
    todo.icalendar_component["PRIORITY"] = 1
    todo.save()
    w.edit(db, "name", "Report", "Quarterly report")
    out = w.sync(db).stdout
    check("conflict" not in out, out)
    task = w.tasks(db)[0]
    check(task["name"] == "Quarterly report" and task["note"] == ["Notes from the phone"], str(task))
    check(task["priority"] == 5, f"priority Urgent from the server: {task['priority']}")
    (_, c), = w.todos()
    check(str(c["SUMMARY"]) == "Quarterly report" and str(c["DESCRIPTION"]) == "Notes from the phone", c.to_ical())


@scenario
def the_same_field_on_two_sides_keeps_the_newer_and_reports(w):
    db = w.new_list("a", plenvar_tasks("Local newer", "Server newer"))
    w.sync(db)
    # Server edit first, local edit after it: the list's value is newer.
    todo = w.foreign_todo("Local newer")
    todo.icalendar_component["SUMMARY"] = "Local newer (server)"
    from datetime import datetime, timedelta, timezone
    del todo.icalendar_component["LAST-MODIFIED"]
    todo.icalendar_component.add("LAST-MODIFIED", datetime.now(timezone.utc) - timedelta(seconds=30))
    todo.save()
    w.edit(db, "name", "Local newer", "Local newer (list)")
    # Local edit first, then a server edit stamped later.
    w.edit(db, "name", "Server newer", "Server newer (list)")
    todo = w.foreign_todo("Server newer")
    todo.icalendar_component["SUMMARY"] = "Server newer (server)"
    touch_later(todo)
    todo.save()
    out = w.sync(db).stdout
    conflicts = [l for l in out.splitlines() if l.startswith("conflict:")]
    check(len(conflicts) == 2, out)
    check(any("'Local newer (list)'" in l and "Local newer (server)" in l for l in conflicts), out)
    check(equal_sides(w, db) == ["Local newer (list)", "Server newer (server)"], "newer values kept\n" + out)
    again = w.sync(db).stdout
    check("conflict" not in again and "0 created, 0 updated" in again, again)


@scenario
def delete_against_edit_keeps_the_edited_task(w):
    db = w.new_list("a", plenvar_tasks("Deleted here", "Deleted there"))
    w.sync(db)
    todo = w.foreign_todo("Deleted here")
    todo.icalendar_component["SUMMARY"] = "Deleted here, edited there"
    todo.save()
    w.edit(db, "delete", "Deleted here")
    w.foreign_todo("Deleted there").delete()
    w.edit(db, "name", "Deleted there", "Deleted there, edited here")
    out = w.sync(db).stdout
    check(out.count("note:") >= 2, out)
    check(equal_sides(w, db) == ["Deleted here, edited there", "Deleted there, edited here"], out)
    # A plain delete on either side goes through.
    w.edit(db, "delete", "Deleted there, edited here")
    w.foreign_todo("Deleted here, edited there").delete()
    w.sync(db)
    check(equal_sides(w, db) == [], "both deletions done")


FOREIGN_EXTRAS = (
    "RELATED-TO;RELTYPE=PARENT:parent-uid-1\r\n"
    "ATTENDEE;CN=Bob;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED:mailto:bob@example.org\r\n"
    "GEO:48.1;11.5\r\nCLASS:CONFIDENTIAL\r\nX-OTHER-CLIENT;X-P=1:keep this\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:first\r\nTRIGGER;VALUE=DATE-TIME:20270201T080000Z\r\nEND:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER;VALUE=DATE-TIME:20270201T083000Z\r\nEND:VALARM\r\n")


@scenario
def what_the_list_does_not_model_survives_its_edits(w):
    w.add_foreign(vtodo("Foreign", "foreign-uid-1", FOREIGN_EXTRAS + "RRULE:FREQ=MONTHLY;BYDAY=1FR\r\n"
                        "DUE:20270201T090000Z\r\n"))
    db = w.new_list("a")
    out = w.sync(db).stdout
    # What the list cannot keep is said of the to-do it concerns.
    check("note: 'Foreign': the repeat rule was left out" in out, out)
    (before,) = w.server_files().values()
    w.edit(db, "name", "Foreign", "Foreign renamed")
    w.edit(db, "note", "Foreign renamed", "A note")
    w.sync(db)
    (after,) = w.server_files().values()
    kept = [l for l in before.splitlines() if not re.match(r"(SUMMARY|DESCRIPTION|DTSTAMP|LAST-MODIFIED)[:;]", l)]
    lines = after.splitlines()
    for line in kept:
        check(line in lines, f"lost or changed: {line}\n{after}")
    check("SUMMARY:Foreign renamed" in lines and "DESCRIPTION:A note" in lines, after)
    check(after.count("BEGIN:VALARM") == 2, after)
    check("UID:foreign-uid-1" in lines, "the foreign UID stays")


@scenario
def a_rule_the_list_cannot_state_stays_on_the_server(w):
    # The list reads the first Friday of each month as a task due once; the
    # server's object keeps its RRULE through every edit made here, also when
    # the list puts the to-do back after the other client deleted it.
    rule = "RRULE:FREQ=MONTHLY;COUNT=12;BYDAY=1FR\r\n"
    w.add_foreign(vtodo("First Friday", "friday-1", FOREIGN_EXTRAS + rule + "DUE:20270205T090000Z\r\n"))
    db = w.new_list("a")
    out = w.sync(db).stdout
    check("the repeat rule was left out" in out, out)
    (before,) = w.server_files().values()
    w.edit(db, "name", "First Friday", "First Friday edited")
    w.sync(db)
    (after,) = w.server_files().values()
    check(rule.strip() in after.splitlines() and "SUMMARY:First Friday edited" in after, after)
    w.foreign_todo("First Friday edited").delete()
    w.edit(db, "note", "First Friday edited", "Edited while it was deleted there")
    out = w.sync(db).stdout
    check("put back" in out, out)
    (back,) = w.server_files().values()
    lines = back.splitlines()
    kept = [l for l in before.splitlines()
            if not re.match(r"(SUMMARY|DESCRIPTION|DTSTAMP|LAST-MODIFIED)[:;]", l)]
    for line in kept:
        check(line in lines, f"put back without: {line}\n{back}")
    check("DESCRIPTION:Edited while it was deleted there" in lines, back)
    again = w.sync(db).stdout
    check("0 added, 0 updated, 0 deleted" in again and "0 created, 0 updated, 0 deleted" in again, again)
    (_, c), = w.todos()
    check("RRULE" in c, c.to_ical())


@scenario
def completing_a_series_the_list_cannot_state_moves_it_on_there(w):
    # The list holds such a to-do as a task due once; completing it completes
    # the occurrence: the other client sees the series open at its next
    # occurrence with the same rule, and the list takes that state. A series
    # at its last occurrence is completed.
    from datetime import datetime, timezone
    from zoneinfo import ZoneInfo
    berlin = ("BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
              "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
              "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
              "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n")
    review_rule = "RRULE:FREQ=MONTHLY;BYDAY=2TU,-1FR"
    w.add_foreign(vtodo("Team review", "review-1",
                        "DTSTART;TZID=Europe/Berlin:20270112T100000\r\nDUE;TZID=Europe/Berlin:20270112T120000\r\n"
                        f"{review_rule}\r\nSTATUS:NEEDS-ACTION\r\nPERCENT-COMPLETE:0\r\n").replace(
                            "BEGIN:VTODO", berlin + "BEGIN:VTODO", 1))
    reports_rule = "RRULE:FREQ=MONTHLY;COUNT=2;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1"
    w.add_foreign(vtodo("Month-end report", "report-1",
                        f"DTSTART:20270129T090000Z\r\nDUE:20270129T170000Z\r\n{reports_rule}\r\n"))
    whole = "DTSTART:20270112T100000Z\r\nDUE:20270112T120000Z\r\nRRULE:FREQ=MONTHLY;BYDAY=2TU,-1FR\r\n"
    w.add_foreign(vtodo("Done there", "done-1", whole))
    db = w.new_list("a")
    out = w.sync(db).stdout
    check(out.count("the repeat rule was left out") == 3, out)
    # The other client marks the whole series completed: the list takes it
    # as completed and leaves its rule and dates on the server alone.
    done = w.foreign_todo("Done there")
    done.icalendar_component["STATUS"] = "COMPLETED"
    done.save()
    w.edit(db, "complete", "Team review")
    w.edit(db, "complete", "Month-end report")
    (state,) = [os.path.join(w.state_dir(), f) for f in os.listdir(w.state_dir())]
    kept = {path: open(path, "rb").read() for path in (db, state)}
    w.sync(db)
    moved = w.server_files()
    # Cut off right after the PUTs (the list and the state as before): the
    # next sync takes the series' move as this completion, no second step.
    for path, data in kept.items():
        with open(path, "wb") as f:
            f.write(data)
    w.sync(db)
    for name, text in w.server_files().items():
        check([l for l in text.splitlines() if l.startswith(("DTSTART", "DUE", "RRULE", "STATUS"))] ==
              [l for l in moved[name].splitlines() if l.startswith(("DTSTART", "DUE", "RRULE", "STATUS"))],
              f"moved on once: {text}")

    def seen(name):
        c = w.foreign_todo(name).icalendar_component
        check(str(c.get("STATUS", "NEEDS-ACTION")) == "NEEDS-ACTION" and "COMPLETED" not in c, f"{name} open: {c.to_ical()}")
        check(int(c.get("PERCENT-COMPLETE", 0)) == 0, c.to_ical())
        return c

    (raw,) = [t for t in w.server_files().values() if "UID:done-1" in t]
    check(all(line in raw.splitlines() for line in whole.split("\r\n") if line) and "STATUS:COMPLETED" in raw, raw)
    check([t["completed"] for t in w.tasks(db) if t["name"] == "Done there"] == [True], "completed in the list")
    review = seen("Team review")
    check(review["RRULE"].to_ical().decode() == review_rule[6:], review.to_ical())
    berlin_zone = ZoneInfo("Europe/Berlin")
    # The second Tuesday of January is followed by its last Friday.
    check(review.decoded("DTSTART") == datetime(2027, 1, 29, 10, 0, tzinfo=berlin_zone), review.to_ical())
    check(review.decoded("DUE") == datetime(2027, 1, 29, 12, 0, tzinfo=berlin_zone), review.to_ical())
    (raw,) = [t for t in w.server_files().values() if "UID:review-1" in t]
    check("DUE;TZID=Europe/Berlin:20270129T120000" in raw.splitlines(), raw)
    report = seen("Month-end report")
    check(report.decoded("DUE") == datetime(2027, 2, 26, 17, 0, tzinfo=timezone.utc), report.to_ical())
    check(report["RRULE"].to_ical().decode() == "FREQ=MONTHLY;COUNT=1;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
          "the series' last occurrence is left: " + report.to_ical().decode())

    def listed():
        return {t["name"]: t for t in w.tasks(db)}

    for tasks in (listed(), (w.sync(db), listed())[1]):
        check(sorted(tasks) == ["Done there", "Month-end report", "Team review"], f"no copies: {sorted(tasks)}")
        check(not tasks["Team review"]["completed"] and not tasks["Month-end report"]["completed"], str(tasks))
        check(tasks["Team review"]["computed"]["due_date_text"].startswith("01/29/2027 12:00"),
              str(tasks["Team review"]["computed"]))
        check(tasks["Month-end report"]["computed"]["due_date_text"].startswith("02/26/2027 18:00"),
              str(tasks["Month-end report"]["computed"]))
    # The last occurrence completed completes the series.
    w.edit(db, "complete", "Month-end report")
    w.sync(db)
    report = w.foreign_todo("Month-end report").icalendar_component
    check(str(report["STATUS"]) == "COMPLETED" and "COMPLETED" in report and "RRULE" in report, report.to_ical())
    check(listed()["Month-end report"]["completed"], "completed in the list")
    again = w.sync(db).stdout
    check("0 added, 0 updated, 0 deleted" in again and "0 created, 0 updated, 0 deleted" in again, again)


@scenario
def a_412_during_the_push_merges_and_tries_again(w):
    db = w.new_list("a", plenvar_tasks("Contested"))
    url = w.with_proxy()
    w.sync(db, url=url)
    w.edit(db, "name", "Contested", "Contested (list)")
    fired = []

    def hook(method, path, body):
        # Just before the list's update arrives, the other client writes the object.
        if method == "PUT" and not fired:
            fired.append(path)
            todo = w.foreign_todo("Contested")
            todo.icalendar_component["DESCRIPTION"] = "written meanwhile"
            todo.save()
        return None

    w.proxy.hook = hook
    first = len(w.proxy.requests)
    w.sync(db)
    check(fired, "the push was intercepted")
    puts = [p for m, p in w.proxy.requests[first:] if m == "PUT"]
    check(len(puts) == 2, f"one PUT refused with 412, one accepted: {w.proxy.requests}")
    (_, c), = w.todos()
    check(str(c["SUMMARY"]) == "Contested (list)" and str(c["DESCRIPTION"]) == "written meanwhile", c.to_ical())
    task = w.tasks(db)[0]
    check(task["note"] == ["written meanwhile"], str(task))


@scenario
def garbage_or_a_server_error_changes_nothing(w):
    db = w.new_list("a", plenvar_tasks("Stays"))
    url = w.with_proxy()
    w.sync(db, url=url)
    w.add_foreign(vtodo("New on the server"))
    w.edit(db, "name", "Stays", "Stays (edited)")
    cases = [
        ("REPORT", 207, b"<<<not xml"),
        ("REPORT", 500, b"Internal Server Error"),
        ("REPORT", 207, b"<?xml version='1.0'?><d:multistatus xmlns:d='DAV:'><d:response><d:href>/x</d:href>"),
    ]
    for method, status, body in cases:
        before_file = open(db, "rb").read()
        before_server = w.server_files()
        w.proxy.hook = lambda m, p, b, method=method, status=status, body=body: (status, body) if m == method else None
        r = w.sync(db, expect=1)
        check("sync:" in r.stderr and len(r.stderr.splitlines()) <= 3, r.stderr)
        check(open(db, "rb").read() == before_file, f"the list changed after {body!r}")
        check(w.server_files() == before_server, f"the server changed after {body!r}")
    w.proxy.hook = None
    w.sync(db)
    check(equal_sides(w, db) == ["New on the server", "Stays (edited)"], "the next sync does it all")


@scenario
def two_lists_and_a_foreign_client_share_one_collection(w):
    a = w.new_list("a", plenvar_tasks("From A"))
    b = w.new_list("b", plenvar_tasks("From B"))
    w.add_foreign(vtodo("From the phone"))
    w.sync(a)
    w.sync(b)
    w.sync(a)
    check(equal_sides(w, a, b) == ["From A", "From B", "From the phone"], "all three everywhere")
    w.edit(b, "name", "From A", "From A, edited in B")
    w.edit(a, "delete", "From B")
    todo = w.foreign_todo("From the phone")
    todo.icalendar_component["SUMMARY"] = "From the phone, edited"
    todo.save()
    for db in (a, b, a, b):
        w.sync(db)
    check(equal_sides(w, a, b) == ["From A, edited in B", "From the phone, edited"], "every change everywhere")


RECURRING = "DTSTART;VALUE=DATE:20270104\r\nDUE;VALUE=DATE:20270104\r\nRRULE:FREQ=DAILY\r\n"


@scenario
def a_recurring_task_completed_on_either_side_moves_on(w):
    w.add_foreign(vtodo("Daily here", "daily-here", RECURRING))
    w.add_foreign(vtodo("Daily there", "daily-there", RECURRING))
    db = w.new_list("a")
    w.sync(db)
    due = {t["name"]: t["computed"]["due_date_text"] for t in w.tasks(db)}
    # Completed in the list: the series moves on on the server too.
    w.edit(db, "complete", "Daily here")
    # Completed by the other client (the whole to-do marked done).
    todo = w.foreign_todo("Daily there")
    todo.complete()
    w.sync(db)
    w.sync(db)
    series = {str(c["SUMMARY"]): c for _, c in w.todos() if "RRULE" in c}
    check(set(series) == {"Daily here", "Daily there"}, "both series are still there, recurring")
    for name, c in series.items():
        check(str(c.get("STATUS", "NEEDS-ACTION")) != "COMPLETED" and "COMPLETED" not in c, f"{name} open again")
    tasks = {t["name"]: t for t in w.tasks(db) if t["recurrence_kind"] != 5}
    for name, c in series.items():
        check(c.decoded("DTSTART").date().isoformat() > "2027-01-04", f"{name} moved on on the server")
        check(tasks[name]["computed"]["due_date_text"] != due[name], f"{name} moved on in the list")
        check(not tasks[name]["completed"], f"{name} is open in the list")
    # The list keeps a completed one-off of each occurrence; it goes to the server as a to-do of its own.
    done = [t["name"] for t in w.tasks(db) if t["completed"]]
    check(sorted(done) == ["Daily here", "Daily there"], str(done))
    names = [n for n in w.server_names()]
    check(names.count("Daily here") == names.count("Daily there"), f"the same on both: {names}")
    equal_sides(w, db)


@scenario
def a_time_in_new_york_reads_right_in_berlin(w):
    zone = ("BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:STANDARD\r\nDTSTART:19701101T020000\r\n"
            "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
            "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
            "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n")
    text = vtodo("Call", "ny-1", "DUE;TZID=America/New_York:20270115T090000\r\n").replace(
        "BEGIN:VTODO", zone + "BEGIN:VTODO", 1)
    w.add_foreign(text)
    db = w.new_list("a")
    w.sync(db, tz="Europe/Berlin")
    task = w.tasks(db)[0]
    check(task["computed"]["due_date_text"].endswith("15:00:00") or "15:00" in task["computed"]["due_date_text"],
          f"9:00 in New York is 15:00 in Berlin: {task['computed']['due_date_text']}")
    w.edit(db, "name", "Call", "Call Bob")
    w.sync(db, tz="Europe/Berlin")
    (after,) = w.server_files().values()
    check("DUE;TZID=America/New_York:20270115T090000" in after, after)
    (_, c), = w.todos()
    check(str(c["SUMMARY"]) == "Call Bob", c.to_ical())


@scenario
def a_truncated_listing_is_followed(w):
    for i in range(9):
        w.add_foreign(vtodo(f"Item {i}"))
    url = w.with_proxy()
    pages = []
    second = []
    continued = []

    def transform(method, body):
        # The second page is asked with the token the first page gave: Radicale
        # gets its own token back and the proxy hands out the rest.
        second.clear()
        if method == "REPORT" and b"page2|" in body:
            second.append(True)
            continued.append(True)
            return body.replace(b"page2|", b"")
        return body

    def rewrite(method, body, status, data):
        if method != "REPORT" or b"sync-collection" not in body or status != 207:
            return status, data
        text = data.decode()
        responses = re.findall(r"<(?:\w+:)?response>.*?</(?:\w+:)?response>", text, re.S)
        if len(responses) < 4:
            return status, data
        prefix = re.search(r"<(\w+:)?multistatus", text).group(1) or ""
        head = text[:text.find(responses[0])]
        token = re.search(r"<(?:\w+:)?sync-token>([^<]*)<", text).group(1)
        half = len(responses) // 2
        if second:
            page = head + "".join(responses[half:]) + f"<{prefix}sync-token>{token}</{prefix}sync-token>"
        else:
            asked = re.search(rb"sync-token>([^<]*)<", body).group(1).decode()
            more = (f"<{prefix}response><{prefix}href>/{w.user}/team/</{prefix}href>"
                    f"<{prefix}status>HTTP/1.1 507 Insufficient Storage</{prefix}status></{prefix}response>")
            page = head + "".join(responses[:half]) + more + f"<{prefix}sync-token>page2|{asked}</{prefix}sync-token>"
            pages.append(half)
        return status, (page + f"</{prefix}multistatus>").encode()

    w.proxy.transform = transform
    w.proxy.rewrite = rewrite
    db = w.new_list("a")
    out = w.sync(db, url=url).stdout
    check(pages and continued, "the listing was truncated and continued")
    reports = [p for m, p in w.proxy.requests if m == "REPORT"]
    check(equal_sides(w, db) == sorted(f"Item {i}" for i in range(9)), out)
    check(not any(b"calendar-query" in b for b in w.proxy.bodies), "no fall-back to a full query")


@scenario
def a_mass_deletion_is_refused_without_the_users_word(w):
    db = w.new_list("a", plenvar_tasks(*[f"Task {i}" for i in range(12)]))
    w.sync(db)
    for i in range(8):
        w.foreign_todo(f"Task {i}").delete()
    before = open(db, "rb").read()
    r = w.sync(db, expect=1)
    check("would delete 8 of 12 tasks here" in r.stderr and "--allow-mass-delete" in r.stderr, r.stderr)
    check(open(db, "rb").read() == before, "nothing deleted")
    dry = w.sync(db, "--dry-run", "--allow-mass-delete").stdout
    check("8 deleted here" in dry and open(db, "rb").read() == before, dry)
    w.sync(db, "--allow-mass-delete")
    check(equal_sides(w, db) == sorted(f"Task {i}" for i in range(8, 12)), "deleted once allowed")
    # A few deletions need no word.
    w.foreign_todo("Task 8").delete()
    w.sync(db)
    check(len(w.names(db)) == 3, "one deletion goes through")


@scenario
def linking_by_server_url_unlinking_and_passwords(w):
    db = w.new_list("a", plenvar_tasks("Linked"))
    # A server with one to-do collection links it; with two, nothing is linked.
    out = w.sync(db, url=w.radicale.url).stdout
    check(f"linked to {w.collection}" in out, out)
    w.cli("sync", db, "--unlink")
    check(w.cli("sync", db, expect=1).stderr.find("not linked") >= 0, "unlinked")
    w.client.principal().make_calendar(name="Other", cal_id="other", supported_calendar_component_set=["VTODO"])
    w.client.principal().make_calendar(name="Events", cal_id="events", supported_calendar_component_set=["VEVENT"])
    r = w.sync(db, url=w.radicale.url, expect=1)
    check("/alice/team/" in r.stdout and "/alice/other/" in r.stdout and "/events/" not in r.stdout, r.stdout)
    check("nothing was linked" in r.stderr, r.stderr)
    w.cli("sync", db, expect=1)  # still not linked
    # A password never goes over plain http to another host.
    pw = _write(w, "pw", "secret\n")
    r = w.cli("sync", db, "--url", "http://192.0.2.1/dav/", "--user", "a", "--password-file", pw, expect=1)
    check("plain http" in r.stderr, r.stderr)
    # Nor is one taken from the address itself, where it would be kept and printed.
    r = w.cli("sync", db, "--url", w.radicale.url.replace("://", "://alice:hunter2@") + "alice/team/", expect=1)
    check("--password-file" in r.stderr and "hunter2" not in r.stderr + r.stdout, r.stderr)
    check("not linked" in w.cli("sync", db, expect=1).stderr, "nothing was linked")
    # Created on request.
    out = w.cli("sync", db, "--url", w.radicale.url + "alice/made/", "--create", "Made", "--user", "alice").stdout
    check("linked to " + w.radicale.url + "alice/made/" in out, out)
    check("Linked" in [str(t.icalendar_component["SUMMARY"]) for t in
                       w.dav().calendar(url=w.radicale.url + "alice/made/").todos()], "pushed to the new collection")


@scenario
def a_server_with_passwords(w):
    w.close()
    from sync_fixture import World as W
    w2 = W(w.cli_path, w.edit_path, htpasswd={"bob": "right-password"})
    try:
        db = w2.new_list("a", plenvar_tasks("Secret"))
        w2.sync(db)
        check(w2.server_names() == ["Secret"], "synced with the password")
        check("right-password" not in open(os.path.join(w2.state_dir(), os.listdir(w2.state_dir())[0]), "rb").read().decode(
            "latin-1"), "no password in the state")
        w2.edit(db, "name", "Secret", "Secret 2")
        w2.cli("sync", db)  # the stored password
        check(w2.server_names() == ["Secret 2"], "the stored password is used")
        bad = _write(w2, "bad", "wrong\n")
        r = w2.cli("sync", db, "--password-file", bad, expect=1)
        check("401" in r.stderr, r.stderr)
    finally:
        w2.close()


@scenario
def a_server_that_asks_for_digest_authentication(w):
    url = w.with_proxy()
    gate = digest_gate("alice", "digest-secret")
    w.proxy.gate = gate
    w.proxy.upstream_user = "alice"
    db = w.new_list("a", plenvar_tasks("Behind digest"))
    pw = _write(w, "pw", "digest-secret\n")
    out = w.cli("sync", db, "--url", url, "--user", "alice", "--password-file", pw).stdout
    check("1 created" in out and w.server_names() == ["Behind digest"], out)
    check("Digest" in gate.schemes and "Basic" not in gate.schemes, f"the password went as Digest only: {gate.schemes}")
    w.edit(db, "name", "Behind digest", "Behind digest, stored password")
    w.cli("sync", db)
    check(w.server_names() == ["Behind digest, stored password"], "the stored password is used")
    w.edit(db, "name", "Behind digest, stored password", "Never sent")
    before = open(db, "rb").read()
    r = w.cli("sync", db, "--password-file", _write(w, "bad", "wrong\n"), expect=1)
    check("401" in r.stderr and "password" in r.stderr.lower(), r.stderr)
    check(open(db, "rb").read() == before, "the list is as it was")
    check(w.server_names() == ["Behind digest, stored password"], "the server is as it was")


@scenario
def a_server_with_a_certificate_of_its_own(w):
    cert, key = self_signed_certificate(w.root)
    w.proxy = Proxy(w.radicale.port, tls=(cert, key))
    url = w.proxy.url + "alice/team/"
    db = w.new_list("a", plenvar_tasks("Over TLS"))
    pw = _write(w, "pw", "tls-secret\n")
    # Not trusted without the CA file: nothing is linked or sent.
    r = w.cli("sync", db, "--url", url, "--user", "alice", "--password-file", pw, expect=1)
    check("certificate is not trusted" in r.stderr and "CA file" in r.stderr, r.stderr)
    r = w.cli("sync", db, expect=1)
    check("not linked" in r.stderr, f"nothing was linked: {r.stderr}")
    check(w.server_names() == [], "nothing was sent")
    out = w.cli("sync", db, "--url", url, "--user", "alice", "--password-file", pw, "--ca-file", cert).stdout
    check("1 created" in out and w.server_names() == ["Over TLS"], out)
    # The link keeps its CA file.
    w.edit(db, "name", "Over TLS", "Over TLS again")
    w.cli("sync", db)
    check(w.server_names() == ["Over TLS again"], "synced with the stored CA file")
    # A redirect never leads from https down to http.
    plain = Proxy(w.radicale.port)
    try:
        w.proxy.gate = lambda m, path, h: (307, b"", {"Location": plain.url + "alice/team/"}) \
            if path.startswith("/down/") else None
        other = w.new_list("b")
        r = w.cli("sync", other, "--url", w.proxy.url + "down/", "--user", "alice", "--password-file", pw,
                  "--ca-file", cert, expect=1)
        check(plain.requests == [], f"nothing went over plain http: {plain.requests}")
        check("plain http" in r.stderr, r.stderr)
    finally:
        plain.close()


@scenario
def a_redirect_keeps_the_credentials_on_their_host(w):
    w.close()
    from sync_fixture import World as W
    w2 = W(w.cli_path, w.edit_path, htpasswd={"bob": "right-password"})
    near = Proxy(w2.radicale.port)
    far = Proxy(w2.radicale.port, host="127.0.0.2")
    try:
        def gate(method, path, headers):
            for prefix, target in (("/moved/", near), ("/away/", far)):
                if path.startswith(prefix):
                    return 307, b"", {"Location": target.url + "bob/team/" + path[len(prefix):]}
            return None

        near.gate = gate
        pw = _write(w2, "pw", "right-password\n")
        # Moved on the same server: followed with the credentials.
        db = w2.new_list("a", plenvar_tasks("Redirected"))
        out = w2.cli("sync", db, "--url", near.url + "moved/", "--user", "bob", "--password-file", pw).stdout
        check(f"linked to {near.url}bob/team/" in out and w2.server_names() == ["Redirected"], out)
        # Sent to another host: followed, but without them.
        other = w2.new_list("b")
        r = w2.cli("sync", other, "--url", near.url + "away/", "--user", "bob", "--password-file", pw, expect=1)
        check(far.requests, "the redirect to the other host was followed")
        check(all(k.lower() != "authorization" for h in far.headers for k in h),
              f"credentials went to the other host: {far.headers}")
        check("401" in r.stderr, r.stderr)
    finally:
        near.close()
        far.close()
        w2.close()


@scenario
def an_object_the_list_cannot_read_is_left_alone(w):
    w.add_foreign(vtodo("Readable", "odd-1", "DUE:20270110T090000Z\r\n"))
    url = w.with_proxy()
    db = w.new_list("a")
    w.sync(db, url=url)
    todo = w.foreign_todo("Readable")
    todo.icalendar_component["DESCRIPTION"] = "changed"
    todo.save()
    # The changed object arrives with a date no reader can take.
    w.proxy.rewrite = lambda m, body, status, data: (status, data.replace(b"DUE:20270110T090000Z", b"DUE:20271345T990000Z"))
    before = w.server_files()
    out = w.sync(db).stdout
    check("skipped the server's" in out, out)
    check(w.server_files() == before, "nothing written to the server, no copy made")
    check(w.names(db) == ["Readable"], "the task stays as it was")
    check([(t["has_due_date"], t["note"]) for t in w.tasks(db)] == [(True, [])], "its due date is kept, nothing taken")


@scenario
def edits_are_found_by_the_tasks_prints_also_in_a_state_without_them(w):
    # A sync writes the form only of a task whose print moved: an edit here
    # is found next to a change from the server, and a state of the earlier
    # version (no prints) is compared by forms until its prints are recorded.
    import sqlite3
    db = w.new_list("a", plenvar_tasks("Alpha", "Beta", "Gamma"))
    w.sync(db)
    w.edit(db, "name", "Alpha", "Alpha (list)")
    todo = w.foreign_todo("Beta")
    todo.icalendar_component["SUMMARY"] = "Beta (server)"
    todo.save()
    out = w.sync(db).stdout
    check("0 added, 1 updated, 0 deleted" in out and "0 created, 1 updated, 0 deleted" in out, out)
    check(equal_sides(w, db) == ["Alpha (list)", "Beta (server)", "Gamma"], "both changes on both sides")
    (state,) = [os.path.join(w.state_dir(), f) for f in os.listdir(w.state_dir())]

    def prints():
        with sqlite3.connect(state) as c:
            return [p for (p,) in c.execute("SELECT local_print FROM item")]

    check(all(len(p) == 32 for p in prints()), f"every item has its print: {prints()}")
    with sqlite3.connect(state) as c:
        c.execute("ALTER TABLE item DROP COLUMN local_print")
        c.execute("PRAGMA user_version = 1")
    w.edit(db, "priority", "Gamma", "4")
    out = w.sync(db).stdout
    check("0 added, 0 updated, 0 deleted" in out and "0 created, 1 updated, 0 deleted" in out, out)
    (_, c), = [(u, c) for u, c in w.todos() if str(c["SUMMARY"]) == "Gamma"]
    check(int(c["PRIORITY"]) == 2, c.to_ical())
    check(all(len(p) == 32 for p in prints()), f"the prints are recorded again: {prints()}")
    w.edit(db, "note", "Beta (server)", "A note from here")
    out = w.sync(db).stdout
    check("0 added, 0 updated, 0 deleted" in out and "0 created, 1 updated, 0 deleted" in out, out)
    check(str(w.foreign_todo("Beta (server)").icalendar_component["DESCRIPTION"]) == "A note from here", "the note went")
    again = w.sync(db).stdout
    check("0 added, 0 updated, 0 deleted" in again and "0 created, 0 updated, 0 deleted" in again, again)


@scenario
def a_first_sync_of_many_takes_them_in_one_query(w):
    folder = os.path.join(w.radicale.store, "collection-root", w.user, "team")
    for i in range(250):
        with open(os.path.join(folder, f"many-{i}.ics"), "w") as f:
            f.write(vtodo(f"Many {i:03}", f"many-{i}"))
    url = w.with_proxy()
    db = w.new_list("a")
    w.sync(db, url=url)
    check(w.names(db) == sorted(f"Many {i:03}" for i in range(250)), "all 250 arrived")
    reports = [b for (m, _), b in zip(w.proxy.requests, w.proxy.bodies) if m == "REPORT"]
    check(len(reports) == 2 and b"calendar-query" in reports[1] and b"calendar-data" in reports[1],
          f"one sync-collection and one query with the data: {[r[:80] for r in reports]}")
    out = w.sync(db).stdout
    check("0 created, 0 updated" in out, out)


@scenario
def the_list_stays_locked_for_the_whole_sync(w):
    import fcntl
    db = w.new_list("a", plenvar_tasks("Locked"))
    url = w.with_proxy()
    seen = []

    csv = w.path("one.csv")
    with open(csv, "w") as f:
        f.write('"name"\n"Written meanwhile"\n')

    def hook(method, path, body):
        if method == "REPORT" and not seen:
            # Asked while the sync runs: a writing command is refused, a
            # reading one reads the last save and says so.
            seen.append(w.cli("import-csv", db, csv, expect=None).returncode)
            info = w.cli("info", db, expect=None)
            seen.append(info.returncode)
            seen.append("open in another program" in info.stderr)
        return None

    w.proxy.hook = hook
    w.sync(db, url=url)
    check(seen == [1, 0, True], f"a writing command is refused while the sync runs, a reading one reads: {seen}")
    check(w.names(db) == ["Locked"], "nothing was written meanwhile")
    w.proxy.hook = None
    with open(os.path.join(w.root, ".a.plnx.lock"), "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        r = w.cli("sync", db, expect=1)
        check("Error while reading file." in r.stderr, r.stderr)


def _kill_scenario_changes(w, db, round_, expected):
    """Changes on both sides between interrupted syncs; `expected` follows them."""
    rnd = random.Random(round_)
    names = w.names(db)
    if names and rnd.random() < 0.5:
        victim = rnd.choice(sorted(set(names) & expected))
        renamed = re.sub(r" r\d+$", "", victim) + f" r{round_}"
        w.edit(db, "name", victim, renamed)
        expected.discard(victim)
        expected.add(renamed)
    if rnd.random() < 0.3:
        w.cli("import-ics", db, _write(w, "add.ics", plenvar_tasks(f"Local {round_}")))
        expected.add(f"Local {round_}")
    if rnd.random() < 0.3:
        w.add_foreign(vtodo(f"Foreign {round_}"))
        expected.add(f"Foreign {round_}")


def _settle(w, db):
    w.sync(db, "--allow-mass-delete")
    out = w.sync(db).stdout
    check("0 added, 0 updated, 0 deleted" in out and "0 created, 0 updated, 0 deleted" in out, out)
    names = equal_sides(w, db)
    check(len(names) == len(set(names)), f"no duplicate names: {names}")
    return names


@scenario
def the_server_killed_in_the_middle_of_a_sync(w):
    db = w.new_list("a", plenvar_tasks(*[f"Task {i}" for i in range(40)]))
    url = w.with_proxy()
    count = []

    def hook(method, path, body):
        count.append(method)
        if method == "PUT" and count.count("PUT") == 15:
            w.radicale.kill()
        return None

    w.proxy.hook = hook
    r = w.sync(db, url=url, expect=1)
    check("sync:" in r.stderr, r.stderr)
    w.proxy.hook = None
    # Edited while the server cannot be reached: the next sync takes it along.
    w.sync(db, expect=1)
    w.edit(db, "name", "Task 3", "Task 3 offline")
    w.radicale.start()
    names = _settle(w, db)
    check(len(names) == 40 and "Task 3 offline" in names, f"all 40 once, the offline edit sent: {names}")


@scenario
def plenvar_cli_killed_at_random_points(w):
    rounds = int(os.environ.get("PLENVAR_SYNC_KILL_ROUNDS", "100"))
    db = w.new_list("a", plenvar_tasks(*[f"Task {i}" for i in range(20)]))
    for i in range(5):
        w.add_foreign(vtodo(f"Phone {i}"))
    w.sync(db)
    expected = set(w.names(db))
    rnd = random.Random(35)
    # How long a whole sync of such changes takes here: the kills fall inside
    # it, however fast or loaded the machine is.
    took = []
    for round_ in range(3):
        _kill_scenario_changes(w, db, rounds + round_, expected)
        start = time.monotonic()
        w.sync(db)
        took.append(time.monotonic() - start)
    span = 0.9 * min(took)
    killed = 0
    for round_ in range(rounds):
        _kill_scenario_changes(w, db, round_, expected)
        p = subprocess.Popen([w.cli_path, "sync", db], env=w.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rnd.uniform(0.0, span))
        p.send_signal(signal.SIGKILL)
        killed += p.wait() == -signal.SIGKILL
    print(f"{killed} of {rounds} syncs killed")
    check(killed > rounds // 2, "most syncs were cut off")
    names = _settle(w, db)
    check(set(names) == expected and len(names) == len(expected), f"{names} != {sorted(expected)}")


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in SCENARIOS:
        print("usage: sync_scenarios.py PLENVAR_CLI SYNC_EDIT SCENARIO\nscenarios: " + " ".join(SCENARIOS))
        return 2
    try:
        import caldav  # noqa: F401
        import radicale  # noqa: F401
    except ImportError as e:
        print(f"skipped: {e}")
        return SKIP
    w = World(sys.argv[1], sys.argv[2])
    try:
        SCENARIOS[sys.argv[3]](w)
    finally:
        w.close()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
