/*
 * Writes one line to the chat log, naming the item and its count, as a system message.
 */
#include "ui/framework/item_gain_line.h"

#include "data/tables/locale_text.h"
#include "ui/framework/chat_log.h"

namespace farland {

void PostItemGain(const std::string& itemName, int64_t count) {
  WriteToChatLog("", ToLocales("Producion_UI_022", itemName, count), TBL::ChattingType_SystemGetItem);
}

}  // namespace farland
