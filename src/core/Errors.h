#pragma once
// Error types raised by the core. Callers that show errors to the user catch
// EPlenvarError and show what().
#include <stdexcept>
#include <string>

class EPlenvarError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read found fewer bytes than it needs, or a value that cannot be.
class EReadError : public EPlenvarError {
 public:
  using EPlenvarError::EPlenvarError;
};

// A write could not store all its bytes (disk full, quota, read-only, too large).
class EWriteError : public EPlenvarError {
 public:
  using EPlenvarError::EPlenvarError;
};
