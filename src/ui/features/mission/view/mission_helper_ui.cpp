/*
 * Lists the missions in progress or waiting for their reward, and lets the player claim or travel
 * from there. The list is bound to the quest store with Tracked as its filter, and SettingView
 * draws a row from its record. Changes in the quest manager lead to Refresh, which sets the empty
 * notice and puts the rows in order. Taps send a command, start a teleport or publish
 * MissionTabAsked, and leave the drawn state to the next record update.
 */
#include "ui/features/mission/view/mission_helper_ui.h"

#include "engine/scene/layout_registry.h"

#include <algorithm>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "ui/features/mission/state/mission_commands.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/features/mission/view/mission_facts.h"
#include "ui/features/mission/view/mission_ui.h"
#include "ui/features/mission/view/mission_views.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tracker_text_colors.h"

namespace farland {
namespace {

// Being in the store is not enough: the quest needs a table row of a mission type, must not be
// among the completed missions, and has to be running or succeeded.
bool Tracked(const QuestInfo& info) {
  const auto row = TableManager::GetQuest(info.QuestIndex);
  return row && MissionHelper::IsMissionType(row->QuestType) && !MissionHelper::IsCompleteIdMission(row->Index) &&
         (info.CompletedType == QuestInfo::kRunning || info.CompletedType == QuestInfo::kSucceeded);
}

}  // namespace

FARLAND_COMPONENT(MissionHelperItemSlot);
FARLAND_COMPONENT(MissionHelperUI);

// The record is kept even when its table row is missing; the row then goes on showing its former
// texts.
void MissionHelperItemSlot::SettingView(Shared<QuestInfo> info) {
  _QuestInfo = std::move(info);
  const auto quest = TableManager::GetQuest(_QuestInfo->QuestIndex);
  if (!quest) return;
  const bool finished = _QuestInfo->CompletedType == QuestInfo::kSucceeded;
  _Title->SetText(TableManager::GetLocaleMessage(quest->QuestName));
  _Desc->SetText(TableManager::GetLocaleMessage(quest->QuestDes));
  if (finished) {
    _CountText->SetText(TableManager::GetLocaleMessage("Common_Complete"));
  } else if (quest->ChallengeType == TBL::ChallengeType_Talk) {
    _CountText->SetText("");
  } else {
    _CountText->SetText(MissionHelper::CountText(quest->IsPer, _QuestInfo->ProgresValue, quest->ChallengeValue));
  }
  // A finished mission keeps its mark and glow; one that finishes while it is tracked also flashes once.
  _effect_ui_quest_done->SetActive(finished);
  _CompleteBG->SetActive(finished);
  if (finished && _LastState == QuestInfo::kRunning) {
    _effect_quest_done.Show("effect_quest_done", Object());
  } else if (!finished) {
    _effect_quest_done.Clear();
  }
  // Travel is offered while the mission is unfinished, its teleport has a table row and the
  // progress is not at the goal.
  _MoveBtn->SetActive(!finished && quest->TeleportTypeValue != 0 &&
                      TableManager::GetTeleport(quest->TeleportTypeValue) &&
                      _QuestInfo->ProgresValue != static_cast<int64_t>(quest->ChallengeValue));
  SetColorHelperUIText(*_Title, *_Desc, *_CountText, finished);
  // Kept for the flash at the next call: running and then succeeded flashes, succeeded twice in a
  // row does not. The starting value of -1 keeps a mission that is already finished when first
  // shown from flashing.
  _LastState = _QuestInfo->CompletedType;
}

// The order of the checks matters: a running mission with a teleport travels before its progress
// is looked at. For the others, 3 of 5 does nothing, while 5 of 5 goes on to the claim even if the
// record does not say succeeded yet.
void MissionHelperItemSlot::OnClick_BtnDetail() {
  // Null without a record too, so the one check below covers both and _QuestInfo can be used after
  // it.
  const auto quest = _QuestInfo ? TableManager::GetQuest(_QuestInfo->QuestIndex) : nullptr;
  if (!quest) return;
  if (_QuestInfo->CompletedType == QuestInfo::kRunning && quest->TeleportType == TBL::TeleportType_Move) {
    return MoveTeleport();
  }
  if (_QuestInfo->ProgresValue != static_cast<int64_t>(quest->ChallengeValue) &&
      _QuestInfo->CompletedType != QuestInfo::kSucceeded) {
    return;
  }
  if (!MissionHelper::IsRepeatMissionType(quest->QuestType)) return mission::ReqRewardMission(_QuestInfo->QuestIndex);
  Publish(MissionTabAsked{TBL::QuestType_Mission_Repeat});
}

void MissionHelperItemSlot::OnClick_MoveBtn() {
  const auto quest = _QuestInfo ? TableManager::GetQuest(_QuestInfo->QuestIndex) : nullptr;
  if (quest && _QuestInfo->CompletedType == QuestInfo::kRunning && quest->TeleportType == TBL::TeleportType_Move) {
    MoveTeleport();
  }
}

// Expects _QuestInfo to be set, which both callers have checked.
void MissionHelperItemSlot::MoveTeleport() {
  if (const auto quest = TableManager::GetQuest(_QuestInfo->QuestIndex))
    MissionViews::MoveTeleport(quest->TeleportTypeValue);
}

void MissionHelperUI::OnCreate() {
  SingletonClassWithoutDontDestroy::OnCreate();
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  // The list is bound before the first Refresh, so that records already in the store are counted
  // and sorted without waiting for a change.
  _Content.Show(quests->QuestStore(), Tracked);
  // The subscriptions outlive this function, so each takes its own copy of this lambda; a
  // reference to the local would dangle.
  const auto changed = [this] { Refresh(); };
  quests->QuestDictionary().Added.Subscribe(this, [changed](int32_t, const Shared<QuestInfo>&) { changed(); });
  quests->QuestDictionary().Removed.Subscribe(this, [changed](int32_t, const Shared<QuestInfo>&) { changed(); });
  quests->QuestSubject().Subscribe(this, [changed](const Shared<QuestInfo>&) { changed(); });
  Refresh();
}

// Hiding the base leaves the subscriptions running, and showing it again brings notice and order
// up to date.
void MissionHelperUI::OnUI(bool value) {
  _Base->SetActive(value);
  if (value) Refresh();
}

void MissionHelperUI::Refresh() {
  Object().Find("NoMission")->SetActive(_Content.Empty());
  Sort();
}

void MissionHelperUI::OnClick_OpenMissions() {
  if (MissionUI::InstanceExists()) MissionUI::Instance()->Open();
}

// Finished first, then by quest index.
void MissionHelperUI::Sort() {
  // Sorts a copy and moves just the rows' places in the scene, leaving the bound list as it is.
  // Running 12, finished 30 and running 5 come out as 30, 5, 12.
  std::vector<Shared<QuestInfo>> records = _Content.Items();
  std::ranges::stable_sort(records, [](const Shared<QuestInfo>& a, const Shared<QuestInfo>& b) {
    if (a->CompletedType != b->CompletedType) return a->CompletedType > b->CompletedType;
    return a->QuestIndex < b->QuestIndex;
  });
  int position = 0;
  for (const Shared<QuestInfo>& record : records) {
    // The position goes up only for a record that has a row, so the sibling indexes run on without
    // gaps.
    if (const auto row = _Content.RowOf(record)) row->Object().SetSiblingIndex(position++);
  }
}

}  // namespace farland
