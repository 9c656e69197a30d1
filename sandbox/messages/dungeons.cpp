// Special dungeons with their play time, the snake tower's floors, and the boss dungeon's team matching and match.

#include "sandbox/messages/dungeons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_text.h"
#include "engine/scene/clock.h"
#include "protocol/messages/boss_dungeon.h"
#include "protocol/messages/dungeon.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/snake_tower.h"
#include "sandbox/field/experience.h"
#include "sandbox/field/field.h"
#include "sandbox/field/movement.h"
#include "sandbox/field/travel.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/party.h"

namespace farland::sandbox {
namespace {

// Keeps each character's dungeon time and tower counts in one Dungeons record, and the boss
// matches in one BossMatches record of the world. DungeonsOf fills the character's record on first
// use, so code that reads it goes through that function. The request handlers check what is asked
// first, then take payment or change counts, and answer; moves to another map go through Travel. A
// boss match passes from queued to found, gathers its yeses in accepted, and becomes an entry of
// fights, which ends by the titan's fall or by the timer. Delayed steps look up characters,
// matches and fights anew, since these may have changed or gone by then.
constexpr int32_t kZen = 11040101;
constexpr double kMoveOutSeconds = 1.0;
constexpr double kBossMatchSeconds = 1.0;
constexpr int32_t kBossDungeon = 140001;
// The arena's titan, and where it waits for the team, in sight of the gate.
constexpr int32_t kTitan = 20012;
constexpr glm::vec3 kTitanPost{-2.5f, 0, -1.5f};
constexpr int32_t kTitanFacing = 225;  // down and to the left, toward the gate

struct Allowance {
  double remainSec = 0;
  int16_t useCount = 0;
};

// A character's special dungeons and tower.
struct Dungeons {
  // By the index of the dungeon group, so difficulties of one group share its time. References
  // into a map stay valid while others are added, which the play time purchase relies on.
  std::map<uint32_t, Allowance> groups;
  // 0 while the character stands in no special dungeon. Only the group named here loses time in
  // RemainOf.
  uint32_t playingGroup = 0;
  double enteredAt = 0;  // When the current opening's clock last started.
  // -1 marks counts not loaded yet. DungeonsOf tests towerEnter alone and then loads all three, so
  // towerEnter must not fall below 0 later, or the day's counts would be filled afresh.
  int16_t towerEnter = -1, towerCharge = -1;
  int8_t towerSweep = -1;
  int16_t lastClearFloor = 0;
  // Set by the start request and put back to 0 by the end request.
  uint32_t towerRow = 0;  // The floor row being played.
};

// A party's match in the arena, until its titan falls or the time runs out.
struct BossFight {
  // Nicknames and not pointers, since a member may leave the world while the fight goes on.
  std::vector<std::string> team;
  Field* arena = nullptr;  // Shared maps stay with the world.
  int32_t titanId = 0;
};

// The parties that wait for a match, and those that are fighting.
struct BossMatches {
  // The team is a copy of the party as it was when it queued; a later change in the party does not
  // reach it.
  std::map<std::string, std::vector<std::string>> queued;  // by master
  // A master listed here is also in queued, and the steps that remove a queue remove its match as
  // well. The agreement timer reads the team on the strength of that.
  std::map<std::string, int32_t> found;                    // by master: the match each waits to hear yes to
  // Numbers the matches, so that a timer can tell its own match from a later one of the same
  // master.
  int32_t matchesFound = 0;
  // One set for all parties. A match that ends in any way must take its team's names out, or an
  // old yes would count for the next match.
  std::set<std::string> accepted;
  std::vector<BossFight> fights;
};

using FLM_Stage = TBL::FLM_Stage::RootObject;
using FLM_StageDungeon = TBL::FLM_StageDungeon::RootObject;

// Must come before any direct change to the record: it loads the day's counts and gives every
// dungeon group of the table an allowance.
Dungeons& DungeonsOf(World& world, Character& character) {
  Dungeons& dungeons = character.Get<Dungeons>();
  const TBL::FLM_Vars& vars = world.Vars();
  if (dungeons.towerEnter < 0) {
    dungeons.towerEnter = static_cast<int16_t>(vars.SnakeTower_FreeEnterCnt);
    dungeons.towerCharge = static_cast<int16_t>(vars.SnakeTower_DiaChargeEnterCnt);
    dungeons.towerSweep = static_cast<int8_t>(vars.SnakeTower_FreeSweepCnt);
  }
  for (const auto& group : world.Table<FLM_StageDungeon>().DungeonGroup) {
    // An allowance that exists already is left alone, so calling this on each request does not
    // refill the time. A group with 3600 seconds that is down to 600 stays at 600.
    dungeons.groups.try_emplace(group.Index, Allowance{.remainSec = static_cast<double>(group.PlayTime)});
  }
  return dungeons;
}

// Time spent inside counts against the opening's allowance.
double RemainOf(World& world, Dungeons& dungeons, uint32_t group) {
  Allowance& allowance = dungeons.groups[group];
  // Charges the seconds since the last reading and moves the start to now, so that they are not
  // charged twice. With 3600 seconds left, entry at 100 and a call at 160, 3540 remain; a second
  // call at 170 takes off only 10 more. The time left stops at 0.
  if (dungeons.playingGroup == group) {
    allowance.remainSec = std::max(0.0, allowance.remainSec - (world.Now() - dungeons.enteredAt));
    dungeons.enteredAt = world.Now();
  }
  return allowance.remainSec;
}

// Expects the stack as it is after the addition: the total is read from it, while the added count
// is passed in.
UpdateItemInfoT Gained(const ServerItemInfoT& stack, int64_t added) {
  return UpdateItemInfoT{
      .ItemSeq = stack.ItemSeq, .ItemIndex = stack.ItemIndex, .ItemAddCount = added, .ItemTotCount = stack.ItemCount};
}

// Puts the items into the bag at once and returns the changes for an answer or a move to carry.
// Each entry gets its own record, even when two go to the same stack.
std::vector<Boxed<UpdateItemInfoT>> Grant(World& world, Character& character, const std::vector<std::string>& rewards) {
  std::vector<Boxed<UpdateItemInfoT>> gained;
  for (const ItemEntry& entry : ParseItemEntries(rewards)) {
    gained.push_back(
        Gained(character.inventory.Add(world, static_cast<int32_t>(entry.Index), entry.Count), entry.Count));
  }
  return gained;
}

const TBL::FLM_Teleport::Teleport& TeleportOf(World& world, uint32_t index) {
  const auto row = world.Table<TBL::FLM_Teleport::RootObject>().Teleport.Find(index);
  // The row is read through right after this, so an unknown index has to be refused here.
  Require(static_cast<bool>(row), ErrorCode::eFailure_Move_server);
  return *row;
}

Checked<const TBL::FLM_Stage::SnakeTower> FloorRow(World& world, int32_t index) {
  return world.Table<FLM_Stage>().SnakeTower.Find(index);
}

// On the server's own clock, which in the sandbox is the local one.
bool IsOpen(const TBL::FLM_StageDungeon::DungeonGroup& group) {
  if (group.IsAllDayOpen) return true;
  const DateTime now = DateTime::FromUnixSeconds(World::UnixNow()) + Clock::UtcOffset();
  // One matching window is enough. A text that can't be parsed counts as closed, and so does an
  // empty list.
  return std::ranges::any_of(group.OpenDay, [&](const std::string& text) {
    const std::optional<OpenWindow> window = ParseOpenWindow(text);
    return window && IsInOpenWindow(*window, now);
  });
}

}  // namespace

void ClimbTower(World& world, Character& character, int16_t floor, int16_t entriesLeft) {
  // The counts have to be loaded before the entries are overwritten. Were towerEnter set first,
  // the purchases and sweeps would stay at -1.
  Dungeons& tower = DungeonsOf(world, character);
  tower.lastClearFloor = floor;
  tower.towerEnter = entriesLeft;
}

TowerDay TowerOf(World& world, Character& character) {
  const Dungeons& tower = DungeonsOf(world, character);
  return {.entriesLeft = tower.towerEnter, .lastClearFloor = tower.lastClearFloor};
}

// More than a reading: it also starts and stops the clock. The first difficulty whose stage is the
// character's map decides the group, and on a map that is none of these the playing group is
// cleared.
int64_t DungeonRemainSecOf(World& world, Character& character) {
  Dungeons& dungeons = DungeonsOf(world, character);
  for (const auto& difficulty : world.Table<FLM_StageDungeon>().DungeonDifficulty) {
    if (static_cast<int32_t>(difficulty.StageIndex) != character.mapIndex) continue;
    // The clock starts only when the group changes. Restarting it on each call would forgive the
    // time spent since the last one.
    if (dungeons.playingGroup != difficulty.GroupId) {
      dungeons.playingGroup = difficulty.GroupId;
      dungeons.enteredAt = world.Now();
    }
    // Part seconds are dropped, so 59.9 is told as 59.
    return static_cast<int64_t>(RemainOf(world, dungeons, difficulty.GroupId));
  }
  dungeons.playingGroup = 0;
  return 0;
}

SANDBOX_HANDLER(CTS_STAGE_DUNGEON_LIST_REQ, call, request) {
  Character& character = call.Player();
  Dungeons& dungeons = DungeonsOf(call.world, character);
  STC_STAGE_DUNGEON_LIST_ACKT answer;
  for (auto& [group, allowance] : dungeons.groups) {
    answer.StageDungeonList.push_back(
        UserStageDungeonInfoT{.DungeonGroupIndex = static_cast<int32_t>(group),
                              .UseCount = allowance.useCount,
                              .UseRemainSec = static_cast<int32_t>(RemainOf(call.world, dungeons, group))});
  }
  // The first buff of each difficulty is active today.
  for (const auto& difficulty : call.world.Table<FLM_StageDungeon>().DungeonDifficulty) {
    // Without an ability, or with 0 in the first place, the difficulty is left out of the buff
    // list.
    if (difficulty.MonsterApplyAbility.empty() || difficulty.MonsterApplyAbility[0] == 0) continue;
    answer.StageBuffDataList.push_back(
        StageDungeonBuffInfoT{.DungeonIndex = static_cast<int32_t>(difficulty.Index),
                              .BuffList = {static_cast<int32_t>(difficulty.MonsterApplyAbility[0])}});
  }
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_JOIN_STAGE_DUNGEON_REQ, call, request) {
  Character& character = call.Player();
  const auto difficulty = call.world.Table<FLM_StageDungeon>().DungeonDifficulty.Find(request.DungeonIndex());
  Require(static_cast<bool>(difficulty), ErrorCode::State_Error);
  // The level and the opening hours are tested before any cost is looked at, and nothing has
  // changed when one of them refuses.
  Require(character.level >= static_cast<int32_t>(difficulty->OpenLevel), ErrorCode::eFailure_Move_server);
  const auto group = call.world.Table<FLM_StageDungeon>().DungeonGroup.Find(difficulty->GroupId);
  Require(group && IsOpen(*group), ErrorCode::eFailure_DungeonNotEnter);
  Dungeons& dungeons = DungeonsOf(call.world, character);
  // Less than one whole second counts as used up: 0.5 is refused, 1 is enough.
  Require(RemainOf(call.world, dungeons, difficulty->GroupId) >= 1, ErrorCode::State_Error);
  std::optional<ItemEntry> entry;
  // The listed costs are alternatives, and the client names the one it pays with. Only that item
  // is charged, at the count in the table and not one from the request.
  for (const std::string& cost : difficulty->NeedCostList) {
    const auto parsed = ParseItemEntry(cost);
    if (parsed && static_cast<int32_t>(parsed->Index) == request.NeedItemIndex()) entry = parsed;
  }
  Require(request.NeedItemIndex() == 0 || entry, ErrorCode::State_Error);
  // Both balances are tested before either is paid, so a lack of the item can't leave the zen
  // already spent.
  Require(character.inventory.CountOf(kZen) >= difficulty->EnterZenCost, ErrorCode::eFailure_Item_NotEnough);
  Require(!entry || character.inventory.CountOf(static_cast<int32_t>(entry->Index)) >= entry->Count,
          ErrorCode::eFailure_Item_NotEnough);
  std::vector<UpdateItemInfoT> spent;
  if (difficulty->EnterZenCost > 0) spent.push_back(character.inventory.Pay(kZen, difficulty->EnterZenCost));
  if (entry) spent.push_back(character.inventory.Pay(static_cast<int32_t>(entry->Index), entry->Count));
  call.Reply(STC_JOIN_STAGE_DUNGEON_ACKT{});
  // The paid stacks go along with the move, as the answer itself carries none.
  Travel(call.world, character, TeleportOf(call.world, difficulty->TeleportId), spent);
}

SANDBOX_HANDLER(CTS_DUNGEON_ADD_PLAYTIME_REQ, call, request) {
  Character& character = call.Player();
  const auto difficulty = call.world.Table<FLM_StageDungeon>().DungeonDifficulty.Find(request.DungeonIndex());
  Require(static_cast<bool>(difficulty), ErrorCode::State_Error);
  const auto group = call.world.Table<FLM_StageDungeon>().DungeonGroup.Find(difficulty->GroupId);
  // The first entry of ConsumeItem is the price, so an empty list means that this group's time
  // can't be extended.
  Require(group && !group->ConsumeItem.empty(), ErrorCode::State_Error);
  Dungeons& dungeons = DungeonsOf(call.world, character);
  Allowance& allowance = dungeons.groups[group->Index];
  // useCount counts the purchases of time and not the visits.
  Require(allowance.useCount < static_cast<int32_t>(group->LimiteAddTimeCount), ErrorCode::State_Error);
  const auto cost = ParseItemEntry(group->ConsumeItem[0]);
  Require(cost && character.inventory.CountOf(static_cast<int32_t>(cost->Index)) >= cost->Count,
          ErrorCode::eFailure_Item_NotEnough);
  const UpdateItemInfoT paid = character.inventory.Pay(static_cast<int32_t>(cost->Index), cost->Count);
  // Called for its effect: it charges the time spent so far before more is added. With 10 seconds
  // stored, 30 spent inside and 600 bought, the 10 fall to 0 and 600 remain. Adding first would
  // give 610 and later charge 30, leaving 580.
  RemainOf(call.world, dungeons, group->Index);
  allowance.remainSec += group->AddTime;
  allowance.useCount += 1;
  call.Reply(STC_DUNGEON_ADD_PLAYTIME_ACKT{
      .UseItem = paid, .RemainSec = static_cast<int32_t>(allowance.remainSec), .UseCount = allowance.useCount});
}

SANDBOX_HANDLER(CTS_SNAKE_TOWER_INFO_REQ, call, request) {
  Dungeons& tower = DungeonsOf(call.world, call.Player());
  call.Reply(STC_SNAKE_TOWER_INFO_ACKT{.SnakeTowerEnableEnterCount = tower.towerEnter,
                                       .SnakeTowerEnableChageCount = tower.towerCharge,
                                       .SnakeTowerEnableSweepCount = tower.towerSweep,
                                       .SnakeTowerLastClearFloor = tower.lastClearFloor});
}

SANDBOX_HANDLER(CTS_SNAKE_TOWER_START_REQ, call, request) {
  Character& character = call.Player();
  Dungeons& tower = DungeonsOf(call.world, character);
  const auto row = FloorRow(call.world, request.SnakeTowerIndex());
  // The player must already stand on the floor's own map; starting a floor moves nobody.
  Require(row && static_cast<int32_t>(row->StageIndex) == character.mapIndex, ErrorCode::State_Error);
  Require(tower.towerEnter > 0, ErrorCode::State_Error);
  // Floors up to one above the highest cleared may be played. With 5 cleared, 6 and those below it
  // pass and 7 is refused.
  Require(tower.lastClearFloor >= static_cast<int32_t>(row->Floor) - 1, ErrorCode::State_Error);
  // The end request reads the floor from here, as it names none itself. The entry is not spent
  // yet, only at the end.
  tower.towerRow = row->Index;
  call.Reply(STC_SNAKE_TOWER_START_ACKT{});
}

// The floor is booked, and a moment later the player is taken back to town.
SANDBOX_HANDLER(CTS_SNAKE_TOWER_END_REQ, call, request) {
  Character& character = call.Player();
  Dungeons& tower = DungeonsOf(call.world, character);
  const auto row = FloorRow(call.world, static_cast<int32_t>(tower.towerRow));
  // Refuses an end without a start, as long as the table has no row of index 0.
  Require(static_cast<bool>(row), ErrorCode::eFailure_SnakeTowerEndFail);
  tower.towerRow = 0;
  // A failed floor costs its entry too. The entries stop at 0 because a negative count would make
  // DungeonsOf load the day's counts again.
  tower.towerEnter = static_cast<int16_t>(std::max(0, tower.towerEnter - 1));
  std::vector<UpdateItemInfoT> won;
  // A play time above 0 stands for a cleared floor. With 0 there is no reward and the highest
  // floor stays.
  if (request.PlayTimeMilliSec() > 0) {
    // Has to be decided before lastClearFloor is raised below. With 5 cleared, floor 6 gives the
    // first clear's reward and raises it to 6; floor 4 gives the retry reward and leaves it as it
    // is.
    const bool first = static_cast<int32_t>(row->Floor) > tower.lastClearFloor;
    for (const auto& stack : Grant(call.world, character, first ? row->ClearRewardItem : row->RetryRewardItem)) {
      won.push_back(*stack);
    }
    tower.lastClearFloor = static_cast<int16_t>(std::max<int32_t>(tower.lastClearFloor, row->Floor));
  }
  call.Reply(STC_SNAKE_TOWER_END_ACKT{});
  // The delayed step outlives this handler, so it must not hold the call or the character. A
  // capture of this reference refers to the World itself and not to the local name.
  World& world = call.world;
  const std::string nick = character.nick;
  // The floor's rewards reach the client's bag with the move out, which carries the stacks they changed.
  world.After(kMoveOutSeconds, [&world, nick, won] {
    // One who has gone offline is not moved, but keeps the rewards, which were put into the bag
    // above.
    if (Character* player = world.FindCharacter(nick); player && player->IsOnline()) {
      Travel(world, *player, ReturnPoint(world, *player), won);
    }
  });
}

SANDBOX_HANDLER(CTS_SNAKE_TOWER_ENTER_CHARGE_REQ, call, request) {
  Character& character = call.Player();
  Dungeons& tower = DungeonsOf(call.world, character);
  const TBL::FLM_Vars& vars = call.world.Vars();
  // Each purchase turns one of the day's charges into one entry, so the entries that can be bought
  // end when the charges do.
  Require(tower.towerCharge > 0, ErrorCode::State_Error);
  const auto price = static_cast<int32_t>(vars.SnakeTower_DiaCharge_ItemIndex);
  Require(character.inventory.CountOf(price) >= vars.SnakeTower_DiaChargeCnt, ErrorCode::eFailure_Item_NotEnough);
  const UpdateItemInfoT paid = character.inventory.Pay(price, vars.SnakeTower_DiaChargeCnt);
  tower.towerCharge -= 1;
  tower.towerEnter += 1;
  call.Reply(STC_SNAKE_TOWER_ENTER_CHARGE_ACKT{
      .DayEnableChageCount = tower.towerCharge, .EnterEnableCount = tower.towerEnter, .UpdateItemList = paid});
}

SANDBOX_HANDLER(CTS_SNAKE_TOWER_SWEEP_REQ, call, request) {
  Character& character = call.Player();
  Dungeons& tower = DungeonsOf(call.world, character);
  Require(tower.towerSweep > 0 && tower.lastClearFloor > 0, ErrorCode::State_Error);
  const auto row = FloorRow(call.world, request.SnakeTowerIndex());
  // Only the highest cleared floor can be swept: with 7 cleared, a row of floor 6 is refused. A
  // sweep takes from its own count and uses no entry.
  Require(row && static_cast<int32_t>(row->Floor) == tower.lastClearFloor, ErrorCode::State_Error);
  tower.towerSweep -= 1;
  call.Reply(STC_SNAKE_TOWER_SWEEP_ACKT{.EnableSweepCount = tower.towerSweep,
                                        .UpdateItemList = Grant(call.world, character, row->SweepRewardItem)});
}

namespace {

// Names no longer in the world are passed over, and the others still get the message.
void SendToAll(World& world, const std::vector<std::string>& nicks, const auto& message) {
  for (const std::string& nick : nicks) {
    if (Character* member = world.FindCharacter(nick)) member->Send(message);
  }
}

// A 0 in a reward list is an empty place and must not reach the inventory: 5, 0, 7 becomes 5, 7.
std::vector<int32_t> NonZero(const std::vector<uint32_t>& items) {
  std::vector<int32_t> kept;
  for (const uint32_t item : items) {
    if (item != 0) kept.push_back(static_cast<int32_t>(item));
  }
  return kept;
}

// Each member still in the arena is told the outcome and given its rewards, and a while later is taken back out.
void EndBossFight(World& world, const BossFight& fight, BossDungeonResultType outcome) {
  const auto row = world.Table<FLM_Stage>().BossCompetition.Find(kBossDungeon);
  if (!row) return;
  const bool won = outcome == BossDungeonResultType::Win, drawn = outcome == BossDungeonResultType::Draw;
  // An outcome that is neither a win nor a draw takes the losing side's rewards.
  const int64_t exp = won ? row->VictoryRewardExp : drawn ? row->DrawRewardExp : row->LoseRewardExp;
  const int64_t zen = won ? row->VictoryRewardZen : drawn ? row->DrawRewardZen : row->LoseRewardZen;
  const std::vector<int32_t> items = NonZero(won     ? row->VictoryRewardItem
                                             : drawn ? row->DrawRewardItem
                                                     : row->LoseRewardItem);
  std::vector<std::string> present;
  for (const std::string& nick : fight.team) {
    Character* member = world.FindCharacter(nick);
    // Whoever has left the arena's map gets neither result nor rewards, and is not on the list of
    // those moved out later.
    if (!member || member->mapIndex != static_cast<int32_t>(row->StageIndex)) continue;
    present.push_back(nick);
    STC_BOSS_DUNGEON_RESULT_NTFT result{.Result = outcome, .TotalExp = exp};
    for (const int32_t item : items) result.UpdateItemList.push_back(Gained(member->inventory.Add(world, item, 1), 1));
    member->Send(result);
    Reward(world, *member, exp, zen);
  }
  const int32_t arena = static_cast<int32_t>(row->StageIndex);
  world.After(world.Vars().BossCompetition_EndDelay, [&world, present, arena] {
    for (const std::string& nick : present) {
      Character* member = world.FindCharacter(nick);
      // Checked again after the delay: one who has meanwhile left the arena must not be pulled
      // back to the return point.
      if (member && member->IsOnline() && member->mapIndex == arena)
        Travel(world, *member, ReturnPoint(world, *member));
    }
  });
}

// Takes the fight of that titan off the list; null when it has already ended.
std::optional<BossFight> TakeBossFight(World& world, int32_t titanId) {
  // Both the titan's fall and the timer come through here, and the first to come takes the entry.
  // The other then finds nothing, so a fight is ended and rewarded once.
  std::vector<BossFight>& fights = world.Get<BossMatches>().fights;
  const auto found = std::ranges::find(fights, titanId, &BossFight::titanId);
  if (found == fights.end()) return std::nullopt;
  // Moved out first, since the erase destroys this element or puts a later one in its place.
  BossFight fight = std::move(*found);
  fights.erase(found);
  return fight;
}

// The team goes into the arena, where the titan waits for it. Felling it wins the match; when the play time runs out
// with the titan standing, neither side has won it.
void StartBossFight(World& world, const std::vector<std::string>& team) {
  const auto row = world.Table<FLM_Stage>().BossCompetition.Find(kBossDungeon);
  if (!row) return;
  // Built in full before the first join message, so that each member gets the whole team. Slots
  // count only the members found: if the second of three is gone, the others get 0 and 1.
  std::vector<Boxed<BossDungeonUnitInfoT>> red;
  for (const std::string& nick : team) {
    if (const Character* member = world.FindCharacter(nick)) {
      red.push_back(BossDungeonUnitInfoT{
          .SlotIndex = static_cast<int16_t>(red.size()), .CharacterNick = nick, .CharacterIndex = member->unitIndex});
    }
  }
  SendToAll(world, team, STC_BOSS_DUNGEON_START_BRCT{});
  Field* arena = nullptr;
  for (const std::string& nick : team) {
    if (Character* member = world.FindCharacter(nick)) {
      member->Send(STC_BOSS_DUNGEON_JOIN_BRCT{.TeamType = 1, .RedUnitList = red});
      Travel(world, *member, TeleportOf(world, row->TeleportIndex));
      // Read after the move, when the member's field is the arena. It stays null when nobody of
      // the team is in the world, and then no titan is spawned.
      arena = &FieldOf(world, *member);
    }
  }
  if (!arena) return;
  const Actor& titan =
      arena->Spawn({.unitIndex = kTitan, .position = NearestGround(*arena, kTitanPost), .rotation = kTitanFacing});
  // The timer keeps the id and not the reference, since the titan may be long gone when it runs.
  const int32_t titanId = titan.id;
  world.Get<BossMatches>().fights.push_back({.team = team, .arena = arena, .titanId = titanId});
  world.After(row->TotalPalyTime, [&world, titanId] {
    const std::optional<BossFight> fight = TakeBossFight(world, titanId);
    if (!fight) return;
    // The arena is a shared map, so a titan left standing would still be there for the next team.
    fight->arena->npcs.remove_if([titanId](const Actor& npc) { return npc.id == titanId; });
    EndBossFight(world, *fight, BossDungeonResultType::Draw);
  });
}

// That master's party leaves the queue, with any match found for it: its members are told who left, and queue again
// to play. Both names are copies: the callers pass the queue's own key and a member of its team, which this erases.
void CallOffMatch(World& world, std::string master, std::string leaver) {
  BossMatches& matches = world.Get<BossMatches>();
  const auto queued = matches.queued.find(master);
  // Nothing to call off, and so nobody is told.
  if (queued == matches.queued.end()) return;
  // The names are taken out before the erase, as they are still needed to clear the yeses and to
  // send the message.
  const std::vector<std::string> team = std::move(queued->second);
  matches.queued.erase(queued);
  // With this gone, an agreement timer still running for the match finds nothing and does nothing.
  matches.found.erase(master);
  for (const std::string& nick : team) matches.accepted.erase(nick);
  SendToAll(world, team, STC_BOSS_DUNGEON_CANCEL_MATCHING_BRCT{.CharNick = leaver});
}

// The queue that holds that character, by its master; the end when none does.
auto QueueOf(BossMatches& matches, const std::string& nick) {
  return std::ranges::find_if(matches.queued,
                              [&](const auto& entry) { return std::ranges::count(entry.second, nick) > 0; });
}

}  // namespace

SANDBOX_HANDLER(CTS_BOSS_DUNGEON_MATCHING_REQ, call, request) {
  Character& character = call.Player();
  const std::vector<std::string> party = PartyMemberNicks(call.world, character.nick);
  Require(!party.empty(), ErrorCode::eFailure_Party_NotMaster);
  Require(request.DungeonIndex() == kBossDungeon, ErrorCode::State_Error);
  BossMatches& matches = call.world.Get<BossMatches>();
  // Queueing again drops the match found before, with the yeses given to it: the new one is answered anew.
  if (const auto before = matches.queued.find(character.nick); before != matches.queued.end()) {
    for (const std::string& nick : before->second) matches.accepted.erase(nick);
  }
  matches.found.erase(character.nick);
  matches.queued[character.nick] = party;
  call.Reply(STC_BOSS_DUNGEON_MATCHING_ACKT{});
  SendToAll(call.world, party, STC_BOSS_DUNGEON_MATCHING_BRCT{.DungeonIndex = request.DungeonIndex()});
  World& world = call.world;
  const std::string master = character.nick;
  world.After(kBossMatchSeconds, [&world, master] {
    BossMatches& queue = world.Get<BossMatches>();
    const auto found = queue.queued.find(master);
    // The party may have cancelled during the delay.
    if (found == queue.queued.end()) return;
    // A new number for each match. If match 1 is dropped and match 2 found for the same master,
    // the timer of match 1 reads 2 here and leaves the new match alone.
    const int32_t match = queue.found[master] = ++queue.matchesFound;
    SendToAll(world, found->second, STC_BOSS_DUNGEON_COMPLETED_MATCHING_NTFT{});
    // A match that not every member has accepted in time is called off, in the name of the first who has not.
    world.After(world.Vars().BossCompetition_AgreeDelay, [&world, master, match] {
      BossMatches& matches = world.Get<BossMatches>();
      const auto waiting = matches.found.find(master);
      // The match is over if the entry is missing, because it was called off or has begun, and
      // replaced if the number differs.
      if (waiting == matches.found.end() || waiting->second != match) return;
      const std::vector<std::string>& team = matches.queued[master];
      const auto silent =
          std::ranges::find_if(team, [&](const std::string& nick) { return !matches.accepted.contains(nick); });
      CallOffMatch(world, master, silent == team.end() ? master : *silent);
    });
  });
}

SANDBOX_HANDLER(CTS_BOSS_DUNGEON_CANCEL_MATCHING_REQ, call, request) {
  Character& character = call.Player();
  BossMatches& matches = call.world.Get<BossMatches>();
  // Answered even when no queue holds the character; the party is then told of the cancelling all
  // the same.
  call.Reply(STC_BOSS_DUNGEON_CANCEL_MATCHING_ACKT{});
  if (const auto queued = QueueOf(matches, character.nick); queued != matches.queued.end()) {
    CallOffMatch(call.world, queued->first, character.nick);
    return;
  }
  SendToAll(call.world, PartyMemberNicks(call.world, character.nick),
            STC_BOSS_DUNGEON_CANCEL_MATCHING_BRCT{.CharNick = character.nick});
}

// A no calls the match off at once; the last yes sends the team in.
SANDBOX_HANDLER(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQ, call, request) {
  Character& character = call.Player();
  BossMatches& matches = call.world.Get<BossMatches>();
  const auto queued = QueueOf(matches, character.nick);
  // A yes or no counts only once a match has been found; being queued is not enough.
  Require(queued != matches.queued.end() && matches.found.contains(queued->first), ErrorCode::State_Error);
  call.Reply(STC_BOSS_DUNGEON_ACCEPT_MATCHING_ACKT{});
  if (!request.AccpetFlag()) return CallOffMatch(call.world, queued->first, character.nick);
  // A copy, since the queue entry that owns the team is erased before the fight starts.
  const std::vector<std::string> team = queued->second;
  // A set, so a second yes from the same member does not stand in for a missing one.
  matches.accepted.insert(character.nick);
  SendToAll(call.world, team, STC_BOSS_DUNGEON_ACCEPT_MATCHING_BRCT{});
  if (!std::ranges::all_of(team, [&](const std::string& nick) { return matches.accepted.contains(nick); })) return;
  for (const std::string& nick : team) matches.accepted.erase(nick);
  // The found entry goes first, because its key is read through the queue's iterator, which the
  // next erase makes invalid. Both are gone before the fight starts, so the agreement timer can't
  // call it off.
  matches.found.erase(queued->first);
  matches.queued.erase(queued);
  StartBossFight(call.world, team);
}

void BossFell(World& world, int32_t entityId) {
  // The id of an ordinary monster matches no fight, and nothing happens.
  if (const std::optional<BossFight> fight = TakeBossFight(world, entityId)) {
    EndBossFight(world, *fight, BossDungeonResultType::Win);
  }
}

}  // namespace farland::sandbox
