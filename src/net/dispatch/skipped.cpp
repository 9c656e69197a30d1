#include "net/dispatch/skipped.h"

#include "support/log.h"

namespace farland {

void LogSkipped(std::string_view what, int64_t key) { LogWarning("A message names the unknown {} {}", what, key); }

}  // namespace farland
