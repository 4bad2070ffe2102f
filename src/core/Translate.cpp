/*
 * Looks up user texts through one process-wide translator, unless the calling thread holds a
 * source-texts scope, and fills numbered places in them.
 */
#include "Translate.h"

#include <atomic>
#include <vector>

namespace {
std::atomic<TTranslator> Installed{nullptr};
thread_local bool SourceTextsOnly = false;
}

void Translation::Install(TTranslator translator) { Installed.store(translator); }

// Keeps the earlier flag so that nested scopes end correctly: the inner one restores true, the
// outermost false.
Translation::TSourceTexts::TSourceTexts() : FPrevious(SourceTextsOnly) { SourceTextsOnly = true; }
Translation::TSourceTexts::~TSourceTexts() { SourceTextsOnly = FPrevious; }

std::string PlTr(const char* context, const char* source) {
  TTranslator translator = SourceTextsOnly ? nullptr : Installed.load();
  return translator ? translator(context, source) : std::string(source);
}

// One pass over the pattern, so a "%1" inside an inserted value stays as it is. With two values,
// "%2: %1" swaps them, while "%3" is copied unchanged.
std::string PlTrArgs(const std::string& pattern, std::initializer_list<std::string> args) {
  const std::vector<std::string> values(args);
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      const char next = pattern[i + 1];
      if (next == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (next >= '1' && next <= '9' && static_cast<size_t>(next - '1') < values.size()) {
        out += values[static_cast<size_t>(next - '1')];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}
