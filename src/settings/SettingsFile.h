#pragma once
// TSettings: a typed accessor for one INI-style file ("[Section]" headers and
// "key=value" lines, 8-bit text passed through unchanged). The file is read
// once when the object is made; writes change the text in memory and
// UpdateFile replaces the file in one step. Lines this class does not know
// (comments, unknown sections and keys, junk) are kept as they are.
//
// Section and key names compare without regard to ASCII letter case; the first
// of several equal sections or keys is the one read and written. Values are
// taken without the blanks around them.
#include <cstdint>
#include <string>
#include <vector>

#include "Moment.h"

class TSettings {
 public:
  // An empty name means the executable's path with the extension ".ini".
  explicit TSettings(std::string fileName);

  const std::string& FileName() const { return FFileName; }
  // Reads the file again, dropping unsaved writes. A missing or unreadable file
  // reads as an empty one.
  void Reload();

  // Reads a value converted by the default's type; an absent key gives the
  // default unchanged. Integers: decimal text, anything else (also empty text
  // or a number out of range) gives 0. Booleans: "Y" is true, any other text
  // false. Floats: "." as the decimal separator, anything else gives 0.
  int32_t Read(const std::string& section, const std::string& key, int32_t defaultValue) const;
  int64_t Read(const std::string& section, const std::string& key, int64_t defaultValue) const;
  bool Read(const std::string& section, const std::string& key, bool defaultValue) const;
  double Read(const std::string& section, const std::string& key, double defaultValue) const;
  std::string Read(const std::string& section, const std::string& key, const std::string& defaultValue) const;
  std::string Read(const std::string& section, const std::string& key, const char* defaultValue) const;
  // Dates are stored as the day number counted from 1 January of year 1 (day
  // 1); the time of day is dropped.
  TDateTime ReadDate(const std::string& section, const std::string& key, TDateTime defaultValue) const;

  // Integers in decimal, booleans "Y"/"N", floats with "." and no thousands
  // separator, strings as they stand (line breaks and NUL bytes, which would
  // break the file's lines, become spaces).
  void Write(const std::string& section, const std::string& key, int32_t value);
  void Write(const std::string& section, const std::string& key, int64_t value);
  void Write(const std::string& section, const std::string& key, bool value);
  void Write(const std::string& section, const std::string& key, double value);
  void Write(const std::string& section, const std::string& key, const std::string& value);
  void Write(const std::string& section, const std::string& key, const char* value);
  void WriteDate(const std::string& section, const std::string& key, TDateTime value);

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  // Removes every line of the key in the section.
  void DeleteKey(const std::string& section, const std::string& key);

  // The file's text as UpdateFile writes it.
  std::string Text() const;
  // Replaces the file with Text(). Raises EWriteError when it cannot; the file
  // on disk is then unchanged and the values in memory stay.
  void UpdateFile() const;

  // Parses text instead of the file's content (for files read elsewhere).
  void SetText(const std::string& text);

 private:
  struct TLine {
    std::string Raw;   // the line as read or written, without its line break
    std::string Key;   // empty for anything but a key line
    std::string Value;
  };
  struct TSection {
    std::string Name;  // empty for the lines before the first header
    std::string Header;
    std::vector<TLine> Lines;
  };

  const TSection* FindSection(const std::string& section) const;
  TSection* FindSection(const std::string& section);
  const std::string* FindValue(const std::string& section, const std::string& key) const;
  void SetValue(const std::string& section, const std::string& key, std::string value);

  std::string FFileName;
  std::vector<TSection> FSections;  // FSections[0] holds the lines before any header
};
