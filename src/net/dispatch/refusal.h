#pragma once

#include <string>

#include "protocol/catalogue.h"

namespace farland {

// The text whose key is the code's name; the name itself, or the digits, when there is none.
std::string RefusalText(ErrorCode code);

// The usual line for a refusal, in the field's message list. Outside the world nothing is shown.
void ShowRefusal(ErrorCode code);

}  // namespace farland
