/*
 * Draws what the buff widgets have in common: ShowRow takes the pictures and the debuff frame from
 * the table row, and ShowStacks writes the count. The two are independent, so stacks can change
 * without the pictures being loaded again.
 */
#include "field/buff_icon.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "rules/item_texts.h"

namespace farland {

BuffIcon::BuffIcon()
    : _BuffImg(this, "BuffIcon"),
      _BuffBgImg(this, "BuffBackground"),
      _Frame(this, "DebuffFrame"),
      _overlapCount(this, "Stacks") {}

void BuffIcon::ShowRow(const TBL::FLM_ApplyAbility::Ability& row) {
  VessaAddressableManager::SetImageSprite(_BuffImg, "atlas_skill", row.BuffIcon);
  if (!row.IconBg.empty() && FLM_Extentions::IsValidTableString(row.IconBg)) {
    VessaAddressableManager::SetImageSprite(_BuffBgImg, "atlas_common", row.IconBg);
  } else {
    _BuffBgImg->SetActive(false);
  }
  _Frame->SetActive(IsDeBuffType(row.BuffType));
  // A Passive_Contents row with index 57 becomes "00_57", any other type "01_57".
  Object().SetName((row.BuffType == TBL::BuffType_Passive_Contents ? "00_" : "01_") + std::to_string(row.Index));
}

void BuffIcon::ShowStacks(uint8_t overlapCount, uint8_t lifeCount) {
  // The larger count wins: 3 stacks and 1 life give "x 3", while 1 and 1 show nothing.
  const int count = std::max(overlapCount, lifeCount);
  _overlapCount->SetText(count >= 2 ? "x " + std::to_string(count) : "");
}

}  // namespace farland
