#pragma once
// A multi-line text (a task's note) held as the file holds it: one string in
// which every line is followed by CR LF. It is split into lines only when
// somebody asks for lines, and the lines are kept from then on until the text
// is set again. A caller that asks for lines to change them makes the lines
// the text's master until the next SetText/SetLines.
#include <memory>
#include <string>
#include <vector>

class TStoredLines {
 public:
  using TLines = std::vector<std::string>;

  TStoredLines() = default;
  TStoredLines(const TStoredLines& other);
  TStoredLines& operator=(const TStoredLines& other);
  TStoredLines(TStoredLines&&) noexcept = default;
  TStoredLines& operator=(TStoredLines&&) noexcept = default;

  // No lines at all.
  bool Empty() const { return FLinesOwn ? FLines->empty() : FText.empty(); }
  // Every line followed by CR LF; empty for no lines.
  const std::string& Text() const;
  const TLines& Lines() const;
  // The lines to change in place.
  TLines& MutableLines();

  // A text as read from a file: line ends of any kind (CR, LF, CR LF) and a
  // last line without one are brought into the stored form.
  void SetText(std::string&& text);
  void SetLines(const TLines& lines);
  void SetLines(TLines&& lines);
  // True when `lines` hold the same text (compared as the lines joined).
  bool SameAs(const TLines& lines) const;

 private:
  // Lines of which one holds a line break cannot be told apart in the stored
  // form: they stay lines.
  static bool HoldBreaks(const TLines& lines);

  mutable std::string FText;  // the master unless FLinesOwn; then rejoined when asked
  mutable std::unique_ptr<TLines> FLines;  // split on demand
  bool FLinesOwn = false;
};
