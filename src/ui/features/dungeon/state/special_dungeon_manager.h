#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/state/content_records.h"
#include "data/state/item_manager.h"
#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/state/social_records.h"
#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "protocol/messages/item_records.h"
#include "support/date_time.h"

namespace FarlandProtocol {
struct STC_DUNGEON_ADD_PLAYTIME_ACK;
struct STC_SNAKE_TOWER_ENTER_CHARGE_ACK;
}  // namespace FarlandProtocol

namespace farland {

// The character's allowance in each special dungeon (play time left in the current opening, time bought), and the
// monster buffs that are active now for each difficulty. Both come with every dungeon list. Also the clock of the
// timed dungeon that the player is in, if any: while it runs, no other dungeon can be entered.
class SpecialDungeonManager : public SessionSingleton<SpecialDungeonManager> {
 public:
  // A change of character forgets both the allowances and the buffs.
  void Init() override;

  // By dungeon group. A record, once stored, is only ever updated in place.
  const RecordDictionary<uint32_t, CUserStageDungeonInfo>& StageDungeonDictionary() const {
    return _stageDungeonDictionary;
  }
  // A stored record has changed.
  const Subject<Shared<CUserStageDungeonInfo>>& StageDungeonSubject() const { return _stageDungeonDictionary.Updated; }

  void AddStageDungeonInfo(Shared<CUserStageDungeonInfo> stageDungeonInfo);
  void RefreshStageDungeonInfo(uint32_t DungeonGroupIndex, float UseRemainSec, int32_t UseCount);
  // A second of a dungeon that the list shows: whether it is open at `now` (always, for one open all day). Outside
  // its openings a stored dungeon has its whole play time for the next one; nothing is told, the next dungeon list
  // says the same.
  bool TickOpening(const TBL::FLM_StageDungeon::DungeonGroup& group, DateTime now);
  // The play time left in the group's opening: its record's, or the whole play time while it has none.
  uint32_t PlayTimeLeft(const TBL::FLM_StageDungeon::DungeonGroup& group) const;
  void DeleteStageDungeonInfo(uint32_t stageDungeonIndex) { _stageDungeonDictionary.Remove(stageDungeonIndex); }
  void AddStageBuffInfo(int32_t dungeonIndex, std::vector<int32_t> buffList);
  // Null when the server named no buffs for that difficulty.
  const std::vector<int32_t>* GetStageBuffInfo(int32_t dungeonIndex) const;

  // Asks for the allowances and buffs of every dungeon; the answer fills the store.
  void ReqDungeonList();
  // The commands that spend or gain items (special_dungeon_requests.cpp). Each writes the bag and this store even when
  // the window that asked has closed meanwhile; the window's callbacks then show the result, while `owner` lives.
  // Buys more play time in a dungeon of `dungeonGroup`; a refusal goes to its usual line.
  void ReqAddPlayTime(int32_t dungeonIndex, uint32_t dungeonGroup, Owner owner,
                      std::function<void(const FarlandProtocol::STC_DUNGEON_ADD_PLAYTIME_ACK&)> shown);
  // One more snake tower entry, paid with the stack `consumeItemSeq`.
  void ReqSnakeTowerCharge(int64_t consumeItemSeq, Owner owner,
                           Shown<FarlandProtocol::STC_SNAKE_TOWER_ENTER_CHARGE_ACK> callbacks);
  // Sweeps the snake tower's floor `towerIndex`: `shown` gets the sweeps left and what the sweep added to the bag.
  struct SweepShown {
    std::function<void(int8_t sweepsLeft, const std::vector<ReceiveItemInfo>& gained)> shown;
    std::function<void(ErrorCode)> refused;
    std::function<void()> failed;
  };
  void ReqSnakeTowerSweep(int32_t towerIndex, Owner owner, SweepShown callbacks);

  // The player is in a timed dungeon (a special dungeon, the colosseum, a snake tower floor) whose time runs out that
  // many seconds from now; 0 or less: in none.
  void SetDungeonRemainSec(int64_t remainSec);
  // A colosseum round was told, on entering the ring or as it begins (or the next awaited). The ring's clock
  // stands in its rounds, not in the field entry, so the player counts as inside until the next field entry.
  void SetColosseumRound();
  // The clock as the field entry tells it: the time left of the dungeon entered and the colosseum's round running
  // then. Sets both as above, then tells `EntryClockTold`, which the dungeon clock hears.
  struct EntryClock {
    int64_t RemainSec = 0;
    int32_t RoundIndex = 0;
  };
  void SetEntryClock(EntryClock clock);
  const Subject<EntryClock>& EntryClockTold() const { return _entryClockTold; }
  // The time left of a stage dungeon, told on entering it and again after a pause: sets it as above, then tells
  // `StageTimeTold`.
  void TakeStageTime(int64_t remainSec) {
    SetDungeonRemainSec(remainSec);
    _stageTimeTold.Emit(remainSec);
  }
  const Subject<int64_t>& StageTimeTold() const { return _stageTimeTold; }
  // A colosseum round has begun (its index and seconds left); an index below 1 means that the next one is awaited.
  void TakeColosseumRound(int32_t index, int64_t remainSec) {
    SetColosseumRound();
    _roundBegun.Emit(index, remainSec);
  }
  const Subject<int32_t, int64_t>& ColosseumRoundBegun() const { return _roundBegun; }
  void LeaveDungeon() {
    _dungeonEnd.reset();
    _inColosseum = false;
  }
  // In a timed dungeon with time left, or in the colosseum's ring.
  bool IsInsideSpecialDungeon() const;
  // Whole seconds to the end, rounded down, and negative once it has passed; 0 in no timed dungeon.
  int32_t GetRemainSecond() const;

 private:
  // Sets the entry clock as the field is let into a map.
  void OnCreate() override;

  RecordStore<uint32_t, CUserStageDungeonInfo> _stageDungeonDictionary;
  std::map<int32_t, std::vector<int32_t>> _stageBuffDic;
  std::optional<DateTime> _dungeonEnd;  // UTC
  bool _inColosseum = false;
  Subject<EntryClock> _entryClockTold;
  Subject<int64_t> _stageTimeTold;
  Subject<int32_t, int64_t> _roundBegun;
};

// A boss dungeon match as the server tells it: queued or not, a match found, the player's own team, the result.
class BossDungeonMatchManager : public SessionSingleton<BossDungeonMatchManager> {
 public:
  struct Result {
    int8_t Result = 0;  // BossDungeonResultType: 1 win, 2 defeat, 3 draw, anything else counts as a defeat.
    int64_t TotalExp = 0;
    std::vector<UpdateItemInfoT> Items;
  };

  void Init() override;

  // The party is queued, from the queue's start until it is left, its match is called off or the match begins;
  // a match found and waiting for answers still counts.
  Observable<bool> Matching{false};
  // A match was found and waits for the player's answer.
  const Subject<>& MatchCompleted() const { return _matchCompleted; }
  // The player's team mates in the dungeon, by their place in the team; the player is left out.
  const Subject<std::vector<PartyMemberInfo>>& TeamJoined() const { return _teamJoined; }
  // The items are already in the bag.
  const Subject<Result>& ResultArrived() const { return _resultArrived; }

  void SetMatching(bool matching) { Matching.Set(matching); }
  void CompleteMatching();
  // The queue was left, or the match found was called off.
  void CancelMatching();
  // The player's answer to the match found; this client only ever says yes.
  void ReqAcceptMatching(bool accept);
  // The entries of the player's own team, in order; `ownName` gets no place shown.
  void JoinTeam(std::vector<PartyMemberInfo> members, const std::string& ownName);
  void SetResult(Result result);

 private:
  Subject<> _matchCompleted;
  Subject<std::vector<PartyMemberInfo>> _teamJoined;
  Subject<Result> _resultArrived;
};

}  // namespace farland
