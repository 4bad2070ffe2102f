#pragma once
// Writes JSON text straight to a stream, value by value, in exactly the form
// nlohmann::json's dump(2) prints the same document (members in the order
// the caller gives them: callers give them sorted by name, as a JSON object
// holds them). Nothing is built per value, so a dump of many tasks costs the
// text it prints. Bytes that are no UTF-8 are shown as U+FFFD, as the dump
// of a whole document does.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TJsonOut {
 public:
  // `depth` is the nesting of the first value in a document printed around it.
  explicit TJsonOut(std::ostream& out, int depth = 0) : FOut(out), FBaseDepth(depth) { FText.reserve(kFlushAt + 4096); }
  ~TJsonOut() { Flush(); }
  TJsonOut(const TJsonOut&) = delete;
  TJsonOut& operator=(const TJsonOut&) = delete;

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // The next member's name; its value follows.
  void Key(std::string_view name) {
    Separate();
    AppendString(name);
    FText += ": ";
    FAfterKey = true;
  }

  void Null() { Raw("null"); }
  void Value(bool v) { Raw(v ? "true" : "false"); }
  void Value(std::string_view v) {
    BeforeValue();
    AppendString(v);
    MaybeFlush();
  }
  void Value(const std::string& v) { Value(std::string_view(v)); }
  void Value(const char* v) { Value(std::string_view(v)); }
  template <typename T>
    requires(std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>))
  void Value(T v) {
    BeforeValue();
    if constexpr (std::is_enum_v<T>)
      AppendInteger(static_cast<std::underlying_type_t<T>>(v));
    else
      AppendInteger(v);
  }
  template <std::floating_point T>
  void Value(T v) {
    BeforeValue();
    const double d = static_cast<double>(v);
    if (!std::isfinite(d)) {
      FText += "null";
      return;
    }
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, d);
    FText.append(buffer, static_cast<size_t>(end - buffer));
  }
  template <typename T>
  void Member(std::string_view name, const T& v) {
    Key(name);
    Value(v);
  }
  void Flush() {
    FOut.write(FText.data(), static_cast<std::streamsize>(FText.size()));
    FText.clear();
  }

 private:
  static constexpr size_t kFlushAt = 1 << 16;
  struct TLevel {
    bool Empty = true;
  };
  void Open(char c) {
    BeforeValue();
    FText += c;
    FLevels.push_back({});
  }
  void Close(char c) {
    const bool empty = FLevels.back().Empty;
    FLevels.pop_back();
    if (!empty) {
      FText += '\n';
      Indent(Depth());
    }
    FText += c;
    MaybeFlush();
  }
  int Depth() const { return FBaseDepth + static_cast<int>(FLevels.size()); }
  void Indent(int depth) { FText.append(static_cast<size_t>(2 * depth), ' '); }
  // A new member or element: the comma after the one before, a line of its own.
  void Separate() {
    TLevel& level = FLevels.back();
    FText += level.Empty ? "\n" : ",\n";
    level.Empty = false;
    Indent(Depth());
  }
  void BeforeValue() {
    if (FAfterKey)
      FAfterKey = false;
    else if (!FLevels.empty())
      Separate();
  }
  void Raw(std::string_view text) {
    BeforeValue();
    FText += text;
  }
  template <typename I>
  void AppendInteger(I v) {
    FText += std::to_string(v);
  }
  void AppendString(std::string_view s) {
    // ASCII is escaped here as the library escapes it; text with other bytes
    // goes through the library's own serializer, which checks the UTF-8 and
    // replaces what is not.
    for (const char c : s)
      if (static_cast<unsigned char>(c) >= 0x80) {
        FText += nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
      }
    FText += '"';
    size_t run = 0;  // start of the bytes not yet copied
    for (size_t i = 0; i < s.size(); ++i) {
      const auto b = static_cast<unsigned char>(s[i]);
      if (b >= 0x20 && b != '"' && b != '\\') continue;
      FText.append(s.data() + run, i - run);
      run = i + 1;
      switch (b) {
        case '"': FText += "\\\""; break;
        case '\\': FText += "\\\\"; break;
        case '\b': FText += "\\b"; break;
        case '\f': FText += "\\f"; break;
        case '\n': FText += "\\n"; break;
        case '\r': FText += "\\r"; break;
        case '\t': FText += "\\t"; break;
        default: {
          static const char hex[] = "0123456789abcdef";
          const char escaped[] = {'\\', 'u', '0', '0', hex[b >> 4], hex[b & 0x0F]};
          FText.append(escaped, sizeof escaped);
        }
      }
    }
    FText.append(s.data() + run, s.size() - run);
    FText += '"';
  }
  void MaybeFlush() {
    if (FText.size() >= kFlushAt) Flush();
  }

  std::ostream& FOut;
  std::string FText;
  std::vector<TLevel> FLevels;
  int FBaseDepth;
  bool FAfterKey = false;
};
