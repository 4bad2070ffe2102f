#include "TReminderSound.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>

namespace {
// A file that has not started within this time is given up on; once its
// length is known it gets its length and this much more.
constexpr int StartLimitMs = 10000;
constexpr int EndSlackMs = 5000;
}  // namespace

TReminderSound::TReminderSound(QObject* parent) : QObject(parent) {
  // GStreamer plays what users pick; the other backend has proved fragile
  // here. Chosen before Qt Multimedia is first used; the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  FWatchdog.setSingleShot(true);
  connect(&FWatchdog, &QTimer::timeout, this, [this] { Finish(false); });
}

TReminderSound::~TReminderSound() {
  if (FPlayer) FPlayer->disconnect(this);
}

void TReminderSound::EnsurePlayer() {
  if (FPlayer) return;
  FPlayer = std::make_unique<QMediaPlayer>();
  FOutput = std::make_unique<QAudioOutput>();
  FPlayer->setAudioOutput(FOutput.get());
  connect(FPlayer.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (FCurrent.isEmpty()) return;
    if (status == QMediaPlayer::EndOfMedia) Finish(true);
    else if (status == QMediaPlayer::InvalidMedia) Finish(false);
  });
  connect(FPlayer.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
    if (!FCurrent.isEmpty() && error != QMediaPlayer::NoError) Finish(false);
  });
  connect(FPlayer.get(), &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
    if (!FCurrent.isEmpty() && ms > 0) FWatchdog.start(static_cast<int>(std::min<qint64>(ms, 3600000)) + EndSlackMs);
  });
}

bool TReminderSound::Play(const QString& file) {
  const QFileInfo info(file);
  if (file.isEmpty() || !info.isFile() || !info.isReadable()) return false;
  FQueue.push_back(info.absoluteFilePath());
  if (FCurrent.isEmpty()) QMetaObject::invokeMethod(this, [this] { StartNext(); }, Qt::QueuedConnection);
  return true;
}

void TReminderSound::StartNext() {
  if (!FCurrent.isEmpty() || FQueue.empty()) return;
  FCurrent = FQueue.front();
  FQueue.pop_front();
  if (QMediaDevices::audioOutputs().isEmpty()) {
    // No audio device: nothing to play on.
    QMetaObject::invokeMethod(this, [this] { Finish(false); }, Qt::QueuedConnection);
    return;
  }
  EnsurePlayer();
  FWatchdog.start(StartLimitMs);
  FPlayer->setSource(QUrl::fromLocalFile(FCurrent));
  FPlayer->play();
}

void TReminderSound::Finish(bool played) {
  if (FCurrent.isEmpty()) return;
  FWatchdog.stop();
  const QString file = FCurrent;
  FCurrent.clear();
  if (FPlayer) {
    FPlayer->stop();
    FPlayer->setSource(QUrl());
  }
  ++(played ? FFinished : FFailed);
  emit Done(file, played);
  QMetaObject::invokeMethod(this, [this] { StartNext(); }, Qt::QueuedConnection);
}
