/*
 * Shows the quests an NPC offers as a list of slots and passes the player's choice on to the talk
 * window. Open turns two lists of quest numbers into offers, and each slot draws its offer and
 * works out the reason for a lock at that moment. A tap later uses the row, lock flag and message
 * stored then, so a change of level or a finished quest shows only after the list is filled again.
 * Starting a quest and closing the choice both go through QuestEventUI.
 */
#include "ui/features/quest/view/select_quest_ui.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"
#include "rules/classifications.h"
#include "support/enum_names.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

using QuestRow = TBL::FLM_Quest::Quest;

// Why the quest is not open yet: its level, its tend, or the first prerequisite not yet rewarded.
std::pair<std::string, std::string> LockReason(const QuestRow& row, bool isLock) {
  // The order decides which single reason is told: level first, then tend, then the prerequisite.
  // A character short of both level and tend hears only about the level.
  if (CharacterInfo::CurrentLevel() < row.IssueLevel) {
    return {"System_Msg_Quest_IssueLevel", ToLocales("System_Msg_Quest_IssueLevel", row.IssueLevel)};
  }
  const auto tend = TableManager::GetSystemTend(CharacterInfo::Instance()->CharInfo.CharTend.Get());
  // The default TendType stands for no demand. With a demand, a character whose tend has no row
  // counts as not matching.
  if (row.IssueTendType != TBL::TendType{} && (!tend || tend->TendType != row.IssueTendType)) {
    return {"System_Msg_Quest_IssueTendType",
            ToLocales("System_Msg_Quest_IssueTendType", ToLocales(EnumName(row.IssueTendType)))};
  }
  // The prerequisites are not judged here but by the caller's lock flag; the search below only
  // finds the name for the message.
  if (!isLock) return {};
  std::string name;
  // A leading 0 means that no prerequisite is set, and the message then carries an empty name.
  if (!row.IssueQuestIndex.empty() && row.IssueQuestIndex.front() != 0) {
    const QuestManager& quests = *QuestManager::Instance();
    for (const uint32_t before : row.IssueQuestIndex) {
      const auto held = quests.GetQuestInfo(static_cast<int32_t>(before));
      // A quest missing from the store counts as not done. With {101, 102}, where 101 is rewarded
      // and 102 was never taken, the name shown is that of 102.
      if (held && held->Reward) continue;
      if (const auto beforeRow = TableManager::GetQuest(before)) name = ToLocales(beforeRow->QuestName);
      break;
    }
  }
  return {"System_Msg_Quest_IssueQuest", ToLocales("System_Msg_Quest_IssueQuest", name)};
}

}  // namespace

FARLAND_COMPONENT(SelectQuestSlot);
FARLAND_COMPONENT(SelectQuestUI);

void SelectQuestSlot::SettingView(const QuestOffer& offer) {
  const QuestRow& questTable = *offer.Quest;
  const bool isLock = offer.Locked;
  _questTable = &questTable;
  _isLock = isLock;
  _Text->SetText(ToLocales(questTable.QuestName));
  if (questTable.QuestType == TBL::QuestType_Story) {
    VessaAddressableManager::SetImageSprite(_QuestMark, "atlas_common", "common_icon_queststory_01");
    _Text->SetColor(Color::Bytes(222, 86, 230));
  } else if (questTable.QuestType == TBL::QuestType_Sub) {
    VessaAddressableManager::SetImageSprite(_QuestMark, "atlas_common", "common_icon_questsub_01");
    _Text->SetColor(Color::Bytes(96, 229, 74));
  }
  // Runs after the type's icon and colour are set, so that a reason can replace both with the grey
  // look.
  std::tie(_key, _warningMessage) = LockReason(questTable, isLock);
  if (!_key.empty()) {
    VessaAddressableManager::SetImageSprite(_QuestMark, "atlas_common", "common_icon_quest_00");
    _Text->SetColor(Color::Bytes(128, 128, 128));
  }
}

void SelectQuestSlot::OnClick_BGBtn() {
  if (!_questTable) return;
  if (_isLock) {
    // The message was prepared by SettingView. Returning here keeps a locked quest from reaching
    // the talk window.
    PopupController::Instance()->AddMsg(_key, _warningMessage);
    return;
  }
  const auto talk = QuestEventUI::Instance();
  if (!talk) return;
  const auto index = static_cast<int32_t>(_questTable->Index);
  if (_questTable->QuestType == TBL::QuestType_Main) {
    talk->StartQuestEvent(index);
  } else if (FLM_Extentions::IsStoryOrSub(_questTable->QuestType)) {
    talk->StartSubQuestEvent(index);
  }
}

void SelectQuestUI::Open(const std::vector<int32_t>& questList, const std::vector<int32_t>& lockquestList) {
  Object().SetActive(true);
  std::vector<QuestOffer> offers;
  const auto add = [&offers](int32_t index, bool locked) {
    // A number without a table row is dropped, so the slots can be fewer than the numbers given: 3
    // open and 2 locked with one row missing make 4 offers.
    if (const auto row = TableManager::GetQuest(index)) offers.push_back({.Quest = &*row, .Locked = locked});
  };
  // Open quests go in ahead of the locked ones.
  for (const int32_t index : questList) add(index, false);
  for (const int32_t index : lockquestList) add(index, true);
  _Slots.Show(offers);
}

void SelectQuestUI::OnClick_CloseSelectBtn() {
  // The talk window does the closing, since this choice sits inside its panel; without that window
  // the tap does nothing.
  if (const auto talk = QuestEventUI::Instance()) talk->OnClick_CloseSelectQuestBtn();
}

}  // namespace farland
