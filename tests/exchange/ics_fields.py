"""Prints the fields of every VTODO of an iCalendar file, one NAME=value a line,
as Python's icalendar module reads them (the reader the tests check against)."""
import sys

import icalendar

with open(sys.argv[1], "rb") as f:
    calendar = icalendar.Calendar.from_ical(f.read())

for todo in calendar.walk("VTODO"):
    print("UID=" + str(todo["UID"]))
    print("SUMMARY=" + str(todo["SUMMARY"]))
    if "DESCRIPTION" in todo:
        print("DESCRIPTION=" + str(todo["DESCRIPTION"]).replace("\n", "|"))
    for name in ("DTSTART", "DUE", "COMPLETED"):
        if name in todo and name != "COMPLETED":
            print(name + "=" + str(todo.decoded(name)))
    if "RRULE" in todo:
        print("RRULE=" + todo["RRULE"].to_ical().decode())
    print("PRIORITY=" + str(todo.decoded("PRIORITY")))
    print("STATUS=" + str(todo["STATUS"]))
    print("PERCENT-COMPLETE=" + str(todo.decoded("PERCENT-COMPLETE")))
    if "COMPLETED" in todo:
        print("COMPLETED=" + str(todo.decoded("COMPLETED")))
    if "CATEGORIES" in todo:
        print("CATEGORIES=" + ",".join(str(c) for c in todo["CATEGORIES"].cats))
    if "URL" in todo:
        print("URL=" + str(todo["URL"]))
    attendees = todo.get("ATTENDEE", [])
    if not isinstance(attendees, list):
        attendees = [attendees]
    for a in attendees:
        print("ATTENDEE=" + str(a) + " CN=" + str(a.params.get("CN", "")))
    for alarm in todo.walk("VALARM"):
        trigger = alarm["TRIGGER"]
        print("TRIGGER=" + str(trigger.dt) + " RELATED=" + str(trigger.params.get("RELATED", "")))
    for name in ("CREATED", "LAST-MODIFIED", "DTSTAMP"):
        if name not in todo:
            print("MISSING " + name)
