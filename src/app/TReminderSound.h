#pragma once
// Plays the sound files of reminders with Qt Multimedia, one after the other,
// without ever waiting for them: Play queues the file and returns. A missing
// file, a file the player cannot play, no audio device or a player that never
// gets going are all skipped without a word.
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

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
  void EnsurePlayer();

  std::unique_ptr<QMediaPlayer> FPlayer;
  std::unique_ptr<QAudioOutput> FOutput;
  std::deque<QString> FQueue;
  QString FCurrent;
  QTimer FWatchdog;
  int FFinished = 0;
  int FFailed = 0;
};
