/*
 * Turns termination signals into a Qt signal: the handler writes a byte to a socket pair, and a
 * notifier in the event loop reads it and emits TerminationRequested. The pair is global, so one
 * instance may exist at a time.
 */
#include "TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace {
int gSignalFds[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  // Only async-signal-safe work here: wake the event loop.
  [[maybe_unused]] const ssize_t n = ::write(gSignalFds[0], &byte, 1);
}
}  // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent) {
  // On failure no handler is installed and signals keep their existing behaviour.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalFds) != 0) return;
  ::fcntl(gSignalFds[0], F_SETFL, O_NONBLOCK);
  FNotifier = new QSocketNotifier(gSignalFds[1], QSocketNotifier::Read, this);
  connect(FNotifier, &QSocketNotifier::activated, this, [this] {
    char buffer[16];
    [[maybe_unused]] const ssize_t n = ::read(gSignalFds[1], buffer, sizeof buffer);
    emit TerminationRequested();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

TTerminationSignals::~TTerminationSignals() {
  // Handlers go first, so none can write to a closed descriptor.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::signal(sig, SIG_DFL);
  for (int& fd : gSignalFds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}
