#pragma once

#include <exception>

#include "protocol/messages/enums.h"

namespace farland::sandbox {

// Thrown by a handler to answer with the request's _NAK. Check everything before changing anything.
struct Refusal : std::exception {
  explicit Refusal(ErrorCode code) : code(code) {}
  const char* what() const noexcept override { return "A refusal outside any request"; }

  ErrorCode code;
};

inline void Require(bool condition, ErrorCode otherwise) {
  if (!condition) throw Refusal(otherwise);
}

}  // namespace farland::sandbox
