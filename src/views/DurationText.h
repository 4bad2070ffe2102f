#pragma once
// Reading the duration texts typed into a duration box ("90", "3h", "2.5d", "2w").
#include <optional>
#include <string>

// Minutes the text stands for, or nothing when the text does not begin with a
// number. Uses the locale's decimal separator; the result is rounded and positive.
std::optional<long long> ParseDurationText(const std::string& text);
