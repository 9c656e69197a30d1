#include "ui/features/quest/view/quest_views.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/localization.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/text.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "rules/item_texts.h"
#include "support/log.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

void QuestViews::CheckIssueLevel(Checked<const QuestRow> questTable, Text& noticeText) {
  if (!questTable || questTable->QuestType != TBL::QuestType_Main ||
      questTable->IssueLevel <= CharacterInfo::CurrentLevel())
    return;
  noticeText.SetText(noticeText.GetText() + "\n" +
                     TableManager::GetLocaleMessageWithParam("Quest_Main_IssueLevel", questTable->IssueLevel));
}

int QuestViews::SettingRewardList(const QuestRow& quest, SceneObject& content) {
  content.DestroyChildren();
  int made = 0;
  const auto add = [&](const std::string& sprite, int64_t amount, int32_t itemIndex, const std::string& atlas) {
    const Ref<ViewItemSlot> slot = Instantiate("ui/quest/reward_icon", &content).GetInChildren<ViewItemSlot>();
    if (!slot) return false;
    slot->Init(sprite, 0, amount, itemIndex, atlas);
    ++made;
    return true;
  };
  if (quest.RewardExp > 0 && !add("icon_exp", quest.RewardExp, -1, "atlas_common")) return made;
  for (const QuestRewardItem& reward : QuestHelper::ParseRewardItems(quest.RewardItem)) {
    const auto item = TableManager::GetItem(reward.itemIndex);
    if (item && !add(item->IconImgName, reward.count, reward.itemIndex, "atlas_item")) break;
  }
  return made;
}

void QuestViews::SetColorHelperUIText(Text& title, Text& desc, Text& countText, bool isComplete) {
  title.SetColor(isComplete ? QuestHelper::kCompleteTitle : QuestHelper::kTitle);
  desc.SetColor(isComplete ? QuestHelper::kCompleteDesc : QuestHelper::kDesc);
  countText.SetColor(isComplete ? QuestHelper::kCompleteCount : QuestHelper::kCount);
}

}  // namespace farland
