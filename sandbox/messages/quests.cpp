// A character's quests: those it runs, with their progress, and those it has finished. Rows are the client's own
// quest table; a quest opens once one of its predecessors is finished and the character has its level.

#include "sandbox/messages/quests.h"

#include <algorithm>
#include <vector>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_text.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/quest.h"
#include "sandbox/field/experience.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/events.h"
#include "support/log.h"

namespace farland::sandbox {
namespace {

using QuestRow = TBL::FLM_Quest::Quest;

struct Held {
  int32_t index = 0;
  int32_t progress = 0;
  bool finished = false;  // Rewarded.
};

// In the order taken, which is the order the client lists them in.
struct QuestBook {
  std::vector<Held> quests;

  Held* Find(int32_t index) {
    const auto found = std::ranges::find(quests, index, &Held::index);
    return found == quests.end() ? nullptr : &*found;
  }
  bool IsFinished(uint32_t index) {
    const Held* held = Find(static_cast<int32_t>(index));
    return held && held->finished;
  }
};

Checked<const QuestRow> RowOf(const World& world, int32_t index) {
  return world.Table<TBL::FLM_Quest::RootObject>().Quest.Find(static_cast<uint32_t>(index));
}

bool IsGoalMet(const QuestRow& row, const Held& held) {
  return held.progress >= static_cast<int64_t>(row.ChallengeValue);
}

QuestRunInfoT RunInfo(const QuestRow& row, const Held& held) {
  return {.QuestIndex = held.index, .CompletedState = IsGoalMet(row, held), .ProgresValue = held.progress};
}

// The first of a chain names 0, or nothing, as its predecessor.
bool IsOpen(QuestBook& book, const QuestRow& row) {
  if (row.IssueQuestIndex.empty() || row.IssueQuestIndex.front() == 0) return true;
  return std::ranges::any_of(row.IssueQuestIndex, [&](uint32_t before) { return book.IsFinished(before); });
}

const QuestRow& RowOrRefuse(const World& world, int32_t index) {
  const auto row = RowOf(world, index);
  Require(static_cast<bool>(row), ErrorCode::eFailure_Table_LoadFail);
  return *row;
}

// A quest that the character runs and has not yet finished, or a refusal.
Held& Running(const Call& call, int32_t index) {
  Held* held = call.Player().Get<QuestBook>().Find(index);
  Require(held && !held->finished, ErrorCode::State_Error);
  return *held;
}

// Entries that are malformed, or name no item, give nothing.
std::vector<ItemEntry> RewardItems(const World& world, const QuestRow& row) {
  std::vector<ItemEntry> items = ParseItemEntries(row.RewardItem);
  std::erase_if(items, [&](const ItemEntry& item) {
    return item.Count <= 0 || !world.Table<TBL::FLM_Item::RootObject>().Item.Find(item.Index);
  });
  return items;
}

// Equipment never stacks, so it comes piece by piece.
std::vector<ServerItemInfoT> GiveItems(World& world, Character& character, const QuestRow& row) {
  std::vector<ServerItemInfoT> given;
  for (const ItemEntry& item : RewardItems(world, row)) {
    const auto index = static_cast<int32_t>(item.Index);
    const bool stacks =
        world.Table<TBL::FLM_Item::RootObject>().Item.Find(index)->ItemUseType != TBL::ItemUseType_Equip;
    for (int64_t piece = 0; piece < (stacks ? 1 : item.Count); ++piece) {
      given.push_back(character.inventory.Add(world, index, stacks ? item.Count : 1, item.Level));
    }
  }
  // A stack given twice is told once, at its last count.
  std::vector<ServerItemInfoT> told;
  for (auto each = given.rbegin(); each != given.rend(); ++each) {
    if (std::ranges::none_of(told, [&](const auto& seen) { return seen.ItemSeq == each->ItemSeq; })) {
      told.insert(told.begin(), *each);
    }
  }
  return told;
}

// Marks the quest finished, pays its reward, and answers with the totals.
template <class Answer>
void Finish(const Call& call, Held& held, const QuestRow& row) {
  Character& character = call.Player();
  held.progress = static_cast<int32_t>(row.ChallengeValue);
  held.finished = true;
  Answer answer;
  answer.QuestIndex = held.index;
  answer.RewardAddExp = row.RewardExp;
  answer.CharacterTotalExp = character.exp + row.RewardExp;
  for (ServerItemInfoT& item : GiveItems(call.world, character, row)) answer.RewardItemList.emplace_back(item);
  call.Reply(answer);
  GainExp(call.world, character, row.RewardExp);
  LogInfo("{} finished the quest {}", character.nick, held.index);
}

// A talk counts with the quest's own NPC; a kill with a creature of the quest's kind, when it names one.
bool Counts(const World& world, const QuestRow& row, int32_t unitIndex) {
  if (row.ChallengeType == TBL::ChallengeType_Talk) return row.UnitIndex == static_cast<uint32_t>(unitIndex);
  if (row.SpeciesType == TBL::SpeciesType_None) return true;
  const auto unit = world.Table<TBL::FLM_Unit::RootObject>().Unit.Find(unitIndex);
  return unit && unit->SpeciesType == row.SpeciesType;
}

// The achievements that the character is on: one stage of each chain, rewarded once its chain ends.
struct AchievementBook {
  std::vector<Held> stages;
};

bool IsAchievementRow(const QuestRow& row) { return row.QuestType == TBL::QuestType_Achievement; }

// A level achievement counts the level itself.
int64_t ProgressOf(const QuestRow& row, const Held& held, const Character& character) {
  return row.ChallengeType == TBL::ChallengeType_Level ? character.level : held.progress;
}

AchievementInfoT AchievementRecord(const QuestRow& row, const Held& held, const Character& character) {
  const int64_t progress = ProgressOf(row, held, character);
  return {.AchievementIndex = held.index,
          .CompletedState = held.finished || progress >= static_cast<int64_t>(row.ChallengeValue),
          .ProgresValue = progress};
}

}  // namespace

// The class's first main quest, none for a class without one.
Checked<const QuestRow> FirstMainQuest(const World& world, const Character& character) {
  const auto stats = world.Table<TBL::FLM_Unit::RootObject>().DefaultClassStat.Find(character.unitIndex);
  if (!stats) return nullptr;
  const auto outfit =
      world.Table<TBL::FLM_Item::RootObject>().DefaultUnitItem.Find(static_cast<uint32_t>(stats->ClassType));
  return outfit ? RowOf(world, static_cast<int32_t>(outfit->StartMainQuest)) : nullptr;
}

Held Done(const QuestRow& row) {
  return {
      .index = static_cast<int32_t>(row.Index), .progress = static_cast<int32_t>(row.ChallengeValue), .finished = true};
}

namespace {

Checked<const QuestRow> NextOf(const World& world, const QuestRow& row) {
  return row.NextQuestIndex.empty() ? nullptr : RowOf(world, static_cast<int32_t>(row.NextQuestIndex.front()));
}

// Marks the main chain done from its first quest while `more` holds, and gives the first row it stopped at.
template <class More>
Checked<const QuestRow> FinishChainWhile(World& world, Character& character, More more) {
  QuestBook& book = character.Get<QuestBook>();
  auto row = FirstMainQuest(world, character);
  for (; row && more(*row) && !book.Find(static_cast<int32_t>(row->Index)); row = NextOf(world, *row)) {
    book.quests.push_back(Done(*row));
  }
  return row;
}

bool IsGuided(const QuestRow& row) { return row.SubGuideIndex != 0; }

}  // namespace

Checked<const QuestRow> FinishTutorial(World& world, Character& character) {
  return FinishChainWhile(world, character, IsGuided);
}

void SkipOpeningQuest(World& world, Character& character) {
  const auto row = FinishTutorial(world, character);
  if (!row || character.Get<QuestBook>().Find(static_cast<int32_t>(row->Index))) return;
  QuestBook& book = character.Get<QuestBook>();
  book.quests.push_back(Done(*row));
  if (const auto next = NextOf(world, *row); next && next->QuestType == TBL::QuestType_Main) {
    book.quests.push_back(Held{.index = static_cast<int32_t>(next->Index)});
  }
}

void ReachMainQuest(World& world, Character& character, int32_t questIndex) {
  FinishChainWhile(world, character,
                   [questIndex](const QuestRow& row) { return row.Index != static_cast<uint32_t>(questIndex); });
  QuestBook& book = character.Get<QuestBook>();
  if (!book.Find(questIndex)) book.quests.push_back(Held{.index = questIndex});
}

void FinishMainQuests(World& world, Character& character) {
  FinishChainWhile(world, character, [](const QuestRow&) { return true; });
}

namespace {

std::vector<QuestRecord> RecordsOf(const std::vector<Held>& book) {
  std::vector<QuestRecord> records;
  for (const Held& held : book) records.push_back({held.index, held.progress, held.finished});
  return records;
}

}  // namespace

std::vector<QuestRecord> QuestRecords(Character& character) { return RecordsOf(character.Get<QuestBook>().quests); }

std::vector<QuestRecord> AchievementRecords(Character& character) {
  return RecordsOf(character.Get<AchievementBook>().stages);
}

std::vector<ServerItemInfoT> GiveQuestItems(World& world, Character& character, const QuestRow& row) {
  return GiveItems(world, character, row);
}

void AdvanceQuests(World& world, Character& character, TBL::ChallengeType challenge, int32_t unitIndex,
                   int32_t amount) {
  STC_QUEST_UPDATE_NTFT update;
  for (Held& held : character.Get<QuestBook>().quests) {
    const auto row = RowOf(world, held.index);
    if (held.finished || !row || row->ChallengeType != challenge || IsGoalMet(*row, held)) continue;
    if (!Counts(world, *row, unitIndex)) continue;
    held.progress = std::min<int64_t>(held.progress + amount, row->ChallengeValue);
    update.QuestUpdateInfo.emplace_back(RunInfo(*row, held));
  }
  if (!update.QuestUpdateInfo.empty()) character.Send(update);

  STC_ACHIEVEMENT_UPDATE_NTFT achievements;
  for (Held& held : character.Get<AchievementBook>().stages) {
    const auto row = RowOf(world, held.index);
    if (held.finished || !row || row->ChallengeType != challenge || IsGoalMet(*row, held)) continue;
    if (!Counts(world, *row, unitIndex)) continue;
    held.progress = std::min<int64_t>(held.progress + amount, row->ChallengeValue);
    achievements.AchievementUpdateInfo.emplace_back(AchievementRecord(*row, held, character));
  }
  if (!achievements.AchievementUpdateInfo.empty()) character.Send(achievements);
}

// Each chain of achievements starts at its first stage. One who starts past the first level has had the tutorial.
SANDBOX_HOOK(Created, world, character) {
  if (world.startLevel > 1) FinishTutorial(world, character);
  for (const QuestRow& row : world.Table<TBL::FLM_Quest::RootObject>().Quest) {
    if (!IsAchievementRow(row) || !(row.IssueQuestIndex.empty() || row.IssueQuestIndex.front() == 0)) continue;
    character.Get<AchievementBook>().stages.push_back(Held{.index = static_cast<int32_t>(row.Index)});
  }
}

// A stage in the list is one still to claim, complete or not; a last stage already rewarded is told apart, in the
// notice of finished achievements, since the list's record has no room to say that its reward is taken.
SANDBOX_HANDLER(CTS_ACHIEVEMENT_LIST_REQ, call, request) {
  Character& character = call.Player();
  STC_ACHIEVEMENT_LIST_ACKT list;
  STC_ACHIEVEMENT_COM_LIST_NTFT finished;
  for (const Held& held : character.Get<AchievementBook>().stages) {
    const auto row = RowOf(call.world, held.index);
    if (!row) continue;
    if (held.finished) {
      finished.AchievementComList.push_back(held.index);
    } else {
      list.AchievementInfoList.emplace_back(AchievementRecord(*row, held, character));
    }
  }
  if (!finished.AchievementComList.empty()) call.Send(finished);
  call.Reply(list);
}

// Pays the stage and moves on to the next one, which keeps the progress; the last stays, rewarded.
SANDBOX_HANDLER(CTS_ACHIEVEMENT_FINISH_REQ, call, request) {
  Character& character = call.Player();
  auto& stages = character.Get<AchievementBook>().stages;
  const auto held = std::ranges::find(stages, request.AchievementIndex(), &Held::index);
  Require(held != stages.end() && !held->finished, ErrorCode::State_Error);
  const QuestRow& row = RowOrRefuse(call.world, held->index);
  Require(IsAchievementRow(row) && ProgressOf(row, *held, character) >= static_cast<int64_t>(row.ChallengeValue),
          ErrorCode::State_Error);
  STC_ACHIEVEMENT_FINISH_ACKT answer;
  answer.AchievementIndex = held->index;
  answer.RewardAddExp = row.RewardExp;
  answer.CharacterTotalExp = character.exp + row.RewardExp;
  for (ServerItemInfoT& item : GiveItems(call.world, character, row)) answer.RewardItemList.emplace_back(item);
  const uint32_t next = row.NextQuestIndex.empty() ? 0 : row.NextQuestIndex.front();
  if (next != 0 && RowOf(call.world, static_cast<int32_t>(next))) {
    held->index = static_cast<int32_t>(next);
  } else {
    held->finished = true;
  }
  call.Reply(answer);
  GainExp(call.world, character, row.RewardExp);
}

SANDBOX_HOOK(Login, world, character) {
  STC_QUEST_RUN_LIST_NTFT running;
  STC_QUEST_COM_LIST_NTFT finished{.End = true};
  for (const Held& held : character.Get<QuestBook>().quests) {
    const auto row = RowOf(world, held.index);
    if (!row) continue;
    if (held.finished) {
      finished.QuestComList.emplace_back(QuestComInfoT{.QuestIndex = held.index});
    } else {
      running.QuestRunList.emplace_back(RunInfo(*row, held));
    }
  }
  character.Send(running);
  character.Send(finished);
}

SANDBOX_HANDLER(CTS_QUEST_START_REQ, call, request) {
  Character& character = call.Player();
  QuestBook& book = character.Get<QuestBook>();
  const QuestRow& row = RowOrRefuse(call.world, request.QuestIndex());
  Require(!book.Find(request.QuestIndex()) && IsOpen(book, row) && character.level >= row.IssueLevel,
          ErrorCode::State_Error);
  book.quests.push_back(Held{.index = request.QuestIndex()});
  call.Reply(STC_QUEST_START_ACKT{.QuestIndex = request.QuestIndex()});
}

// Several at once, as events start theirs; each that may start is told, and the others are passed over. The client
// asks for the quests of every event it is told of, also of one that is still to come.
SANDBOX_HANDLER(CTS_QUEST_START_VAR_REQ, call, request) {
  Character& character = call.Player();
  QuestBook& book = character.Get<QuestBook>();
  for (const int32_t index : request.QuestIndex()) {
    const auto row = RowOf(call.world, index);
    if (!row || book.Find(index) || !IsOpen(book, *row) || character.level < row->IssueLevel) continue;
    if (row->QuestType == TBL::QuestType_Event && !IsEventQuestOpen(call.world, index)) continue;
    book.quests.push_back(Held{.index = index});
    call.Send(STC_QUEST_START_VAR_NTFT{.QuestIndex = index});
  }
}

SANDBOX_HANDLER(CTS_QUEST_FINISH_REQ, call, request) {
  const QuestRow& row = RowOrRefuse(call.world, request.QuestIndex());
  Held& held = Running(call, request.QuestIndex());
  Require(IsGoalMet(row, held), ErrorCode::State_Error);
  Finish<STC_QUEST_FINISH_ACKT>(call, held, row);
}

// A trigger quest is met by arriving: the client's word is taken for it.
SANDBOX_HANDLER(CTS_QUEST_TRIGGER_FINISH_REQ, call, request) {
  const QuestRow& row = RowOrRefuse(call.world, request.QuestIndex());
  Held& held = Running(call, request.QuestIndex());
  Require(row.ChallengeType == TBL::ChallengeType_Trigger, ErrorCode::State_Error);
  Finish<STC_QUEST_TRIGGER_FINISH_ACKT>(call, held, row);
}

SANDBOX_HANDLER(CTS_MAIN_QUEST_SKIP_REQ, call, request) {
  const QuestRow& row = RowOrRefuse(call.world, request.QuestIndex());
  Held& held = Running(call, request.QuestIndex());
  Require(row.QuestType == TBL::QuestType_Main, ErrorCode::State_Error);
  Finish<STC_MAIN_QUEST_SKIP_ACKT>(call, held, row);
}

// Main quests are never given up.
SANDBOX_HANDLER(CTS_QUEST_GIVE_UP_REQ, call, request) {
  const QuestRow& row = RowOrRefuse(call.world, request.QuestIndex());
  Running(call, request.QuestIndex());
  Require(row.QuestType != TBL::QuestType_Main, ErrorCode::State_Error);
  std::erase_if(call.Player().Get<QuestBook>().quests,
                [&](const Held& each) { return each.index == request.QuestIndex(); });
  call.Reply(STC_QUEST_GIVE_UP_ACKT{.QuestIndex = request.QuestIndex()});
}

}  // namespace farland::sandbox
