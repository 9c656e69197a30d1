#pragma once

#include "protocol/messages/login_info.h"
#include "sandbox/game/account.h"

namespace farland::sandbox {

// A character's stats and counters, kept as the message that reports them at each login. Its tend and the server's
// clock are filled in then.
inline STC_CHARACTER_SUB_INFO_NTFT& SheetOf(Character& character) {
  return character.Get<STC_CHARACTER_SUB_INFO_NTFT>();
}

}  // namespace farland::sandbox
