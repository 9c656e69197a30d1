/*
 * Shows what a recipe may give: CraftChances filters the reward table by group, and each row draws
 * one reward and opens the item's tooltip on request.
 */
#include "ui/features/items/view/craft_chances.h"

#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "support/text_format.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/view_item_slot.h"

namespace farland {

FARLAND_COMPONENT(CraftGetItemPerView);
FARLAND_COMPONENT(CraftChances);

void CraftGetItemPerView::SettingView(const TBL::FLM_Production::RandomProductionReward& reward) {
  _RewardItemIndex = static_cast<int32_t>(reward.RewardItemIndex);
  const auto row = TableManager::GetItem(reward.RewardItemIndex);
  if (!row) return;
  viewItem->Init({}, 0, reward.RewardCnt, _RewardItemIndex);
  _ItemName->SetText(Helpers::GetItemName(row, 0));
  _GetPer->SetActive(reward.IsViewProb);
  if (reward.IsViewProb) {
    // The table holds the chance in millionths of a percent: a Percent of 12500000 becomes 12.5
    // before it is formatted.
    _GetPer->SetText(ToLocales("Producion_UI_082", true, FormatNumber(static_cast<float>(reward.Percent) * 0.000001f)));
  }
}

void CraftGetItemPerView::OnClick_GetItemDetailBtn() {
  const auto tooltips = ItemTooltipUIController::Instance();
  // An index of zero means the row has not been filled yet, so there is no item to describe.
  if (_RewardItemIndex > 0 && tooltips) tooltips->OpenItemTooltipCenter(_RewardItemIndex, 0, -1, false);
}

void CraftChances::Show(uint32_t rewardGroup) {
  // A group without rewards leaves the list empty, and the dialog is still shown.
  _ChanceRows.Show(TBL::FLM_Production::RootObject::root().RandomProductionReward,
                   [rewardGroup](const auto& reward) { return reward.GroupIndex == rewardGroup; });
  Object().SetActive(true);
}

}  // namespace farland
