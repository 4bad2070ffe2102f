/*
 * Sorts a hyperlink into nothing, open, ask or refuse, with the target to hand on and the text to
 * show the user. Decide trims the link, takes its scheme and branches on it: a text without a
 * scheme is tried as a path and otherwise becomes a web address, and a file: URL for this machine
 * is reduced to a path. Such paths end in LocalFile, which judges them by name and mode. Nothing
 * is opened here and no state is kept, but answers depend on the file system, HOME and the current
 * directory at the time of the call.
 */
#include "HyperlinkPolicy.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Translate.h"

namespace fs = std::filesystem;

namespace HyperlinkPolicy {
namespace {
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The link as the message shows it: quoted, and cut when it is long.
std::string Named(const std::string& link) {
  // Counted in bytes: a link of 250 bytes shows its first 200 and "...", one of exactly 200 is
  // shown whole.
  constexpr size_t Limit = 200;
  return "\"" + (link.size() > Limit ? link.substr(0, Limit) + "..." : link) + "\"";
}

// The scheme of a URL (RFC 3986: a letter, then letters, digits, "+", "-" or
// "."), lower-cased; empty when the text has none. One letter before the
// colon is a drive, not a scheme.
std::string SchemeOf(const std::string& link) {
  const size_t colon = link.find(':');
  if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(link[0]))) return {};
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(link[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return Lower(link.substr(0, colon));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Turns %XX into the byte it stands for: "%20" gives 2 * 16 + 0 = 32, a space. A "%" without two
// hexadecimal digits after it is copied as it stands.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Extensions of programs, scripts and launchers that a desktop would run
// rather than show.
bool HasProgramExtension(const fs::path& path) {
  static const char* const Extensions[] = {
      ".desktop", ".sh",  ".bash", ".zsh", ".csh", ".ksh", ".fish", ".py",  ".pyc", ".pl",  ".rb",
      ".php",     ".lua", ".tcl",  ".js",  ".jar", ".exe", ".com",  ".bat", ".cmd", ".msi", ".vbs",
      ".ps1",     ".run", ".bin",  ".appimage", ".flatpakref", ".deb", ".rpm", ".snap", ".command"};
  // Only the last extension counts, in any letter case: "Setup.EXE" matches ".exe", while
  // "run.sh.txt" is judged as ".txt".
  const std::string extension = Lower(path.extension().string());
  if (extension.empty()) return false;
  return std::find_if(std::begin(Extensions), std::end(Extensions),
                      [&](const char* e) { return extension == e; }) != std::end(Extensions);
}

// stat follows symbolic links, so the mode is that of the file a link leads to. Only regular files
// count, because on a folder the same bits mean permission to enter it. A path that cannot be read
// gives false.
bool IsExecutableFile(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
}

TDecision OpenIt(std::string target) { return {TAction::Open, std::move(target), {}}; }

std::string NoUsablePath(const std::string& link) {
  return PlTrArgs(PlTr("HyperlinkPolicy", "The hyperlink %1 names no usable path."), {Named(link)});
}

// A path on this machine: a document or folder opens, a program asks.
TDecision LocalFile(const std::string& link, const fs::path& given) {
  // The path is made absolute first, so the target does not depend on the directory the opener
  // runs in and cannot begin with "-".
  std::error_code ec;
  const fs::path path = fs::absolute(given, ec).lexically_normal();
  if (ec) return {TAction::Refuse, {}, NoUsablePath(link)};
  // Symbolic links are followed so that "notes.txt" leading to "run.sh" is asked about too. If
  // resolving fails, the given name and the mode decide alone. The target handed back is the path
  // before resolving, and a path that does not exist is still judged by its extension.
  const fs::path resolved = fs::weakly_canonical(path, ec);
  const bool program = HasProgramExtension(path) || (!ec && HasProgramExtension(resolved)) || IsExecutableFile(path);
  if (program)
    return {TAction::Ask, path.string(),
            PlTrArgs(PlTr("HyperlinkPolicy", "The hyperlink %1 names a program or a launcher, not a document. "
                                             "Opening it may run it.\n\nDo you want to open it?"),
                     {Named(link)})};
  return OpenIt(path.string());
}
}  // namespace

TDecision Decide(const std::string& text) {
  // Spaces and control characters around a pasted link are not part of it.
  const auto isEdge = [](unsigned char c) { return c <= 0x20 || c == 0x7F; };
  // Trimming comes before the scheme is read; otherwise a leading space would make SchemeOf find
  // none and the link would be taken for a path or a web address.
  size_t first = 0, last = text.size();
  while (first < last && isEdge(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && isEdge(static_cast<unsigned char>(text[last - 1]))) --last;
  const std::string link = text.substr(first, last - first);
  if (link.empty()) return {};

  const std::string scheme = SchemeOf(link);
  if (scheme.empty()) {
    std::error_code ec;
    // "~/docs" drops two characters and becomes HOME/docs; a lone "~" drops just the one it has
    // and gives HOME itself. "~name", or a missing HOME, falls through to the tests below.
    if (link[0] == '~' && (link.size() == 1 || link[1] == '/'))
      if (const char* home = std::getenv("HOME")) return LocalFile(link, fs::path(home) / link.substr(std::min<size_t>(2, link.size())));
    // An absolute path counts as local even when nothing is there; a relative one must exist in
    // the current directory, or it is taken for a web address.
    if (link[0] == '/' || fs::exists(fs::path(link), ec)) return LocalFile(link, fs::path(link));
    // "www.example.org/page": a web address without its scheme.
    return OpenIt("http://" + link);
  }
  // The scheme was lower-cased for the comparison, but the link goes out as typed apart from the
  // trimming.
  if (scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto") return OpenIt(link);
  if (scheme == "javascript" || scheme == "vbscript" || scheme == "data")
    return {TAction::Refuse, {},
            scheme == "data"
                ? PlTrArgs(PlTr("HyperlinkPolicy", "The hyperlink %1 is a %2: link, which carries its own content "
                                                   "instead of naming a place; it is not opened."),
                           {Named(link), scheme})
                : PlTrArgs(PlTr("HyperlinkPolicy", "The hyperlink %1 is a %2: link, which carries its own script "
                                                   "instead of naming a place; it is not opened."),
                           {Named(link), scheme})};
  if (scheme == "file") {
    // file:/path, file:///path or file://localhost/path; another host is not this machine.
    std::string rest = link.substr(5);
    // For "//server/x" the slash is found at 8 and the host is "server". For "///home/a" it is
    // found at 2, so the host is empty and the rest becomes "/home/a". A host with no slash after
    // it stands for the root folder.
    if (rest.rfind("//", 0) == 0) {
      const size_t slash = rest.find('/', 2);
      const std::string host = Lower(rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2));
      if (!host.empty() && host != "localhost")
        return {TAction::Ask, link,
                PlTrArgs(PlTr("HyperlinkPolicy",
                              "The hyperlink %1 names a file on another computer (%2).\n\nDo you want to open it?"),
                         {Named(link), host})};
      rest = slash == std::string::npos ? "/" : rest.substr(slash);
    }
    // The query and fragment are cut before decoding, so that a "%23" in a file name becomes "#"
    // and stays part of it: "/a%23b.txt#p2" gives "/a#b.txt".
    const size_t end = rest.find_first_of("?#");
    const std::string path = PercentDecoded(rest.substr(0, end));
    if (path.empty() || path[0] != '/')
      return {TAction::Refuse, {}, NoUsablePath(link)};
    return LocalFile(link, fs::path(path));
  }
  // An address with a port but no scheme also ends here: "localhost:8080" reads as the scheme
  // "localhost".
  return {TAction::Ask, link,
          PlTrArgs(PlTr("HyperlinkPolicy",
                        "The hyperlink %1 uses \"%2:\", which Plenvar does not open by itself; the desktop will hand "
                        "it to the program registered for it.\n\nDo you want to open it?"),
                   {Named(link), scheme})};
}
}  // namespace HyperlinkPolicy
