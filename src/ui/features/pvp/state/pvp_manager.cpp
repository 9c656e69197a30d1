/*
 * Holds the player's PvP state for the session and sends the requests that change it. Answers
 * return by two ways: bounties, taunts and reward claims carry their own callbacks, while revenge,
 * the month's counts and the prison escape are only sent, and the packet handlers write the
 * outcome back through methods such as NoteRevenge and EscapeRefused. Two flags keep steps in
 * order: _Claiming admits one run of reward claims at a time, and _isServerReq makes the default
 * taunts wait for an open taunt request. Init resets both for the next character.
 */
#include "ui/features/pvp/state/pvp_manager.h"

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/clock.h"
#include "field/battle.h"
#include "field/first_entry_steps.h"
#include "field/teleport_facts.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/pvp.h"
#include "protocol/messages/server_move.h"
#include "rules/server_clock.h"
#include "ui/features/events/state/mail_manager.h"
#include "world/map/battle_scene_controller.h"

namespace farland {

// A character choice resets PvP after the restoration.
FARLAND_SESSION_STORE(PvpManager, "RestorationManager");

// Whole blocks of the remaining time are charged, with one block as the least. With 3700 seconds
// left, blocks of 600 and 5 items a block, 3700 / 600 gives 6 blocks and 30 items; 500 seconds
// give 0 blocks and still cost 5. A block length of 0 skips the division and also costs one block.
int64_t ParolePrice(double remainSeconds, uint32_t paroleTime, uint32_t itemsPerBlock) {
  const auto whole = static_cast<int64_t>(std::max(remainSeconds, 0.0));
  const int64_t blocks = paroleTime > 0 ? whole / paroleTime : 0;
  return std::max<int64_t>(blocks * itemsPerBlock, itemsPerBlock);
}

// Fields the change leaves unset keep their stored value, because the server is sent a full
// setting each time. A death change with only a message keeps the stored death emoticon,
// gravestone and flag. The performance comes from SetKillGraveStoneTauntEmoticonIndex for a kill
// and from GraveStoneEmoticonIndex otherwise; any type but kTauntKill is read as a death.
TauntSetting TauntChange::Over(const KillDeathPerformanceInfo& stored, int8_t type) const {
  const bool kill = type == kTauntKill;
  return {.emotion = emotion.value_or(kill ? stored.SetKillEmoticonIndex : stored.SetDeathEmoticonIndex),
          .performance =
              performance.value_or(kill ? stored.SetKillGraveStoneTauntEmoticonIndex : stored.GraveStoneEmoticonIndex),
          .message = message.value_or(kill ? stored.SetKillMessage : stored.SetDeathMessage),
          .flag = flag.value_or(kill ? stored.SetKillMessageNotiFlag : stored.SetDeathMessageNotiFlag)};
}

void PvpManager::OnCreate() {
  // An object that is not the singleton's instance stops here, so it never listens beside the real
  // one.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  Hear<LevelUpTaken>(this, [this] { SettingFirstPerformance(); });
  // The remaining seconds are fixed to an end date on arrival, so later readers need not know when
  // they were told.
  Hear<PrisonTimeTold>(
      this, [this](const PrisonTimeTold& told) { PrisonEndDate = Helpers::GetNowTimeByAddSecond(told.remainSec); });
}

void PvpManager::Init() {
  _pvpHistoryDictionary.Clear();
  MonthKillCount.Set(0);
  MonthRewardCount.Set(0);
  _ColosseumResult.reset();
  _Claiming.Set(false);
  // A request left open by the previous character would otherwise keep SettingDefaultPerformance
  // waiting.
  _isServerReq = false;
  // The routine may still be waiting for a load or an answer, and would go on to set taunts for
  // the next character.
  _DefaultTaunt.Stop();
}

void PvpManager::AddPvpHistoryInfo(Shared<PvpHistoryInfo> info) {
  _pvpHistoryDictionary.Upsert(info->PVPHistorySeq, info);
}

void PvpManager::DeletePvpHistoryInfo(int32_t seq) { _pvpHistoryDictionary.Remove(seq); }

void PvpManager::UpdatePvpHistoryInfoRevenge(int32_t seq, int32_t revengeCount) {
  // The record is shared, so holders of it see the new count, but the store announces nothing;
  // NoteRevenge emits its own signal for that.
  if (const auto info = GetPvpHistoryInfo(seq)) info->RemainRevenge = static_cast<int16_t>(revengeCount);
}

void PvpManager::UpdatePvpHistoryInfoWanted(int32_t seq, int32_t wantedCount) {
  if (const auto info = GetPvpHistoryInfo(seq)) info->RemainWanted = static_cast<int16_t>(wantedCount);
}

// -- Revenge and bounties

namespace {

// Only a death can be avenged or have a bounty put on it. `left` is the remaining count of
// whichever is asked for. RevengeEndTime is the figure as it arrived; RevengeSecondsLeft gives the
// running countdown.
bool MayGoAfter(const PvpHistoryInfo& info, int32_t left) {
  return info.HistoryType == FarlandProtocol::PVP_HISTORY_TYPE::DEATH && info.RevengeEndTime > 0 && left >= 1;
}

int32_t BountyItem() { return static_cast<int32_t>(TableManager::Vars()->PVP_WantedCash_ItemIndex); }

}  // namespace

bool PvpManager::CanRevenge(const PvpHistoryInfo& info) { return MayGoAfter(info, info.RemainRevenge); }

bool PvpManager::CanPutBounty(const PvpHistoryInfo& info) { return MayGoAfter(info, info.RemainWanted); }

double PvpManager::RevengeSecondsLeft(const PvpHistoryInfo& info) {
  // Measured from the fixed end date and held at 0 once that has passed.
  return std::max(Helpers::GetRemainSecondByEndTime(info.RevengeEndDate) - Clock::UnscaledNow(), 0.0);
}

std::optional<int64_t> PvpManager::BountyFunds() {
  const auto items = ItemManager::Instance();
  // A missing item gives none rather than 0, and the callers below treat the two differently.
  if (!items->GetItemByIndex(BountyItem())) return std::nullopt;
  return items->GetItemCountByIndex(BountyItem());
}

const char* PvpManager::BountyRefusal() {
  const int64_t least = TableManager::Vars()->PVP_WantedCash_Min;
  const std::optional<int64_t> funds = BountyFunds();
  // With a least bounty of 100, funds of 99 are refused and 100 pass. Without the item at all, the
  // player is refused unless the least is 0.
  return (funds && *funds < least) || (!funds && least != 0) ? "Chatting_UI_021" : nullptr;
}

int64_t PvpManager::MostBounty() {
  const int64_t most = TableManager::Vars()->PVP_WantedCash_Max;
  const std::optional<int64_t> funds = BountyFunds();
  // Funds of 300 under a table maximum of 1000 give 300; without the item the table's maximum
  // stands.
  return funds ? std::min(most, *funds) : most;
}

int64_t PvpManager::BountyPrize(int64_t count) {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  // Only the table's range is applied here, not the player's funds. The clamp needs the minimum to
  // be no greater than the maximum.
  return std::clamp<int64_t>(count, vars.PVP_WantedCash_Min, vars.PVP_WantedCash_Max);
}

void PvpManager::ReqRevenge(int32_t historySeq, const std::string& targetName) {
  // The answer comes through the STC_PVP_REVENGE_ACK handler, which calls NoteRevenge.
  Send(CTS_PVP_REVENGE_REQT{.PVPHistorySeq = historySeq, .TargetCharNick = targetName});
}

void PvpManager::NoteRevenge(int32_t historySeq, int32_t remainRevenge) {
  // The count is written before the signal, so that listeners read the new one.
  UpdatePvpHistoryInfoRevenge(historySeq, remainRevenge);
  _Revenged.Emit();
}

void PvpManager::ReqWanted(int32_t historySeq, int32_t prize, Owner viewer,
                           std::function<void(int32_t historySeq)> placed) {
  Request(this, CTS_WANTED_REQT{.PVPHistorySeq = historySeq, .Prize = prize})
      .OnAck([this, viewer, placed = std::move(placed)](const STC_WANTED_ACK& ack) {
        const UpdateItemInfo& paid = *ack.DelItem();
        UpdatePvpHistoryInfoWanted(ack.PVPHistorySeq(), ack.PVPHistoryRemainWanted());
        ItemManager::Instance()->Apply(paid, ItemAnswer::Update);
        // The count and the payment are applied even when the asking view has gone; only its
        // callback depends on the viewer, and it runs last so that it sees both changes.
        if (viewer && placed) placed(ack.PVPHistorySeq());
      })
      .OnNak([](ErrorCode code) { ShowRefusal(code); })
      .OnError([] {});
}

void PvpManager::ReqColosseumJoin(int32_t stageIndex, Owner viewer, Shown<STC_COLOSSEUM_JOIN_ACK> shown) {
  // The stage index travels in the NpcID field. The answer leaves nothing to store here, so it
  // matters only to the viewer's callbacks.
  Command(this, CTS_COLOSSEUM_JOIN_REQT{.NpcID = stageIndex}, std::move(viewer), std::move(shown),
          [](const STC_COLOSSEUM_JOIN_ACK&) {});
}

void PvpManager::ReqPvpRewardDataMonth() { Send(CTS_PVP_MONTH_STATS_REQT{}); }

// -- Prison

void PvpManager::ReqEscapePrison(int8_t escapeType) {
  Send(CTS_PRISON_ESCAPE_REQT{.EscapeType = static_cast<FarlandProtocol::PVP_PRISON_ESCAPE_TYPE>(escapeType)});
}

void PvpManager::EndPrisonTerm() {
  // The flag is lowered before the server has agreed; if it refuses, EscapeRefused raises it
  // again.
  if (const auto scene = BattleSceneController::Instance()) scene->IsPrison.Set(false);
  ReqEscapePrison(static_cast<int8_t>(FarlandProtocol::PVP_PRISON_ESCAPE_TYPE::TIME_OVER));
}

void PvpManager::EscapeRefused() {
  const auto scene = BattleSceneController::Instance();
  const int64_t map = NetworkClient::Instance()->MapIndex;
  // The flag returns only while the player is still on the prison map. A negative map index never
  // counts as that map.
  if (scene && map >= 0 && map == TableManager::Vars()->PVP_Prison_StageIndex) scene->IsPrison.Set(true);
}

// -- Taunts

void PvpManager::ReqPvpTauntEmotion() { Send(CTS_PVP_TAUNT_EMOTICON_INFO_REQT{}); }

FARLAND_FIRST_ENTRY_STEP(PvpTauntEmotion, 30, FirstEntryWait::ThenGoOn, battle) {
  const auto pvp = PvpManager::Instance();
  if (!pvp) return;
  // The notice that answers this fills the taunts and calls ReleaseReqDefaultFunction, which the
  // first entry waits for.
  pvp->ReqPvpTauntEmotion();
}

void PvpManager::ReqSetTaunt(int8_t type, int32_t emotionIndex, int32_t graveIndex, const std::string& msg,
                             bool notiFlag) {
  // Raised until the answer, the refusal or the error, each of which lowers it; a path that left
  // it up would hold the default taunts back.
  _isServerReq = true;
  Request(this, CTS_PVP_TAUNT_SET_REQT{.Type = type,
                                       .SetEmoticonIndex = emotionIndex,
                                       .SetGraveStoneEmoticonIndex = graveIndex,
                                       .SetMessage = msg,
                                       .MessageNotiFlag = notiFlag})
      .OnAck([this](const STC_PVP_TAUNT_SET_ACK& ack) {
        // What is stored comes from the server's answer, not from the arguments. The one
        // gravestone field of the message goes to the taunt's performance for a kill and to the
        // player's own gravestone for a death.
        KillDeathPerformanceInfo& taunts = UserInfo::Instance()->MyKillDeathPerformanceInfo;
        const std::string message = ack.SetMessage();
        if (ack.Type() == kTauntKill) {
          taunts.SetKillMessage = message;
          taunts.SetKillEmoticonIndex = ack.SetEmoticonIndex();
          taunts.SetKillGraveStoneTauntEmoticonIndex = ack.SetGraveStoneEmoticonIndex();
          taunts.SetKillMessageNotiFlag = ack.MessageNotiFlag();
        } else if (ack.Type() == kTauntDeath) {
          taunts.SetDeathMessage = message;
          taunts.SetDeathEmoticonIndex = ack.SetEmoticonIndex();
          taunts.GraveStoneEmoticonIndex = ack.SetGraveStoneEmoticonIndex();
          taunts.SetDeathMessageNotiFlag = ack.MessageNotiFlag();
        }
        // Lowered before the signal, so a listener that sends another taunt at once does not have
        // its own flag cleared afterwards.
        _isServerReq = false;
        _TauntChanged.Emit(ack.Type());
      })
      .OnNak([this](ErrorCode code) {
        ShowRefusal(code);
        _isServerReq = false;
      })
      .OnError([this] { _isServerReq = false; });
}

void PvpManager::SettingFirstPerformance() {
  // A further level up replaces the routine still waiting, so two never run side by side.
  _DefaultTaunt.Stop();
  _DefaultTaunt = StartRoutine(SettingDefaultPerformance());
}

Routine PvpManager::SettingDefaultPerformance() {
  // Level and taunts mean nothing until the character has loaded, so both are read after this
  // wait.
  co_await Until([] { return UserInfo::Instance()->IsCharacterLoadDone; });
  KillDeathPerformanceInfo& taunts = UserInfo::Instance()->MyKillDeathPerformanceInfo;
  const auto character = CharacterInfo::Instance();
  // Defaults are given only from kDefaultTauntLevel on, and only while no kill emoticon is set; a
  // player's own choice is left alone.
  if (!character || character->CharInfo.CharLv.Get() < kDefaultTauntLevel || taunts.SetKillEmoticonIndex != 0) {
    co_return;
  }
  co_await Until([this] { return !_isServerReq; });
  taunts.SetKillEmoticonIndex = kDefaultTauntEmoticon;
  taunts.SetKillGraveStoneTauntEmoticonIndex = kDefaultKillPerformance;
  ReqSetTaunt(kTauntKill, kDefaultTauntEmoticon, kDefaultKillPerformance, "", false);
  // The kill's answer is awaited before the death's request, since both share the single
  // _isServerReq flag.
  co_await Until([this] { return !_isServerReq; });
  taunts.SetDeathEmoticonIndex = kDefaultTauntEmoticon;
  taunts.GraveStoneEmoticonIndex = kDefaultGraveStone;
  ReqSetTaunt(kTauntDeath, kDefaultTauntEmoticon, kDefaultGraveStone, "", false);
}

void PvpManager::ReqChangeTaunt(int8_t type, const TauntChange& change) {
  // The change is filled up from the stored taunts at the moment of sending, so an earlier request
  // still unanswered is not reflected in it.
  const TauntSetting setting = change.Over(UserInfo::Instance()->MyKillDeathPerformanceInfo, type);
  ReqSetTaunt(type, setting.emotion, setting.performance, setting.message, setting.flag);
}

// -- Reward mails

bool PvpManager::IsPvpReward(const MailDataInfo& mail) {
  return mail.MailType == static_cast<int8_t>(TBL::MailType_PvPCalculate);
}

int64_t PvpManager::TotalPvpReward() {
  int64_t total = 0;
  for (const Shared<MailDataInfo>& mail : MailManager::Instance()->MailDataDictionary().Values()) {
    if (IsPvpReward(*mail)) total += mail->MailItemCount;
  }
  return total;
}

std::vector<Shared<PvpHistoryInfo>> PvpManager::PvpHistoryNewestFirst() const {
  std::vector<Shared<PvpHistoryInfo>> history = _pvpHistoryDictionary.Values();
  // Newest is judged by the highest sequence number. The sort works on a separate list, so the
  // store's own order is untouched.
  std::ranges::stable_sort(history, std::ranges::greater{}, &PvpHistoryInfo::PVPHistorySeq);
  return history;
}

std::vector<Shared<MailDataInfo>> PvpManager::PvpRewardsNewestFirst() {
  std::vector<Shared<MailDataInfo>> rewards;
  for (const Shared<MailDataInfo>& mail : MailManager::Instance()->MailDataDictionary().Values()) {
    // The mails themselves are shared with MailManager; only the list is new.
    if (IsPvpReward(*mail)) rewards.push_back(mail);
  }
  std::ranges::stable_sort(rewards, std::ranges::greater{}, &MailDataInfo::MailSeq);
  return rewards;
}

void PvpManager::ClaimPvpRewards() {
  // A second press during a run is ignored, as the run already goes through all the rewards.
  if (_Claiming.Get()) return;
  _Claiming.Set(true);
  CheckNextPvpReward();
}

// One step of the claiming run: it looks through the mails afresh, claims the first reward still
// within its keep date and returns. The answer calls it again, so with three such mails it runs
// four times, the last finding none and ending the run. Mails past their date are passed over and
// cannot hold it up.
void PvpManager::CheckNextPvpReward() {
  const DateTime now = Helpers::UtcNow();
  for (const Shared<MailDataInfo>& mail : MailManager::Instance()->MailDataDictionary().Values()) {
    if (IsPvpReward(*mail) && mail->MailKeepDate > now) return ReqPvpReward(*mail);
  }
  StopClaiming();
}

// The next claim starts once the answer to this one has removed its mail.
void PvpManager::ReqPvpReward(const MailDataInfo& info) {
  MailManager::Instance()->ReqGetMailItem(info, this,
                                          {.shown = [this](const auto&) { CheckNextPvpReward(); },
                                           .refused =
                                               [this](ErrorCode code) {
                                                 ShowRefusal(code);
                                                 // A refusal or a failure ends the whole run instead
                                                 // of trying the next mail; the same mail would be
                                                 // found first again. Lowering the flag lets the
                                                 // player start anew.
                                                 StopClaiming();
                                               },
                                           .failed = [this] { StopClaiming(); }});
}

// -- Colosseum

void PvpManager::SettingColosseumResult(FarlandProtocol::STC_COLOSSEUM_RESULT_NTFT result) {
  // Stored before the signal, which carries no data, so listeners fetch the result from the
  // manager.
  _ColosseumResult = std::move(result);
  _ColosseumResulted.Emit();
}

}  // namespace farland
