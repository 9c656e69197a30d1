#pragma once

#include <cstdint>
#include <vector>

#include "protocol/messages/event_records.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

// A character's mail, each with the Unix second at which it expires.
struct StoredMail {
  MailInfoT mail;
  int64_t expiresAt = 0;
};
struct Mailbox {
  std::vector<StoredMail> mails;
};

// Keeps the mail for `keepSeconds` and tells the character's client, if it is online. A mail without a sequence gets
// the next one. Gives the mail's sequence.
int64_t SendMail(World& world, Character& character, MailInfoT mail, int64_t keepSeconds);

}  // namespace farland::sandbox
