/*
 * Checks the lower-casing of UTF-8 text and the list of password forms built from it.
 */
#include "PasswordCase.h"

#include <gtest/gtest.h>

TEST(PasswordLetterCase, LettersOfEveryScriptAreLowered) {
  // In the broken row 0xFF never occurs in UTF-8 and the final 0xC3 lacks its second byte. The
  // literal is split because "\xFFB" would be read as one longer hex escape.
  const std::pair<std::string, std::string> cases[] = {
      {"MixedCase9", "mixedcase9"},
      {"already lower 123 !?", "already lower 123 !?"},
      {"\xC3\x84pfel\xC3\x96", "\xC3\xA4pfel\xC3\xB6"},           // ÄpfelÖ
      {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},                   // ΣΑ
      {"\xD0\x96\xD0\xB8\xD0\x9A", "\xD0\xB6\xD0\xB8\xD0\xBA"},   // ЖиК
      {"A\xFF" "B\xC3", "a\xFF" "b\xC3"},                          // broken bytes kept
      {"", ""}};
  for (const auto& [typed, lowered] : cases) EXPECT_EQ(PasswordCase::Lowered(typed), lowered) << typed;
}

TEST(PasswordLetterCase, TypedFormComesFirstThenLowerCase) {
  EXPECT_EQ(PasswordCase::CheckedForms("Zebra2027"), (std::vector<std::string>{"Zebra2027", "zebra2027"}));
  // Input already in lower case gives one form, not the same form twice.
  EXPECT_EQ(PasswordCase::CheckedForms("zebra2027"), std::vector<std::string>{"zebra2027"});
}
