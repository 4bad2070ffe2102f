#!/usr/bin/env python3
"""Writes a CSV file of realistic tasks for plenvar-cli import-csv (the C
locale's formats): names, priorities, due dates, categories, reminders,
progress, statuses, links and notes of a few lines.

    make-tasks-csv.py OUT.csv [COUNT]   (COUNT defaults to 100000)
"""
import random
import sys

PRIORITIES = ["Lowest", "Low", "Normal", "High", "Highest", "Urgent"]
STATUSES = ["Created", "Open", "Waiting", "Put On Hold", "Cancelled", "Ok"]
HEADER = ["name", "priority", "due_date", "estimated_time", "actual_time", "done", "category",
          "reminder_datetime", "complete", "status", "reminder_msgbox", "link_file", "note",
          "date_created", "date_opened", "date_modified", "date_completed"]


def moment(rng, year):
    return "%02d/%02d/%d %02d:%02d:00" % (rng.randint(1, 12), rng.randint(1, 28), year,
                                         rng.randint(7, 19), rng.choice([0, 15, 30, 45]))


def quoted(value):
    return '"' + value.replace('"', '""') + '"'


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    rng = random.Random(25)
    with open(out, "w", newline="") as f:
        f.write(",".join(quoted(h) for h in HEADER) + "\r")
        for i in range(count):
            done = rng.random() < 0.3
            note = "\n".join(["Call the supplier about the delivery of part %d." % i,
                              "Ask for the revised quote and the new date, then update the plan.",
                              "Contact: %s" % rng.choice(["Ann", "Bob", "Chris", "Dana"])][:rng.randint(0, 3)])
            row = [
                "Task number %d: %s" % (i, rng.choice(["review the contract", "order parts", "call the bank",
                                                        "write the monthly report", "plan the team meeting"])),
                rng.choice(PRIORITIES),
                moment(rng, 2026) if rng.random() < 0.7 else "",
                str(rng.choice([0, 0.5, 1, 2, 4])),
                str(rng.choice([0, 0.25, 1])),
                "True" if done else "False",
                "Area %d\\Project %d" % (i % 10, i % 4) if rng.random() < 0.5 else "Area %d" % (i % 10),
                moment(rng, 2026) if rng.random() < 0.2 else "",
                "100" if done else str(rng.choice([0, 10, 50, 80])),
                "Ok" if done else rng.choice(STATUSES[:4]),
                rng.choice(["True", "False"]),
                "https://tracker.example.org/issue/%d" % i if rng.random() < 0.3 else "",
                note,
                moment(rng, 2025), moment(rng, 2025), moment(rng, 2026), moment(rng, 2026),
            ]
            f.write(",".join(quoted(v) for v in row) + "\r")


if __name__ == "__main__":
    main()
