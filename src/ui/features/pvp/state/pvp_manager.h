#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/state/character_records.h"
#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "net/client/command.h"
#include "protocol/messages/dungeon.h"
#include "protocol/messages/social_records.h"
#include "support/date_time.h"

namespace farland {

struct MailDataInfo;

// One kill or death against another player, as the server sends it (RevengeEndTime counts the seconds left when it
// arrived; a guild emblem below 1 is none), and the date revenge ends.
struct PvpHistoryInfo : FarlandProtocol::PVPHistoryInfoT {
  DateTime RevengeEndDate;            // UTC.
  int16_t TargetCharGuildEmblem = 0;  // The record's TagerCharGuildEmblem.
};

// The taunt kinds of the taunt requests.
inline constexpr int8_t kTauntKill = 1;
inline constexpr int8_t kTauntDeath = 2;

// One kind of taunt as a whole: what the other side is shown.
struct TauntSetting {
  int32_t emotion = 0, performance = 0;
  std::string message;
  bool flag = false;
};

// What one control of the taunt settings changed.
struct TauntChange {
  std::optional<int32_t> emotion, performance;
  std::optional<std::string> message;
  std::optional<bool> flag;

  // The whole setting of the kind (kTauntKill or kTauntDeath): what changed, the rest as stored.
  TauntSetting Over(const KillDeathPerformanceInfo& stored, int8_t type) const;
};

// The emoticons that a character gets once it reaches the level of taunts, if it has chosen none.
inline constexpr int32_t kDefaultTauntEmoticon = 10101101;
inline constexpr int32_t kDefaultKillPerformance = 10103108;
inline constexpr int32_t kDefaultGraveStone = 10102107;
inline constexpr int32_t kDefaultTauntLevel = 3;

// Parole items needed to leave the prison with `remainSeconds` of the term left: a block's items for every whole block
// still to serve, but never less than one block's. A table without a block length charges the least price.
int64_t ParolePrice(double remainSeconds, uint32_t paroleTime, uint32_t itemsPerBlock);

// The player's PvP history, prison term, taunt requests, PvP reward claims and the colosseum's last result.
class PvpManager : public SessionSingleton<PvpManager> {
 public:
  void Init() override;

  const RecordDictionary<int32_t, PvpHistoryInfo>& PvpHistoryDictionary() const { return _pvpHistoryDictionary; }
  // The kills and deaths, newest (highest sequence) first.
  std::vector<Shared<PvpHistoryInfo>> PvpHistoryNewestFirst() const;
  const Subject<Shared<PvpHistoryInfo>>& PvpHistorySubject() const { return _pvpHistoryDictionary.Updated; }
  Shared<PvpHistoryInfo> GetPvpHistoryInfo(int32_t seq) const { return _pvpHistoryDictionary.GetUnlessNegative(seq); }
  void AddPvpHistoryInfo(Shared<PvpHistoryInfo> info);
  void DeletePvpHistoryInfo(int32_t seq);
  // These two tell no observer.
  void UpdatePvpHistoryInfoRevenge(int32_t seq, int32_t revengeCount);
  void UpdatePvpHistoryInfoWanted(int32_t seq, int32_t wantedCount);

  // Whether the player may still go after the other side of that entry, by teleport or by a bounty: only after a
  // death that came with revenge time, while the entry has some of either left. The time running out ends both.
  static bool CanRevenge(const PvpHistoryInfo& info);
  static bool CanPutBounty(const PvpHistoryInfo& info);
  // The seconds of revenge left on that entry now, never below 0.
  static double RevengeSecondsLeft(const PvpHistoryInfo& info);

  // The bounty currency that the bag holds, or none when it holds no such item.
  static std::optional<int64_t> BountyFunds();
  // "Chatting_UI_021" when the funds cannot pay the least prize (without funds, unless the least prize is 0); else
  // none.
  static const char* BountyRefusal();
  // The highest prize to choose: the table's most, lowered to the funds held.
  static int64_t MostBounty();
  // The prize within the table's bounds.
  static int64_t BountyPrize(int64_t count);

  DateTime PrisonEndDate;  // UTC.

  // Teleports to the killer of that entry; the answer's handler counts it and tells Revenged.
  void ReqRevenge(int32_t historySeq, const std::string& targetName);
  const Subject<>& Revenged() const { return _Revenged; }
  void NoteRevenge(int32_t historySeq, int32_t remainRevenge);

  // Puts a prize on the killer of that entry. The answer counts it down in the store and pays from the bag; the viewer
  // is then told the entry, while it lives.
  void ReqWanted(int32_t historySeq, int32_t prize, Owner viewer, std::function<void(int32_t historySeq)> placed);

  // Joins the colosseum of that stage; the viewer is shown the answer or the refusal while it lives.
  void ReqColosseumJoin(int32_t stageIndex, Owner viewer, Shown<STC_COLOSSEUM_JOIN_ACK> shown);

  // This month's PvP kills and rewards, as the statistics answer told them.
  void ReqPvpRewardDataMonth();
  Observable<int32_t> MonthKillCount;
  Observable<int32_t> MonthRewardCount;

  // Leaving the prison. The server then moves the character out. A refused end of a served term gives the prison
  // button back, since pressing it took the button away.
  void ReqEscapePrison(int8_t escapeType);
  void EscapeRefused();
  // The term is served: the prison button goes at once, and the server is asked to let the character out.
  void EndPrisonTerm();

  // The taunts of the player state. Each change is answered with the whole setting of one kind, which is then
  // stored and told on TauntChanged (kTauntKill or kTauntDeath).
  void ReqPvpTauntEmotion();
  void ReqSetTaunt(int8_t type, int32_t emotionIndex, int32_t graveIndex, const std::string& msg, bool notiFlag);
  // One change of a kind's setting, sent with the rest of it as stored.
  void ReqChangeTaunt(int8_t type, const TauntChange& change);
  bool IsTauntRequestOut() const { return _isServerReq; }
  const Subject<int8_t>& TauntChanged() const { return _TauntChanged; }
  // From level 3 on, a character without a kill emoticon is given the default taunts, the death one after the kill
  // one is answered. Runs again at each level-up.
  void SettingFirstPerformance();

  // Claims every PvP reward mail that has time left, one after another, each when the previous one is answered. The
  // chain stops at a refusal or a failure. Claiming is true from the press to the end of the chain.
  void ClaimPvpRewards();
  const Observable<bool>& Claiming() const { return _Claiming; }
  // The sum of the PvP reward mails, listed or not.
  static int64_t TotalPvpReward();
  static bool IsPvpReward(const MailDataInfo& mail);
  // The PvP reward mails, newest first.
  static std::vector<Shared<MailDataInfo>> PvpRewardsNewestFirst();

  // The last colosseum result, kept until it has been shown. Told on ColosseumResulted when it arrives.
  void SettingColosseumResult(FarlandProtocol::STC_COLOSSEUM_RESULT_NTFT result);
  const Subject<>& ColosseumResulted() const { return _ColosseumResulted; }
  const std::optional<FarlandProtocol::STC_COLOSSEUM_RESULT_NTFT>& ColosseumResult() const { return _ColosseumResult; }

 private:
  // Hears the level-ups and the prison time that a move tells.
  void OnCreate() override;
  Routine SettingDefaultPerformance();
  void CheckNextPvpReward();
  void ReqPvpReward(const MailDataInfo& info);
  void StopClaiming() { _Claiming.Set(false); }

  RecordStore<int32_t, PvpHistoryInfo> _pvpHistoryDictionary;
  Subject<> _Revenged;
  Subject<int8_t> _TauntChanged;
  Subject<> _ColosseumResulted;
  std::optional<FarlandProtocol::STC_COLOSSEUM_RESULT_NTFT> _ColosseumResult;
  Observable<bool> _Claiming;
  bool _isServerReq = false;
  RoutineHandle _DefaultTaunt;
};

}  // namespace farland
