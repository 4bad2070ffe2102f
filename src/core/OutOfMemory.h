#pragma once
// The last stop for an allocation failure: a program's main runs its body
// through RunCatchingOutOfMemory, so running out of memory ends the program
// with status 1 and a message on stderr instead of an abort. An allocation
// that fails where no exception may pass (a destructor, a noexcept function)
// ends in std::terminate; the handler installed here gives the same message
// and status there.
#include <new>

namespace OutOfMemory {
// Writes "<program>: out of memory ..." to stderr without allocating.
void Report(const char* program);
// Makes std::terminate, when an allocation failure caused it, report and exit 1.
void InstallTerminateHandler(const char* program);
}  // namespace OutOfMemory

template <typename TBody>
int RunCatchingOutOfMemory(const char* program, TBody&& body) {
  OutOfMemory::InstallTerminateHandler(program);
  try {
    return body();
  } catch (const std::bad_alloc&) {
    OutOfMemory::Report(program);
    return 1;
  }
}
