#pragma once
// At most one running copy per executable path. The first copy holds an
// exclusive lock on a file named from the executable path in the user's
// runtime folder (the lock dies with the process, so a killed copy never
// blocks the next start) and listens on a local socket; a refused copy asks
// the running one through that socket to restore and raise its window.
#include <QObject>
#include <QString>

class QLocalServer;

class TSingleInstance : public QObject {
  Q_OBJECT
 public:
  // `key` identifies the installation; normally the executable's full path.
  explicit TSingleInstance(const QString& key, QObject* parent = nullptr);
  ~TSingleInstance() override;

  // True when another copy runs: it has been asked to activate its window
  // (and, with `newTask`, to open Create Task) and this copy must end at once.
  bool CheckPreviousInstance(bool newTask = false);
  bool IsRegistered() const { return FLockFd >= 0; }

  QString LockFileName() const;
  QString ServerName() const;

 signals:
  // Another copy asked this one to show itself.
  void ActivationRequested();
  // Another copy was started to create a task (the menu entry's "New Task").
  void NewTaskRequested();

 private:
  void StartServer();
  QString FKey;
  QString FHash;
  int FLockFd = -1;
  QLocalServer* FServer = nullptr;
};
