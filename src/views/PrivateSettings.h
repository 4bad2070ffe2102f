#pragma once
// A placement or layout file (an INI file in the settings folder), written
// for its owner alone: whatever the umask, the file is left with mode 0600.
#include <QSettings>
#include <QString>

class TPrivateSettings : public QSettings {
 public:
  explicit TPrivateSettings(const QString& file) : QSettings(file, QSettings::IniFormat) {}
  ~TPrivateSettings() override;
};
