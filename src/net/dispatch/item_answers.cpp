/*
 * Applies the item records of server answers to the bag and announces gains in the chat. Each
 * function looks up its manager on every call, so none is held between calls.
 */
#include "net/dispatch/item_answers.h"
#include "data/tables/locale_text.h"

#include "data/state/item_manager.h"
#include "ui/features/chat/chatting.h"

namespace farland {

void SetStack(const UpdateItemInfo& stack) {
  // The total replaces the old amount: a stack of 5 that receives 7 becomes 7, not 12.
  if (const auto items = ItemManager::Instance()) items->ChangeAmount(stack.ItemSeq(), stack.ItemTotCount());
}

void GainItem(const ServerItemInfo& item) {
  if (const auto items = ItemManager::Instance()) {
    items->Create(item.ItemSeq(), item.ItemIndex(), item.ItemCount(), item.ItemLevel(), 0, true);
  }
}

void PostItemGain(const std::string& itemName, int64_t count) {
  if (const auto chat = Chatting::Instance()) {
    chat->SendMessageToChat("", ToLocales("Producion_UI_022", itemName, count), TBL::ChattingType_SystemGetItem);
  }
}

}  // namespace farland
