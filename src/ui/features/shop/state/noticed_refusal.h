#pragma once

#include "protocol/catalogue.h"

namespace farland {

// A refusal that the player must not miss, such as a refused warehouse move or automatic setting: a notice to dismiss
// and the usual line.
void ShowNoticedRefusal(ErrorCode code);

}  // namespace farland
