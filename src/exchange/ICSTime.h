#pragma once
// Moments as iCalendar values. Moments are local wall-clock times; a file
// carries UTC times, times of a named zone (TZID) and floating times. The
// local zone is the one the C library uses (TZ, else /etc/localtime).
#include <ctime>
#include <string>

#include <libical/ical.h>

#include "Moment.h"

namespace IcsTime {
// The Olson name of the local zone ("Europe/Berlin"); "UTC" for UTC and its
// aliases; empty when the zone has no name libical knows.
std::string LocalZoneName();

// The moment's calendar fields, rounded to the second, as a floating value;
// moments outside the years 1 to 3000, which libical cannot write, are
// brought to the nearest end of that span.
icaltimetype Floating(TDateTime moment);
// The local moment as a UTC value.
icaltimetype Utc(TDateTime moment);
// A value's fields as a moment, nothing converted (floating times, dates).
TDateTime FromFields(const icaltimetype& value);
// A UTC instant (seconds since 1970) as a local moment.
TDateTime FromUnixTime(std::time_t seconds);
// The same, brought into the years 1 to 9999 the to-do list holds; false
// when the instant lay outside them.
bool FromUnixTimeInRange(std::time_t seconds, TDateTime& moment);
// The first and last second the to-do list holds.
TDateTime FirstMoment();
TDateTime LastMoment();
// Brings a moment into that span; false when it lay outside.
bool IntoRange(TDateTime& moment);
// A local moment as seconds since 1970.
std::time_t ToUnixTime(TDateTime moment);
}  // namespace IcsTime
