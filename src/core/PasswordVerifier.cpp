/*
 * Makes and checks stored password verifiers of the form scheme$iterations$salt$digest, with salt
 * and digest in Base64. Make draws a salt and derives the digest; Check parses the stored text and
 * derives again with the salt, count and length found there. Text that does not parse is compared
 * with the password itself.
 */
#include "PasswordVerifier.h"

#include <stdexcept>
#include <vector>

#include "Errors.h"
#include "LibCrypto.h"
#include "Translate.h"

namespace {
const std::string kScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
constexpr int kMaxIterations = 10000000;

std::string Base64(const std::vector<unsigned char>& bytes) {
  // Four characters for each started group of three bytes, plus the zero byte EncodeBlock appends:
  // 16 bytes need 4 * 6 + 1 = 25. The returned count leaves that zero out, so the resize drops it.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = LibCrypto::Get().EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

bool FromBase64(const std::string& text, std::vector<unsigned char>& bytes) {
  if (text.empty() || text.size() % 4 != 0) return false;
  std::vector<unsigned char> out(text.size() / 4 * 3 + 1);
  const int n = LibCrypto::Get().DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0) return false;
  // DecodeBlock counts padding as data: 24 characters give 18 bytes, and two "=" at the end bring
  // that down to the 16 of the salt.
  size_t len = static_cast<size_t>(n);
  if (text.size() >= 1 && text[text.size() - 1] == '=') --len;
  if (text.size() >= 2 && text[text.size() - 2] == '=') --len;
  out.resize(len);
  bytes = std::move(out);
  return true;
}

std::vector<unsigned char> Derive(const std::string& password, const std::vector<unsigned char>& salt,
                                  int iterations, size_t length) {
  std::vector<unsigned char> digest(length);
  const LibCrypto::TFunctions& crypto = LibCrypto::Get();
  if (crypto.Pbkdf2HmacDerive(password.data(), static_cast<int>(password.size()), salt.data(),
                              static_cast<int>(salt.size()), iterations, crypto.Sha256(),
                              static_cast<int>(digest.size()), digest.data()) != 1)
    throw EPlenvarError(PlTr("PasswordVerifier", "Cannot compute the password verifier."));
  return digest;
}

struct TParsed {
  int Iterations = 0;
  std::vector<unsigned char> Salt, Digest;
};

bool Parse(const std::string& stored, TParsed& out) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t pos = stored.find('$', start);
    parts.push_back(stored.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  // Eight digits are enough for kMaxIterations and keep the sum below within an int, 99999999 at
  // most.
  if (parts[1].empty() || parts[1].size() > 8) return false;
  int iterations = 0;
  for (char c : parts[1]) {
    if (c < '0' || c > '9') return false;
    iterations = iterations * 10 + (c - '0');
  }
  // Check runs as many rounds as the stored text asks for, so the count is bounded here.
  if (iterations < 1 || iterations > kMaxIterations) return false;
  if (!FromBase64(parts[2], out.Salt) || out.Salt.size() < kSaltBytes) return false;
  if (!FromBase64(parts[3], out.Digest) || out.Digest.empty() || out.Digest.size() > 64) return false;
  out.Iterations = iterations;
  return true;
}
}  // namespace

namespace PasswordVerifier {
// The count must lie between 1 and kMaxIterations, or Parse will not accept the result as a
// verifier.
std::string Make(const std::string& password, int iterations) {
  std::vector<unsigned char> salt(kSaltBytes);
  if (LibCrypto::Get().RandBytes(salt.data(), kSaltBytes) != 1) throw EPlenvarError(PlTr("PasswordVerifier", "Cannot make a random salt."));
  const auto digest = Derive(password, salt, iterations, kDigestBytes);
  return kScheme + "$" + std::to_string(iterations) + "$" + Base64(salt) + "$" + Base64(digest);
}

bool IsVerifier(const std::string& stored) {
  TParsed p;
  return Parse(stored, p);
}

bool Check(const std::string& stored, const std::string& password) {
  TParsed p;
  if (Parse(stored, p)) {
    // The length comes from the stored digest, so digests of 1 to 64 bytes can be checked, not
    // just those of kDigestBytes. A failed derivation throws instead of counting as a wrong
    // password.
    const auto digest = Derive(password, p.Salt, p.Iterations, p.Digest.size());
    return LibCrypto::Get().ConstantTimeCompare(digest.data(), p.Digest.data(), digest.size()) == 0;
  }
  // A password stored by an earlier writer: exact comparison without early exit.
  if (stored.size() != password.size()) return false;
  // The comparison reads stored.size() bytes from both texts, so it relies on the length test
  // above. An empty stored text matches only an empty password.
  return LibCrypto::Get().ConstantTimeCompare(stored.data(), password.data(), stored.size()) == 0;
}
}  // namespace PasswordVerifier
