// PvP: the history of kills and deaths with revenge and bounties, the month's statistics, the prison, the taunts and
// the colosseum. A colosseum is entered through its NPC, whose unit index is the colosseum's key; its rounds run on the
// sandbox's clock, and its result comes when the last one ends, before the way back to town.

#include "sandbox/messages/pvp.h"

#include <algorithm>

#include "data/tables/groups/dungeon_section_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/vars_table.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/dungeon.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/pvp.h"
#include "protocol/messages/pvp_matching.h"
#include "protocol/messages/server_move.h"
#include "sandbox/field/field.h"
#include "sandbox/field/travel.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/mail.h"

namespace farland::sandbox {
namespace {

// Keeps PvP state in a ledger per character and one bounty list for the world. RecordPvpKill
// writes a mirrored pair of history entries, mails the reward and, at the set number of kills,
// schedules Jail. The victim's entry then serves the revenge and wanted requests, which use up its
// remaining chances. A prisonEndsAt other than zero marks a prisoner until Release clears it.
// Delayed steps go through world.After and hold the Character by reference, so it must outlive
// them.
constexpr double kRoundStartDelay = 2;
constexpr double kMatchingSeconds = 2;
constexpr double kJailDelay = 1;
constexpr uint32_t kTowerTeleport = 120101;

// Shared by the history, the kill counters and the prison term of one character.
PvpLedger& LedgerOf(Character& character) { return character.Get<PvpLedger>(); }

// The record as a client is sent it now: revenge counts the seconds that remain.
PVPHistoryInfoT Listed(const PvpEntry& entry) {
  PVPHistoryInfoT record = entry.record;
  // The entry keeps an absolute end, and the seconds are worked out at each sending: an end at
  // 1000 gives 60 at time 940 and 0 from 1000 on. The stored record itself stays unchanged.
  record.RevengeEndTime = std::max<int64_t>(entry.revengeEndsAt - World::UnixNow(), 0);
  return record;
}

// Searches only this character's own history, so the number of someone else's entry is refused.
// The reference must not be held across a Keep for the same character, which may drop the entry.
PvpEntry& EntryOf(Character& character, int32_t seq) {
  auto& entries = LedgerOf(character).entries;
  const auto found = std::ranges::find(entries, seq, [](const PvpEntry& entry) { return entry.record.PVPHistorySeq; });
  Require(found != entries.end(), ErrorCode::eFailure_NotPVPHistory);
  return *found;
}

void Keep(World& world, Character& character, PvpEntry entry) {
  auto& entries = LedgerOf(character).entries;
  // Added before the trimming, so at the limit the client hears of the new entry first and then of
  // the oldest one's removal.
  entries.push_back(std::move(entry));
  character.Send(STC_PVP_HISTORY_ADD_NTFT{.AddInfo = Listed(entries.back())});
  // At least 1, whatever the setting says; with 0 the entry just added would be deleted again at
  // once.
  const auto most = static_cast<size_t>(std::max(world.Vars().PVPHistory_MaxStorage, 1));
  // A loop rather than a single removal, so a history longer than the present limit also shrinks
  // to it.
  while (entries.size() > most) {
    character.Send(STC_PVP_HISTORY_DELETE_NTFT{.PVPHistorySeq = entries.front().record.PVPHistorySeq});
    entries.erase(entries.begin());
  }
}

// Describes the opponent, not the owner of the entry. The nickname stored here is what revenge
// later finds the target by and what bounties are collected under.
PvpEntry EntryAbout(World& world, const Character& other, FarlandProtocol::PVP_HISTORY_TYPE type) {
  return {.record = {.PVPHistorySeq = world.NextSeq(),
                     .EventTime = World::UnixNow(),
                     .HistoryType = type,
                     .TargetCharSeq = other.seq,
                     .TargetCharNick = other.nick,
                     .TargetCharGuildName = other.guildName,
                     .TagerCharGuildEmblem = static_cast<int8_t>(other.guildEmblem),
                     .TargetCharClass = other.unitIndex}};
}

// The settings are stored in the protocol message type itself, which serves here as the
// character's record.
const STC_PVP_TAUNT_EMOTICON_INFO_NTFT& TauntsOf(Character& character) {
  return character.Get<STC_PVP_TAUNT_EMOTICON_INFO_NTFT>();
}

void Jail(World& world, Character& character) {
  PvpLedger& ledger = LedgerOf(character);
  const auto destination =
      world.Table<TBL::FLM_Teleport::RootObject>().Teleport.Find(world.Vars().PVP_Prison_TeleportIndex);
  // Leaves before the counter is reset, so without a destination the count stays at the threshold
  // and the next kill tries again.
  if (!destination) return;
  ledger.killsSinceJail = 0;
  // The term is kept as an absolute Unix time, and the same value goes to the sheet and to Travel.
  ledger.prisonEndsAt = World::UnixNow() + world.Vars().PVP_Prison_Time;
  SheetOf(character).PrisonEscapeRemainSec = ledger.prisonEndsAt;
  Travel(world, character, *destination, {}, ledger.prisonEndsAt);
}

void Release(World& world, Character& character, std::vector<UpdateItemInfoT> spent = {}) {
  PvpLedger& ledger = LedgerOf(character);
  // Zero is what counts as free: the revenge request tests for zero and not for a time that has
  // passed, so a served term still bars revenge until this line runs.
  ledger.prisonEndsAt = 0;
  SheetOf(character).PrisonEscapeRemainSec = 0;
  Travel(world, character, StartOf(world, world.Vars().Start_Map), std::move(spent));
}

// Turns an unknown key from a client into an error, so callers can use the row without a test.
const TBL::FLM_Stage::Colosseum& ColosseumOf(const World& world, int32_t key) {
  const auto row = world.Table<TBL::FLM_Stage::RootObject>().Colosseum.Find(key);
  Require(static_cast<bool>(row), ErrorCode::State_Error);
  return *row;
}

void SendColosseumResult(World& world, Character& character, int32_t key, int16_t round) {
  // Whoever is offline when the last round ends gets no experience, items or points, and is not
  // moved.
  if (!character.IsOnline()) return;
  STC_COLOSSEUM_RESULT_NTFT result{.Result = true, .Round = round};
  for (const auto& section : world.Table<TBL::FLM_DungeonSection::RootObject>().Colosseum) {
    // Only sections of this colosseum up to the round reached count towards the result.
    if (static_cast<int32_t>(section.StageIndex) != key || section.Round > static_cast<uint32_t>(round)) continue;
    // The experience grows with the round: with one section for each of three rounds it is 150 +
    // 300 + 450 = 900.
    result.AddExp += 150 * static_cast<int64_t>(section.Round);
    result.AddGuildExp += section.RewardGuildExp;
    if (section.IsReward && section.RewardItemId > 0) {
      character.inventory.Add(world, static_cast<int32_t>(section.RewardItemId), 1);
      result.RewardItemlist.emplace_back(
          RewardViewItemInfoT{.ItemIndex = static_cast<int32_t>(section.RewardItemId), .ItemCount = 1});
    }
  }
  character.exp += result.AddExp;
  // The character's stored result message carries the running total from one colosseum to the
  // next; the local result is made anew each time.
  auto& points = character.Get<STC_COLOSSEUM_RESULT_NTFT>();
  // Depends on the number of rounds alone: three rounds add 60 points to the total.
  points.AddRankPoint = 20 * round;
  points.TotalRankPoint += points.AddRankPoint;
  result.AddRankPoint = points.AddRankPoint;
  result.TotalRankPoint = points.TotalRankPoint;
  // Sent before the journey back, so the client has the result while it is still in the colosseum.
  character.Send(result);
  Travel(world, character, StartOf(world, world.Vars().Start_Map));
}

// Each round is announced as it starts; the result follows the end of the last.
void RunColosseum(World& world, Character& character, int32_t key) {
  double at = kRoundStartDelay;
  int16_t rounds = 0;
  for (const auto& section : world.Table<TBL::FLM_DungeonSection::RootObject>().Colosseum) {
    if (static_cast<int32_t>(section.StageIndex) != key) continue;
    const auto index = static_cast<int32_t>(section.Index);
    const auto length = static_cast<int32_t>(section.RunTime);
    // Index and length are captured by value, since the loop moves on long before the timer fires.
    world.After(at, [&character, index, length] {
      character.Send(STC_COLOSSEUM_START_ROUND_NTFT{.Index = index, .RemainSec = length});
    });
    at += section.RunTime;
    ++rounds;
  }
  // Scheduled after the loop, when both the end time and the number of rounds are final. Without a
  // matching section it fires after the starting delay with 0 rounds.
  world.After(at, [&world, &character, key, rounds] { SendColosseumResult(world, character, key, rounds); });
}

}  // namespace

// The victim's entry tells of the killer and the killer's entry of the victim. Only the death
// entry receives chances for revenge and bounties and a time limit. The lost experience is noted
// here, not deducted.
void RecordPvpKill(World& world, Character& killer, Character& victim, int64_t lostExp) {
  const auto& vars = world.Vars();
  PvpEntry death = EntryAbout(world, killer, FarlandProtocol::PVP_HISTORY_TYPE::DEATH);
  death.record.RemainRevenge = static_cast<int16_t>(vars.PVPHistory_Teleport_MaxCnt);
  death.record.RemainWanted = static_cast<int16_t>(vars.PVPHistory_WantedCash_RegisterCnt);
  death.record.LossExp = lostExp;
  death.revengeEndsAt = World::UnixNow() + vars.PVPHistory_RevengeTime;
  // The taunts cross over: the victim is shown what the killer set for kills, and the killer what
  // the victim set for deaths. The emoticon is copied in any case, the message only if its flag is
  // on.
  const auto& killerTaunts = TauntsOf(killer);
  death.tauntEmoticon = killerTaunts.SetKillEmoticonIndex;
  if (killerTaunts.SetKillMessageNotiFlag) death.tauntMessage = killerTaunts.SetKillMessage;

  PvpEntry kill = EntryAbout(world, victim, FarlandProtocol::PVP_HISTORY_TYPE::KILL);
  const auto& victimTaunts = TauntsOf(victim);
  kill.tauntEmoticon = victimTaunts.SetDeathEmoticonIndex;
  if (victimTaunts.SetDeathMessageNotiFlag) kill.tauntMessage = victimTaunts.SetDeathMessage;

  // Both entries are complete before either is kept; they are moved from here and must not be read
  // afterwards.
  Keep(world, victim, std::move(death));
  Keep(world, killer, std::move(kill));

  PvpLedger& ledger = LedgerOf(killer);
  ++ledger.monthKills;
  // Without a reward item no mail is sent and the reward count stands still, though the kill has
  // already been counted.
  if (vars.PVP_PlayerKill_ItemIndex > 0) {
    ++ledger.monthRewards;
    SendMail(world, killer,
             {.MailMessage = victim.nick,
              .MailType = static_cast<int8_t>(TBL::MailType_PvPCalculate),
              .MailItemIndex = static_cast<int32_t>(vars.PVP_PlayerKill_ItemIndex),
              .MailItemCount = std::max<int64_t>(vars.PVP_PlayerKill_ItemCnt, 1),
              .MailItemParam = victim.guildName},
             vars.PVPRestoration_CalculateStorageTime);
  }
  // A moment later, out of the field's turn, which must not lose a player midway.
  if (vars.PVP_Prison_CheckItemCnt > 0 &&
      ++ledger.killsSinceJail >= static_cast<int32_t>(vars.PVP_Prison_CheckItemCnt)) {
    // With a threshold of 5, the fifth kill since the last term gets here. The counter is reset by
    // Jail when it runs and not at this point.
    world.After(kJailDelay, [&world, &killer] { Jail(world, killer); });
  }
}

void AddBounties(World& world, STC_WANTED_RANKING_LIST_ACKT& answer) {
  for (const Bounty& bounty : world.Get<Bounties>().list) {
    answer.RankingList.emplace_back(FarlandProtocol::WantedRankingInfoT{
        .CharacterNick = bounty.nick, .Characterindex = bounty.unitIndex, .Prize = bounty.prize});
  }
  // Sorts the whole list, with any rows the answer held before, so the ranks are numbered only
  // afterwards. Equal prizes keep their order and still get different ranks: 500, 300, 300 become
  // 1, 2, 3.
  std::ranges::stable_sort(answer.RankingList, std::ranges::greater{}, [](const auto& row) { return row->Prize; });
  for (size_t i = 0; i < answer.RankingList.size(); ++i) answer.RankingList[i]->Ranking = static_cast<int32_t>(i + 1);
}

// Every character owns the taunt emoticons of the content, as it owns the chat ones.
SANDBOX_HOOK(Created, world, character) {
  // The indices are appended, so whatever the list already holds stays in it.
  auto& owned = character.Get<STC_EMOTICON_LIST_NTFT>().EmoticonIndexList;
  for (const auto& skin : world.Table<TBL::FLM_System::RootObject>().EmoticonSkin) {
    if (skin.EmoticonType == TBL::EmoticonType_GraveStone || skin.EmoticonType == TBL::EmoticonType_KillTaunt) {
      owned.push_back(static_cast<int32_t>(skin.Index));
    }
  }
}

SANDBOX_HOOK(Login, world, character) {
  STC_PVP_HISTORY_LIST_NTFT list;
  // Goes through Listed, as the seconds left for revenge must be those at this login.
  for (const PvpEntry& entry : LedgerOf(character).entries) list.PVPHistoryList.push_back(Listed(entry));
  character.Send(list);
}

SANDBOX_HANDLER(CTS_PVP_HISTORY_LOSSITEM_DETAIL_REQ, call, request) {
  // Both kinds of entry can be asked for here, unlike revenge and bounties, which accept deaths
  // only.
  const PvpEntry& entry = EntryOf(call.Player(), request.PVPHistorySeq());
  call.Reply(STC_PVP_HISTORY_LOSSITEM_DETAIL_ACKT{.PVPHistorySeq = entry.record.PVPHistorySeq,
                                                  .LossItemInfoList = entry.lostItems,
                                                  .TauntEmoticon = entry.tauntEmoticon,
                                                  .TauntMessage = entry.tauntMessage});
}

// Revenge takes the avenger next to its killer, wherever that one is.
SANDBOX_HANDLER(CTS_PVP_REVENGE_REQ, call, request) {
  Character& me = call.Player();
  const auto& vars = call.world.Vars();
  PvpEntry& entry = EntryOf(me, request.PVPHistorySeq());
  // The entry must be a death, within its time and with a chance left, and the avenger must not be
  // a prisoner. Each condition has its own refusal, and the payment comes after them all, so a
  // refused request costs nothing.
  Require(entry.record.HistoryType == FarlandProtocol::PVP_HISTORY_TYPE::DEATH, ErrorCode::eFailure_NotPVPHistory);
  Require(entry.revengeEndsAt > World::UnixNow(), ErrorCode::eFailure_PVPRevengeTimeOver);
  Require(entry.record.RemainRevenge > 0, ErrorCode::eFailure_ZoneCheck_Revenge);
  Require(LedgerOf(me).prisonEndsAt == 0, ErrorCode::eFailure_Prison);
  Character* target = call.world.FindCharacter(entry.record.TargetCharNick);
  // The target must be online, because the place to appear at is read from its actor.
  Require(target && target->IsOnline(), ErrorCode::eFailure_ZoneCheck_Revenge);
  const UpdateItemInfoT paid =
      me.inventory.Pay(vars.PVPHistory_Teleport_CostItemIndex, vars.PVPHistory_Teleport_CostItemCnt);
  --entry.record.RemainRevenge;
  call.Reply(STC_PVP_REVENGE_ACKT{
      .PVPHistorySeq = entry.record.PVPHistorySeq, .RemainRevenge = entry.record.RemainRevenge, .UseItem = paid});
  // Copied before the journey. Travel leads to the start point of the target's map, and only then
  // is the position replaced: a target at (10, 0, 5) puts the avenger at (11, 0, 5).
  const glm::vec3 there = ActorOf(call.world, *target).position;
  Travel(call.world, me, StartOf(call.world, static_cast<uint32_t>(target->mapIndex)));
  ActorOf(call.world, me).position = there + glm::vec3(1, 0, 0);
}

SANDBOX_HANDLER(CTS_WANTED_REQ, call, request) {
  Character& me = call.Player();
  const auto& vars = call.world.Vars();
  PvpEntry& entry = EntryOf(me, request.PVPHistorySeq());
  // The time limit for revenge plays no part here: a bounty can be set on an old death as long as
  // the entry has chances left.
  Require(entry.record.HistoryType == FarlandProtocol::PVP_HISTORY_TYPE::DEATH && entry.record.RemainWanted > 0,
          ErrorCode::eFailure_NotPVPHistory);
  // Both limits are included, and the check precedes the payment because the prize is itself the
  // amount paid.
  Require(request.Prize() >= static_cast<int32_t>(vars.PVP_WantedCash_Min) &&
              request.Prize() <= static_cast<int32_t>(vars.PVP_WantedCash_Max),
          ErrorCode::State_Error);
  const UpdateItemInfoT paid = me.inventory.Pay(static_cast<int32_t>(vars.PVP_WantedCash_ItemIndex), request.Prize());
  --entry.record.RemainWanted;
  auto& bounties = call.world.Get<Bounties>().list;
  // One bounty per nickname, shared by all who pay into it: 100 and then 50 make a single prize of
  // 150. The class stays the one noted with the first payment.
  const auto known = std::ranges::find(bounties, entry.record.TargetCharNick, &Bounty::nick);
  if (known != bounties.end()) {
    known->prize += request.Prize();
  } else {
    bounties.push_back({entry.record.TargetCharNick, entry.record.TargetCharClass, request.Prize()});
  }
  call.Reply(STC_WANTED_ACKT{.PVPHistorySeq = entry.record.PVPHistorySeq,
                             .PVPHistoryRemainWanted = entry.record.RemainWanted,
                             .DelItem = paid});
}

SANDBOX_HANDLER(CTS_PVP_MONTH_STATS_REQ, call, request) {
  // Both counts are raised by RecordPvpKill, and rewards count only while a reward item is set.
  const PvpLedger& ledger = LedgerOf(call.Player());
  call.Send(STC_PVP_MONTH_STATS_ACKT{.KillCount = ledger.monthKills, .RewardCount = ledger.monthRewards});
}

// The answer to each change is the whole setting of that kind.
SANDBOX_HANDLER(CTS_PVP_TAUNT_SET_REQ, call, request) {
  // Type 1 sets what a victim is shown when this character kills, type 2 what a killer is shown
  // when it dies. Other types are refused before anything is stored.
  Require(request.Type() == 1 || request.Type() == 2, ErrorCode::State_Error);
  auto& taunts = call.Player().Get<STC_PVP_TAUNT_EMOTICON_INFO_NTFT>();
  const std::string message = request.SetMessage();
  if (request.Type() == 1) {
    taunts.SetKillEmoticonIndex = request.SetEmoticonIndex();
    taunts.SetKillGraveStoneTauntEmoticonIndex = request.SetGraveStoneEmoticonIndex();
    taunts.SetKillMessage = message;
    // The message is stored even with the flag off; the flag is consulted when a kill is recorded.
    // Entries already in a history keep the taunt they were given.
    taunts.SetKillMessageNotiFlag = request.MessageNotiFlag();
  } else {
    taunts.SetDeathEmoticonIndex = request.SetEmoticonIndex();
    taunts.GraveStoneEmoticonIndex = request.SetGraveStoneEmoticonIndex();
    taunts.SetDeathMessage = message;
    taunts.SetDeathMessageNotiFlag = request.MessageNotiFlag();
  }
  call.Reply(STC_PVP_TAUNT_SET_ACKT{.Type = request.Type(),
                                    .SetEmoticonIndex = request.SetEmoticonIndex(),
                                    .SetGraveStoneEmoticonIndex = request.SetGraveStoneEmoticonIndex(),
                                    .SetMessage = message,
                                    .MessageNotiFlag = request.MessageNotiFlag()});
}

// Parole costs a block of items for each whole block of the term left; a served term costs nothing.
SANDBOX_HANDLER(CTS_PRISON_ESCAPE_REQ, call, request) {
  Character& me = call.Player();
  const auto& vars = call.world.Vars();
  const PvpLedger& ledger = LedgerOf(me);
  Require(ledger.prisonEndsAt > 0, ErrorCode::eFailure_Prison);
  const int64_t left = ledger.prisonEndsAt - World::UnixNow();
  std::vector<UpdateItemInfoT> spent;
  // Items are asked for only while time remains. Once the term is over, both ways of escaping take
  // the other branch and are free.
  if (request.EscapeType() == FarlandProtocol::PVP_PRISON_ESCAPE_TYPE::USE_ITEM && left > 0) {
    const int64_t blocks = vars.PVP_Prison_ParoleTime > 0 ? left / vars.PVP_Prison_ParoleTime : 0;
    // Never less than one block's price. With blocks of 600 seconds at 10 items, 1500 seconds left
    // cost 2 x 10 = 20, and 300 seconds left, no whole block, still cost 10. A block length of 0
    // also gives the price of one block.
    const int64_t price = std::max<int64_t>(blocks * vars.PVP_Prison_ParoleItemCnt, vars.PVP_Prison_ParoleItemCnt);
    spent.push_back(me.inventory.Pay(static_cast<int32_t>(vars.PVP_Prison_ParoleItemIndex), price));
  } else {
    Require(left <= 0, ErrorCode::eFailure_Prison);
  }
  call.Reply(STC_PRISON_ESCAPE_ACKT{});
  // Follows the reply, so the client hears that the escape is granted before the journey begins.
  Release(call.world, me, std::move(spent));
}

SANDBOX_HANDLER(CTS_COLOSSEUM_JOIN_REQ, call, request) {
  Character& me = call.Player();
  const TBL::FLM_Stage::Colosseum& colosseum = ColosseumOf(call.world, request.NpcID());
  // Level and teleport row are both checked before the entry fee is paid, so a refusal costs
  // nothing.
  Require(me.level >= static_cast<int32_t>(colosseum.Level), ErrorCode::eFailure_ZoneCheck_PvPNeedLevel);
  const auto entry = call.world.Table<TBL::FLM_Teleport::RootObject>().Teleport.Find(colosseum.TeleportIndex);
  Require(static_cast<bool>(entry), ErrorCode::State_Error);
  std::vector<UpdateItemInfoT> spent;
  if (entry->ItemCost > 0) spent.push_back(me.inventory.Pay(static_cast<int32_t>(entry->ItemIndex), entry->ItemCost));
  call.Reply(STC_COLOSSEUM_JOIN_ACKT{});
  Travel(call.world, me, *entry, std::move(spent));
  // Started after the journey, as the rounds are timed from this call.
  RunColosseum(call.world, me, request.NpcID());
}

// The tower battle: a player who asks is matched at once, by himself, and sent to the tower field a moment later.
SANDBOX_HANDLER(CTS_REGISTER_PVP_MATCHING_REQ, call, request) {
  Character& me = call.Player();
  call.Reply(STC_REGISTER_PVP_MATCHING_ACKT{});
  // No opponent is sought and no queue is kept. The client is merely told the teleport index after
  // the delay, and whoever has gone offline by then is passed over; the character is not moved
  // here.
  call.world.After(kMatchingSeconds, [&me] {
    if (me.IsOnline()) me.Send(STC_COMPLETED_PVP_MATCHING_BRCT{.TeleportIndex = static_cast<int32_t>(kTowerTeleport)});
  });
}

SANDBOX_HANDLER(CTS_CANCEL_PVP_MATCHING_REQ, call, request) { call.Reply(STC_CANCEL_PVP_MATCHING_ACKT{}); }

}  // namespace farland::sandbox
