/*
 * Writes the out-of-memory message and supplies a terminate handler. When the exception in flight
 * is a bad_alloc, the handler reports it and exits with status 1; other causes go on to the
 * handler set before.
 */
#include "OutOfMemory.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>

namespace OutOfMemory {
namespace {
const char* gProgram = "plenvar";
std::terminate_handler gPrevious = nullptr;

[[noreturn]] void Terminate() {
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
      Report(gProgram);
      ::_exit(1);
    } catch (...) {
    }
  }
  if (gPrevious) gPrevious();
  std::abort();
}
}  // namespace

void Report(const char* program) {
  const char* const text = ": out of memory; nothing more was done.\n";
  (void)!::write(STDERR_FILENO, program, std::strlen(program));
  (void)!::write(STDERR_FILENO, text, std::strlen(text));
}

void InstallTerminateHandler(const char* program) {
  gProgram = program;
  const std::terminate_handler previous = std::set_terminate(Terminate);
  // On a repeated install, saving Terminate as its own predecessor would make it call itself
  // endlessly.
  if (previous != Terminate) gPrevious = previous;
}
}  // namespace OutOfMemory
