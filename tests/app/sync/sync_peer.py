"""Another team member's CalDAV client (python3-caldav) for the window's sync
tests: sync_peer.py SERVER_URL USER COMMAND ARGS...
  mkcal ID NAME            makes a to-do collection
  add ID SUMMARY           adds a to-do
  remind ID SUMMARY        adds a to-do due in an hour whose alarm rang a minute ago
  set ID SUMMARY PROP VAL  sets a property of the to-do named SUMMARY
  list ID                  prints each to-do as SUMMARY<TAB>DESCRIPTION
  delete ID PREFIX         deletes every to-do whose SUMMARY starts with PREFIX"""
import datetime
import sys
import uuid

import caldav


def main():
    server, user, command, *args = sys.argv[1:]
    client = caldav.DAVClient(server, username=user, password="x")
    if command == "mkcal":
        client.principal().make_calendar(name=args[1], cal_id=args[0], supported_calendar_component_set=["VTODO"])
        return 0
    calendar = client.calendar(url=f"{server}{user}/{args[0]}/")
    if command == "add":
        calendar.save_todo("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Team//Peer//EN\r\nBEGIN:VTODO\r\n"
                           f"UID:{uuid.uuid4()}\r\nDTSTAMP:20270101T100000Z\r\nSUMMARY:{args[1]}\r\n"
                           "END:VTODO\r\nEND:VCALENDAR\r\n")
    elif command == "remind":
        now = datetime.datetime.now(datetime.timezone.utc)
        stamp = lambda t: t.strftime("%Y%m%dT%H%M%SZ")
        calendar.save_todo("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Team//Peer//EN\r\nBEGIN:VTODO\r\n"
                           f"UID:{uuid.uuid4()}\r\nDTSTAMP:{stamp(now)}\r\nSUMMARY:{args[1]}\r\n"
                           f"DUE:{stamp(now + datetime.timedelta(hours=1))}\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
                           f"DESCRIPTION:{args[1]}\r\nTRIGGER;VALUE=DATE-TIME:{stamp(now - datetime.timedelta(minutes=1))}\r\n"
                           "END:VALARM\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
    elif command == "set":
        for todo in calendar.todos(include_completed=True):
            c = todo.icalendar_component
            if str(c.get("SUMMARY")) == args[1]:
                c.pop(args[2], None)
                c.add(args[2], args[3])
                c.pop("LAST-MODIFIED", None)
                c.add("LAST-MODIFIED", datetime.datetime.now(datetime.timezone.utc))
                todo.save()
                return 0
        print("no to-do " + args[1], file=sys.stderr)
        return 1
    elif command == "delete":
        for todo in calendar.todos(include_completed=True):
            if str(todo.icalendar_component.get("SUMMARY")).startswith(args[1]):
                todo.delete()
    elif command == "list":
        for todo in calendar.todos(include_completed=True):
            c = todo.icalendar_component
            print(f"{c.get('SUMMARY', '')}\t{c.get('DESCRIPTION', '')}".replace("\n", "\\n"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
