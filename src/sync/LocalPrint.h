#pragma once
// A task's fingerprint for the sync: a hash of every value its form's synced
// fields are written from (the values TICSExport writes SUMMARY, DESCRIPTION,
// DUE, the rule, PRIORITY, STATUS/COMPLETED, PERCENT-COMPLETE, CATEGORIES,
// URL, ATTENDEE and the VALARM from, and the local zone the times are written
// in), made without writing the form. Two equal prints mean forms with the
// same fields, so a sync writes the form only of a task whose print differs
// from the one recorded with its base. A value left out here would hide a
// change from the sync: tests/sync/LocalPrintTest.cpp changes every field
// of a task and checks that the print moves with its form.
#include <string>

class ITMTask;

namespace LocalPrint {
// 32 hexadecimal digits. `zone` is IcsTime::LocalZoneName().
std::string Of(ITMTask& task, const std::string& zone);
}  // namespace LocalPrint
