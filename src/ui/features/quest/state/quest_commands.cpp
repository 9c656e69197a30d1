/*
 * Sends the player's quest, achievement and interaction requests and applies the answers to the
 * quest store. Reward requests made by the player first pass CanTakeRewards, so a full bag is
 * noticed before the server is asked. The answer handlers look up the store again, and mostly the
 * table row too, because they run later. Rewards go in before the quest records change, and facts
 * or signals tell the screens what happened. The achievement list also serves as a step of the
 * first entry to the field, which waits on its answer.
 */
#include "ui/features/quest/state/quest_commands.h"
#include "support/at_scope_end.h"

#include <memory>
#include <vector>

#include "data/state/chat_log.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/first_entry_steps.h"
#include "field/npc_taps.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/quest.h"
#include "protocol/messages/targeting.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"

namespace farland::quest {
namespace {

using QuestRow = QuestManager::QuestRow;

// The usual line, and the same text as a notice in the chat.
void ShowRefusalInChat(ErrorCode code) {
  ShowRefusal(code);
  WriteToChatLog("", RefusalText(code), TBL::ChattingType_SystemNotice);
}

Shared<QuestInfo> Rewarded(const QuestRow& row, int32_t completedType = QuestInfo::kNoMission) {
  // Progress is set to the row's full goal, whatever had been counted before, so the record reads
  // as complete as well as rewarded.
  return Share(QuestInfo{.QuestIndex = static_cast<int32_t>(row.Index),
                         .ProgresValue = row.ChallengeValue,
                         .CompletedState = true,
                         .CompletedType = completedType,
                         .Reward = true});
}

Owner Store() { return QuestManager::Instance(); }

// Shared by refusals and failed requests, so whoever waits for a reward hears RewardLost in both
// cases.
void CancelReward() { QuestManager::Instance()->RewardLost.Emit(); }

// A trigger's answer: the record waits in the store for the talk, which shows its reward and takes it.
void FinishByTrigger(const STC_QUEST_TRIGGER_FINISH_ACK& ack, bool fromMap) {
  const auto row = TableManager::GetQuest(ack.QuestIndex());
  const auto quests = QuestManager::Instance();
  // Without the table row or the store the answer is not applied at all.
  if (!row || !quests) return;
  TakeRewards(ack);
  Publish(QuestTriggerFinished{ack.QuestIndex(), fromMap});
  quests->HoldTriggerReward(Rewarded(*row));
  quests->DeleteCompleteQuestList(ack.QuestIndex());
}

void SendTriggerFinish(int32_t questIndex, int32_t triggerIndex, bool fromMap) {
  // Both trigger paths end here; fromMap is carried through to QuestTriggerFinished, where
  // listeners can tell them apart.
  Request(Store(), CTS_QUEST_TRIGGER_FINISH_REQT{.QuestIndex = questIndex, .TriggerIndex = triggerIndex})
      .OnNak([](ErrorCode code) {
        CancelReward();
        ShowRefusalInChat(code);
      })
      .OnError([] { CancelReward(); })
      .OnAck([fromMap](const STC_QUEST_TRIGGER_FINISH_ACK& ack) { FinishByTrigger(ack, fromMap); });
}

// What the reward window shows: each stack's gain (its total less what was held), then the row's boosters, which the
// answer does not list. Runs before the bag takes the answer. Stops at a booster whose item row is missing.
template <class Answer>
std::vector<ReceiveItemInfo> RewardDisplayList(const Answer& answer, const QuestRow& row) {
  std::vector<ReceiveItemInfo> shown;
  const auto items = ItemManager::Instance();
  for (const ServerItemInfo& item : answer.RewardItemList()) {
    // The answer gives a stack's new total: with 100 held and 120 answered the window shows 20. A
    // stack not held yet shows its whole count.
    const auto held = items ? items->GetItemBySeq(item.ItemSeq()) : nullptr;
    shown.push_back({.ItemSeq = item.ItemSeq(),
                     .ItemIndex = item.ItemIndex(),
                     .ItemLevel = item.ItemLevel(),
                     .ItemCount = held ? item.ItemCount() - held->ItemAmount : item.ItemCount()});
  }
  const uint32_t booster = TableManager::Vars()->ImmediatelyBoost_ItemIndex;
  for (const QuestRewardItem& reward : QuestHelper::ParseRewardItems(row.RewardItem)) {
    // This test comes before the booster test, so a reward of any kind without an item row ends
    // the loop, and boosters listed after it are not shown.
    if (!TableManager::GetItem(reward.itemIndex)) break;
    if (static_cast<uint32_t>(reward.itemIndex) != booster) continue;
    shown.push_back({.ItemIndex = reward.itemIndex, .ItemLevel = reward.itemLevel, .ItemCount = reward.count});
  }
  return shown;
}

}  // namespace

// Tells whether the bag and the booster rules allow a quest's rewards. Of the refusals made here,
// only the booster one shows a popup; the others just return false.
bool CanTakeRewards(int32_t questIndex) {
  const auto row = TableManager::GetQuest(questIndex);
  // A quest without a row has no rewards to check, so the request may go out and the server
  // decides.
  if (!row) return true;
  if (QuestHelper::IsQuestRewardItemSlotFull(&row->RewardItem)) return false;
  std::vector<ReceiveItemInfo> rewards;
  for (const QuestRewardItem& item : QuestHelper::ParseRewardItems(row->RewardItem)) {
    if (!TableManager::GetItem(item.itemIndex)) return false;
    rewards.push_back({.ItemIndex = item.itemIndex, .ItemLevel = item.itemLevel, .ItemCount = item.count});
  }
  const auto items = ItemManager::Instance();
  // With no item store there is nothing to check the boosters against, and the answer is yes.
  if (!items || items->IsCanGetRewards_Booster(rewards)) return true;
  if (const auto popups = PopupController::Instance()) {
    popups->AddMsg("SystemMsg_Booster_01", TableManager::GetLocaleMessage("SystemMsg_Booster_01"));
  }
  return false;
}

void ReqStartQuest(int32_t questIndex) {
  Request(Store(), CTS_QUEST_START_REQT{.QuestIndex = questIndex})
      .OnNak([](ErrorCode code) {
        // This one refusal is passed over without a message; the others are shown and written to
        // the chat.
        if (code != ErrorCode::Battle_AbnormalData) ShowRefusalInChat(code);
      })
      .OnAck([](const STC_QUEST_START_ACK& ack) {
        const auto quests = QuestManager::Instance();
        if (!quests) return;
        // The new record carries only its index and is stored before the fact goes out, so a
        // listener to QuestStarted can already find it.
        quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = ack.QuestIndex()}));
        Publish(QuestStarted{ack.QuestIndex()});
      });
}

void ReqRewardQuest(int32_t questIndex) {
  QuestManager::Instance()->RewardAsked.Emit(questIndex);
  if (!CanTakeRewards(questIndex)) return;
  Request(Store(), CTS_QUEST_FINISH_REQT{.QuestIndex = questIndex})
      .OnNak([](ErrorCode code) {
        CancelReward();
        ShowRefusalInChat(code);
      })
      .OnError([] { CancelReward(); })
      .OnAck([](const STC_QUEST_FINISH_ACK& ack) {
        const auto row = TableManager::GetQuest(ack.QuestIndex());
        const auto quests = QuestManager::Instance();
        if (!row || !quests) return;
        TakeRewards(ack);
        // The finished quest leaves the complete list before its rewarded record is added, and the
        // fact comes last, when the store is up to date.
        quests->DeleteCompleteQuestList(ack.QuestIndex());
        quests->AddQuestInfo(Rewarded(*row));
        Publish(QuestRewardTaken{ack.QuestIndex()});
      });
}

void ReqRewardQuestByTrigger(int32_t questIndex, int32_t triggerIndex) {
  if (!CanTakeRewards(questIndex)) return;
  SendTriggerFinish(questIndex, triggerIndex, true);
}

void ReqComplteQuestByTrigger(Checked<const QuestRow> nowQuest) {
  // A null quest sends nothing. There is no trigger to name here, so -1 goes in its place, and
  // fromMap is false.
  if (nowQuest) SendTriggerFinish(static_cast<int32_t>(nowQuest->Index), -1, false);
}

void ReqGiveUpQuest(int32_t questIndex) {
  // The record stays until the server agrees. This callback takes no answer object, so the index
  // is captured from the request.
  Request(Store(), CTS_QUEST_GIVE_UP_REQT{.QuestIndex = questIndex}).OnAck([questIndex] {
    if (const auto quests = QuestManager::Instance()) quests->DeleteQuestInfo(questIndex);
    QuestManager::Instance()->GivenUp.Emit(questIndex);
  });
}

void ReqQuestSkip(int32_t questIndex) {
  Request(Store(), CTS_MAIN_QUEST_SKIP_REQT{.QuestIndex = questIndex}).OnAck([](const STC_MAIN_QUEST_SKIP_ACK& ack) {
    const auto row = TableManager::GetQuest(ack.QuestIndex());
    const auto quests = QuestManager::Instance();
    if (!row || !quests) return;
    TakeRewards(ack);
    // A skipped quest is marked kRewarded, whereas the other rewarded records here keep
    // kNoMission.
    quests->AddQuestInfo(Rewarded(*row, QuestInfo::kRewarded));
  });
}

void ReqEntityInteraction(int32_t entityId, int32_t entityType) {
  // Success changes nothing on this side; only a refusal is shown.
  Request(Store(), CTS_ENTITY_INTERACTION_REQT{.EntityID = entityId, .EntityType = entityType})
      .OnNak([](ErrorCode code) { ShowRefusalInChat(code); })
      .OnAck([] {});
}

// Claims an achievement, which is a quest row like any other, and moves its chain on. The last
// link stays in the store as rewarded; an earlier one is replaced by the next link, which takes
// over its progress.
void ReqRewardAchievement(int32_t achievementIndex) {
  if (!CanTakeRewards(achievementIndex)) return;
  Request(Store(), CTS_ACHIEVEMENT_FINISH_REQT{.AchievementIndex = achievementIndex})
      .OnNak([](ErrorCode code) { ShowRefusal(code); })
      .OnAck([](const STC_ACHIEVEMENT_FINISH_ACK& ack) {
        const auto row = TableManager::GetQuest(ack.AchievementIndex());
        const auto quests = QuestManager::Instance();
        if (!row || !quests) return;
        // Must come before TakeRewards: once the bag holds the new totals, each gain worked out
        // from them would be zero.
        const std::vector<ReceiveItemInfo> shown = RewardDisplayList(ack, *row);
        TakeRewards(ack);
        if (const auto rewards = RewardDisplayer::Instance()) {
          rewards->CallRewardDisplayerList(shown, {}, static_cast<int32_t>(row->RewardExp),
                                           static_cast<int32_t>(row->RewardGuildExp));
        }
        // Only the first follower counts; an empty list and a leading 0 both mean the chain ends
        // here.
        const uint32_t next = row->NextQuestIndex.empty() ? 0 : row->NextQuestIndex.front();
        if (next == 0) {
          quests->AddQuestInfo(Rewarded(*row));
          QuestManager::Instance()->AchievementClaims.Emit({ack.AchievementIndex(), 0});
        } else {
          // Fetched before the deletion, since the next link needs its progress; the shared
          // pointer keeps the record alive after it has left the store.
          const Shared<QuestInfo> finished = quests->GetQuestInfo(ack.AchievementIndex());
          quests->DeleteQuestInfo(ack.AchievementIndex());
          const auto nextRow = TableManager::GetQuest(next);
          // If the old record or the next row is missing, no follower is added and no claim is
          // emitted.
          if (finished && nextRow) {
            quests->AddQuestInfo(Share(
                QuestInfo{.QuestIndex = static_cast<int32_t>(next),
                          .ProgresValue = finished->ProgresValue,
                          .CompletedState = finished->ProgresValue >= static_cast<int64_t>(nextRow->ChallengeValue)}));
            QuestManager::Instance()->AchievementClaims.Emit({ack.AchievementIndex(), next});
          }
        }
        // Runs for both branches and after their changes, so the check sees the next link rather
        // than the claimed one.
        quests->CheckSuccsesAchievement();
      });
}

void ReqAchievementList(std::function<void()> answered) {
  // Held by shared pointer because each handler gets its own copy of release, and all copies must
  // see that the function was used.
  auto done = std::make_shared<std::function<void()>>(std::move(answered));
  const auto release = [done] {
    // The function is swapped for an empty one before it is called, so it runs at most once, even
    // if the call leads back here. An empty `answered` is simply skipped.
    if (*done) std::exchange(*done, {})();
  };
  Request(Store(), CTS_ACHIEVEMENT_LIST_REQT{})
      .OnNak([release](ErrorCode code) {
        ShowRefusal(code);
        release();
      })
      .OnError(release)
      .OnAck([release](const STC_ACHIEVEMENT_LIST_ACK& ack) {
        // Releases when the handler is left, so the waiting side goes on only after the records
        // are stored and AchievementsListed has been emitted.
        const AtScopeEnd released(release);
        if (const auto quests = QuestManager::Instance()) {
          for (const AchievementInfo& entry : ack.AchievementInfoList()) {
            // Entries the quest table does not know are left out, one by one; the rest of the list
            // is still taken in.
            if (!TableManager::GetQuest(entry.AchievementIndex())) continue;
            quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = entry.AchievementIndex(),
                                                 .ProgresValue = entry.ProgresValue(),
                                                 .CompletedState = entry.CompletedState()}));
          }
        }
        QuestManager::Instance()->AchievementsListed.Emit();
      });
}

// The fetch waits here for one answer: these, or the emotions or taunts sent just before them, whichever comes first.
// The others are still taken in when they come.
FARLAND_FIRST_ENTRY_STEP(AchievementList, 40, FirstEntryWait::ThenWait, battle) {
  // Locked before the request goes out, so that the release in its answer cannot come ahead of the
  // lock.
  battle.LockReqDefaultFunction();
  if (!QuestManager::Instance()) return;
  // A refusal or an error releases the lock too, so a failed list does not hold up the entry. The
  // field is looked up again, as it may be gone when the answer comes.
  ReqAchievementList([] {
    if (const auto field = Battle::Instance()) field->ReleaseReqDefaultFunction();
  });
}

// A quest NPC's talk starts from its quest marks: a tap on it only stops the player beside it.
FARLAND_NPC_TAP(UnitType_QuestNpc, tap) {}

}  // namespace farland::quest
