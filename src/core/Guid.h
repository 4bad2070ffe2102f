#pragma once
// 128-bit identifiers in the registry text form: 38 characters, braces,
// 8-4-4-4-12 upper-case hexadecimal digits.
#include <array>
#include <cstdint>
#include <string>

struct TGuid {
  std::array<uint8_t, 16> Bytes{};  // in the order the digits are written
  bool operator==(const TGuid&) const = default;
};

namespace Guid {
// A random version-4 GUID.
TGuid New();
std::string ToString(const TGuid& guid);
// Accepts exactly the registry form, digits of either case.
bool TryParse(const std::string& text, TGuid& guid);
// A fresh GUID in text form.
std::string NewText();
}  // namespace Guid
