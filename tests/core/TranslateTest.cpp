/*
 * Checks how numbered placeholders are filled and how texts are looked up through an installed
 * translator function. Translation::Install acts on all threads, while a living TSourceTexts
 * suspends translation on its own thread. A test that installs a translator must remove it with a
 * null pointer at its end, or later tests in the process would see translated texts.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Translate.h"

namespace {
// Swaps the placeholders of one pattern and passes other texts through, so the arguments "3" and
// "5" come out as "5: 3".
std::string Reversed(const char*, const char* source) {
  if (std::string(source) == "%1 of %2") return "%2: %1";
  return source;
}
}  // namespace

TEST(Translate, TemplatesTakeTheirArgumentsInTheTranslationsOrder) {
  struct Case { const char* pattern; std::initializer_list<std::string> args; const char* expected; };
  const Case cases[] = {
      {"Task \"%1\" is due", {"a %2 b"}, "Task \"a %2 b\" is due"},  // an argument is never expanded again
      {"%2 before %1", {"x", "y"}, "y before x"},
      {"100%% of %1", {"n"}, "100% of n"},
      {"%3 stays", {"x"}, "%3 stays"},
      {"ends with %", {}, "ends with %"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlTrArgs(c.pattern, c.args), c.expected) << c.pattern;

  EXPECT_EQ(PlTr("Any", "%1 of %2"), "%1 of %2");
  Translation::Install(&Reversed);
  EXPECT_EQ(PlTrArgs(PlTr("Any", "%1 of %2"), {"3", "5"}), "5: 3");
  Translation::Install(nullptr);
  EXPECT_EQ(PlTr("Any", "%1 of %2"), "%1 of %2");
}

TEST(Translate, SourceTextsHoldOnTheirThreadWhileTheyLive) {
  Translation::Install(&Reversed);
  {
    Translation::TSourceTexts english;
    EXPECT_EQ(PlTr("Any", "%1 of %2"), "%1 of %2");
    {
      // The end of the inner object must not bring translation back while the outer one lives; a
      // plain on/off flag would fail the next check.
      Translation::TSourceTexts nested;
    }
    EXPECT_EQ(PlTr("Any", "%1 of %2"), "%1 of %2");
    std::string elsewhere;
    std::thread([&] { elsewhere = PlTr("Any", "%1 of %2"); }).join();
    EXPECT_EQ(elsewhere, "%2: %1");
  }
  EXPECT_EQ(PlTr("Any", "%1 of %2"), "%2: %1");
  Translation::Install(nullptr);
}
