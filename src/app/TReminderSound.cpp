/*
 * Runs a queue of sound files through one player, a file at a time. FCurrent marks the file in
 * progress; Finish clears it and posts StartNext, so the chain goes on from the event loop until
 * the queue is empty.
 */
#include "TReminderSound.h"

#include <QFileInfo>

namespace {
// No reminder sound runs this long: a player still going is stopped.
constexpr int PlayLimitMs = 10 * 60 * 1000;
}  // namespace

TReminderSound::TReminderSound(QObject* parent) : QObject(parent) {
  FWatchdog.setSingleShot(true);
  connect(&FWatchdog, &QTimer::timeout, this, [this] { FPlayer.Stop(); });
  connect(&FPlayer, &TSoundPlayer::Finished, this, [this](const QString&, bool played) { Finish(played); });
}

// The player is the last member destroyed, so a Finished signal from it could otherwise reach
// Finish after the queue and timer are gone.
TReminderSound::~TReminderSound() { FPlayer.disconnect(this); }

bool TReminderSound::Play(const QString& file) {
  const QFileInfo info(file);
  if (file.isEmpty() || !info.isFile() || !info.isReadable()) return false;
  FQueue.push_back(info.absoluteFilePath());
  if (FCurrent.isEmpty()) QMetaObject::invokeMethod(this, [this] { StartNext(); }, Qt::QueuedConnection);
  return true;
}

void TReminderSound::StartNext() {
  // Several Play calls may each post a start; the extra ones end here.
  if (!FCurrent.isEmpty() || FQueue.empty()) return;
  FCurrent = FQueue.front();
  FQueue.pop_front();
  if (!FPlayer.Play(FCurrent)) {
    // No player on this system, or the file went away meanwhile.
    QMetaObject::invokeMethod(this, [this] { Finish(false); }, Qt::QueuedConnection);
    return;
  }
  FWatchdog.start(PlayLimitMs);
}

void TReminderSound::Finish(bool played) {
  if (FCurrent.isEmpty()) return;
  FWatchdog.stop();
  const QString file = FCurrent;
  FCurrent.clear();
  ++(played ? FFinished : FFailed);
  emit Done(file, played);
  QMetaObject::invokeMethod(this, [this] { StartNext(); }, Qt::QueuedConnection);
}
