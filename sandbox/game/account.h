#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>

#include "sandbox/game/extensible.h"
#include "sandbox/game/inventory.h"
#include "sandbox/game/session.h"

namespace farland::sandbox {

struct Character;

// Accounts and characters never move, so a message group may point at them. See Hook::Deleted.
struct Account : Extensible {
  int32_t seq = 0;
  std::string userId;
  std::list<Character> characters;
  int8_t extraSlots = 0;

  // The character in the world. It stays there after a drop, for the quick re-login.
  Character* playing = nullptr;
  // Null while not connected.
  Session* game = nullptr;
  Session* chat = nullptr;

  std::string tempToken;
  std::string chatToken;
  // Set by whoever sends the client to another server; good for one login.
  std::string moveToken;
};

struct Character : Extensible {
  explicit Character(Account& account) : account(account) {}

  bool IsPlaying() const { return account.playing == this; }
  bool IsOnline() const { return IsPlaying() && account.game; }
  // Over the game connection; nothing happens while the character is not online.
  template <MessageValue Value>
  void Send(const Value& message) const {
    if (IsOnline()) account.game->Send(message);
  }

  Account& account;
  int32_t seq = 0;
  int32_t unitIndex = 0;
  std::string nick;
  int16_t level = 1;
  int64_t exp = 0;
  int32_t hp = 1;
  int16_t tend = 0;
  int32_t mapIndex = 0;
  std::string guildName;
  int32_t guildEmblem = 0;
  Inventory inventory;

  // Unix seconds; a hero who has never played has left the world at no time, 0.
  int64_t createdAt = 0;
  int64_t loggedOutAt = 0;
  std::optional<int64_t> deletableAt;
};

}  // namespace farland::sandbox
