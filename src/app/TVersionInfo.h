#pragma once
// The program's version as the build gave it: "FileVersion" (major.minor.release.build)
// and the "Comments" string.
#include <QString>

class TVersionInfo {
 public:
  TVersionInfo();
  QString FileVersion() const { return FFileVersion; }
  QString Comments() const { return FComments; }
  // "Version: 3.5.1  (Build: 123) Beta".
  static QString VersionLine(const QString& fileVersion, const QString& comments);

 private:
  QString FFileVersion;
  QString FComments;
};
