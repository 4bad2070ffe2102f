#pragma once
// Reading the duration texts typed into a duration box ("90", "3h", "2.5d",
// "2w", and compound forms such as "2h 30m", "1d 4h", "90 min").
#include <optional>
#include <string>

// Minutes the text stands for, or nothing when it cannot be read. A whole text
// that is a number counts minutes; otherwise the text is a sequence of numbers
// each followed by a unit (m/min/minute(s), h/hr/hour(s), d/day(s),
// w/wk/week(s), any case; a last number without a unit counts minutes). A
// single number followed by one word that names no unit counts minutes too.
// Uses the locale's decimal separator; the result is rounded and positive.
std::optional<long long> ParseDurationText(const std::string& text);
