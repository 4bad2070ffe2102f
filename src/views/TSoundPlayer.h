#pragma once
// Plays a sound file to its end with the desktop's command-line player
// (paplay, pw-play or aplay, the first found). Errors are ignored; a file is
// not started while another is still playing.
#include <QObject>
#include <QPointer>
#include <QString>

class QProcess;

class TSoundPlayer : public QObject {
  Q_OBJECT
 public:
  explicit TSoundPlayer(QObject* parent = nullptr);
  ~TSoundPlayer() override;
  bool IsPlaying() const;
  // False when nothing was started (missing file, no player, already playing).
  bool Play(const QString& file);

 private:
  QPointer<QProcess> FProcess;
};
