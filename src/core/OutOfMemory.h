#pragma once
// The last stop for an allocation failure: a program's main runs its body
// through RunCatchingOutOfMemory, so running out of memory ends the program
// with status 1 and a message on stderr instead of an abort.
#include <new>

namespace OutOfMemory {
// Writes "<program>: out of memory" to stderr without allocating.
void Report(const char* program);
}  // namespace OutOfMemory

template <typename TBody>
int RunCatchingOutOfMemory(const char* program, TBody&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    OutOfMemory::Report(program);
    return 1;
  }
}
