/*
 * Fills one row of the quest window from a QuestEntry and decides what its buttons do. SettingView
 * is the way in: an entry without Info goes to InitSlot, one with Info to SettingSlot, where
 * SetState picks the story-line or the achievement look. Along the way at most one action is
 * stored in _Callback, and the state button and the move button both run that same action.
 */
#include "ui/features/quest/view/quest_item_slot.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "net/client/network_client.h"
#include "rules/classifications.h"
#include "rules/number_texts.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_entries.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/features/quest/view/quest_teleport.h"
#include "ui/features/quest/view/quest_ui.h"
#include "ui/features/quest/view/tiny_event_manager.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr Color kCompleteColor = Color::Bytes(255, 255, 255), kNormalColor = Color::Bytes(93, 94, 110);

const char* KindKey(TBL::QuestType type) {
  switch (type) {
    case TBL::QuestType_Main: return "Quest_Kind_Main";
    case TBL::QuestType_Story: return "Quest_Kind_Story";
    default: return "Quest_Kind_Sub";
  }
}

const char* KindIcon(TBL::QuestType type) {
  switch (type) {
    case TBL::QuestType_Main: return "common_icon_questmain_02";
    case TBL::QuestType_Story: return "common_icon_queststory_01";
    default: return "common_icon_questsub_01";
  }
}

}  // namespace

FARLAND_COMPONENT(QuestItemSlot);

void QuestItemSlot::SettingView(const Shared<QuestEntry>& entry) {
  _Entry = entry;
  _QuestTable = entry->Row;
  // A row shows its entry again as it changes: nothing is left of what it offered before.
  _Callback = nullptr;
  const QuestRow& quest = *entry->Row;
  _QuestTitle->SetText(ToLocales(quest.QuestName));
  Object().SetActive(!entry->Hidden);
  Select(entry->Selected);
  if (!entry->Info) return InitSlot(quest);
  SettingSlot(quest, *entry->Info);
}

void QuestItemSlot::SettingSlot(const QuestRow& quest, const QuestInfo& info) {
  SetState(quest, info);
  MakeRewardList(quest);
}

void QuestItemSlot::InitSlot(const QuestRow& quest) {
  if (!FLM_Extentions::IsStoryLine(quest.QuestType)) return;
  _StateBtn->SetActive(false);
  // The index is copied, because the window closes before the talk starts and the action should
  // need nothing of this row by then.
  _Callback = [index = static_cast<int32_t>(quest.Index)](bool yes) {
    if (!yes) return;
    if (QuestUI::InstanceExists()) QuestUI::Instance()->Close();
    if (const auto talk = QuestEventUI::Instance()) talk->StartQuestEvent(index);
  };
  ShowKind(quest, nullptr);
}

void QuestItemSlot::Select(bool value) { _SelectObj->SetActive(value); }

// True paints the title white, false grey. Despite the constants' names, it is the rows with a
// claimed reward that pass false.
void QuestItemSlot::ChangeQuestTitleColor(bool value) { _QuestTitle->SetColor(value ? kCompleteColor : kNormalColor); }

void QuestItemSlot::SetState(const QuestRow& questTable, const QuestInfo& info) {
  _StateBtn->SetInteractable(true);
  ChangeQuestTitleColor(true);
  if (FLM_Extentions::IsStoryLine(questTable.QuestType)) {
    // Everything is switched off first and the branches below turn on what applies. A completed
    // quest with its reward unclaimed matches neither, so it has no button here; it is claimed
    // from the window's detail panel.
    if (_MoveBtn) _MoveBtn->SetActive(false);
    _CompleteBtn->SetActive(false);
    _CompleteBG->SetActive(false);
    _StateBtn->SetActive(false);
    if (_ProgressBar) _ProgressBar->SetActive(false);
    ChangeQuestTitleColor(true);
    if (!info.CompletedState) {
      QuestMoveProcess(questTable);
      // QuestMoveProcess has just turned the state button on, so hiding it must come after that
      // call. Travel goes through the move button.
      _StateBtn->SetActive(false);
    } else if (info.Reward) {
      _CompleteBtn->SetActive(true);
      _CompleteBG->SetActive(true);
      ChangeQuestTitleColor(false);
    }
    ShowKind(questTable, &info);
  } else if (questTable.QuestType == TBL::QuestType_Achievement) {
    SetAchievementState(questTable, info);
  }
}

void QuestItemSlot::SetAchievementState(const QuestRow& questTable, const QuestInfo& info) {
  const int64_t value = _Entry->Progress;
  if (_QuestDetail) {
    _QuestDetail->SetText(Helpers::DrawNumber(value) + "/" + Helpers::DrawNumber(questTable.ChallengeValue));
  }
  // A goal of 0 counts as met, and never divides by zero.
  const float ratio = questTable.ChallengeValue == 0
                          ? 1.F
                          : std::min(1.F, static_cast<float>(value) / static_cast<float>(questTable.ChallengeValue));
  // Done is decided in whole numbers: in single precision 19,999,999 of 20,000,000 would round up to the goal.
  const bool full = value >= static_cast<int64_t>(questTable.ChallengeValue);
  // Being full picks only the gauge's sprite: progress 30 for a goal of 20 gives 1.5, capped to a
  // ratio of 1. The buttons below follow info.CompletedState instead.
  if (_ProgressBar) _ProgressBar->SetActive(true);
  if (_ProgressFill) {
    _ProgressFill->SetFillAmount(ratio);
    VessaAddressableManager::SetImageSprite(_ProgressFill, "atlas_common",
                                            full ? "common_line_achievegauge_01" : "common_line_achievegauge_02");
  }
  // An achievement's states leave its finished background as its row holds it: a claimed one shows its check and its
  // dim title alone.
  if (info.CompletedState && !info.Reward) {
    // Completed but unclaimed: the state button becomes the claim button, and its action keeps its
    // own copy of the index.
    _StateBtn->SetInteractable(true);
    _StateBtn->SetActive(true);
    _CompleteBtn->SetActive(false);
    _StateMsg->SetActive(false);
    ChangeQuestTitleColor(true);
    _Callback = [index = info.QuestIndex](bool yes) {
      if (yes) quest::ReqRewardAchievement(index);
    };
  } else if (info.CompletedState) {
    // Already claimed: _Callback stays empty, so taps do nothing. The call is needed for the dim
    // title; the button and message it prepares are hidden right after.
    SetStateBtn_Complete();
    _StateBtn->SetActive(false);
    _CompleteBtn->SetActive(true);
    _StateMsg->SetActive(false);
  } else {
    QuestMoveProcess(questTable);
    _StateBtn->SetActive(false);
    _CompleteBtn->SetActive(false);
    _StateMsg->SetActive(true);
  }
}

void QuestItemSlot::SetStateBtn_Complete() {
  _StateMsg->SetText(ToLocales("Common_Complete"));
  _StateBtn->SetInteractable(false);
  ChangeQuestTitleColor(false);
}

void QuestItemSlot::QuestMoveProcess(const QuestRow& questTable) {
  // Relies on _Callback being empty, as SettingView leaves it. A quest with no teleport value, or
  // with a type other than the two below, keeps it empty and offers no travel.
  _StateMsg->SetText(ToLocales("QuestMission_UI_005"));
  _StateBtn->SetInteractable(false);
  _StateBtn->SetActive(true);
  if (questTable.TeleportTypeValue == 0) return;
  // A sub quest hides the move button. Others get it once the tutorial is clear; before that the
  // button keeps its earlier state, which for story-line quests is hidden, by SetState.
  if (_MoveBtn) {
    if (questTable.QuestType == TBL::QuestType_Sub) {
      _MoveBtn->SetActive(false);
    } else if (QuestManager::Instance()->IsTutorialClear()) {
      _MoveBtn->SetActive(true);
    }
  }
  if (questTable.TeleportType == TBL::TeleportType_Move) {
    // False keeps the window open under the question, to be closed only on acceptance. The row
    // itself holds the action, so the captured pointer does not outlive it.
    _Callback = [this](bool yes) {
      if (yes) Teleport(false);
    };
  } else if (questTable.TeleportType == TBL::TeleportType_Walk) {
    _Callback = [this](bool yes) {
      if (yes) Teleport(true);
    };
  }
}

// A walk quest is reached by teleport from the list too; the window closes first, so that the question stands alone.
void QuestItemSlot::Teleport(bool closeFirst) {
  if (!_QuestTable) return;
  const uint32_t teleport = _QuestTable->TeleportTypeValue;
  if (!TableManager::GetTeleport(teleport)) {
    _StateBtn->SetInteractable(false);
    return;
  }
  // Captures nothing, so it can run from the popup's answer whatever became of the row by then.
  const auto closeWindow = [] {
    if (QuestUI::InstanceExists()) QuestUI::Instance()->Close();
  };
  if (closeFirst) {
    closeWindow();
    OfferQuestTeleport(teleport);
  } else {
    OfferQuestTeleport(teleport, closeWindow);
  }
}

void QuestItemSlot::ShowKind(const QuestRow& quest, const QuestInfo* info) {
  if (_TypeIcon) VessaAddressableManager::SetImageSprite(_TypeIcon, "atlas_common", KindIcon(quest.QuestType));
  if (!_QuestKind) return;
  // The order decides: a claimed quest reads Done without asking IsReached, while a completed one
  // whose reward still waits goes on to that test.
  const char* state = !info                                   ? "Quest_State_New"
                      : info->CompletedState && info->Reward  ? "Quest_State_Done"
                      : QuestManager::IsReached(*info, quest) ? "Quest_State_Ready"
                                                              : "Quest_State_Running";
  _QuestKind->SetText(ToLocales(KindKey(quest.QuestType)) + " · " + ToLocales(state));
}

void QuestItemSlot::MakeRewardList(const QuestRow& quest) {
  if (quest.QuestType == TBL::QuestType_Achievement) _Rewards.Show(QuestHelper::RewardsFromLast(quest));
}

void QuestItemSlot::OnClick_StateBtn() {
  if (TinyEventManager::NowProcessing() || !_QuestTable || !_Callback) return;
  _Callback(true);
}

void QuestItemSlot::OnClick_MoveBtn() {
  if (TinyEventManager::NowProcessing() || !_QuestTable) return;
  // Travel is refused with a message in a SnakeTower stage or while the player's unit is dead.
  // These checks precede the one on _Callback, so the message appears even on a row with no
  // action.
  if (const auto stage = TableManager::GetStage(NetworkClient::Instance()->MapIndex);
      stage && stage->ModeType == TBL::ModeType_SnakeTower) {
    ShowMessage("Colosseum_ErrorPopup_04");
    return;
  }
  if (const auto unit = EntityManager::MyUnit(); unit && unit->IsDeath()) {
    ShowMessage("SystemMsg_DeathPopup_NotAction");
    return;
  }
  if (_Callback) _Callback(true);
}

}  // namespace farland
