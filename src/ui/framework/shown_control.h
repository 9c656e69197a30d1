#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/ref.h"

namespace farland {

class SceneObject;

// A game thing that a window shows in a control that no layout path can name, since where it stands depends on the
// game: a bag item, a piece or scroll of the enchanting lists or one that the enchanting window holds, a skill by its
// index, a shop product by its row, a map's NPC by its unit, a quick form by its index, the bag's chosen slot while it
// holds that item, the quick bar's first empty slot or the one being set, a summon shop's product by its row. The
// tutorial and the guides ask for it; the window that shows it answers, from beside its own class.
enum class Showing {
  BagItem,
  ChosenBagItem,
  EnchantItem,
  EnchantSetItem,
  Skill,
  ShopProduct,
  MapNpc,
  QuickForm,
  EmptyQuickSlot,
  QuickSlotBeingSet,
  SummonProduct,
};

using ShowingAnswer = std::function<Ref<SceneObject>(int32_t index)>;

// The window offers its answer until its owner ends; a later offer takes the place of the last.
//   AnswerShowing(this, Showing::Skill, [this](int32_t skill) { return SlotObject(GetSkillSlot(skill)); });
void AnswerShowing(Owner owner, Showing what, ShowingAnswer answer);

// The control that shows it, or none while no window answers or it shows no such thing. `index` is what the kind
// names; the quick bar's slots take none.
Ref<SceneObject> ControlShowing(Showing what, int32_t index = -1);

}  // namespace farland
