#pragma once

#include <stdexcept>

namespace farland {

// Thrown on using something that is not there: an empty Ref, an absent table row, an absent sub-message.
// The engine catches it around each callback, logs it and goes on.
class AbsentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace farland
