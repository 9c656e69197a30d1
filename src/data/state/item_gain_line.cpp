/*
 * Builds the localized gain text from item name and count and writes it to the chat log with an
 * empty sender.
 */
#include "data/state/item_gain_line.h"

#include "data/state/chat_log.h"
#include "data/tables/locale_text.h"

namespace farland {

void PostItemGain(const std::string& itemName, int64_t count) {
  WriteToChatLog("", ToLocales("Producion_UI_022", itemName, count), TBL::ChattingType_SystemGetItem);
}

}  // namespace farland
