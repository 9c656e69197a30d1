/*
 * Passes one reward's sprite, amount, item index and atlas to the ViewItemSlot found among the
 * cell's child objects.
 */
#include "ui/features/quest/view/quest_reward_cell.h"

#include "engine/scene/layout.h"
#include "ui/features/items/view/view_item_slot.h"

namespace farland {

FARLAND_COMPONENT(QuestRewardCell);

void QuestRewardCell::SettingView(const QuestRewardShown& reward) {
  Object().GetInChildren<ViewItemSlot>()->Init(reward.Sprite, 0, reward.Amount, reward.ItemIndex, reward.Atlas);
}

}  // namespace farland
