#include "net/dispatch/item_answers.h"

#include "data/state/item_manager.h"

namespace farland {

void SetStack(const UpdateItemInfo& stack) {
  if (const auto items = ItemManager::Instance()) items->ChangeAmount(stack.ItemSeq(), stack.ItemTotCount());
}

void GainItem(const ServerItemInfo& item) {
  if (const auto items = ItemManager::Instance()) {
    items->Create(item.ItemSeq(), item.ItemIndex(), item.ItemCount(), item.ItemLevel(), 0, true);
  }
}

void PostItemGain([[maybe_unused]] const std::string& itemName, [[maybe_unused]] int64_t count) {
  // TODO(chat): Chatting::SendMessageToChat(ToLocales("Producion_UI_022", itemName, count)) with an empty owner and
  // ChattingType_SystemGetItem.
}

}  // namespace farland
