/*
 * Sets the TZ variable for the lifetime of one object and puts the former value back, or unsets
 * it, on destruction.
 */
#pragma once
// The local zone for the iCalendar tests: Europe/Berlin, whatever the machine's.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class TPinnedZone {
 public:
  explicit TPinnedZone(const char* zone = "Europe/Berlin") {
    // Copied into a string, because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("TZ")) FPrevious = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TPinnedZone() {
    if (FPrevious)
      setenv("TZ", FPrevious->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TPinnedZone(const TPinnedZone&) = delete;
  TPinnedZone& operator=(const TPinnedZone&) = delete;

 private:
  std::optional<std::string> FPrevious;
};
