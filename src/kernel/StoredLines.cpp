#include "StoredLines.h"

#include <cstring>

#include "Archive.h"

namespace {
// Every CR followed by LF, every LF after a CR, and a CR LF at the end: the
// form a split and a join give back unchanged.
bool IsStoredForm(const std::string& text) {
  const size_t n = text.size();
  if (n == 0) return true;
  if (n < 2 || text[n - 2] != '\r' || text[n - 1] != '\n') return false;
  // Every LF right after a CR, and as many CRs as LFs: then every CR is
  // followed by its LF. The library's search finds both quickly in long notes.
  const char* const begin = text.data();
  const char* const end = begin + n;
  size_t lineFeeds = 0;
  for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
    if (p == begin || p[-1] != '\r') return false;
    ++lineFeeds;
  }
  size_t returns = 0;
  for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\r', end - p))); ++p) ++returns;
  return returns == lineFeeds;
}
}  // namespace

TStoredLines::TStoredLines(const TStoredLines& other)
    : FText(other.FText),
      FLines(other.FLines ? std::make_unique<TLines>(*other.FLines) : nullptr),
      FLinesOwn(other.FLinesOwn) {}

TStoredLines& TStoredLines::operator=(const TStoredLines& other) {
  if (this != &other) {
    FText = other.FText;
    FLines = other.FLines ? std::make_unique<TLines>(*other.FLines) : nullptr;
    FLinesOwn = other.FLinesOwn;
  }
  return *this;
}

const std::string& TStoredLines::Text() const {
  if (FLinesOwn) FText = JoinLines(*FLines);
  return FText;
}

const TStoredLines::TLines& TStoredLines::Lines() const {
  if (!FLines) FLines = std::make_unique<TLines>(SplitLines(FText));
  return *FLines;
}

TStoredLines::TLines& TStoredLines::MutableLines() {
  Lines();
  if (!FLinesOwn) {
    FLinesOwn = true;
    std::string().swap(FText);
  }
  return *FLines;
}

void TStoredLines::SetText(std::string&& text) {
  if (IsStoredForm(text))
    FText = std::move(text);
  else
    FText = JoinLines(SplitLines(text));
  FLines.reset();
  FLinesOwn = false;
}

bool TStoredLines::HoldBreaks(const TLines& lines) {
  for (const std::string& line : lines)
    if (line.find_first_of("\r\n") != std::string::npos) return true;
  return false;
}

void TStoredLines::SetLines(const TLines& lines) {
  if (HoldBreaks(lines)) {
    FLines = std::make_unique<TLines>(lines);
    FLinesOwn = true;
    std::string().swap(FText);
    return;
  }
  FText = JoinLines(lines);
  FLines.reset();
  FLinesOwn = false;
}

void TStoredLines::SetLines(TLines&& lines) {
  if (HoldBreaks(lines)) {
    FLines = std::make_unique<TLines>(std::move(lines));
    FLinesOwn = true;
    std::string().swap(FText);
    return;
  }
  SetLines(static_cast<const TLines&>(lines));
}

bool TStoredLines::SameAs(const TLines& lines) const {
  // Lines joined by CR LF (no line end after the last): the same comparison
  // as between the stored forms, but for "no lines" against "one empty line",
  // which join to the same empty text.
  if (lines.empty() || (lines.size() == 1 && lines[0].empty())) return Empty() || Text() == "\r\n";
  return Text() == JoinLines(lines);
}
