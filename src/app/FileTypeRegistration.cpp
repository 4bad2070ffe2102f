/*
 * Builds the MIME description and the desktop entry as text, then either writes them to the user's
 * data folder or takes the desktop entries away again. Register makes that choice from where the
 * program runs and what its prefix already holds. The entry text serves both ways: as the content
 * to write and as the content a file must hold to be removed.
 */
#include "FileTypeRegistration.h"

#include <QProcess>
#include <QStandardPaths>

#include "AppPaths.h"
#include "AtomicTextFile.h"
#include "Autostart.h"

namespace fs = std::filesystem;

namespace {
// The name earlier versions gave the per-user desktop entry.
const char* const kOldDesktopFileName = "plenvar.desktop";

void RunQuietly(const QString& program, const QStringList& args) {
  // A desktop without the tool skips the refresh. Otherwise the caller blocks for up to five
  // seconds, and QProcess kills a tool still running when it goes out of scope.
  if (QStandardPaths::findExecutable(program).isEmpty()) return;
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  p.waitForFinished(5000);
}

QString FromPath(const fs::path& p) { return QString::fromStdString(p.string()); }

// The package and `cmake --install` register the type in the prefix's share.
bool PrefixRegistersTheType(const TAppPaths& paths) {
  // With the program in /usr/bin this is /usr/share. Both files must be there; a path that can't
  // be read counts as missing instead of throwing.
  const fs::path share = paths.ExeDir().parent_path() / "share";
  std::error_code ec;
  return fs::is_regular_file(share / "applications" / FileTypeRegistration::DesktopFileId, ec) &&
         fs::is_regular_file(share / "mime" / "packages" / "plenvar.xml", ec);
}

bool RemoveOwnEntries(const fs::path& applications, const std::string& entry) {
  bool ok = RemoveTextFileIfItHolds(applications / FileTypeRegistration::DesktopFileId, entry);
  // The call stands before "&& ok" so that the old name is tried even when the first removal
  // failed.
  return RemoveTextFileIfItHolds(applications / kOldDesktopFileName, entry) && ok;
}
}  // namespace

namespace FileTypeRegistration {
std::string MimeXml() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" + std::string(MimeType) + "\">\n"
         "    <comment>Plenvar to-do list</comment>\n"
         "    <comment xml:lang=\"de\">Plenvar-Aufgabenliste</comment>\n"
         "    <icon name=\"application-x-plenvar-database\"/>\n"
         "    <glob pattern=\"*.plnx\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

// Changing this text also changes which existing entries RemoveOwnEntries matches.
std::string DesktopEntry(const fs::path& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Plenvar\n"
         "Comment=To-do list manager\n"
         "Comment[de]=Aufgabenlisten verwalten\n"
         "Exec=" + Autostart::ExecValue(executable) + " %f\n"
         "Icon=plenvar\n"
         "Terminal=false\n"
         "Categories=Office;ProjectManagement;\n"
         "MimeType=" + std::string(MimeType) + ";\n";
}

bool Register(const TAppPaths& paths) {
  const fs::path data = TAppPaths::DataHome();
  const fs::path applications = data / "applications";
  const std::string entry = DesktopEntry(paths.Executable());
  if (!paths.IsInstalled() || PrefixRegistersTheType(paths)) return RemoveOwnEntries(applications, entry);

  const fs::path mimeDir = data / "mime";
  const fs::path mimeFile = mimeDir / "packages" / "plenvar.xml";
  const std::string mime = MimeXml();
  // Compared before the write, since afterwards the file would already hold the new text.
  const bool mimeChanged = ReadTextFile(mimeFile) != mime;
  bool ok = WriteTextFileIfChanged(mimeFile, mime);
  ok = WriteTextFileIfChanged(applications / DesktopFileId, entry) && ok;
  if (mimeChanged && ok) {
    // The tool takes the folder above "packages", not the XML file.
    RunQuietly("update-mime-database", {FromPath(mimeDir)});
    RunQuietly("update-desktop-database", {FromPath(applications)});
  }
  return ok;
}
}  // namespace FileTypeRegistration
