#include <gtest/gtest.h>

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
