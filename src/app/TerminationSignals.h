#pragma once
// SIGTERM, SIGINT and SIGHUP (a session ending, a kill from the shell) end the
// program the normal way, so the database and the settings are saved.
#include <QObject>

class QSocketNotifier;

class TTerminationSignals : public QObject {
  Q_OBJECT
 public:
  explicit TTerminationSignals(QObject* parent = nullptr);
  ~TTerminationSignals() override;

 signals:
  void TerminationRequested();

 private:
  QSocketNotifier* FNotifier = nullptr;
};
