#pragma once

#include <cstdint>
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

// What an item that is not used up links to, whatever its kind: a form to take on (its PolyLink) or a recipe (its
// ProductionLink). The feature's window opens on it; a recipe that no window takes goes on as an item of its kind.
enum class ItemLink { Form, Recipe };
using ItemLinks = KindAnswers<ItemLink, ItemUseAnswer>;

// Fact: the player's own unit put on an item from the bag; the bag's and the equipment panel's selections clear.
struct OwnItemEquipped {};

// Fact: the player's own unit took on a form for a while by the use of an item, its look and the item's effect
// already shown; the collection store tells whoever follows its forms.
struct OwnFormTakenByItem {
  int32_t itemIndex = 0;
  int32_t polyIndex = 0;
};

// Fact: an item's cool time has begun, for all items of its kind; the quick slots show it.
struct ItemCoolTimeStarted {
  TBL::ItemType itemType;
  float seconds;
};

}  // namespace farland

// Registers what a feature does with the use of an item of that kind, beside the window that it opens:
//   FARLAND_ITEM_USE(ItemType_EnchantScroll, use) { ...; return true; }
#define FARLAND_ITEM_USE(Kind, use)                                           \
  static std::optional<bool> OnItemUse_##Kind(const ::farland::ItemUse&);     \
  [[maybe_unused]] static const bool kItemUse##Kind =                         \
      ::farland::ItemUses::Register(::farland::TBL::Kind, &OnItemUse_##Kind); \
  static std::optional<bool> OnItemUse_##Kind([[maybe_unused]] const ::farland::ItemUse& use)

// Registers the window that opens on an item's link:
//   FARLAND_ITEM_LINK(Recipe, use) { ...; return true; }
#define FARLAND_ITEM_LINK(Link, use)                                                 \
  static std::optional<bool> OnItemLink_##Link(const ::farland::ItemUse&);           \
  [[maybe_unused]] static const bool kItemLink##Link =                               \
      ::farland::ItemLinks::Register(::farland::ItemLink::Link, &OnItemLink_##Link); \
  static std::optional<bool> OnItemLink_##Link([[maybe_unused]] const ::farland::ItemUse& use)
