/*
 * Starts an external player process for a sound file and lets it run by itself; the process object
 * deletes itself when it ends or fails, which empties the guarded pointer that the playing check
 * reads.
 */
#include "TSoundPlayer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

TSoundPlayer::TSoundPlayer(QObject* parent) : QObject(parent) {}

TSoundPlayer::~TSoundPlayer() {
  if (FProcess) {
    FProcess->kill();
    FProcess->waitForFinished(1000);
  }
}

bool TSoundPlayer::IsPlaying() const { return FProcess && FProcess->state() != QProcess::NotRunning; }

bool TSoundPlayer::Play(const QString& file) {
  if (IsPlaying() || !QFileInfo(file).isFile()) return false;
  QString player;
  for (const char* name : {"paplay", "pw-play", "aplay"}) {
    player = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!player.isEmpty()) break;
  }
  if (player.isEmpty()) return false;
  auto* process = new QProcess(this);
  connect(process, &QProcess::finished, process, &QObject::deleteLater);
  connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(player, {file});
  FProcess = process;
  // start does not wait for the player, so true means a launch was tried, not that it worked.
  return true;
}
