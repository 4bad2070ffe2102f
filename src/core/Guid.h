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

// For hash tables keyed by identifier (the readers' lookups of large files).
struct TGuidHash {
  size_t operator()(const TGuid& guid) const noexcept;
};

namespace Guid {
// A random version-4 GUID.
TGuid New();
std::string ToString(const TGuid& guid);
// The same 38 characters written to `out`, without a string.
void Format(const TGuid& guid, char* out);
constexpr size_t kTextLength = 38;
// Accepts exactly the registry form, digits of either case.
bool TryParse(const std::string& text, TGuid& guid);
// Accepts only the text ToString gives (upper-case digits).
bool TryParseExact(const std::string& text, TGuid& guid);
// A fresh GUID in text form.
std::string NewText();
}  // namespace Guid
