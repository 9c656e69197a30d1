/*
 * Keeps the character's quest, achievement and mission records and answers what may be taken,
 * talked about or handed back. Changes go into the record store, whose Added and Updated events
 * lead back to SettleProgress, so the waiting-reward list and the story pages follow without the
 * callers' help. Most type-based questions walk a snapshot that pairs a record with its table row.
 * A record's state is read from two flags: CompletedState for a goal that is met, Reward for a
 * reward already taken. Init empties all this between characters, while the subscriptions made in
 * OnCreate stay.
 */
#include "ui/features/quest/state/quest_manager.h"

#include <algorithm>
#include <array>
#include <utility>
#include "field/npc_taps.h"
#include "foundation/facts.h"
#include "ui/features/quest/state/quest_commands.h"

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "net/client/network_client.h"
#include "rules/classifications.h"
#include "rules/server_clock.h"
#include "support/ordered_map.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "world/map/map_facts.h"

namespace farland {

// A character choice forgets the quests right after the character.
FARLAND_SESSION_STORE(QuestManager, "UserInfo");

void QuestManager::OnCreate() {
  // The base class runs first and IsInstance() is tested after it, so an object that is not the
  // instance subscribes to nothing.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  ServerTime = Helpers::LocalNow();
  QuestProgress::Keep(this, _progress);
  // Subscribed first, so that the quest lists already see the marks.
  _progress.Records().Added.Subscribe(this, [this](int32_t, const Shared<QuestInfo>& info) {
    // False because a record that merely arrives, as in a login list, must not open story pages;
    // an update in place may.
    if (info) SettleProgress(*info, false);
  });
  _progress.Records().Updated.Subscribe(this, [this](const Shared<QuestInfo>& info) {
    if (info) SettleProgress(*info, true);
  });
  TopMenuController::OfferQuests(this, {.IsCleared = [this](int32_t quest) { return IsQuestClear(quest); },
                                        .RewardWaits = &IsNewSuccessUI,
                                        .StoryWaits = &IsNewMainQuestDes,
                                        .MissionOffered = &IsAlramMission,
                                        .Skip = [](int32_t quest) { quest::ReqQuestSkip(quest); }});
  Hear<NpcTapBegun>(this, [this](const NpcTapBegun& tap) { TakeNpcTap(tap); });
  // The repeat missions that a new level opens are dealt.
  Hear<LevelUpTaken>(this, [] { MissionHelper::CheckRepeatMission(true); });
  Hear<QuestTriggerReached>(this, [](const QuestTriggerReached& reached) {
    quest::ReqRewardQuestByTrigger(reached.questIndex, reached.triggerIndex);
  });
}

// Advances the clock by the frame's time, rounded to TimeSpan's own unit, so it keeps running
// between the values that the server sets.
void QuestManager::OnFrame() {
  // Not AddSeconds: its rounding to milliseconds would add up to minutes an hour.
  ServerTime += std::chrono::round<TimeSpan>(std::chrono::duration<double>(Clock::Delta()));
}

// The lists and marks of rewards, offers and story pages are the character's own: kept over a change of character,
// the one before's waiting quests would never leave the list, so that the new one's quest mark stayed lit for good,
// and its offers and pages would mark tabs and the story book with nothing new behind them.
void QuestManager::Init() {
  _progress.Clear();
  completeAchievementList.clear();
  completeQuestList.clear();
  _alramMissionList.clear();
  _closeQuestMainDesDic.clear();
  for (Observable<bool>* mark :
       {&IsNewSuccessMission, &IsNewSuccessCompleteMission, &IsAlramMission, &IsNewSuccessAchievement,
        &IsNewSuccessQuest, &IsNewSuccessUI, &IsNewSuccessHelper, &IsNewMainQuestDes}) {
    mark->Set(false);
  }
  // Dropped directly and not through TakeHeldTriggerReward, which would store the former
  // character's record in the store just cleared.
  HeldTriggerReward.Set(nullptr);
}

// The count is raised before the event goes out, so InBurst() is already true for those who hear
// BurstBegun. With two nested bursts the count goes 0, 1, 2, 1, 0, and just the first and last
// steps emit.
QuestManager::Burst::Burst(QuestManager& quests) : _Quests(quests) {
  if (_Quests._Bursts++ == 0) _Quests.BurstBegun.Emit();
}

// Lowered before emitting, so InBurst() is false while BurstEnded is heard and followers can
// settle at once.
QuestManager::Burst::~Burst() {
  if (--_Quests._Bursts == 0) _Quests.BurstEnded.Emit();
}

void QuestManager::SettleProgress(const QuestInfo& info, bool updated) {
  const auto row = TableManager::GetQuest(info.QuestIndex);
  if (!row) return;
  if (updated && info.IsFinished()) CheckCloseQuestMainDesDic(info.QuestIndex);
  // A quest with a goal of 5 and a progress of 5 is listed while Reward is false; once the reward
  // is taken, a further update does not list it again.
  if (FLM_Extentions::IsStoryLine(row->QuestType) && IsReached(info, *row) && !info.Reward)
    AddCompleteQuestList(info.QuestIndex);
}

// Stores the record under its own QuestIndex, replacing one already there; null is ignored.
void QuestManager::AddQuestInfo(Shared<QuestInfo> questInfo) {
  if (questInfo) _progress.Records().Upsert(questInfo->QuestIndex, questInfo);
}

// Any record still held is stored first, so two triggers in a row lose neither quest.
void QuestManager::HoldTriggerReward(Shared<QuestInfo> finished) {
  TakeHeldTriggerReward();
  // With no observer nobody would come to take the record, and it would stay out of the store.
  if (!HeldTriggerReward.Changed().HasObservers()) return AddQuestInfo(std::move(finished));
  HeldTriggerReward.Set(std::move(finished));
}

Shared<QuestInfo> QuestManager::TakeHeldTriggerReward() {
  Shared<QuestInfo> held = HeldTriggerReward.Get();
  if (!held) return nullptr;
  // Emptied before the record is stored, so whoever hears the store change finds IsTriggerQuest()
  // false, and a nested call has nothing to store twice.
  HeldTriggerReward.Set(nullptr);
  AddQuestInfo(held);
  return held;
}

// The two indexes may differ: a record under 101 can give way to one whose QuestIndex is 102,
// which an upsert would leave beside the old one. A null record returns early, before the old one
// is removed.
void QuestManager::RefreshQuestInfo(int32_t questIndex, Shared<QuestInfo> questInfo) {
  if (!questInfo) return;
  _progress.Records().Remove(questIndex);
  _progress.Records().Add(questInfo->QuestIndex, questInfo);
}

void QuestManager::DeleteQuestInfo(int32_t questIndex) { _progress.Records().Remove(questIndex); }

void QuestManager::DeleteByQuestType(TBL::QuestType questType, TBL::EventSubType eventSubType) {
  // The loop walks a separate vector, so deleting from the store does not disturb it. An event
  // without a control row yields an empty vector and nothing is deleted.
  for (const auto& quest : EventQuests(questType, eventSubType)) DeleteQuestInfo(quest->QuestIndex);
}

// The records are shared with the store, not copied, so a later change in place shows through an
// entry; the row is a reference into the tables.
std::vector<QuestManager::Entry> QuestManager::Entries() const {
  std::vector<Entry> entries;
  for (const auto& quest : _progress.Records().Values()) {
    if (const auto row = TableManager::GetQuest(quest->QuestIndex)) entries.push_back({quest, *row});
  }
  return entries;
}

std::vector<Shared<QuestInfo>> QuestManager::GetQuestInfoListByType(TBL::QuestType questType) const {
  std::vector<Shared<QuestInfo>> quests;
  for (const Entry& entry : Entries()) {
    if (entry.row.QuestType == questType) quests.push_back(entry.info);
  }
  return quests;
}

std::vector<Shared<QuestInfo>> QuestManager::EventQuests(TBL::QuestType questType,
                                                         TBL::EventSubType eventSubType) const {
  const auto event = TableManager::GetEventControl(eventSubType);
  if (!event) return {};
  const auto ofEvent = TableManager::GetEventQuestDic(event);
  auto quests = GetQuestInfoListByType(questType);
  std::erase_if(quests, [&](const auto& quest) { return !ofEvent.contains(quest->QuestIndex); });
  return quests;
}

int32_t QuestManager::GetQuestIndexByType(TBL::QuestType questType) const {
  const auto quests = GetQuestInfoListByType(questType);
  return quests.empty() ? 0 : quests.front()->QuestIndex;
}

int32_t QuestManager::GetQuestCount(TBL::QuestType questType) const {
  return static_cast<int32_t>(GetQuestInfoListByType(questType).size());
}

// A quest whose goal is met still counts until its reward is taken, and so still fills a place
// under the caps of MayTakeQuest.
int32_t QuestManager::GetProgressQuestCount(TBL::QuestType questType) const {
  return static_cast<int32_t>(
      std::ranges::count_if(GetQuestInfoListByType(questType), [](const auto& quest) { return !quest->Reward; }));
}

// Only a main quest that is held, with neither flag set, is refused. A quest not held, or one
// without a row, may start its talk.
bool QuestManager::MayStartQuestTalk(int32_t questIndex) const {
  const auto held = GetQuestInfo(questIndex);
  if (!held || held->CompletedState || held->Reward) return true;
  const auto row = TableManager::GetQuest(questIndex);
  return !row || row->QuestType != TBL::QuestType_Main;
}

bool QuestManager::MayEndQuestTalk(int32_t questIndex) const {
  const auto held = GetQuestInfo(questIndex);
  return held && held->CompletedState && !held->Reward;
}

int32_t QuestManager::MainQuestToHandBack(int32_t npcIndex) const {
  for (const auto& [quest, row] : Entries()) {
    // cmp_equal compares by value whatever the signedness, so an index of -1 cannot match a large
    // unsigned one.
    if (row.QuestType == TBL::QuestType_Main && std::cmp_equal(row.UnitIndex, npcIndex) && quest->CompletedState &&
        !quest->Reward) {
      return quest->QuestIndex;
    }
  }
  return 0;
}

// The talk's report is for a quest still under way: one whose goal is met has nothing more to report, whatever mark
// the NPC still shows.
void QuestManager::TakeNpcTap(const NpcTapBegun& tap) {
  // Handing back and reporting exclude each other; 0 means nothing to hand back and falls through
  // to the report.
  if (const int32_t done = MainQuestToHandBack(tap.npcIndex)) return HandBackAsked.Emit(done);
  if (tap.mainQuestMarked) quest::ReqEntityInteraction(tap.entityId, tap.npcIndex);
}

// Zeros, indexes without a row and quests of other types are left out: {0, 12, 30}, where 12 is a
// main quest and 30 a sub quest, gives {12}.
std::vector<int32_t> QuestManager::NextMainQuests(const QuestRow& quest) {
  std::vector<int32_t> next;
  for (const uint32_t index : quest.NextQuestIndex) {
    const auto row = index == 0 ? nullptr : TableManager::GetQuest(index);
    if (row && row->QuestType == TBL::QuestType_Main) next.push_back(static_cast<int32_t>(index));
  }
  return next;
}

int32_t QuestManager::NextUntakenMainQuest(const QuestRow& quest) const {
  for (const int32_t index : NextMainQuests(quest)) {
    if (!GetQuestInfo(index)) return index;
  }
  return 0;
}

// The test is strict because it asks about one more quest: under a cap of 3, two unrewarded quests
// allow another and three do not. Types other than sub and story have no cap here.
bool QuestManager::MayTakeQuest(TBL::QuestType questType) const {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  if (questType == TBL::QuestType_Sub)
    return std::cmp_less(GetProgressQuestCount(questType), vars.Quest_MaxIssueCnt_Sub);
  if (questType == TBL::QuestType_Story)
    return std::cmp_less(GetProgressQuestCount(questType), vars.Quest_MaxIssueCnt_Story);
  return true;
}

// Appends to the caller's list without clearing it.
void QuestManager::MakeQuestList(std::vector<int32_t>& list, bool includeMain) const {
  for (const auto& [quest, row] : Entries()) {
    if (!quest->Reward && (includeMain || row.QuestType != TBL::QuestType_Main)) list.push_back(quest->QuestIndex);
  }
}

int32_t QuestManager::GetEndableRewardEventQuestCount(TBL::QuestType questType, TBL::EventSubType eventSubType) const {
  return static_cast<int32_t>(std::ranges::count_if(
      EventQuests(questType, eventSubType), [](const auto& quest) { return quest->CompletedState && !quest->Reward; }));
}

bool QuestManager::IsQuestFinished(uint32_t questIndex) const {
  const auto quest = GetQuestInfo(static_cast<int32_t>(questIndex));
  return quest && quest->IsFinished();
}

Checked<const QuestManager::QuestRow> QuestManager::GetNowQuest() const {
  for (const auto& [quest, row] : Entries()) {
    // The address is that of the table row, not of the snapshot entry, so it stays good after the
    // snapshot is gone. A main quest whose goal is met is passed over, so null is possible while
    // one still awaits its reward.
    if (row.QuestType == TBL::QuestType_Main && !quest->CompletedState && !quest->Reward) return &row;
  }
  return nullptr;
}

// Reads the store directly and not through Entries(), so a record without a table row still counts
// as a quest.
bool QuestManager::HasQuests() const {
  return std::ranges::any_of(_progress.Records().Values(), [](const Shared<QuestInfo>& held) {
    const auto row = TableManager::GetQuest(held->QuestIndex);
    return !row || !MissionHelper::IsMissionType(row->QuestType);
  });
}

// With no quest held, the answer can also be the -1 of GetFirstMainQuest, so callers have to
// expect both 0 and -1.
int32_t QuestManager::GetNowMainQuestIndex() const {
  if (!HasQuests()) return GetFirstMainQuest();
  const auto quest = GetNowQuest();
  return quest ? static_cast<int32_t>(quest->Index) : 0;
}

bool QuestManager::IsReached(const QuestInfo& info, const QuestRow& row) {
  return info.ProgresValue >= static_cast<int64_t>(row.ChallengeValue);
}

int32_t QuestManager::GetFirstMainQuest() {
  // A class's row may be filed under its unit index or under its ClassType.
  const int32_t charType = UserInfo::Instance()->SelectCharType;
  auto outfit = TableManager::GetDefaultUnitItem(charType);
  // The lookup by ClassType is a fallback and does not replace an outfit found under the unit
  // index.
  if (const auto stats = TableManager::GetDefaultClassStat(charType); stats && !outfit) {
    outfit = TableManager::GetDefaultUnitItem(static_cast<int32_t>(stats->ClassType));
  }
  return outfit ? static_cast<int32_t>(outfit->StartMainQuest) : -1;
}

void QuestManager::TalkEnded() { UserInfo::Instance()->IsGetDataFinish = true; }

// Compares indexes without reading any record; a negative index is refused before the comparison.
bool QuestManager::IsAttendQuestClear(int32_t attendQuestIndex) const {
  return attendQuestIndex >= 0 && attendQuestIndex == QuestProgress::OfMyClass(ClassQuest::LastTutorial);
}

bool QuestManager::IsAttackGuideQuest() const {
  const auto quest = GetNowQuest();
  return quest && std::cmp_equal(quest->Index, QuestProgress::OfMyClass(ClassQuest::AttackGuide));
}

// Only PARTY is restricted, and only on a stage whose row forbids parties. A map without a stage
// row lets the menu open, and the message is shown just on refusal.
bool QuestManager::IsLockMenuCheck(LockMenuType lockMenuType) const {
  if (lockMenuType != LockMenuType::PARTY) return true;
  const auto stage = TableManager::GetStage(NetworkClient::Instance()->MapIndex);
  if (!stage || stage->IsParty) return true;
  ShowMessage("Party_CharLogout_Msg_03");
  return false;
}

}  // namespace farland
