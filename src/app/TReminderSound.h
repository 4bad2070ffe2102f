#pragma once
// Plays the sound files of reminders one after the other, without ever
// waiting for them: Play queues the file and returns. They play through the
// same player as the task editor's play button (TSoundPlayer: the desktop's
// command-line player). A missing file, no player, a file the player cannot
// play or a player that runs on past any sound's length are all skipped
// without a word.
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

#include "TSoundPlayer.h"

class TReminderSound : public QObject {
  Q_OBJECT
 public:
  explicit TReminderSound(QObject* parent = nullptr);
  ~TReminderSound() override;

  // Queues a file; false when it does not exist (nothing queued).
  bool Play(const QString& file);
  bool IsPlaying() const { return !FCurrent.isEmpty(); }
  int Queued() const { return static_cast<int>(FQueue.size()); }
  // Files that played to their end and files given up on, since creation.
  int Finished() const { return FFinished; }
  int Failed() const { return FFailed; }

 signals:
  // A file is done with, played or given up on.
  void Done(const QString& file, bool played);

 private:
  void StartNext();
  void Finish(bool played);

  TSoundPlayer FPlayer;
  std::deque<QString> FQueue;
  QString FCurrent;
  QTimer FWatchdog;
  int FFinished = 0;
  int FFailed = 0;
};
