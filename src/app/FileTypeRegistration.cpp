#include "FileTypeRegistration.h"

#include <QProcess>
#include <QStandardPaths>
#include <fstream>
#include <sstream>

#include "AppPaths.h"
#include "Autostart.h"

namespace {
bool WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream old;
    old << in.rdbuf();
    if (in && old.str() == text) return true;
  }
  const std::filesystem::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::filesystem::rename(tmp, file, ec);
  return !ec;
}

void RunQuietly(const QString& program, const QStringList& args) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return;
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  p.waitForFinished(5000);
}
}  // namespace

namespace FileTypeRegistration {
std::string MimeXml() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" + std::string(MimeType) + "\">\n"
         "    <comment>Plenvar.DBFILE</comment>\n"
         "    <comment xml:lang=\"en\">Plenvar database</comment>\n"
         "    <icon name=\"plenvar\"/>\n"
         "    <glob pattern=\"*.plnx\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

std::string DesktopEntry(const std::filesystem::path& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Plenvar\n"
         "Comment=To-do list manager\n"
         "Exec=" + Autostart::ExecValue(executable) + " %f\n"
         "Icon=plenvar\n"
         "Terminal=false\n"
         "Categories=Office;ProjectManagement;\n"
         "MimeType=" + std::string(MimeType) + ";\n";
}

bool Register(const std::filesystem::path& executable) {
  const std::filesystem::path data = TAppPaths::DataHome();
  const std::filesystem::path mimeDir = data / "mime";
  const std::filesystem::path mimeFile = mimeDir / "packages" / "plenvar.xml";
  const std::filesystem::path desktopFile = data / "applications" / "plenvar.desktop";
  bool ok = true;
  std::error_code ec;
  const bool mimeExisted = std::filesystem::exists(mimeFile, ec);
  const std::string mime = MimeXml();
  std::ifstream in(mimeFile);
  std::ostringstream old;
  old << in.rdbuf();
  const bool mimeChanged = !mimeExisted || old.str() != mime;
  ok = WriteIfChanged(mimeFile, mime) && ok;
  ok = WriteIfChanged(desktopFile, DesktopEntry(executable)) && ok;
  if (mimeChanged && ok) {
    RunQuietly("update-mime-database", {QString::fromStdString(mimeDir.string())});
    RunQuietly("update-desktop-database", {QString::fromStdString((data / "applications").string())});
  }
  return ok;
}
}  // namespace FileTypeRegistration
