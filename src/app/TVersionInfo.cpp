/*
 * Splits the build's version string for display.
 */
#include "TVersionInfo.h"

#include <QCoreApplication>

#include "Version.h"

TVersionInfo::TVersionInfo()
    : FFileVersion(QString::fromStdString(Version::Full())), FComments(QString::fromStdString(Version::Comments())) {}

QString TVersionInfo::VersionLine(const QString& fileVersion, const QString& comments) {
  if (fileVersion.isEmpty()) return QCoreApplication::translate("TVersionInfo", "Version: ");
  const int dot = fileVersion.lastIndexOf('.');
  const QString version = dot < 0 ? QString() : fileVersion.left(dot);
  const QString build = fileVersion.mid(dot + 1);
  return QCoreApplication::translate("TVersionInfo", "Version: %1  (Build: %2) %3").arg(version, build, comments);
}
