/*
 * Converts between local moments, counted in days as floating-point numbers, and the calendar
 * fields and Unix seconds that libical and the C library work with. Outgoing moments pass through
 * Floating, which rounds and clamps them; ToUnixTime builds on it and Utc on that. Incoming values
 * end in FromFields, either directly or after localtime_r has turned an instant into local fields.
 * Both directions rely on the process's time zone, which LocalZoneName tries to name.
 */
#include "ICSTime.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {
constexpr int64_t SecondsPerDayInt = 86400;

// Rounds towards minus infinity where C++ division rounds towards zero: -1 by 86400 gives -1, not
// 0. Moments before day 0 need this to land on the right day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Whole seconds since the moment epoch, rounded.
int64_t SecondsOf(TDateTime moment) {
  const double seconds = moment * SecondsPerDay;
  // The bounds keep llround within int64_t, for which a larger value would have no defined result.
  if (!(seconds > -1e15)) return INT64_MIN / 2;  // also NaN
  if (seconds > 1e15) return INT64_MAX / 2;
  return std::llround(seconds);
}

// Takes what follows the last marker: "/usr/share/zoneinfo/Europe/Berlin" gives "Europe/Berlin". A
// path without the marker gives an empty name.
std::string ZoneFromPath(const std::string& path) {
  const std::string marker = "zoneinfo/";
  const size_t at = path.rfind(marker);
  return at == std::string::npos ? std::string() : path.substr(at + marker.size());
}

bool IsUtcName(const std::string& name) {
  for (const char* alias : {"UTC", "Etc/UTC", "UCT", "Etc/UCT", "Zulu", "Etc/Zulu", "GMT", "Etc/GMT",
                            "Universal", "Etc/Universal", "GMT0", "Etc/GMT0", "Greenwich", "Etc/Greenwich"})
    if (name == alias) return true;
  return false;
}

std::string ConfiguredZone() {
  // TZ comes before the system files, as in the C library; a leading colon is not part of the
  // name.
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string name = tz[0] == ':' ? tz + 1 : tz;
    if (!name.empty() && name[0] == '/') return ZoneFromPath(name);
    return name;
  }
  char target[4096];
  // readlink writes no terminating zero, so the string is built from the returned length. It fails
  // when the file is not a link, and /etc/timezone is tried next.
  const ssize_t length = ::readlink("/etc/localtime", target, sizeof target - 1);
  if (length > 0) return ZoneFromPath(std::string(target, static_cast<size_t>(length)));
  std::ifstream file("/etc/timezone");
  std::string name;
  if (file && std::getline(file, name)) return name;
  return "UTC";  // no zone configured: the C library runs on UTC
}
}  // namespace

namespace IcsTime {

std::string LocalZoneName() {
  const std::string name = ConfiguredZone();
  if (name.empty()) return std::string();
  if (IsUtcName(name)) return "UTC";
  return icaltimezone_get_builtin_timezone(name.c_str()) ? name : std::string();
}

icaltimetype Floating(TDateTime moment) {
  // libical writes the years 1 to 3000 only; a day's margin keeps a UTC
  // conversion inside them too.
  static const int64_t first = DayNumber(1, 1, 2) * SecondsPerDayInt;
  static const int64_t last = DayNumber(3000, 12, 30) * SecondsPerDayInt + SecondsPerDayInt - 1;
  const int64_t seconds = std::clamp(SecondsOf(moment), first, last);
  // With the day rounded down, the rest is between 0 and 86399: second -1 becomes day -1 at
  // 23:59:59.
  const int64_t day = FloorDiv(seconds, SecondsPerDayInt);
  const int64_t rest = seconds - day * SecondsPerDayInt;
  const TDateParts date = DecodeDate(static_cast<TDateTime>(day));
  icaltimetype value = icaltime_null_time();
  value.year = date.Year;
  value.month = date.Month;
  value.day = date.Day;
  value.hour = static_cast<int>(rest / 3600);
  value.minute = static_cast<int>(rest / 60 % 60);
  value.second = static_cast<int>(rest % 60);
  return value;
}

std::time_t ToUnixTime(TDateTime moment) {
  const icaltimetype fields = Floating(moment);
  std::tm tm{};
  tm.tm_year = fields.year - 1900;
  tm.tm_mon = fields.month - 1;
  tm.tm_mday = fields.day;
  tm.tm_hour = fields.hour;
  tm.tm_min = fields.minute;
  tm.tm_sec = fields.second;
  // Lets mktime find out whether daylight saving time applies on that date.
  tm.tm_isdst = -1;
  return static_cast<std::time_t>(std::mktime(&tm));
}

icaltimetype Utc(TDateTime moment) {
  return icaltime_from_timet_with_zone(ToUnixTime(moment), 0, icaltimezone_get_utc_timezone());
}

TDateTime FromFields(const icaltimetype& value) {
  if (!IsValidDate(value.year, value.month, value.day)) return 0;
  const TDateTime date = EncodeDate(value.year, value.month, value.day);
  if (value.is_date) return date;
  // The time becomes a fraction of the day, so 18:00 adds 0.75.
  return date + (value.hour * 3600.0 + value.minute * 60.0 + value.second) / SecondsPerDay;
}

TDateTime FirstMoment() { return EncodeDate(1, 1, 1); }
TDateTime LastMoment() { return EncodeDateTime(9999, 12, 31, 23, 59, 59); }

bool IntoRange(TDateTime& moment) {
  if (moment >= FirstMoment() && moment <= LastMoment()) return true;
  // NaN fails both comparisons above and is brought to the first moment.
  moment = moment < FirstMoment() || moment != moment ? FirstMoment() : LastMoment();
  return false;
}

bool FromUnixTimeInRange(std::time_t seconds, TDateTime& moment) {
  std::tm tm{};
  const std::time_t t = seconds;
  // Fails when the year does not fit the tm field; the sign of the instant then tells which end is
  // nearer.
  if (!localtime_r(&t, &tm)) {
    moment = seconds < 0 ? FirstMoment() : LastMoment();
    return false;
  }
  const long year = tm.tm_year + 1900L;
  // The year is judged in local time: half past midnight UTC on 1 January 10000 is still inside
  // for a zone five hours behind.
  if (year < 1 || year > 9999) {
    moment = year < 1 ? FirstMoment() : LastMoment();
    return false;
  }
  moment = FromUnixTime(seconds);
  return true;
}

TDateTime FromUnixTime(std::time_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  icaltimetype fields = icaltime_null_time();
  fields.year = tm.tm_year + 1900;
  fields.month = tm.tm_mon + 1;
  fields.day = tm.tm_mday;
  fields.hour = tm.tm_hour;
  fields.minute = tm.tm_min;
  fields.second = tm.tm_sec;
  return FromFields(fields);
}
}  // namespace IcsTime
