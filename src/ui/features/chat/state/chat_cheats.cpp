/*
 * Keeps the offered book in an EngineLocal slot, which each offer replaces whole.
 */
#include "ui/features/chat/state/chat_cheats.h"

#include <utility>

#include "engine/scene/engine.h"

namespace farland {

void OfferChatCheats(ChatCheatBook book) { EngineLocal<ChatCheatBook>() = std::move(book); }

const ChatCheatBook& OfferedChatCheats() { return EngineLocal<ChatCheatBook>(); }

}  // namespace farland
