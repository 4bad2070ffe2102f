#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
