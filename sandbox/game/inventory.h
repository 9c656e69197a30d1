#pragma once

#include <cstdint>
#include <vector>

#include "protocol/messages/item_records.h"

namespace farland::sandbox {

class World;

using Item = DBLoadItemInfoT;

// A character's bag, or an account's store. Money is an item like any other. The changing calls return the record
// that tells a client the new total, and throw a Refusal, changing nothing, when they cannot be done.
class Inventory {
 public:
  // Joins the stack of that item and level; equipment never stacks, so add it piece by piece.
  ServerItemInfoT Add(World& world, int32_t itemIndex, int64_t count = 1, int32_t level = 0);
  // A stack that reaches 0 is gone.
  UpdateItemInfoT Take(int64_t itemSeq, int64_t count);
  // From the first stack of that item.
  UpdateItemInfoT Pay(int32_t itemIndex, int64_t count);

  // References last until the next Add or Take.
  Item& At(int64_t itemSeq);
  Item* FindByIndex(int32_t itemIndex);
  int64_t CountOf(int32_t itemIndex) const;

  std::vector<Item> items;
  int32_t expansionSlots = 0;
};

ServerItemInfoT Describe(const Item& item);

}  // namespace farland::sandbox
