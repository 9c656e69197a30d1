/*
 * Keeps the quest tracker in step with the quest store and turns taps on it into travel or talks.
 * Store, level and tendency changes arrive through the subscriptions made in OnStart;
 * CheckNowQuest then picks the main line's quest, while the other quests become entries of
 * _Tracked, which the rows draw in SettingView. Taps lead to a walk, a teleport offer, a talk or a
 * server request. _SelectIndex and _WalkIndex carry a travel's quest number to TalkOnArrival and
 * CheckStartQuestConversation, which set it back to -1. Within a burst, work for finished quests
 * is only flagged, and SettleBurst does it once.
 */
#include "ui/features/quest/view/quest_helper_ui.h"

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_registry.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "rules/classifications.h"
#include "solo/tiny_net_processor.h"
#include "support/numeric.h"
#include "ui/features/map/state/npc_info_manager.h"
#include "ui/features/mission/view/guide_ui.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/features/quest/view/quest_teleport.h"
#include "ui/features/quest/view/quest_views.h"
#include "ui/features/quest/view/tiny_event_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tracker_text_colors.h"
#include "ui/framework/tutorial_event.h"
#include "world/entities/entity_manager.h"
#include "world/map/path_guide_facts.h"
#include "world/map/path_guider_controller.h"
#include "world/title_bar/title_bar_facts.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

using QuestRow = QuestHelperUI::QuestRow;

// A negative MapIndex matches no teleport. Without that test the cast would turn -1 into
// 4294967295 before the comparison.
bool IsOnMap(const TBL::FLM_Teleport::Teleport& teleport) {
  const int32_t map = NetworkClient::Instance()->MapIndex;
  return map >= 0 && teleport.StageIndex == static_cast<uint32_t>(map);
}

// On accept: the travel is this quest's; a talk quest stops hunting on the way.
std::function<void()> Travelled(const QuestRow& row) {
  // Copies the two values out of the row, so nothing here refers to it by the time the offer is
  // answered. The panel and the button are looked up at the call, since either may be gone by
  // then.
  return [index = static_cast<int32_t>(row.Index), talk = row.ChallengeType == TBL::ChallengeType_Talk] {
    if (const auto panel = QuestHelperUI::Instance()) panel->_SelectIndex = index;
    if (const auto button = ActionButton::Instance(); button && talk) button->SetAuto(false);
  };
}

}  // namespace

FARLAND_COMPONENT(QuestHelperSlot);
FARLAND_COMPONENT(QuestHelperUI);

std::string QuestProgressText(const QuestRow& row, const QuestInfo* info, bool entry) {
  // Has to stay ahead of the next test, which reads info without a null check when entry is set.
  if (!info && entry) return "";
  if (entry && info->CompletedState) return ToLocales("Common_Complete");
  if (row.ChallengeType == TBL::ChallengeType_Talk) return "";
  // A quest not taken counts as progress 0, so with a goal of 5 the main line reads "(0/5)".
  const int64_t progress = info ? info->ProgresValue : 0;
  // Comes before the main line's test for a met goal, so a percentage quest keeps its number
  // there. The value is cut, not rounded: 3 of 8 gives 37.5 and passes on 37.
  if (row.IsPer) {
    // A goal of 0 reads as done, never as a division by zero.
    const float percent =
        row.ChallengeValue == 0 ? 100.F : static_cast<float>(progress) / static_cast<float>(row.ChallengeValue) * 100.F;
    return "(" + ToLocales("QuestIsPer", TruncateToInt<int64_t>(percent)) + ")";
  }
  if (info && info->CompletedState) return ToLocales("Common_Complete");
  return "(" + std::to_string(progress) + "/" + std::to_string(row.ChallengeValue) + ")";
}

// The panel.

void QuestHelperUI::OnStart() {
  _Entries.Show(
      _Tracked.Changed, [this] { return _Tracked.Shown(); }, _Tracked.Touched);
  QuestManager& quests = *QuestManager::Instance();
  // This hold on _Tracked spans the whole burst; SettleBurst gives it back.
  quests.BurstBegun.Subscribe(this, [this] { _Held.emplace(_Tracked); });
  quests.BurstEnded.Subscribe(this, [this] { SettleBurst(); });
  quests.QuestDictionary().Added.Subscribe(this, [this](int32_t, const Shared<QuestInfo>& info) { AddQuest(info); });
  quests.QuestSubject().Subscribe(this, [this](const Shared<QuestInfo>& info) { UpdateQuest(info); });
  quests.QuestDictionary().Removed.Subscribe(this,
                                             [this](int32_t, const Shared<QuestInfo>& info) { DeleteQuest(info); });
  CharacterInfo& character = *CharacterInfo::Instance();
  character.CharInfo.CharLv.Subscribe(this, [this](int32_t) { UpdateLV(); });
  // Offers can depend on tendency, so they are rebuilt from the last unit list. Until a first list
  // has come, _unitData is empty and the call returns at once.
  character.CharInfo.CharTend.Subscribe(this, [this](int32_t) { UpdateReceiveSubQuest(_unitData); });
  // Any stop of the path guide clears the walk icons, but a talk may start only when a quest walk
  // has really arrived.
  Hear<PathGuideStopped>(this, [this](const PathGuideStopped& stopped) {
    if (stopped.Arrived && stopped.QuestWalk) CheckStartQuestConversation();
    TurnOffQuestPlayEffect();
  });
  Hear<MainQuestMarkShown>(this, [this](const MainQuestMarkShown& shown) { TalkOnArrival(shown.Unit); });
  Hear<TutorialHeld>(this, [this](const TutorialHeld& held) {
    if (held.hold == TutorialHold::QuestTrackerButton) _IsButtonLock = held.on;
  });
}

void QuestHelperUI::TalkOnArrival(const Unit2D& npc) {
  const auto me = EntityManager::MyUnit();
  // A return here or at the distance test leaves _SelectIndex set, so a mark shown later can still
  // complete the travel.
  if (_SelectIndex <= 0 || !me || !FLM_Extentions::IsTownNPC(npc.SpeciesType)) return;
  // Within reach includes its edge, 5.5 units away.
  constexpr float kReachSquared = 30.25F;
  const auto apart = me->Position() - npc.Position();
  // Both sides are squared, which spares a root: 3 and 4 units apart on two axes give 25 and the
  // talk starts, 4 and 4 give 32 and it does not.
  if (glm::dot(apart, apart) > kReachSquared) return;
  quest::ReqEntityInteraction(npc.EntityId, npc.EntityType);
  // The travel is used up: further marks find -1 and send no second request.
  _SelectIndex = -1;
}

void QuestHelperUI::Init() {
  const QuestManager& quests = *QuestManager::Instance();
  // With no main quest in the store, the first one of the table is previewed as not taken. If the
  // table has none, the whole panel is hidden.
  if (quests.GetQuestCount(TBL::QuestType_Main) == 0) {
    const int32_t first = QuestManager::GetFirstMainQuest();
    const auto row = first < 0 ? nullptr : TableManager::GetQuest(first);
    _Base->SetActive(static_cast<bool>(row));
    if (!row) return;
    _QuestTitle->SetText(ToLocales(row->QuestName));
    _QuestData->SetText(ToLocales(row->QuestDes));
    _CountText->SetText(QuestProgressText(*row, nullptr, false));
    SetColorHelperUIText(*_QuestTitle, *_QuestData, *_CountText, false);
    return;
  }
  _Base->SetActive(true);
  // Passing isFirst keeps the flash from playing for a goal that was already met before the panel
  // was filled.
  CheckNowQuest(true, false);
  // After the last main quest the line has nothing to show.
  _MainQuestBtnArea->SetActive(static_cast<bool>(_NowQuest));
  for (const Shared<QuestInfo>& info : quests.QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(info->QuestIndex);
    if (!row) continue;
    // An achievement is listed only between meeting its goal and paying out its reward;
    // UpdateQuest applies the same rule.
    const bool achievementToClaim =
        row->QuestType == TBL::QuestType_Achievement && info->CompletedState && !info->Reward;
    if (FLM_Extentions::IsStoryOrSub(row->QuestType) || achievementToClaim) {
      _Tracked.AddQuestHelperSlot(*row, info, true);
    }
  }
}

// Makes up to two passes over the store. The first shows the main quests not yet finished; should
// there be several, the last one visited stays on the line. Only if there is none does the second
// pass look for a finished main quest whose successor has not been taken.
void QuestHelperUI::CheckNowQuest(bool isFirst, bool isAddQuest) {
  const QuestManager& quests = *QuestManager::Instance();
  bool found = false;
  for (const Shared<QuestInfo>& info : quests.QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(info->QuestIndex);
    if (!row || row->QuestType != TBL::QuestType_Main || info->IsFinished()) continue;
    SettingData(*row, info, isFirst);
    if (const auto talk = QuestEventUI::Instance(); talk && info->CompletedState && !info->Reward) {
      talk->EndQuestEvent(static_cast<int32_t>(row->Index));
    }
    if (const auto menu = TopMenuController::Instance()) menu->CheckQuestSkipBtn(row);
    found = true;
    // A met goal needs only its end talk; the advice, guide and tutorial below are help for a
    // quest still under way.
    if (info->CompletedState) continue;
    // The advice opens by itself only for a newly added quest. For later updates it waits for a
    // tap, handled in CheckNowQuestHelpState.
    if (const auto talk = QuestEventUI::Instance(); talk && isAddQuest && row->IsIssuePopUp && !info->Reward) {
      talk->OnQuestAdvice(true);
    }
    if (const auto guide = GuideUI::Instance(); guide && !info->Reward) guide->GuideCheckForNowQuest(*row);
    const auto tutorial = TutorialUI::Instance();
    // Step 0 means the quest has no tutorial. A step that is already running or saved as cleared
    // is not started again, which matters because this runs at each change of the quest.
    const uint32_t step = row->SubGuideIndex;
    if (tutorial && step != 0 && static_cast<int64_t>(step) != tutorial->NowTutorialIndex() &&
        !tutorial->IsExistSaveClearTutorialList(static_cast<int32_t>(step))) {
      tutorial->TutorialPlayer(static_cast<int32_t>(step));
    }
  }
  if (found) return;
  if (const auto menu = TopMenuController::Instance()) menu->CheckQuestSkipBtn(nullptr);
  bool chainGoesOn = false;
  for (const Shared<QuestInfo>& info : quests.QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(info->QuestIndex);
    if (!row || row->QuestType != TBL::QuestType_Main || !info->IsFinished()) continue;
    for (const uint32_t next : row->NextQuestIndex) {
      const auto nextRow = TableManager::GetQuest(next);
      if (!nextRow || nextRow->QuestType != TBL::QuestType_Main) {
        // The chain's end names 0, which is no quest: the line says so only for a real break in the table.
        if (next != 0) _QuestTitle->SetText(ToLocales("eFailure_Table_LoadFail"));
        continue;
      }
      // Finds the end of the chain. Say quests 1 and 2 are finished, 1 names 2, 2 names 3, and 3
      // is not taken: quest 1 finds its successor taken and adds nothing, quest 2 finds 3 open, so
      // the line shows 3 and chainGoesOn becomes true.
      const bool taken = static_cast<bool>(quests.GetQuestInfo(static_cast<int32_t>(next)));
      chainGoesOn = chainGoesOn || !taken;
      // A paid quest's line goes at once: the next quest shows while its start talk, which the reward began, runs.
      if (!taken && isFirst) SettingData(*nextRow, nullptr, true);
      // ShowNotTaken is called directly because SettingData with a null record would also begin
      // the start talk.
      if (!taken && !isFirst) ShowNotTaken(*nextRow);
      // The first main quest among the successors decides, taken or not; the rest are not looked
      // at.
      break;
    }
  }
  // The last main quest's reward is in: as after an entry, the line has nothing more to show, rather than that quest
  // still waiting to be reported.
  if (!chainGoesOn) {
    _NowQuest = nullptr;
    _MainQuestBtnArea->SetActive(false);
  }
}

// A null record means a quest not yet taken: the line shows it plain, and for a main quest the
// start talk begins.
void QuestHelperUI::SettingData(const QuestRow& questTable, Shared<QuestInfo> questInfo, bool isFirst) {
  if (!questInfo) {
    ShowNotTaken(questTable);
    if (const auto talk = QuestEventUI::Instance(); talk && questTable.QuestType == TBL::QuestType_Main) {
      talk->StartQuestEvent(static_cast<int32_t>(questTable.Index));
    }
    return;
  }
  FillLine(questTable, questInfo.get());
  if (const auto talk = QuestEventUI::Instance()) talk->SetNowQuest(&questTable);
  if (const auto entities = EntityManager::Instance(); entities && questInfo->CompletedState) {
    entities->OnUpdateQuest(questInfo);
  }
  SetColorHelperUIText(*_QuestTitle, *_QuestData, *_CountText, questInfo->CompletedState);
  ShowCompletion(questInfo->CompletedState);
  // Over the glow and under the words, which stay readable through it; once for a goal met, not at each change.
  const bool newlyMet = questInfo->CompletedState && _LineMet != questTable.Index;
  if (newlyMet && !isFirst) _effect_quest_done.Show("effect_quest_done", *_CompleteBG);
  // Recorded even when isFirst held the flash back, so a goal met before entry does not flash at a
  // later change. For quest 12, the first met update finds 0, flashes and stores 12; the next
  // finds 12 and stays quiet. Losing the met state stores 0 and allows a new flash.
  _LineMet = questInfo->CompletedState ? questTable.Index : 0;
  if (questInfo->IsFinished()) {
    _QuestHelp->SetText(ToLocales("Common_Complete"));
  } else if (!questInfo->CompletedState && questTable.TeleportTypeValue != 0) {
    _QuestHelp->SetText(ToLocales("Common_32"));
    const bool travels =
        questTable.TeleportType == TBL::TeleportType_Move || questTable.TeleportType == TBL::TeleportType_Walk;
    // FillLine has just switched the button off. Walk quests get it too, since a tap on it asks
    // for a teleport whatever the quest's type.
    _MoveBtn->SetActive(travels && QuestManager::Instance()->IsTutorialClear());
  } else {
    // What is left is either a met goal waiting to be reported or a quest under way with nowhere
    // to travel, which gets no help text.
    _QuestHelp->SetText(questInfo->CompletedState ? ToLocales("Quest_State_Ready") : "");
  }
}

void QuestHelperUI::FillLine(const QuestRow& questTable, const QuestInfo* questInfo) {
  _MainQuestBtnArea->SetActive(true);
  _QuestTitle->SetText(ToLocales(questTable.QuestName));
  _MoveBtn->SetActive(false);
  // The row's address is kept, so questTable must be a lasting table row, never a local copy.
  _NowQuest = &questTable;
  _QuestData->SetText(ToLocales(questTable.QuestDes));
  // Follows the setting of the description, whose control it is given; UpdateLV keeps the same
  // order.
  QuestViews::CheckIssueLevel(&questTable, *_QuestData);
  _CountText->SetText(QuestProgressText(questTable, questInfo, false));
}

void QuestHelperUI::ShowNotTaken(const QuestRow& questTable) {
  FillLine(questTable, nullptr);
  SetColorHelperUIText(*_QuestTitle, *_QuestData, *_CountText, false);
  // Nothing is left of the quest before it: no completion look, no "Ready to report".
  ShowCompletion(false);
  _QuestHelp->SetText("");
}

void QuestHelperUI::ShowCompletion(bool complete) {
  _effect_ui_quest_done->SetActive(complete);
  _CompleteBG->SetActive(complete);
}

// Entries.

std::map<uint32_t, Ref<QuestHelperSlot>> QuestHelperUI::Slots() const {
  std::map<uint32_t, Ref<QuestHelperSlot>> rows;
  for (const auto& [index, entry] : _Tracked.ByQuest()) {
    // An entry that has no row at the moment is left out, so the result can be smaller than the
    // tracked set.
    if (Ref<QuestHelperSlot> row = _Entries.RowOf(entry)) rows.emplace(index, std::move(row));
  }
  return rows;
}

// Store events.

void QuestHelperUI::AddQuest(const Shared<QuestInfo>& info) {
  const auto row = info ? TableManager::GetQuest(info->QuestIndex) : nullptr;
  if (!row) return;
  if (FLM_Extentions::IsStoryOrSub(row->QuestType)) {
    _Tracked.AddQuestHelperSlot(*row, info, false);
  } else if (row->QuestType == TBL::QuestType_Main) {
    ChooseNowQuest(true, info->IsFinished());
  }
  if (const auto talk = QuestEventUI::Instance()) talk->DrawDestPositionForWalkType();
}

void QuestHelperUI::UpdateQuest(const Shared<QuestInfo>& info) {
  const auto row = info ? TableManager::GetQuest(info->QuestIndex) : nullptr;
  if (!row) return;
  // Listed quests leave when finished and are refreshed otherwise. An achievement is not listed
  // while its goal is open, so it joins here once the goal is met.
  if (_Tracked.Has(row->Index)) {
    if (info->IsFinished()) {
      _Tracked.RemoveSlot(row->Index);
    } else {
      _Tracked.Update(row->Index, info, info->CompletedState);
    }
  } else if (row->QuestType == TBL::QuestType_Achievement && info->CompletedState && !info->Reward) {
    _Tracked.AddQuestHelperSlot(*row, info, false);
  }
  if (FLM_Extentions::IsStoryLine(row->QuestType)) {
    if (row->QuestType == TBL::QuestType_Main) ChooseNowQuest(false, info->IsFinished());
    if (info->CompletedState) {
      if (const auto entities = EntityManager::Instance()) entities->OnUpdateQuest(info);
      const auto talk = QuestEventUI::Instance();
      // A talk quest whose goal is met goes straight to its end talk; other kinds wait for a tap
      // on their entry.
      if (talk && FLM_Extentions::IsStoryOrSub(row->QuestType) && row->ChallengeType == TBL::ChallengeType_Talk &&
          !info->Reward) {
        talk->EndSubQuestEvent(info->QuestIndex);
      }
    }
  }
  if (!info->IsFinished()) return;
  if (QuestManager::Instance()->InBurst()) {
    // A finished quest can open those that name it in IssueQuestIndex, so the offers must be
    // rebuilt. Within a burst one rebuild at the end covers all of them.
    _OffersDue = true;
  } else {
    UpdateReceiveSubQuest(_unitData);
  }
}

void QuestHelperUI::ChooseNowQuest(bool isAddQuest, bool finished) {
  // Only a finished quest inside a burst is put off; all else is chosen now, which also settles
  // any choice still due.
  if (!finished || !QuestManager::Instance()->InBurst()) {
    // What came due before is chosen with it: the talks and marks of a quest under way go in the order told.
    _NowQuestDue = false;
    // The exchange has to stand left of the ||. On the right it would be skipped when isAddQuest
    // is true, and the old flag would leak into a later choice.
    return CheckNowQuest(false, std::exchange(_NowQuestAdded, false) || isAddQuest);
  }
  _NowQuestDue = true;
  // Sticky: one added quest among the postponed changes is enough for the single choice later to
  // count as an addition.
  _NowQuestAdded = _NowQuestAdded || isAddQuest;
}

void QuestHelperUI::SettleBurst() {
  // Each flag is cleared before its work runs, so a request raised during that work is not wiped
  // out afterwards.
  if (std::exchange(_NowQuestDue, false)) CheckNowQuest(false, std::exchange(_NowQuestAdded, false));
  if (std::exchange(_OffersDue, false)) UpdateReceiveSubQuest(_unitData);
  // Released last, so that the entries changed by the offers above still fall within the burst's
  // hold.
  _Held.reset();
}

void QuestHelperUI::DeleteQuest(const Shared<QuestInfo>& info) {
  if (!info) return;
  const auto index = static_cast<uint32_t>(info->QuestIndex);
  if (const Shared<TrackedQuest> held = _Tracked.Of(index)) {
    if (FLM_Extentions::IsStoryOrSub(held->Row->QuestType)) {
      // A story or sub quest stays listed without its record, and so reads as an offer. The next
      // UpdateReceiveSubQuest drops it and adds it back only if it can still be taken.
      _Tracked.Update(index, nullptr, false);
    } else {
      _Tracked.RemoveSlot(index);
    }
  }
  if (const auto entities = EntityManager::Instance()) entities->DeleteQuest(info);
}

// Rebuilds the offers, meaning the entries without a record, from the units given. The list comes
// by value because callers pass _unitData itself, which is then assigned from the copy. An empty
// optional changes nothing; an empty list removes all offers.
void QuestHelperUI::UpdateReceiveSubQuest(std::optional<std::vector<int32_t>> unitData) {
  if (!unitData) return;
  _unitData = std::move(unitData);
  const QuestTrackerEntries::Hold hold(_Tracked);
  // Walks a copy, because RemoveSlot changes the set of entries during the loop.
  for (const auto& [index, entry] : std::map(_Tracked.ByQuest())) {
    if (!entry->Info) _Tracked.RemoveSlot(index);
  }
  const QuestManager& quests = *QuestManager::Instance();
  const auto tend = TableManager::GetSystemTend(CharacterInfo::Instance()->CharInfo.CharTend.Get());
  for (const int32_t unitIndex : *_unitData) {
    const auto unit = TableManager::GetUnit(unitIndex);
    // A leading 0 marks a unit that issues no quests.
    if (!unit || unit->IssueQuestIndex.empty() || unit->IssueQuestIndex.front() == 0) continue;
    for (const uint32_t questIndex : unit->IssueQuestIndex) {
      const auto row = TableManager::GetQuest(questIndex);
      // Has also catches a quest issued by two units: the first unit in the list keeps the offer.
      if (quests.GetQuestInfo(static_cast<int32_t>(questIndex)) || !row || _Tracked.Has(questIndex)) continue;
      // One finished predecessor is enough: a quest naming 3 and 5 opens when either is done. With
      // no predecessor named, any_of is false and the quest is not offered here.
      const bool opened = std::ranges::any_of(row->IssueQuestIndex, [&](uint32_t before) {
        const auto held = quests.GetQuestInfo(static_cast<int32_t>(before));
        return held && held->IsFinished();
      });
      // The zero tendency type suits every character; any other needs the character's own tendency
      // row to exist and match.
      const bool tendFits = row->IssueTendType == TBL::TendType{} || (tend && tend->TendType == row->IssueTendType);
      if (!opened || CharacterInfo::CurrentLevel() < row->IssueLevel || !tendFits ||
          !FLM_Extentions::IsStoryOrSub(row->QuestType))
        continue;
      // The null record makes this entry an offer, and unitIndex tells which NPC a tap should walk
      // to.
      _Tracked.AddQuestHelperSlot(*row, nullptr, true, unitIndex);
    }
  }
}

void QuestHelperUI::UpdateLV() {
  // A new level can satisfy the IssueLevel of quests that were held back until now.
  UpdateReceiveSubQuest(_unitData);
  if (!_NowQuest) return;
  _QuestData->SetText(ToLocales(_NowQuest->QuestDes));
  QuestViews::CheckIssueLevel(_NowQuest, *_QuestData);
  SetColorHelperUIText(*_QuestTitle, *_QuestData, *_CountText, false);
}

// Taps on the main quest line.

bool QuestHelperUI::TapsAllowed() const {
  // A tap refused here is dropped, not kept for later.
  return UserInfo::Instance()->IsGetDataFinish && !TinyEventManager::NowProcessing() && !_IsButtonLock;
}

void QuestHelperUI::OnClick_BgBtn() {
  if (!TapsAllowed()) return;
  const QuestManager& quests = *QuestManager::Instance();
  if (_NowQuest) {
    // A finished quest on the line has nowhere to lead but its successor, so the tap asks to start
    // that one. A leading 0 ends the chain, and the tap then does nothing.
    if (const auto held = quests.GetQuestInfo(static_cast<int32_t>(_NowQuest->Index)); held && held->IsFinished()) {
      if (!_NowQuest->NextQuestIndex.empty() && _NowQuest->NextQuestIndex.front() != 0) {
        quest::ReqStartQuest(static_cast<int32_t>(_NowQuest->NextQuestIndex.front()));
      }
      return;
    }
  }
  CheckNowQuestHelpState(false);
}

void QuestHelperUI::OnClick_MoveBtn() {
  if (TapsAllowed()) CheckNowQuestHelpState(true);
}

void QuestHelperUI::CheckNowQuestHelpState(bool isTeleportMove) {
  for (const Shared<QuestInfo>& info : QuestManager::Instance()->QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(info->QuestIndex);
    if (!row || row->QuestType != TBL::QuestType_Main || info->IsFinished()) continue;
    if (!info->CompletedState) {
      // The advice takes the place of travel for a tap on the line, while the move button passes
      // it by and goes on to the travel below.
      if (const auto talk = QuestEventUI::Instance(); talk && row->IsIssuePopUp && !isTeleportMove) {
        talk->OnQuestAdvice(true);
        continue;
      }
      if (!_NowQuest) continue;
      if (_NowQuest->TeleportTypeValue != 0) {
        CheckQuestMoving(*_NowQuest, isTeleportMove);
      } else if (const auto talk = QuestEventUI::Instance()) {
        // Without a travel target, what the tap does depends on the quest's challenge type.
        talk->ProcessByQuestChallengeType(_NowQuest);
      }
    } else {
      _IsButtonLock = false;
      if (const auto talk = QuestEventUI::Instance()) talk->EndQuestEvent(info->QuestIndex);
    }
  }
}

void QuestHelperUI::CheckQuestMoving(const QuestRow& questTable, bool isTeleportMove) {
  if (questTable.TeleportTypeValue == 0) return;
  // At most one of the two holds. A walk quest walks when its line is tapped but teleports from
  // the move button; a quest of neither type returns unless the button was used.
  const bool teleports = questTable.TeleportType == TBL::TeleportType_Move || isTeleportMove;
  const bool walks = questTable.TeleportType == TBL::TeleportType_Walk && !isTeleportMove;
  if (!teleports && !walks) return;
  _IsButtonLock = false;
  if (!QuestHelper::IsEnableIssueLevel(&questTable)) return;
  if (const auto tutorial = TutorialUI::Instance()) tutorial->CheckTutorial(TutorialType::CLICKQUESTMOVE, -1);
  if (const auto guide = GuideUI::Instance()) guide->CheckCloseGuide(GuideType::MOVEQUEST);
  const auto teleport = TableManager::GetTeleport(questTable.TeleportTypeValue);
  if (!teleport) {
    if (teleports) _MoveBtn->SetActive(false);
    return;
  }
  if (teleports && QuestManager::Instance()->IsTutorialClear()) _MoveBtn->SetActive(true);
  // On another map, or with no point given, a walk quest falls through to the teleport offer. A
  // point that cannot be parsed ends here without any travel.
  if (walks && IsOnMap(*teleport) && !teleport->Point.empty()) {
    if (const std::optional<Vec3> point = solo::ParsePoint(teleport->Point.front())) WalkMainQuest(questTable, *point);
    return;
  }
  OfferQuestTeleport(teleport->Index, Travelled(questTable));
}

std::optional<Vec3> QuestHelperUI::NpcPlace(int32_t unitIndex) {
  const auto manager = NPCInfoManager::Instance();
  const auto stage = TableManager::GetStage(NetworkClient::Instance()->MapIndex);
  if (!manager || !stage) return std::nullopt;
  // Searches the current map's NPCs only, so one that stands elsewhere gives no place.
  for (const NPCData& npc : manager->UpdateWorldNPCDataDictionary(stage)) {
    if (npc.npcIndex == unitIndex) return npc.basePosition();
  }
  return std::nullopt;
}

void QuestHelperUI::WalkTo(Vec3 position, bool setClickPos) {
  if (const auto guide = PathGuiderController::Instance()) guide->Create(position, true, true);
  if (const auto battle = Battle::Instance(); battle && setClickPos) battle->ClickPos = position;
}

void QuestHelperUI::WalkMainQuest(const QuestRow& questTable, Vec3 targetPos) {
  TurnOnQuestPlayEffect();
  // Both arrival paths are armed: _SelectIndex for TalkOnArrival and _WalkIndex for
  // CheckStartQuestConversation.
  _WalkIndex = _SelectIndex = static_cast<int32_t>(questTable.Index);
  const std::optional<Vec3> npc = NpcPlace(static_cast<int32_t>(questTable.UnitIndex));
  // The zero vector stands for no place. The teleport's point is then the target; otherwise the
  // walk ends at a spot worked out from the NPC's place.
  if (!npc || *npc == Vec3(0)) return WalkTo(targetPos, true);
  const Vec3 spot =
      QuestHelper::CaluateQuestDestinationPos(static_cast<int32_t>(questTable.UnitIndex), *npc, &questTable);
  if (spot != Vec3(0)) WalkTo(spot, true);
}

void QuestHelperUI::CheckStartQuestConversation() {
  const auto me = EntityManager::MyUnit();
  const auto battle = Battle::Instance();
  if (!me || !battle || _WalkIndex < 1) return;
  const auto row = TableManager::GetQuest(_WalkIndex);
  const Ref<Unit2D> npc = row ? QuestHelper::ArrivalNpc(*row, 20) : nullptr;
  // Returning here keeps _WalkIndex, so a later arrival can try again.
  if (!npc) return;
  const auto talk = QuestEventUI::Instance();
  if (row && FLM_Extentions::IsStoryOrSub(row->QuestType) && talk) {
    talk->StartSubQuestEvent(_WalkIndex);
  } else if (row && row->QuestType == TBL::QuestType_Main) {
    battle->ProcessClickUnit(npc);
  }
  // Cleared last, since the sub quest's talk above still reads it.
  _WalkIndex = -1;
}

void QuestHelperUI::TurnOnQuestPlayEffect() {
  // Clears the icons of the entries first, so that the main line alone shows the travel.
  TurnOffQuestPlayEffect();
  _effect_questplay->SetActive(true);
}

void QuestHelperUI::TurnOffQuestPlayEffect() {
  _effect_questplay->SetActive(false);
  // Both the entries and their rows are cleared: SettingView draws the icon from Travelling, so a
  // flag left on would bring it back at the next redraw.
  _Tracked.StopTravels();
  for (int index = 0; index < _Entries.Count(); ++index) {
    if (const Ref<QuestHelperSlot> row = _Entries.RowAt(index)) row->ShowTravel(false);
  }
}

// An entry.

void QuestHelperSlot::SettingView(const Shared<TrackedQuest>& entry) {
  // A flash belongs to the quest that it was for, not to this row.
  if (_Entry != entry) _effect_quest_done.Clear();
  _Entry = entry;
  const QuestRow& row = *entry->Row;
  const QuestInfo* info = entry->Info.get();
  _Title->SetText(ToLocales(row.QuestName));
  // Without a record the entry is an offer, and a fixed text stands in for the quest's
  // description.
  _Desc->SetText(info ? ToLocales(row.QuestDes) : ToLocales("Quest_Msg_02"));
  _CountText->SetText(info ? QuestProgressText(row, info, true) : "");
  const bool complete = info && info->CompletedState;
  _effect_ui_quest_done->SetActive(complete);
  _CompleteBG->SetActive(complete);
  if (!info) _effect_quest_done.Clear();
  // FlashDue is taken as it is read, so drawing the same entry again does not repeat the flash.
  if (std::exchange(entry->FlashDue, false)) _effect_quest_done.Show("effect_quest_done", *_CompleteBG);
  SetColorHelperUIText(*_Title, *_Desc, *_CountText, complete);
  _effect_questplay->SetActive(entry->Travelling);
  if (!TableManager::GetTeleport(row.TeleportTypeValue) || row.QuestType == TBL::QuestType_Sub) {
    _MoveBtn->Object().SetActive(false);
  } else if (QuestManager::Instance()->IsTutorialClear()) {
    _MoveBtn->Object().SetActive(true);
  }
}

void QuestHelperUI::ShowTravel(const Shared<TrackedQuest>& entry) {
  // Must come first, as it ends the travels of all entries and would undo the flag set next. An
  // entry without a row still keeps the flag, and SettingView shows the icon once it gets one.
  TurnOffQuestPlayEffect();
  entry->Travelling = true;
  if (const Ref<QuestHelperSlot> row = _Entries.RowOf(entry)) row->ShowTravel(true);
}

// The entry's state decides: an offer walks to its NPC, a quest under way travels to its goal, a
// met achievement claims its reward, and any other met quest opens its end talk.
void QuestHelperSlot::OnClick_SlotBtn() {
  if (!_Entry) return;
  const Shared<QuestInfo>& info = _Entry->Info;
  if (!info) return MoveWalk(_Entry->Row->Index);
  if (!info->CompletedState || info->Reward) return MoveTeleport(false);
  if (_Entry->Row->QuestType == TBL::QuestType_Achievement) {
    quest::ReqRewardAchievement(info->QuestIndex);
  } else if (const auto talk = QuestEventUI::Instance()) {
    talk->EndSubQuestEvent(info->QuestIndex);
  }
}

void QuestHelperSlot::OnClick_MoveBtn() {
  if (!_Entry) return;
  if (!_Entry->Info) return MoveWalk(_Entry->Row->Index);
  // A met goal leaves nothing to travel to, so the button does nothing then.
  if (!_Entry->Info->CompletedState) MoveTeleport(true);
}

void QuestHelperSlot::MoveWalk(uint32_t questIndex) {
  const auto panel = QuestHelperUI::Instance();
  const int32_t npcIndex = _Entry->ReceiveNpcIndex;
  if (npcIndex == -1 || !panel) return;
  // Set before the distance is known, because CheckStartQuestConversation reads it when the player
  // already stands at the spot.
  panel->_WalkIndex = static_cast<int32_t>(questIndex);
  const std::optional<Vec3> npc = QuestHelperUI::NpcPlace(npcIndex);
  if (!npc) return;
  Vec3 position = *npc;
  const auto row = TableManager::GetQuest(questIndex);
  // The entry, not this row: the list may show it in another row by the time the question is answered.
  const auto walk = [entry = _Entry](Vec3 position) {
    if (const auto helper = QuestHelperUI::Instance()) {
      helper->ShowTravel(entry);
      helper->WalkTo(position, true);
    }
  };
  if (!row) return walk(position);
  // A zero spot means none was found, and the NPC's own place stays the target.
  if (const Vec3 spot = QuestHelper::CaluateQuestDestinationPos(npcIndex, position, row); spot != Vec3(0)) {
    position = spot;
  }
  const auto me = EntityManager::MyUnit();
  // With no player unit the distance is 0 and the talk check runs, which itself returns when there
  // is no unit.
  const float distance = me ? glm::distance(position, me->Position()) : 0.F;
  if (distance < 1) {
    panel->CheckStartQuestConversation();
    return;
  }
  PopupController::Instance()->OnYesOrNotWindow(
      true, ToLocales("SubQuestMove_PopUp_1", TruncateToInt<int64_t>(distance)), [walk, position](bool yes) {
        if (yes) walk(position);
      });
}

void QuestHelperSlot::MoveTeleport(bool isTeleportMove) {
  if (!_Entry || !QuestHelper::IsEnableIssueLevel(_Entry->Row)) return;
  const QuestRow& row = *_Entry->Row;
  const auto teleport = TableManager::GetTeleport(row.TeleportTypeValue);
  if (!teleport) return;
  if (row.TeleportType == TBL::TeleportType_Move || isTeleportMove) {
    OfferQuestTeleport(teleport->Index, Travelled(row));
  } else if (row.TeleportType == TBL::TeleportType_Walk) {
    // The point belongs to the teleport's own map, so from elsewhere the teleport is offered
    // instead of a walk.
    if (!IsOnMap(*teleport)) {
      OfferQuestTeleport(teleport->Index, Travelled(row));
      return;
    }
    const std::optional<Vec3> point =
        teleport->Point.empty() ? std::nullopt : solo::ParsePoint(teleport->Point.front());
    if (!point) return;
    if (const auto panel = QuestHelperUI::Instance()) {
      // Only _SelectIndex is set, which leaves the talk on arrival to TalkOnArrival; _WalkIndex is
      // not touched.
      panel->_SelectIndex = static_cast<int32_t>(row.Index);
      panel->WalkTo(*point, false);
      panel->ShowTravel(_Entry);
    }
  }
}

}  // namespace farland
