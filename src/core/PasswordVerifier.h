#pragma once
// Database passwords are stored only as a salted, iterated hash in the
// self-describing form  pbkdf2-sha256$<iterations>$<salt base64>$<digest base64>.
// A stored value not in that form is a password from an earlier writer.
#include <string>

namespace PasswordVerifier {
inline constexpr int DefaultIterations = 600000;

// A fresh verifier (new random 16-byte salt) of the password.
std::string Make(const std::string& password, int iterations = DefaultIterations);
// True when the stored text is a verifier of this writer's form.
bool IsVerifier(const std::string& stored);
// Checks a password against a verifier, or against a legacy plain password
// (exact, case-sensitive). Constant time in the compared bytes.
bool Check(const std::string& stored, const std::string& password);
}  // namespace PasswordVerifier
