/*
 * Sends the mission requests and writes the server's answers into the quest store. Taking and
 * cancelling a mission go through ChangeState, while the reward and exchange answers delete or add
 * whole records. On first entry the list is requested under a field lock that its answer releases,
 * and a later step announces that the missions are listed. Handlers look the store up again when
 * an answer arrives instead of keeping a pointer to it.
 */
#include "ui/features/mission/state/mission_commands.h"
#include "support/at_scope_end.h"

#include <algorithm>
#include <memory>

#include "data/state/chat_log.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "field/first_entry_steps.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/mission.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"

namespace farland::mission {
namespace {

using QuestRow = TBL::FLM_Quest::Quest;

// Requests are owned by the quest manager, not by the window that asked, so closing that window
// does not decide their fate.
Owner Store() { return QuestManager::Instance(); }

// The stored record with another state, handed to the store, which copies it onto its own and announces it.
void ChangeState(int32_t missionIndex, int32_t completedType, bool resetProgress) {
  const auto quests = QuestManager::Instance();
  const auto held = quests ? quests->GetQuestInfo(missionIndex) : nullptr;
  // A mission that the store does not hold is not created here.
  if (!held) return;
  // Edits a copy, because writing through `held` would change the shared record before the store
  // has announced anything.
  QuestInfo changed = *held;
  changed.CompletedType = completedType;
  if (resetProgress) changed.ProgresValue = 0;
  quests->AddQuestInfo(Share(changed));
}

void ShowRewards(const QuestRow& row) {
  const auto rewards = RewardDisplayer::Instance();
  if (!rewards) return;
  if (QuestHelper::IsHaveReward(row)) return rewards->CallQuestRewardDisplayerList(row);
  // A mission without rewards runs the displayer's close handler instead of listing nothing.
  rewards->OnClick_CloseBtn();
}

// The reward answers are silent about a claim that the server found abnormal.
void ShowRewardRefusal(ErrorCode code, bool inChat) {
  if (code == ErrorCode::Battle_AbnormalData) return;
  ShowRefusal(code);
  if (inChat) WriteToChatLog("", RefusalText(code), TBL::ChattingType_SystemNotice);
}

}  // namespace

void ReqMissionList(std::function<void()> answered) {
  // The handlers for refusal, error and answer share this one callback through the pointer, so
  // emptying it in one empties it for all.
  auto done = std::make_shared<std::function<void()>>(std::move(answered));
  const auto release = [done] {
    // The callback is taken out before it is called, so a second release, even one from inside the
    // call, finds it empty.
    if (*done) std::exchange(*done, {})();
  };
  if (const auto quests = QuestManager::Instance()) quests->UpdateAllMissionInfo();
  Request(Store(), CTS_MISSION_LIST_REQT{})
      .OnNak([release](ErrorCode code) {
        ShowRefusal(code);
        release();
      })
      .OnError(release)
      .OnAck([release](const STC_MISSION_LIST_ACK& ack) {
        // Holds `release` until the handler is left, so `answered` runs after the records are
        // filed and the repeat missions are checked.
        const AtScopeEnd released(release);
        if (const auto quests = QuestManager::Instance()) {
          for (const MissionInfo& entry : ack.MissionInfoList()) {
            // Entries whose index has no row in the quest table are dropped.
            if (TableManager::GetQuest(entry.MissionIndex())) quests->AddQuestInfo(MissionRecord(entry));
          }
          quests->CheckSuccessMission();
        }
        // Has to follow the filing: the check reads finished predecessors from the store and
        // offers what is missing there, so an earlier run could offer a mission that the list
        // brings in another state.
        MissionHelper::CheckRepeatMission(false);
      });
}

FARLAND_FIRST_ENTRY_STEP(MissionList, 50, FirstEntryWait::ThenWait, battle) {
  if (!QuestManager::Instance()) return;
  // Pairs with the release in the callback, which runs on an answer, a refusal or an error alike,
  // so a failed request does not leave the field locked.
  battle.LockReqDefaultFunction();
  ReqMissionList([] {
    if (const auto field = Battle::Instance()) field->ReleaseReqDefaultFunction();
  });
}

// Once the list is in, the quest window marks the mission boards.
FARLAND_FIRST_ENTRY_STEP(MissionsListed, 60, FirstEntryWait::ThenGoOn, battle) {
  if (QuestManager::Instance()) Publish(FirstEntryMissionsListed{});
}

void ReqRun(int32_t missionIndex) {
  const auto row = TableManager::GetQuest(missionIndex);
  if (!row) return;
  const auto taken = [missionIndex](int32_t answered) {
    // An answer for another mission changes nothing. Progress is kept when a mission is taken.
    if (answered == missionIndex) ChangeState(missionIndex, QuestInfo::kRunning, false);
  };
  // Repeat missions have their own request and answer types, but both paths end in `taken`.
  if (MissionHelper::IsRepeatMissionType(row->QuestType)) {
    Request(Store(), CTS_MISSION_REPEAT_RUN_REQT{.MissionIndex = missionIndex})
        .OnNak([](ErrorCode code) { ShowRefusal(code); })
        .OnAck([taken](const STC_MISSION_REPEAT_RUN_ACK& ack) { taken(ack.MissionIndex()); });
    return;
  }
  Request(Store(), CTS_MISSION_RUN_REQT{.MissionIndex = missionIndex})
      .OnNak([](ErrorCode code) { ShowRefusal(code); })
      .OnAck([taken](const STC_MISSION_RUN_ACK& ack) { taken(ack.MissionIndex()); });
}

void ReqCancel(int32_t missionIndex) {
  Request(Store(), CTS_MISSION_CANCEL_REQT{.MissionIndex = missionIndex})
      .OnNak([](ErrorCode code) { ShowRefusal(code); })
      .OnAck([missionIndex](const STC_MISSION_CANCEL_ACK& ack) {
        // Back on offer with its progress cleared: a mission cancelled at 7 of 10 starts again
        // from 0.
        if (ack.MissionIndex() == missionIndex) ChangeState(missionIndex, QuestInfo::kOffered, true);
      });
}

void ReqRewardMission(int32_t missionIndex) {
  if (!quest::CanTakeRewards(missionIndex)) return;
  Request(Store(), CTS_MISSION_FINISH_REQT{.MissionIndex = missionIndex})
      .OnNak([](ErrorCode code) { ShowRewardRefusal(code, false); })
      .OnAck([](const STC_MISSION_FINISH_ACK& ack) {
        const auto row = TableManager::GetQuest(ack.MissionIndex());
        const auto quests = QuestManager::Instance();
        if (!row || !quests) return;
        quest::TakeRewards(ack);
        // Progress is set to the full goal, so a local count of 9 out of 10 still ends at 10.
        // CompletedState and Reward together are what RefreshRepeatMission looks for in a
        // predecessor.
        quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = ack.MissionIndex(),
                                             .ProgresValue = row->ChallengeValue,
                                             .CompletedState = true,
                                             .CompletedType = QuestInfo::kRewarded,
                                             .Reward = true}));
        ShowRewards(*row);
        // Runs after the record above is stored, so the check sees this mission as rewarded.
        quests->CheckSuccessMission();
      });
}

void ReqRepeatRewardMission(int32_t missionIndex) {
  Request(Store(), CTS_MISSION_REPEAT_FINISH_REQT{.MissionIndex = missionIndex})
      .OnNak([](ErrorCode code) { ShowRewardRefusal(code, true); })
      .OnAck([](const STC_MISSION_REPEAT_FINISH_ACK& ack) {
        const auto row = TableManager::GetQuest(ack.MissionIndex());
        const auto quests = QuestManager::Instance();
        if (!row || !quests) return;
        // The next mission can have the same index, and the store copies onto a record it already
        // holds, so the finished one is removed before the new one is added.
        quests->DeleteQuestInfo(ack.MissionIndex());
        quest::TakeRewards(ack);
        // A new index of 0 means the same mission again: finishing 40 offers 40 after a 0, and 41
        // after a 41.
        const int32_t next = ack.NewMissionIndex() != 0 ? ack.NewMissionIndex() : ack.MissionIndex();
        quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = next, .CompletedType = QuestInfo::kOffered}));
        // Shows the rewards of the finished mission, not of the one now on offer.
        ShowRewards(*row);
        quests->CheckSuccessMission();
        quests->RepeatMissionCount.Set(ack.RepeatMissionCount());
      });
}

void ReqChange(TBL::QuestType questType, Dealt dealt) {
  Request(Store(), CTS_MISSION_CHANGE_REQT{.QuestType = static_cast<int32_t>(questType)})
      .OnNak([](ErrorCode code) { ShowRefusal(code); })
      .OnAck([questType, dealt = std::move(dealt)](const STC_MISSION_CHANGE_ACK& ack) {
        const auto quests = QuestManager::Instance();
        if (ack.QuestType() != static_cast<int32_t>(questType) || !quests) return;
        // The missions on offer are the ones exchanged.
        std::vector<Shared<QuestInfo>> replaced;
        // Running, succeeded and rewarded missions stay. The shared records collected here outlive
        // their deletion from the store, so `dealt` can still read them.
        for (const Shared<QuestInfo>& held : quests->GetQuestInfoListByType(questType)) {
          if (held->CompletedType == QuestInfo::kOffered) replaced.push_back(held);
        }
        std::ranges::sort(replaced, {}, &QuestInfo::QuestIndex);
        for (const Shared<QuestInfo>& old : replaced) quests->DeleteQuestInfo(old->QuestIndex);
        std::vector<Shared<QuestInfo>> news;
        for (const MissionInfo& entry : ack.NewMissionList()) {
          if (!TableManager::GetQuest(entry.MissionIndex())) continue;
          quests->AddQuestInfo(MissionRecord(entry));
          // Fetches the record back from the store, so `dealt` gets the one that later updates are
          // written to.
          news.push_back(quests->GetQuestInfo(entry.MissionIndex()));
        }
        if (const auto spent = ack.UseItem(); spent && ItemManager::Instance()) {
          ItemManager::Instance()->ChangeAmount(spent->ItemSeq(), spent->ItemTotCount());
        }
        // Both lists are in index order for pairing by position, but nothing here makes them
        // equally long.
        std::ranges::sort(news, {}, &QuestInfo::QuestIndex);
        if (dealt) dealt(std::move(replaced), std::move(news));
      });
}

bool EnableProgressRepeatMission() {
  const auto quests = QuestManager::Instance();
  if (!quests) return false;
  int64_t busy = 0, limit = 0;
  for (const Shared<QuestInfo>& held : quests->GetQuestInfoListByType(TBL::QuestType_Mission_Repeat)) {
    // A mission whose reward is still waiting takes up a place just like a running one.
    if (held->CompletedType == QuestInfo::kRunning || held->CompletedType == QuestInfo::kSucceeded) ++busy;
    const auto row = TableManager::GetQuest(held->QuestIndex);
    // The limit comes from the last held repeat mission whose board is found. With none it stays
    // 0, and a remaining count of 0 or more then ends in the second refusal.
    if (const auto board = row ? TableManager::GetMission(row->Group) : nullptr) limit = board->LimitCheckCnt;
  }
  const int64_t remaining = quests->RepeatMissionCount.Get();
  const char* refusal = nullptr;
  // The smaller of the two numbers binds and picks the message. With a limit of 5, 2 remaining and
  // 2 busy give the day limit; 8 remaining and 5 busy give the other refusal, and 4 busy pass.
  if (remaining < limit) {
    if (busy >= remaining) refusal = "QuestMission_DayLimitError";
  } else if (busy >= limit) {
    refusal = "QuestMission_LimitCheckError";
  }
  if (!refusal) return true;
  if (const auto popups = PopupController::Instance()) {
    popups->AddMsg(refusal, TableManager::GetLocaleMessage(refusal));
  }
  return false;
}

}  // namespace farland::mission
