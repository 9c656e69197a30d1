#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "data/state/quest_progress.h"
#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "support/date_time.h"

namespace FarlandProtocol {
struct MissionInfo;
}

namespace farland {

// A mission's standing as the server sends it.
Shared<QuestInfo> MissionRecord(const FarlandProtocol::MissionInfo& entry);

// A mission was reset or refilled: the mission tabs mark again what waits, and with `checkAlarms` what is on offer. The
// row may be a copy that lives only while the fact is heard.
struct MissionReset {
  const TBL::FLM_Quest::Quest& row;
  bool checkAlarms = false;
};

// An achievement's claim was answered: its stage, and the next stage that took its place (0 for none).
struct AchievementClaimed {
  int32_t achievementIndex = 0;
  uint32_t nextIndex = 0;
};

struct NpcTapBegun;

enum class LockMenuType { NONE, PARTY, MAX };

// The character's quests, achievements and missions, and the marks that follow from them. Walks over the store skip
// records that have no table row.
class QuestManager : public SessionSingleton<QuestManager> {
 public:
  using QuestRow = TBL::FLM_Quest::Quest;

  // What the quest requests tell the quest windows, each after the store has taken the answer. A quest's reward is
  // about to be asked for (what advises on the quest gives way); a reward's request was refused or lost (what waits
  // for it gives way, so that the player may ask again); a quest was given up.
  Subject<int32_t> RewardAsked;
  Subject<> RewardLost;
  Subject<int32_t> GivenUp;
  // A tap on the NPC of a main quest whose goal is met hands the quest back: its closing talk, then its reward.
  Subject<int32_t> HandBackAsked;
  // Rewards do not fit in the bag, once the player has read the notice: for want of free slots, or, when
  // `overweight`, of the weight left to carry.
  Subject<bool> BagFull;
  Subject<AchievementClaimed> AchievementClaims;
  Subject<> AchievementsListed;
  // A mission was reset or refilled.
  Subject<MissionReset> MissionsReset;
  // The repeat missions on offer were refreshed, or the level that opens missions was reached: the mission tabs mark
  // again what is on offer and which classes are open.
  Subject<> MissionsOnOfferChanged;

  // Forgets the previous character.
  void Init() override;

  // While one lives, the records that the store takes are one burst, such as a list that the server sends: the store
  // still tells each change as it comes, and those who follow it may settle once the burst has ended. Bursts nest.
  class Burst {
   public:
    explicit Burst(QuestManager& quests);
    ~Burst();
    Burst(const Burst&) = delete;
    Burst& operator=(const Burst&) = delete;

   private:
    QuestManager& _Quests;
  };
  bool InBurst() const { return _Bursts > 0; }
  // The outermost burst begins, or has ended.
  Subject<> BurstBegun;
  Subject<> BurstEnded;

  // The records, and what the NPCs hand out, as the world reads them.
  QuestProgress& Progress() { return _progress; }
  const RecordDictionary<int32_t, QuestInfo>& QuestDictionary() const { return _progress.Records(); }
  // The same, with the updates of records in place, for lists that follow them.
  const RecordStore<int32_t, QuestInfo>& QuestStore() const { return _progress.Records(); }
  // A stored record was changed in place.
  const Subject<Shared<QuestInfo>>& QuestSubject() const { return _progress.Records().Updated; }
  Shared<QuestInfo> GetQuestInfo(int32_t questIndex) const { return _progress.GetQuestInfo(questIndex); }
  void AddQuestInfo(Shared<QuestInfo> questInfo);
  // Puts `questInfo` in the place of the record under `questIndex`.
  void RefreshQuestInfo(int32_t questIndex, Shared<QuestInfo> questInfo);
  void DeleteQuestInfo(int32_t questIndex);
  // A quest that a trigger finished waits here while its reward shows; the talk follows `HeldTriggerReward` and takes
  // it once the reward closes. With nothing following it, the record is stored at once. A second trigger's record
  // stores the first.
  void HoldTriggerReward(Shared<QuestInfo> finished);
  // Stores the held record, if any, and returns it.
  Shared<QuestInfo> TakeHeldTriggerReward();
  bool IsTriggerQuest() const { return HeldTriggerReward.Get() != nullptr; }
  // Removes the quests of an event whose period has ended.
  void DeleteByQuestType(TBL::QuestType questType, TBL::EventSubType eventSubType);

  std::vector<Shared<QuestInfo>> GetQuestInfoListByType(TBL::QuestType questType) const;
  int32_t GetQuestIndexByType(TBL::QuestType questType) const;
  int32_t GetQuestCount(TBL::QuestType questType) const;
  // Those whose reward has not been taken.
  int32_t GetProgressQuestCount(TBL::QuestType questType) const;
  // Whether one more quest of the type may be taken: story and sub quests in progress are capped in number.
  bool MayTakeQuest(TBL::QuestType questType) const;
  // Whether the talk of a quest may start: not for a main quest that is held and not yet done.
  bool MayStartQuestTalk(int32_t questIndex) const;
  // Whether the end talk of a quest may play: only once it is held with its goal met and its reward not yet taken.
  bool MayEndQuestTalk(int32_t questIndex) const;
  // The main quest held with its goal met and its reward not yet taken that the NPC of that unit index gave, or 0.
  int32_t MainQuestToHandBack(int32_t npcIndex) const;
  // The main quests that the quest leads on to, in the order it names them.
  static std::vector<int32_t> NextMainQuests(const QuestRow& quest);
  // The first of those not held yet, or 0 when every one is.
  int32_t NextUntakenMainQuest(const QuestRow& quest) const;
  void MakeQuestList(std::vector<int32_t>& list, bool includeMain) const;
  int32_t GetEndableRewardEventQuestCount(TBL::QuestType questType, TBL::EventSubType eventSubType) const;
  bool IsQuestClear(int32_t questIndex) const { return _progress.IsQuestClear(questIndex); }
  bool IsQuestRun(int32_t questIndex) const { return _progress.IsQuestRun(questIndex); }

  // The main quest in progress.
  Checked<const QuestRow> GetNowQuest() const;
  // Whether the store holds anything but missions: a new character holds missions before its first quest.
  bool HasQuests() const;
  // While the store holds no quest it is the first one, and 0 when none is in progress.
  int32_t GetNowMainQuestIndex() const;
  // -1 for a class without one.
  static int32_t GetFirstMainQuest();
  // Whether the progress has met the goal, compared as 64-bit numbers so that no progress rounds into a completion.
  static bool IsReached(const QuestInfo& info, const QuestRow& row);
  int32_t GetCurrentMainQuestTeleportIndex() const { return _progress.GetCurrentMainQuestTeleportIndex(); }

  // A main quest's talk or a directed talk has ended: the character's data counts as complete from then on, so the
  // quest helper takes taps again even where the talk played before the field's first fetch had ended.
  void TalkEnded();

  // Each class has quests of its own that end its tutorial and its guides.
  bool IsTutorialClear() const { return _progress.IsClassQuestClear(ClassQuest::LastTutorial); }
  bool IsAttendQuestClear(int32_t attendQuestIndex) const;
  bool IsGuideClear() const { return _progress.IsClassQuestClear(ClassQuest::LastGuide); }
  bool IsAttackGuideQuest() const;
  bool IsAttackGuideClear() const { return _progress.IsClassQuestClear(ClassQuest::AttackGuide); }

  // True when the menu may open on this map; otherwise the player has been told why not.
  bool IsLockMenuCheck(LockMenuType lockMenuType) const;

  // The marks for rewards that wait.
  void SetNewSuccessQuest(bool value);
  void SetNewSuccessAchievement(bool value);
  // The quest window's and the tracker's marks for a finished mission, together.
  void SetNewSuccessMission(bool value);
  void SetNewSuccessMissionUI(bool value);
  void SetNewSuccessMissionHelperUI(bool value) { IsNewSuccessMission.Set(value); }
  void SetNewSuccessCompleteMission(bool value) { IsNewSuccessCompleteMission.Set(value); }
  void AddCompleteQuestList(int32_t index);
  void DeleteCompleteQuestList(int32_t index);
  void AddCompleteAchievementList(int32_t index);
  void DeleteCompleteAchievementList(int32_t index);
  void CheckSuccessMission();
  void CheckSuccsesAchievement();
  // A quest whose goal is a level and which is not met yet counts the character's level as its progress: true when
  // it did.
  bool CountLevelProgress(QuestInfo& info);
  // An achievement as its list takes it: its level counted, and the achievements marked when it is reached and not
  // claimed. True when its progress was counted.
  bool TakeAchievementProgress(QuestInfo& info);
  // An achievement as it is shown: complete while its progress, a level goal counting the character's level until it
  // is met, reaches its goal. Gives that progress. The record is shared, so every screen sees it; no event tells.
  int64_t SettleAchievement(QuestInfo& info);

  // Missions are offered from the level that the tables name on.
  static bool MissionsOpen();
  static int32_t MissionsOpenLevel();
  // The marks for missions that can be accepted.
  void CheckAlramMission();
  const std::vector<TBL::QuestType>& GetAlramMissionList() const { return _alramMissionList; }
  // The player has seen the missions on offer: their marks go until the next check finds them again.
  void ClearAlramMissionList();
  // Whether enough missions of this one's period are finished to earn its bonus.
  bool CheckAlramRewardMission(int32_t questIndex) const;
  // The mission tabs in which a reward waits, in MissionHelper::TabOf's places: one of the tab's missions is done.
  std::array<bool, 4> MissionTabsWithRewardWaiting() const;
  // Whether a period's bonus may be claimed: it has a row, its record is held, counts up to the row's goal and is not
  // yet rewarded.
  bool IsCompleteMissionRewardReady(uint32_t completeQuestId) const;
  // The missions' period tab, as it shows a bonus that may be claimed, lights the bonus mark (only
  // CheckSuccessMission puts it out again). True when the bonus may be claimed.
  bool CheckCompleteMissionReward(uint32_t completeQuestId);

  void UpdateAllMissionInfo();
  // These two put missions back on offer.
  void QuestMissionReset(TBL::ResetTimeType type);
  void QuestMissionReset(int32_t questIndex);
  // These two remove missions; the server then deals new ones.
  void QuestRandomMissionReset(TBL::ResetTimeType type);
  void QuestMissionDeleteByQuestType(TBL::QuestType questType);

  // The story book: notes which pages are closed, and raises IsNewMainQuestDes when a quest opens one.
  void MakeCloseQuestMainDesDic();
  void CheckCloseQuestMainDesDic(int32_t completeQuestIndex);
  // Cleared when the player opens the story book; raised again when a quest opens another page.
  void SetIsNewMainQuestDes(bool value) { IsNewMainQuestDes.Set(value); }

  // What an NPC hands out, takes back and keeps locked. `entityID` is its unit index; story quests come first.
  std::vector<int32_t> GetReceiveQuest(int32_t entityID) const { return _progress.GetReceiveQuest(entityID); }
  int32_t GetCompleteQuest(int32_t entityID) const { return _progress.GetCompleteQuest(entityID); }
  std::vector<int32_t> GetLockQuest(int32_t entityID) const { return _progress.GetLockQuest(entityID); }

  Observable<bool> IsAlramMission;
  Observable<bool> IsNewSuccessMission;
  Observable<bool> IsNewSuccessCompleteMission;
  Observable<bool> IsNewSuccessAchievement;
  Observable<bool> IsNewSuccessQuest;
  Observable<bool> IsNewSuccessUI;      // Any reward waits.
  Observable<bool> IsNewSuccessHelper;  // That of a quest or an achievement does.
  Observable<bool> IsNewMainQuestDes;
  Observable<int32_t> RepeatMissionCount;  // How many more may be accepted today.
  Observable<Shared<QuestInfo>> HeldTriggerReward;
  std::vector<int32_t> completeAchievementList;
  std::vector<int32_t> completeQuestList;
  DateTime ServerTime;  // Set by the server and kept running here.

 private:
  struct Entry {
    Shared<QuestInfo> info;
    const QuestRow& row;
  };

  void OnCreate() override;
  void OnFrame() override;
  // A tap on an NPC: a main quest done is handed back to it; else its mark of the main quest under way tells the server
  // of the talk.
  void TakeNpcTap(const NpcTapBegun& tap);
  // What a quest's progress settles in the store: a story quest that has met its goal waits for its reward, and an
  // updated quest that is finished opens the story pages that wait for it.
  void SettleProgress(const QuestInfo& info, bool updated);

  // Snapshots, so that observers may change the store during a walk.
  std::vector<Entry> Entries() const;
  std::vector<Entry> MissionEntries() const;
  std::vector<Shared<QuestInfo>> EventQuests(TBL::QuestType questType, TBL::EventSubType eventSubType) const;
  bool IsQuestFinished(uint32_t questIndex) const;
  void SetRewardMark(Observable<bool>& mark, bool value);
  void ResetMission(const Entry& mission);

  QuestProgress _progress;
  int _Bursts = 0;
  std::vector<TBL::QuestType> _alramMissionList;
  std::set<uint32_t> _closeQuestMainDesDic;
};

}  // namespace farland
