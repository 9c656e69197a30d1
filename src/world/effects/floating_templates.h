#pragma once

#include <memory>

#include "engine/scene/ref.h"

namespace farland {

class Template;

// The layouts of what floats over the field, for EffectManager's direct creators. The world's interface reads them
// from its layout and offers them; while none is offered each is empty.
struct FloatingTemplates {
  std::shared_ptr<const Template> Damage, Coin, Item, Exp, QuestItem, LevelUp;

  static const FloatingTemplates& Current();
  // Takes the place of what was offered before, until `owner` ends.
  static void Offer(Owner owner, const FloatingTemplates& templates);
};

}  // namespace farland
