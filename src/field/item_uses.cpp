#include "field/item_uses.h"

#include <unordered_map>

namespace farland {

namespace {

// Filled before main starts, by the features' own files; read only afterwards.
std::unordered_map<TBL::ItemType, ItemUseAnswer>& Answers() {
  static std::unordered_map<TBL::ItemType, ItemUseAnswer> answers;
  return answers;
}

}  // namespace

bool RegisterItemUse(TBL::ItemType kind, ItemUseAnswer answer) { return Answers().emplace(kind, answer).second; }

ItemUseAnswer FindItemUse(TBL::ItemType kind) {
  const auto found = Answers().find(kind);
  return found == Answers().end() ? nullptr : found->second;
}

}  // namespace farland
