/*
 * Turns an item gain into a localized system line in the chat, and does nothing while no chat
 * exists.
 */
#include "ui/features/items/item_gain_line.h"

#include "data/tables/locale_text.h"
#include "ui/features/chat/chatting.h"

namespace farland {

void PostItemGain(const std::string& itemName, int64_t count) {
  if (const auto chat = Chatting::Instance()) {
    chat->SendMessageToChat("", ToLocales("Producion_UI_022", itemName, count), TBL::ChattingType_SystemGetItem);
  }
}

}  // namespace farland
