#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "Guid.h"

TEST(Guid, NewGuidsAreVersion4AndDistinct) {
  const TGuid a = Guid::New(), b = Guid::New();
  EXPECT_NE(a, b);
  const std::string text = Guid::ToString(a);
  ASSERT_EQ(text.size(), 38u);
  EXPECT_EQ(text[15], '4');
  TGuid parsed;
  ASSERT_TRUE(Guid::TryParse(text, parsed));
  EXPECT_EQ(parsed, a);
}

TEST(Guid, ParsesOnlyTheRegistryForm) {
  TGuid g;
  EXPECT_TRUE(Guid::TryParse("{00000000-0000-0000-0000-000000000000}", g));
  EXPECT_EQ(Guid::ToString(g), "{00000000-0000-0000-0000-000000000000}");
  ASSERT_TRUE(Guid::TryParse("{0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d}", g));
  EXPECT_EQ(Guid::ToString(g), "{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D}");
  for (const char* bad : {"", "{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5}", "0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D00",
                          "{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5G}", "{0A1B2C3D+4E5F-6A7B-8C9D-0E1F2A3B4C5D}"})
    EXPECT_FALSE(Guid::TryParse(bad, g)) << bad;
}

// Every position checked: a digit where a brace or dash belongs, and a
// non-digit (also one past 'f' and one before '0') in place of any digit.
TEST(Guid, EveryPositionOfTheFormIsChecked) {
  const std::string good = "{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D}";
  TGuid g;
  for (size_t i = 0; i < good.size(); ++i) {
    const bool digit = good[i] != '{' && good[i] != '}' && good[i] != '-';
    for (const char c : digit ? std::string("gG/:-{ \x80") : std::string("0a-}"))
      if (c != good[i]) {
        std::string bad = good;
        bad[i] = c;
        EXPECT_FALSE(Guid::TryParse(bad, g)) << bad;
      }
  }
  for (int n = 0; n < 200; ++n) {
    const TGuid a = Guid::New();
    std::string text = Guid::ToString(a);
    ASSERT_TRUE(Guid::TryParseExact(text, g));
    EXPECT_EQ(g, a);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_TRUE(Guid::TryParse(text, g));
    EXPECT_EQ(g, a);
    // The exact form is the upper-case text only (when the text has a letter).
    if (text.find_first_of("abcdef") != std::string::npos) EXPECT_FALSE(Guid::TryParseExact(text, g));
  }
}

// Identifiers come from a pool of random bytes; a forked child must not
// repeat the identifiers its parent makes next.
TEST(Guid, ForkedChildDrawsOtherIdentifiers) {
  Guid::New();  // the pool is filled
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string id = Guid::NewText();
    (void)!write(pipeFds[1], id.data(), id.size());
    _exit(0);
  }
  const std::string mine = Guid::NewText();
  char buffer[38];
  ASSERT_EQ(read(pipeFds[0], buffer, sizeof buffer), 38);
  waitpid(pid, nullptr, 0);
  close(pipeFds[0]);
  close(pipeFds[1]);
  EXPECT_NE(std::string(buffer, 38), mine);
}
