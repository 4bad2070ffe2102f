#pragma once
// Plays a sound file to its end with the desktop's command-line player
// (paplay, pw-play or aplay, the first found on the PATH): the task editor's
// play button and the reminders both play through it. Playing never blocks;
// Finished tells when a file is done. A file is not started while another is
// still playing.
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
  // Ends the file that plays, which then counts as not played.
  void Stop();

 signals:
  // The file played to its end (`played`), or the player failed or was stopped.
  void Finished(const QString& file, bool played);

 private:
  QPointer<QProcess> FProcess;
  QString FFile;
};
