#pragma once

#include <optional>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "field/kind_answers.h"

namespace farland {

struct ItemInfo;

// The use of a bag item of some kind that a feature takes over before the field asks the server: a window to open (the
// enchanting window for a scroll), or a choice to make first (which pet a scroll summons). The field has checked the
// level, the quest and the item's lock by then.
struct ItemUse {
  const ItemInfo& item;
  const TBL::FLM_Item::Item& row;
  bool isAuto;  // The automatic use of a quick slot, which shows no window.
};

// Whether the item counts as used, or nothing when the field goes on with the use as usual.
using ItemUseAnswer = std::optional<bool> (*)(const ItemUse& use);

// Register gives true, so that a file can register in the initialiser of a constant.
using ItemUses = KindAnswers<TBL::ItemType, ItemUseAnswer>;

}  // namespace farland

// Registers what a feature does with the use of an item of that kind, beside the window that it opens:
//   FARLAND_ITEM_USE(ItemType_EnchantScroll, use) { ...; return true; }
#define FARLAND_ITEM_USE(Kind, use)                                           \
  static std::optional<bool> OnItemUse_##Kind(const ::farland::ItemUse&);     \
  [[maybe_unused]] static const bool kItemUse##Kind =                         \
      ::farland::ItemUses::Register(::farland::TBL::Kind, &OnItemUse_##Kind); \
  static std::optional<bool> OnItemUse_##Kind([[maybe_unused]] const ::farland::ItemUse& use)
