/*
 * Lets the first copy for a key hold a file lock and serve a local socket, while a later copy
 * sends one request there and gives up. CheckPreviousInstance decides by the lock; the socket just
 * carries messages. Both names come from FHash, so copies given the same key meet.
 */
#include "TSingleInstance.h"

#include "PrivateFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const QByteArray kActivate = "activate\n";

// The user id in the fallback name keeps users apart in the shared temporary folder, as in
// plenvar-1000.
QString RuntimeFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath() + QString("/plenvar-%1").arg(getuid());
  CreatePrivateFolders(dir.toStdString());
  return dir;
}
}  // namespace

TSingleInstance::TSingleInstance(const QString& key, QObject* parent) : QObject(parent), FKey(key) {
  FHash = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// The server closes before the lock goes: closing removes the socket file, which by then could
// belong to the next copy.
TSingleInstance::~TSingleInstance() {
  if (FServer) FServer->close();
  if (FLockFd >= 0) {
    ::flock(FLockFd, LOCK_UN);
    ::close(FLockFd);
  }
}

QString TSingleInstance::LockFileName() const { return RuntimeFolder() + "/plenvar-" + FHash + ".lock"; }
QString TSingleInstance::ServerName() const { return "plenvar-" + FHash + "-" + QString::number(getuid()); }

bool TSingleInstance::CheckPreviousInstance(bool newTask) {
  const QByteArray path = QFile::encodeName(LockFileName());
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;  // no lock possible: never refuse to start over it
  // LOCK_NB makes a held lock fail at once; the winner keeps fd open, since closing it would drop
  // the lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    FLockFd = fd;
    StartServer();
    return false;
  }
  ::close(fd);
  QLocalSocket socket;
  socket.connectToServer(ServerName());
  if (socket.waitForConnected(2000)) {
    socket.write(newTask ? QByteArray(kActivate) + " new-task" : QByteArray(kActivate));
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
  }
  // True even when the socket did not answer, because the held lock shows that a copy runs.
  return true;
}

void TSingleInstance::StartServer() {
  // A socket file left by a killed copy would block listen(); the lock proves it is stale.
  QLocalServer::removeServer(ServerName());
  FServer = new QLocalServer(this);
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  if (!FServer->listen(ServerName())) return;
  connect(FServer, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = FServer->nextPendingConnection()) {
      connect(s, &QLocalSocket::readyRead, this, [this, s] {
        const QByteArray request = s->readAll();
        // Two separate tests, so "activate\n new-task" emits both signals, activation first.
        if (request.contains("activate")) emit ActivationRequested();
        if (request.contains("new-task")) emit NewTaskRequested();
        s->disconnectFromServer();
      });
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    }
  });
}
