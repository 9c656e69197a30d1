#pragma once

#include <cstdint>
#include <string>

#include "protocol/messages/item_records.h"

// How the item records of an answer reach the bag. Their amounts are totals. Outside the world these do nothing.
namespace farland {

// A stack that the bag does not hold is ignored.
void SetStack(const UpdateItemInfo& stack);
// Adds the item, or sets its amount. A new piece of equipment may then be put on by itself.
void GainItem(const ServerItemInfo& item);
// The chat line that tells of a gain.
void PostItemGain(const std::string& itemName, int64_t count);

}  // namespace farland
