/*
 * Checks the two stored forms of a password: a salted pbkdf2-sha256 text that carries its
 * iteration count, and a plain text that is compared as it stands.
 */
#include <gtest/gtest.h>

#include "PasswordVerifier.h"

TEST(PasswordVerifier, FreshSaltRightAndWrongPassword) {
  const std::string a = PasswordVerifier::Make("secret", 1000);
  const std::string b = PasswordVerifier::Make("secret", 1000);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind("pbkdf2-sha256$1000$", 0), 0u);
  EXPECT_TRUE(PasswordVerifier::IsVerifier(a));
  EXPECT_TRUE(PasswordVerifier::Check(a, "secret"));
  EXPECT_FALSE(PasswordVerifier::Check(a, "Secret"));
  EXPECT_FALSE(PasswordVerifier::Check(a, ""));
}

TEST(PasswordVerifier, LegacyPlainTextComparesExactly) {
  EXPECT_FALSE(PasswordVerifier::IsVerifier("hunter2"));
  // The prefix alone does not make a verifier; here the iteration count is not a number.
  EXPECT_FALSE(PasswordVerifier::IsVerifier("pbkdf2-sha256$x$y$z"));
  EXPECT_TRUE(PasswordVerifier::Check("hunter2", "hunter2"));
  EXPECT_FALSE(PasswordVerifier::Check("hunter2", "HUNTER2"));
  EXPECT_FALSE(PasswordVerifier::Check("hunter2", "hunter"));
}
