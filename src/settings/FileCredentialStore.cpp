/*
 * Keeps secrets in a tab-separated text file that is parsed afresh for each lookup and rewritten
 * whole for each change, so the object itself holds nothing but the file name. Store and
 * MarkCleared both end in Put, which reads the entries into a map, changes one of them and writes
 * the map back. A failed read stops Put before it writes, because a rewrite from an incomplete map
 * would drop the other passwords.
 */
#include "FileCredentialStore.h"

#include "PrivateFolders.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <utility>

#include "AtomicTextFile.h"
#include "Errors.h"
#include "Translate.h"

namespace fs = std::filesystem;

namespace {
using TEntries = std::map<std::pair<std::string, std::string>, std::string>;

const char* const Header = "# Plenvar server passwords. Keep this file private (mode 0600).\n";

// Hexadecimal keeps tabs and line breaks inside a secret from breaking the line format: 'a'
// followed by a tab becomes "6109". An empty secret gives empty text, which is how a cleared entry
// looks in the file.
std::string ToHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes two digits for each byte: "4a" gives 4 * 16 + 10 = 74, the letter J. On false, `bytes` may
// hold the part decoded so far, so use it only after true.
bool FromHex(const std::string& hex, std::string& bytes) {
  if (hex.size() % 2) return false;
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// Names go into the file unencoded, so a tab or line break in one would shift the fields when the
// line is read back. Bytes from 128 up pass, which lets UTF-8 names through.
bool ValidName(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (c <= ' ' || c == 127) return false;
  return true;
}

// False when the file exists but cannot be read.
bool ReadEntries(const fs::path& file, TEntries& entries) {
  entries.clear();
  std::error_code ec;
  // A missing file counts as a store without entries; only an error of the check itself is a
  // failure.
  if (!fs::exists(file, ec)) return !ec;
  // Tighten a file that others may read (copied around, restored from a backup).
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077)) ::chmod(file.c_str(), 0600);
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t t1 = line.find('\t');
    if (t1 == std::string::npos) continue;
    size_t t2 = line.find('\t', t1 + 1);
    // Lines without both tabs are skipped here, and since Put writes only what is in the map, they
    // are gone after the next change.
    if (t2 == std::string::npos) continue;
    std::string secret;
    if (!FromHex(line.substr(t2 + 1), secret)) continue;
    // When a name occurs twice, the later line wins.
    entries[{line.substr(0, t1), line.substr(t1 + 1, t2 - t1 - 1)}] = secret;
  }
  return !in.bad();
}
}  // namespace

TFileCredentialStore::TFileCredentialStore(fs::path fileName) : FFileName(std::move(fileName)) {}

std::string TFileCredentialStore::Describe() const { return PlTrArgs(PlTr("CredentialStore", "file %1"), {FFileName.string()}); }

TCredentialStatus TFileCredentialStore::Lookup(const std::string& section, const std::string& key,
                                               std::string& secret) {
  TEntries entries;
  if (!ReadEntries(FFileName, entries)) return TCredentialStatus::Unavailable;
  auto it = entries.find({section, key});
  if (it == entries.end()) return TCredentialStatus::NotFound;
  secret = it->second;
  return TCredentialStatus::Found;
}

bool TFileCredentialStore::Store(const std::string& section, const std::string& key, const std::string& secret) {
  return Put(section, key, secret.empty() ? nullptr : &secret);
}

bool TFileCredentialStore::MarkCleared(const std::string& section, const std::string& key) {
  const std::string empty;
  return Put(section, key, &empty);
}

// A null `secret` removes the entry, while a pointer to empty text keeps an entry that says "no
// password".
bool TFileCredentialStore::Put(const std::string& section, const std::string& key, const std::string* secret) {
  if (!ValidName(section) || !ValidName(key)) return false;
  TEntries entries;
  if (!ReadEntries(FFileName, entries)) return false;
  const auto id = std::make_pair(section, key);
  if (secret) {
    auto it = entries.find(id);
    // An unchanged secret needs no rewrite of the file.
    if (it != entries.end() && it->second == *secret) return true;
    entries[id] = *secret;
  } else {
    // Removing what is not there succeeds without creating a file.
    if (!entries.erase(id)) return true;
  }
  std::string text = Header;
  for (const auto& [name, value] : entries) text += name.first + "\t" + name.second + "\t" + ToHex(value) + "\n";
  try {
    CreatePrivateFolders(FFileName.parent_path());
    WriteTextFileAtomically(FFileName, text, 0600, true);
  } catch (const EWriteError&) {
    return false;
  }
  return true;
}
