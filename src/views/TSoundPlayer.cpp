/*
 * Runs one external player process at a time and reports how it ended. Play finds a player and
 * starts it; the process's signals lead to a shared lambda that clears FProcess and then emits
 * Finished. Stop only kills the process, so its report arrives by the same path.
 */
#include "TSoundPlayer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

TSoundPlayer::TSoundPlayer(QObject* parent) : QObject(parent) {}

TSoundPlayer::~TSoundPlayer() {
  if (FProcess) {
    // Cutting the signals first keeps Finished from being emitted during destruction. The wait
    // lasts one second at most.
    FProcess->disconnect(this);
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
  FFile = file;
  auto done = [this, process](bool played) {
    if (FProcess != process) return;  // told once, for the file it played
    FProcess = nullptr;
    process->deleteLater();
    emit Finished(FFile, played);
  };
  connect(process, &QProcess::finished, this,
          [done](int code, QProcess::ExitStatus status) { done(status == QProcess::NormalExit && code == 0); });
  connect(process, &QProcess::errorOccurred, this, [done](QProcess::ProcessError error) {
    // Only a failed start is handled here, since a crash also emits finished.
    if (error == QProcess::FailedToStart) done(false);
  });
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Set before start, because done compares against it.
  FProcess = process;
  // "--" keeps a file name that starts with a dash a file name.
  process->start(player, {"--", file});
  return true;
}

void TSoundPlayer::Stop() {
  if (IsPlaying()) FProcess->kill();
}
