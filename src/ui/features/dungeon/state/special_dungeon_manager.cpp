/*
 * Keeps the session's picture of the special dungeons and of the boss match, as the server's
 * answers report them. Dungeon lists and time purchases write the allowance records, and field
 * entries write the clock. That clock is an end time plus a colosseum flag, and the time left is
 * worked out from it when asked, so no counter runs here. The match half holds just the queued
 * flag and passes the other events on through its subjects, once its own state and the bag are up
 * to date.
 */
#include "ui/features/dungeon/state/special_dungeon_manager.h"

#include <cmath>
#include <utility>

#include "data/state/item_manager.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/groups/stage_table.h"
#include "field/field_entry_facts.h"
#include "field/field_scene.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "protocol/messages/boss_dungeon.h"
#include "protocol/messages/dungeon.h"
#include "rules/server_clock.h"
#include "support/numeric.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"

namespace farland {

FARLAND_SESSION_STORE(SpecialDungeonManager, "UserInfo");
FARLAND_SESSION_STORE(BossDungeonMatchManager, "UserInfo");

void SpecialDungeonManager::OnCreate() {
  // The check comes after the base's own set-up; an object that is not the instance leaves here
  // without listening for field entries.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  Hear<FieldEntryAnswered>(this, [this](const FieldEntryAnswered& answered) {
    SetEntryClock({.RemainSec = answered.DungeonRemainSec, .RoundIndex = answered.ColosseumRoundIndex});
  });
}

void SpecialDungeonManager::Init() {
  _stageDungeonDictionary.Clear();
  _stageBuffDic.clear();
  LeaveDungeon();
}

// In UTC, so that a change of the phone's zone or of summer time does not move the end.
void SpecialDungeonManager::SetDungeonRemainSec(int64_t remainSec) {
  _dungeonEnd = Helpers::GetEndDateByAddSecond(static_cast<double>(remainSec));
  _inColosseum = false;
}

// Only the ring's own map shows its rounds; elsewhere a round told is nothing to this side.
void SpecialDungeonManager::SetColosseumRound() {
  // No stage, or one of another mode, leaves the flag as it was; it is dropped by a new remaining
  // time or by LeaveDungeon.
  const auto stage = FieldScene::Stage();
  if (stage && stage->ModeType == TBL::ModeType_Colosseum) _inColosseum = true;
}

void SpecialDungeonManager::SetEntryClock(EntryClock clock) {
  // The order matters: the first call drops the colosseum flag and the second raises it again in
  // the ring. Swapped, a player in the ring would lose it. The clock is told last, so that hearers
  // who ask this store get the new state.
  SetDungeonRemainSec(clock.RemainSec);
  SetColosseumRound();
  _entryClockTold.Emit(clock);
}

bool SpecialDungeonManager::IsInsideSpecialDungeon() const {
  // The end is not cleared when it passes, so the comparison decides: a remaining time of 0 puts
  // the end at the present moment, which is not later than now and counts as outside.
  return _inColosseum || (_dungeonEnd && *_dungeonEnd > Helpers::UtcNow());
}

int32_t SpecialDungeonManager::GetRemainSecond() const {
  if (!_dungeonEnd) return 0;
  // The floor matters once the end has passed: -0.5 s becomes -1, where cutting off the fraction
  // would give 0, the answer for no dungeon at all.
  return TruncateToInt(std::floor(static_cast<float>(TotalSeconds(*_dungeonEnd - Helpers::UtcNow()))));
}

void SpecialDungeonManager::AddStageDungeonInfo(Shared<CUserStageDungeonInfo> stageDungeonInfo) {
  if (!stageDungeonInfo) return;
  // The key is read out beforehand, because the arguments of one call have no fixed order and the
  // move could empty the pointer first.
  const uint32_t group = stageDungeonInfo->DungeonGroupIndex;
  _stageDungeonDictionary.Upsert(group, std::move(stageDungeonInfo),
                                 [](CUserStageDungeonInfo& stored, const CUserStageDungeonInfo& update) {
                                   stored.DungeonGroupIndex = update.DungeonGroupIndex;
                                   stored.UseRemainSec = update.UseRemainSec;
                                   stored.UseCount = update.UseCount;
                                 });
}

void SpecialDungeonManager::RefreshStageDungeonInfo(uint32_t DungeonGroupIndex, float UseRemainSec, int32_t UseCount) {
  const Shared<CUserStageDungeonInfo> stored = _stageDungeonDictionary.ValueOr(DungeonGroupIndex);
  // A group without a record gets none here, and nobody is told.
  if (!stored) return;
  stored->UseCount = UseCount;
  stored->UseRemainSec = UseRemainSec;
  _stageDungeonDictionary.Updated.Emit(stored);
}

bool SpecialDungeonManager::TickOpening(const TBL::FLM_StageDungeon::DungeonGroup& group, DateTime now) {
  if (SpecialDungeonHelper::IsOpenNow(group, now)) return true;
  if (const auto stored = _stageDungeonDictionary.ValueOr(group.Index)) {
    // The bought count stays as it is. Without a record there is nothing to refill, since
    // PlayTimeLeft then answers with the group's whole play time.
    stored->UseRemainSec = static_cast<float>(group.PlayTime);
  }
  return false;
}

uint32_t SpecialDungeonManager::PlayTimeLeft(const TBL::FLM_StageDungeon::DungeonGroup& group) const {
  const auto stored = _stageDungeonDictionary.ValueOr(group.Index);
  return stored ? static_cast<uint32_t>(stored->UseRemainSec) : group.PlayTime;
}

void SpecialDungeonManager::AddStageBuffInfo(int32_t dungeonIndex, std::vector<int32_t> buffList) {
  _stageBuffDic[dungeonIndex] = std::move(buffList);
}

const std::vector<int32_t>* SpecialDungeonManager::GetStageBuffInfo(int32_t dungeonIndex) const {
  const auto found = _stageBuffDic.find(dungeonIndex);
  // The pointer leads into the map itself: a later AddStageBuffInfo for this difficulty changes
  // the list behind it, and Init destroys that list.
  return found == _stageBuffDic.end() ? nullptr : &found->second;
}

void SpecialDungeonManager::ReqDungeonList() {
  Request(this, CTS_STAGE_DUNGEON_LIST_REQT{})
      .OnAck([this](const STC_STAGE_DUNGEON_LIST_ACK& ack) {
        for (const auto& each : ack.StageDungeonList()) {
          AddStageDungeonInfo(
              Share(CUserStageDungeonInfo{.DungeonGroupIndex = static_cast<uint32_t>(each.DungeonGroupIndex()),
                                          .UseRemainSec = static_cast<float>(each.UseRemainSec()),
                                          .UseCount = each.UseCount()}));
        }
        for (const auto& buffs : ack.StageBuffDataList()) {
          std::vector<int32_t> list;
          for (const int32_t buff : buffs.BuffList()) list.push_back(buff);
          AddStageBuffInfo(buffs.DungeonIndex(), std::move(list));
        }
      })
      .OnError([] {});
}

void BossDungeonMatchManager::Init() { Matching.Set(false); }

// The party stays queued while its members answer: the match is not theirs until it begins, and it may still be
// called off.
void BossDungeonMatchManager::CompleteMatching() { _matchCompleted.Emit(); }

void BossDungeonMatchManager::CancelMatching() { Matching.Set(false); }

void BossDungeonMatchManager::ReqAcceptMatching(bool accept) {
  // The reply changes nothing here; the queued flag falls later, through JoinTeam or
  // CancelMatching.
  Request(this, CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = accept})
      .OnAck([](const STC_BOSS_DUNGEON_ACCEPT_MATCHING_ACK&) {})
      .OnError([] {});
}

void BossDungeonMatchManager::JoinTeam(std::vector<PartyMemberInfo> members, const std::string& ownName) {
  // Cleared before the team is told, so that a hearer who reads Matching finds the queue already
  // over.
  Matching.Set(false);
  std::erase_if(members, [&](const PartyMemberInfo& member) { return member.MemberName == ownName; });
  _teamJoined.Emit(members);
}

void BossDungeonMatchManager::SetResult(Result result) {
  ItemManager::Instance()->ApplyAll(result.Items, ItemAnswer::Gain);
  _resultArrived.Emit(result);
}

}  // namespace farland
