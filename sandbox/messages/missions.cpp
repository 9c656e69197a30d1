// A character's missions. Each mission board of the tables that is in use deals its quests on offer at creation; a
// kill counts toward the running missions that ask for kills, and a finished one's reward counts toward its board's
// bonus. Repeat missions are offered by the client itself; the server takes them on up to the board's limits.

#include "sandbox/messages/missions.h"

#include <algorithm>
#include <vector>

#include "data/tables/groups/guide_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_text.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/mission.h"
#include "sandbox/field/experience.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/quests.h"
#include "support/strings.h"

namespace farland::sandbox {
namespace {

using QuestRow = TBL::FLM_Quest::Quest;
using Board = TBL::FLM_Quest::Mission;
using State = FarlandProtocol::Q_COMPLETED_STATE_TYPE;

// A character's missions whatever their state, in the order the list answer sends them. Boards are
// not stored here; they are found again from the quest row when needed.
struct MissionBook {
  std::vector<MissionInfoT> missions;

  // Gives null when the mission is not held. The pointer leads into the vector, so adding or
  // erasing a mission can leave it dangling.
  MissionInfoT* Find(int32_t index) {
    const auto found = std::ranges::find(missions, index, &MissionInfoT::MissionIndex);
    return found == missions.end() ? nullptr : &*found;
  }
};

const auto& Tables(const World& world) { return world.Table<TBL::FLM_Quest::RootObject>(); }

// Mission indices are signed in the messages and unsigned as table keys, hence the cast. The index
// may come straight from a client, so callers test the result before reading the row.
Checked<const QuestRow> RowOf(const World& world, int32_t index) {
  return Tables(world).Quest.Find(static_cast<uint32_t>(index));
}

// A quest and its board are linked by the group alone. The first board in table order with that
// group is taken, and a group without a board gives null.
Checked<const Board> BoardOf(const World& world, const QuestRow& row) {
  for (const Board& board : Tables(world).Mission) {
    if (board.QuestGroupId == row.Group) return &board;
  }
  return nullptr;
}

// A bonus is an ordinary quest row that some board names as its CompleteQuestId. All boards are
// searched, whether in use or not.
bool IsBonus(const World& world, uint32_t index) {
  return std::ranges::any_of(Tables(world).Mission, [&](const Board& board) { return board.CompleteQuestId == index; });
}

// Turns an index from a request into the held mission, or ends the request with State_Error. The
// reference leads into the book's vector and must not be kept across an insertion or erasure.
MissionInfoT& Held(const Call& call, int32_t index) {
  MissionInfoT* held = call.Player().Get<MissionBook>().Find(index);
  Require(held != nullptr, ErrorCode::State_Error);
  return *held;
}

// A bonus counts the rewarded missions of its board.
void CountTowardBonus(World& world, Character& character, const QuestRow& rewarded) {
  const auto board = BoardOf(world, rewarded);
  // A CompleteQuestId of 0 means that the board has no bonus.
  if (!board || board->CompleteQuestId == 0) return;
  MissionBook& book = character.Get<MissionBook>();
  MissionInfoT* bonus = book.Find(static_cast<int32_t>(board->CompleteQuestId));
  const auto bonusRow = RowOf(world, static_cast<int32_t>(board->CompleteQuestId));
  // A bonus counts while still in NONE, because CTS_MISSION_RUN_REQ refuses to start one. Once in
  // SUCCESS or REWARD_GET it no longer moves, so finishing the bonus itself cannot count toward it
  // again.
  if (!bonus || !bonusRow || bonus->CompletedState != State::NONE) return;
  // The progress stops at the goal: with a ChallengeValue of 3, the third rewarded mission moves
  // it from 2 to 3 and sets SUCCESS.
  bonus->ProgresValue = std::min<int32_t>(bonus->ProgresValue + 1, static_cast<int32_t>(bonusRow->ChallengeValue));
  if (bonus->ProgresValue >= static_cast<int64_t>(bonusRow->ChallengeValue)) bonus->CompletedState = State::SUCCESS;
  character.Send(STC_MISSION_UPDATE_NTFT{.MissionUpdateInfo = {*bonus}});
}

// Pays the items and the experience of the row and fills in the fields that both finish answers
// share. It checks no state; the caller must have made sure that the mission is in SUCCESS.
template <class Answer>
Answer Reward(const Call& call, MissionInfoT& held, const QuestRow& row) {
  Character& character = call.Player();
  Answer answer;
  answer.MissionIndex = held.MissionIndex;
  answer.RewardAddExp = row.RewardExp;
  // The total is worked out before GainExp runs, so the reward is added here: 500 held and 120
  // gained are reported as 620.
  answer.CharacterTotalExp = character.exp + row.RewardExp;
  for (ServerItemInfoT& item : GiveQuestItems(call.world, character, row)) answer.RewardItemList.emplace_back(item);
  GainExp(call.world, character, row.RewardExp);
  return answer;
}

}  // namespace

// Random guild missions come with a guild; the others are dealt to every new character.
SANDBOX_HOOK(Created, world, character) {
  MissionBook& book = character.Get<MissionBook>();
  for (const Board& board : Tables(world).Mission) {
    // A repeat board deals nothing; it sets how many repeat rewards the character may still take.
    // This comes before the test of IsUse, so that flag has no say in the count.
    if (board.QuestType == TBL::QuestType_Mission_Repeat) {
      SheetOf(character).RepeatMissionCount = static_cast<int8_t>(board.DayLimitCnt);
    }
    if (!board.IsUse || board.QuestType == TBL::QuestType_Mission_Random_Guild ||
        board.QuestType == TBL::QuestType_Mission_Repeat) {
      continue;
    }
    uint32_t dealt = 0;
    for (const QuestRow& row : Tables(world).Quest) {
      // Rows of other groups and bonuses are passed over before the counter moves, so they take up
      // none of the board's places.
      if (row.Group != board.QuestGroupId || IsBonus(world, row.Index)) continue;
      // A QuestListCnt of 0 sets no limit. With 3, the counter reads 0, 1 and 2 for the rows that
      // are dealt, and the fourth matching row ends the loop.
      if (board.QuestListCnt != 0 && dealt++ >= board.QuestListCnt) break;
      book.missions.push_back({.MissionIndex = static_cast<int32_t>(row.Index)});
    }
    // The bonus follows the missions of its board and does not count toward QuestListCnt. The
    // search keeps a bonus that is already in the book from being added twice.
    if (board.CompleteQuestId != 0 && !book.Find(static_cast<int32_t>(board.CompleteQuestId))) {
      book.missions.push_back({.MissionIndex = static_cast<int32_t>(board.CompleteQuestId)});
    }
  }
}

// The whole book goes out, with bonuses and missions already rewarded among the rest;
// CompletedState tells them apart.
SANDBOX_HANDLER(CTS_MISSION_LIST_REQ, call, request) {
  STC_MISSION_LIST_ACKT list;
  for (const MissionInfoT& held : call.Player().Get<MissionBook>().missions) list.MissionInfoList.emplace_back(held);
  call.Reply(list);
}

SANDBOX_HANDLER(CTS_MISSION_RUN_REQ, call, request) {
  MissionInfoT& held = Held(call, request.MissionIndex());
  // A mission starts from NONE alone, so one that is running, waiting for its reward or already
  // rewarded is refused.
  Require(held.CompletedState == State::NONE && !IsBonus(call.world, static_cast<uint32_t>(held.MissionIndex)),
          ErrorCode::State_Error);
  held.CompletedState = State::RUN;
  call.Reply(STC_MISSION_RUN_ACKT{.MissionIndex = held.MissionIndex});
}

SANDBOX_HANDLER(CTS_MISSION_REPEAT_RUN_REQ, call, request) {
  Character& character = call.Player();
  const auto row = RowOf(call.world, request.MissionIndex());
  // The book may not hold this mission yet, so the request is checked against the table: the row
  // must exist, be a repeat mission and be open at the character's level.
  Require(row && row->QuestType == TBL::QuestType_Mission_Repeat && character.level >= row->IssueLevel,
          ErrorCode::State_Error);
  const auto board = BoardOf(call.world, *row);
  MissionBook& book = character.Get<MissionBook>();
  // Finished missions whose reward is still waiting keep their place, so they count as busy along
  // with the running ones.
  const auto busy = std::ranges::count_if(book.missions, [&](const MissionInfoT& held) {
    const auto other = RowOf(call.world, held.MissionIndex);
    return other && other->QuestType == TBL::QuestType_Mission_Repeat &&
           (held.CompletedState == State::RUN || held.CompletedState == State::SUCCESS);
  });
  // The day's count falls when a reward is taken, not at the start, so the missions under way must
  // fit into what is left. With a LimitCheckCnt of 3, 2 left and 2 busy, the request is refused.
  Require(board && busy < static_cast<int64_t>(board->LimitCheckCnt) && busy < SheetOf(character).RepeatMissionCount,
          ErrorCode::State_Error);
  MissionInfoT* held = book.Find(request.MissionIndex());
  Require(!held || held->CompletedState == State::NONE, ErrorCode::State_Error);
  // A mission repeated earlier is still in the book, back in NONE, and is used again; a new entry
  // is made the first time.
  if (!held) held = &book.missions.emplace_back(MissionInfoT{.MissionIndex = request.MissionIndex()});
  held->CompletedState = State::RUN;
  call.Reply(STC_MISSION_REPEAT_RUN_ACKT{.MissionIndex = request.MissionIndex()});
}

SANDBOX_HANDLER(CTS_MISSION_CANCEL_REQ, call, request) {
  MissionInfoT& held = Held(call, request.MissionIndex());
  Require(held.CompletedState == State::RUN, ErrorCode::State_Error);
  held.CompletedState = State::NONE;
  // Starting a mission sets its state alone, so the progress has to be cleared here or the next
  // run would begin with the old count. The mission stays in the book, on offer again.
  held.ProgresValue = 0;
  call.Reply(STC_MISSION_CANCEL_ACKT{.MissionIndex = held.MissionIndex});
}

SANDBOX_HANDLER(CTS_MISSION_FINISH_REQ, call, request) {
  MissionInfoT& held = Held(call, request.MissionIndex());
  const auto row = RowOf(call.world, held.MissionIndex);
  Require(row && held.CompletedState == State::SUCCESS && row->QuestType != TBL::QuestType_Mission_Repeat,
          ErrorCode::State_Error);
  // REWARD_GET is what makes a second request for the same mission fail the check above. Bonuses
  // are collected through this handler too.
  held.CompletedState = State::REWARD_GET;
  call.Reply(Reward<STC_MISSION_FINISH_ACKT>(call, held, *row));
  // The bonus moves after the answer is sent, so the client hears of the reward before the bonus
  // update.
  CountTowardBonus(call.world, call.Player(), *row);
}

// The finished mission is offered again at once, while the day allows more.
SANDBOX_HANDLER(CTS_MISSION_REPEAT_FINISH_REQ, call, request) {
  Character& character = call.Player();
  MissionInfoT& held = Held(call, request.MissionIndex());
  const auto row = RowOf(call.world, held.MissionIndex);
  Require(row && held.CompletedState == State::SUCCESS && row->QuestType == TBL::QuestType_Mission_Repeat,
          ErrorCode::State_Error);
  // The reward is built while the mission still stands as finished; the reset to a fresh entry
  // comes after it.
  auto answer = Reward<STC_MISSION_REPEAT_FINISH_ACKT>(call, held, *row);
  auto& left = SheetOf(character).RepeatMissionCount;
  // The count stops at zero: 1 becomes 0, and 0 stays 0.
  left = static_cast<int8_t>(std::max(left - 1, 0));
  // Keeps the index and puts the other fields back to their defaults, so the mission can be
  // started again through CTS_MISSION_REPEAT_RUN_REQ.
  held = {.MissionIndex = held.MissionIndex};
  answer.RepeatMissionCount = static_cast<int8_t>(left);
  call.Reply(answer);
}

// The missions on offer of that type give way to the others of their boards, at the board's price for each.
SANDBOX_HANDLER(CTS_MISSION_CHANGE_REQ, call, request) {
  Character& character = call.Player();
  MissionBook& book = character.Get<MissionBook>();
  const auto type = static_cast<TBL::QuestType>(request.QuestType());
  std::vector<int32_t> offered;
  Checked<const Board> board;
  for (const MissionInfoT& held : book.missions) {
    const auto row = RowOf(call.world, held.MissionIndex);
    if (!row || row->QuestType != type || held.CompletedState != State::NONE) continue;
    // A bonus is neither exchanged nor paid for.
    if (IsBonus(call.world, row->Index)) continue;
    offered.push_back(held.MissionIndex);
    board = BoardOf(call.world, *row);
  }
  Require(!offered.empty() && board && !board->ResetCost.empty(), ErrorCode::State_Error);
  const std::vector<ItemEntry> cost = ParseItemEntries(board->ResetCost);
  Require(!cost.empty(), ErrorCode::State_Error);
  // The first entry of ResetCost is the price of one mission: at 5 of an item each, three missions
  // on offer cost 15. The checks all come before Pay, so a refused change takes nothing.
  const int64_t price = cost.front().Count * static_cast<int64_t>(offered.size());
  const auto item = static_cast<int32_t>(cost.front().Index);
  Require(character.inventory.CountOf(item) >= price, ErrorCode::eFailure_Item_NotEnough);

  std::vector<int32_t> fresh;
  // Collected while the old offers are still in the book, so none of them can be drawn as its own
  // replacement.
  for (const QuestRow& row : Tables(call.world).Quest) {
    const auto index = static_cast<int32_t>(row.Index);
    if (row.Group == board->QuestGroupId && !book.Find(index) && !IsBonus(call.world, row.Index))
      fresh.push_back(index);
  }
  STC_MISSION_CHANGE_ACKT answer{.QuestType = request.QuestType()};
  answer.UseItem = character.inventory.Pay(item, price);
  for (size_t i = 0; i < offered.size(); ++i) {
    std::erase_if(book.missions, [&](const MissionInfoT& held) { return held.MissionIndex == offered[i]; });
    // When the board has too few other missions, the old ones fill the rest: offers 11, 12 and 13
    // with only 21 fresh become 21, 12 and 13. Replacements go to the end of the book.
    const int32_t next = i < fresh.size() ? fresh[i] : offered[i];
    answer.NewMissionList.emplace_back(book.missions.emplace_back(MissionInfoT{.MissionIndex = next}));
  }
  call.Reply(answer);
}

// A guide pays the items of its row that are flagged, once; the list of finished guides remembers it.
SANDBOX_HANDLER(CTS_GUIDE_END_REQ, call, request) {
  Character& character = call.Player();
  const auto row =
      call.world.Table<TBL::FLM_Guide::RootObject>().Guide.Find(static_cast<uint32_t>(request.GuideIndex()));
  Require(static_cast<bool>(row), ErrorCode::eFailure_Table_LoadFail);
  auto& finished = character.Get<STC_GUIDE_COM_LIST_ACKT>().GuideIndexList;
  STC_GUIDE_END_ACKT answer{.GuideIndex = request.GuideIndex()};
  // A guide that was finished before is still answered, with no items in the list.
  if (std::ranges::count(finished, request.GuideIndex()) == 0) {
    finished.push_back(request.GuideIndex());
    for (const std::string& entry : row->IssueItemReward) {
      // An entry reads flag:item:count, so "1:50:3" gives three of item 50, while "0:50:3" gives
      // nothing. Entries with fewer than three parts are skipped.
      const auto parts = Split(entry, ':');
      if (parts.size() < 3 || ParseNumber<int32_t>(parts[0]).value_or(0) <= 0) continue;
      answer.AddItemList.emplace_back(character.inventory.Add(call.world, ParseNumber<int32_t>(parts[1]).value_or(0),
                                                              ParseNumber<int64_t>(parts[2]).value_or(0)));
    }
  }
  call.Reply(answer);
}

void AdvanceMissions(World& world, Character& character, TBL::ChallengeType challenge, int32_t unitIndex) {
  STC_MISSION_UPDATE_NTFT update;
  for (MissionInfoT& held : character.Get<MissionBook>().missions) {
    const auto row = RowOf(world, held.MissionIndex);
    // Missions not yet started or already in SUCCESS do not move, and bonuses waiting in NONE are
    // passed over as well.
    if (held.CompletedState != State::RUN || !row || row->ChallengeType != challenge) continue;
    // SpeciesType_None accepts whatever unit was met. Otherwise the unit must be in the table and
    // of the same species.
    if (row->SpeciesType != TBL::SpeciesType_None) {
      const auto unit = world.Table<TBL::FLM_Unit::RootObject>().Unit.Find(unitIndex);
      if (!unit || unit->SpeciesType != row->SpeciesType) continue;
    }
    held.ProgresValue = std::min<int32_t>(held.ProgresValue + 1, static_cast<int32_t>(row->ChallengeValue));
    if (held.ProgresValue >= static_cast<int64_t>(row->ChallengeValue)) held.CompletedState = State::SUCCESS;
    update.MissionUpdateInfo.emplace_back(held);
  }
  // All missions that moved go out in one message, and nothing is sent when none did.
  if (!update.MissionUpdateInfo.empty()) character.Send(update);
}

}  // namespace farland::sandbox
