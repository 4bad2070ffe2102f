#include "OutOfMemory.h"

#include <unistd.h>

#include <cstring>

namespace OutOfMemory {
void Report(const char* program) {
  const char* const text = ": out of memory; nothing more was done.\n";
  (void)!::write(STDERR_FILENO, program, std::strlen(program));
  (void)!::write(STDERR_FILENO, text, std::strlen(text));
}
}  // namespace OutOfMemory
