// Takes the single-instance lock for a key and reports: "first" (then waits
// until killed, printing "activated" when another copy knocks, "new task" when
// it asks for Create Task) or "refused". A second argument "--new-task" makes
// this copy ask for Create Task.
#include <QCoreApplication>
#include <QTextStream>

#include "TSingleInstance.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TSingleInstance instance(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("probe"));
  QTextStream out(stdout);
  if (instance.CheckPreviousInstance(argc > 2 && QString(argv[2]) == "--new-task")) {
    out << "refused\n";
    return 0;
  }
  QObject::connect(&instance, &TSingleInstance::ActivationRequested, [&] {
    out << "activated\n";
    out.flush();
  });
  QObject::connect(&instance, &TSingleInstance::NewTaskRequested, [&] {
    out << "new task\n";
    out.flush();
  });
  out << "first\n";
  out.flush();
  return app.exec();
}
