// The guild store's commands: each request with what its answer writes into the store.

#include <numeric>

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "net/client/command.h"
#include "net/client/request.h"
#include "protocol/messages/guild_info.h"
#include "protocol/messages/guild_level.h"
#include "protocol/messages/guild_member.h"
#include "protocol/messages/guild_setting.h"
#include "protocol/messages/guild_war.h"
#include "rules/char_log_records.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

using FarlandProtocol::GuildMemberGradeType;

namespace {

// Whether the guild's level allows one more member: with a limit of 30, 29 members pass and 30 do
// not. A level without a table row counts as full. Both sides are widened to 64 bits, so the
// comparison does not depend on the signs of the two field types.
bool HasRoom(const SummaryGuildInfo& guild) {
  const auto level = TableManager::GetGuildLevel(guild.GuildLevel());
  return level && int64_t{guild.CurrentUserCnt()} < int64_t{level->MemberLimit};
}

}  // namespace

// Call this after the store has changed, so that the units check their titles against the new
// state. Without an EntityManager there are no units to tell.
void GuildManager::RefreshTitleBars() {
  const auto entities = EntityManager::Instance();
  if (!entities) return;
  for (const Ref<Unit2D>& unit : entities->Units()) unit->OnUnitTitleUICheck();
}

// Finds the player by character name, the key of the member dictionary. Callers test the result,
// since the player may not be listed.
Shared<CGuildMemberInfo> GuildManager::MyMemberInfo() const {
  return _guildMemberDictionary.ValueOr(GuildHelper::MyName());
}

void GuildManager::ReqGuildRequestList(Shown<STC_GUILD_SIGNUP_LIST_ACK> shown) {
  // Only a player without a guild has applications to list. With GuildSeq at 1 or more nothing is
  // sent and `shown` does not run.
  if (GuildSeq >= 1) return;
  Command(this, CTS_GUILD_SIGNUP_LIST_REQT{}, this, std::move(shown), [this](const STC_GUILD_SIGNUP_LIST_ACK& ack) {
    // Emptied only once the answer is in, so a refused request leaves the earlier list standing.
    _guildRequestListDictionary.Clear();
    for (const auto& guild : ack.ReqList()) {
      AddGuildJoinInfo(guild, _guildRequestListDictionary);
      RemoveJoinRequestGuild(guild.GuildName());
    }
  });
}

void GuildManager::ReqJoinGuildRequest(Shown<STC_GUILD_REQLIST_ACK> shown) {
  // Emptied before sending, so the old applicants are gone while the request is out and stay gone
  // if it is refused.
  _guildJoinRequestMemberDictionary.Clear();
  Command(this, CTS_GUILD_REQLIST_REQT{}, this, std::move(shown), [this](const STC_GUILD_REQLIST_ACK& ack) {
    for (const auto& applicant : ack.ReqList()) AddGuildMemberInfo(applicant, _guildJoinRequestMemberDictionary);
    // Taken from the refilled dictionary, so an answer without applicants also turns the flag off.
    SetHasApplicants(_guildJoinRequestMemberDictionary.Count() > 0);
  });
}

void GuildManager::ReqGuildSuggestList(Owner owner, Shown<STC_GUILD_SUGGESTLIST_ACK> shown) {
  Command(this, CTS_GUILD_SUGGESTLIST_REQT{}, std::move(owner), std::move(shown),
          [this](const STC_GUILD_SUGGESTLIST_ACK& ack) {
            // The suggestions are replaced as a whole, and guilds without room are left out.
            ClearGuildJoinRequestDictionary();
            for (const auto& guild : ack.SuggestList()) {
              if (HasRoom(guild)) AddSuggestGuildJoinInfo(guild);
            }
            // Comes after the suggestions are filled, because its answer calls
            // RemoveJoinRequestGuild for each guild already applied to. The empty argument means
            // that nobody waits for it.
            ReqGuildRequestList({});
          });
}

void GuildManager::ReqGuildSearch(const std::string& guildName, Owner owner, Shown<STC_GUILD_SEARCH_ACK> shown) {
  // An empty name sends nothing, and `shown` does not run.
  if (guildName.empty()) return;
  Command(this, CTS_GUILD_SEARCH_REQT{.GuildName = guildName}, std::move(owner), std::move(shown),
          [this, guildName](const STC_GUILD_SEARCH_ACK& ack) {
            ClearGuildJoinRequestDictionary();
            for (const auto& guild : ack.DataList()) {
              if (HasRoom(guild)) AddSuggestGuildJoinInfo(guild);
            }
            // Uses the handler's own copy of the name; the caller's string may be gone by the time
            // the answer comes.
            char_guild_join::send(guildName);
          });
}

void GuildManager::ReqJoinGuild(Shared<CGuildInfo> guild, Owner owner, Shown<STC_GUILD_SIGNUP_ACK> shown) {
  // The level is cut to its low byte and sent as a signed one, so 200 travels as -56 with the same
  // bits. The handler holds the shared guild record, which keeps it alive until the answer.
  Command(this,
          CTS_GUILD_SIGNUP_REQT{.GuildName = guild->GuildName,
                                .GuildLevel = static_cast<int8_t>(static_cast<uint8_t>(guild->GuildLevel))},
          std::move(owner), std::move(shown), [this, guild](const STC_GUILD_SIGNUP_ACK& ack) {
            // Acceptance at once sets IsAutoJoin and drops the list of pending applications.
            // Otherwise the application waits: the guild is added to that list and taken out of
            // the ones on offer.
            if (ack.AcceptFlag()) {
              IsAutoJoin = true;
              ClearGuildRequestListDictionary();
            } else {
              AddGuildJoinInfo(guild, _guildRequestListDictionary);
              RemoveJoinRequestGuild(guild->GuildName);
            }
          });
}

void GuildManager::ReqJoinCancelGuild(const std::string& guildName, Owner owner,
                                      Shown<STC_GUILD_SIGNUP_CANCEL_ACK> shown) {
  // The application stays in the store until the server confirms the cancellation.
  Command(this, CTS_GUILD_SIGNUP_CANCEL_REQT{.GuildName = guildName}, std::move(owner), std::move(shown),
          [this, guildName](const STC_GUILD_SIGNUP_CANCEL_ACK&) { RemoveRequestListGuild(guildName); });
}

void GuildManager::ReqLeaderMasterInfo(Shared<CGuildInfo> guild, Owner owner,
                                       Shown<STC_GUILD_LEADER_MASTER_INFO_ACK> shown) {
  // Emptied before sending, so the leaders of a guild looked at earlier do not show while the
  // answer is awaited.
  ClearGuildLeaderMasterInfoDictionary();
  Command(this, CTS_GUILD_LEADER_MASTER_INFO_REQT{.GuildName = guild->GuildName}, std::move(owner), std::move(shown),
          [this](const STC_GUILD_LEADER_MASTER_INFO_ACK& ack) {
            for (const auto& leader : ack.SearchResult()) AddGuildLeaderMasterInfo(leader);
          });
}

void GuildManager::ReqCreateGuild(const std::string& name, const std::string& introduce, int32_t emblem, bool autoJoin,
                                  Owner owner, Shown<STC_GUILD_CREATE_ACK> shown) {
  // An emblem below 1 is raised to 1, so 0 and -1 both go out as 1.
  Command(this,
          CTS_GUILD_CREATE_REQT{
              .GuildName = name, .Introduce = introduce, .EmblemIndex = std::max(emblem, 1), .AutoJoinFlag = autoJoin},
          std::move(owner), std::move(shown), [this, name](const STC_GUILD_CREATE_ACK& ack) {
            // The store is filled first, because the title bars and the listeners of GuildJoined
            // read it.
            SetGuildInfo(ack);
            ClearGuildRequestListDictionary();
            RefreshTitleBars();
            GuildJoined.Emit();
            char_guild_make::send(name);
          });
}

void GuildManager::ReqDisperse(Owner owner, Shown<STC_GUILD_DESTROY_ACK> shown) {
  Command(this, CTS_GUILD_DESTROY_REQT{}, std::move(owner), std::move(shown), [this](const STC_GUILD_DESTROY_ACK&) {
    // Sent ahead of Init, while the store still holds the guild's name, level, master and member
    // count.
    if (_myGuildInfo) {
      char_guild_destroy::send(_myGuildInfo->GuildName, _myGuildInfo->GuildLevel, _myGuildInfo->MasterName,
                               GetMyGuildMemberCount());
    }
    Init();
    RefreshTitleBars();
    GuildLeft.Emit();
  });
}

void GuildManager::ReqBreakAway(Owner owner, Shown<STC_GUILD_OUT_ACK> shown) {
  // The name is read when the request is made and kept in the handler, so it is still at hand
  // after Init.
  Command(this, CTS_GUILD_OUT_REQT{}, std::move(owner), std::move(shown),
          [this, guildName = GetMyGuildName()](const STC_GUILD_OUT_ACK&) {
            Init();
            RefreshTitleBars();
            char_guild_leave::send(guildName);
            // Set after Init, so that a reset there cannot undo it, and before GuildLeft, so that
            // listeners already find the wait in place.
            GuildJoinDelay = static_cast<float>(TableManager::Vars()->GuildJoin_TimeLimit);
            GuildLeft.Emit();
          });
}

void GuildManager::ReqSignUpAccept(Shared<CGuildMemberInfo> applicant, bool accept, Owner owner,
                                   Shown<STC_GUILD_SIGNUP_ACCEPT_ACK> shown) {
  Command(this, CTS_GUILD_SIGNUP_ACCEPT_REQT{.TargetName = applicant->CharNick, .AcceptFlag = accept}, std::move(owner),
          std::move(shown), [this, applicant, accept](const STC_GUILD_SIGNUP_ACCEPT_ACK&) {
            // The applicant's record itself becomes the member's, so its grade and online state
            // are set before it enters the member list. Accepted or turned down, the applicant
            // then leaves the waiting list.
            if (accept) {
              applicant->GradeType = GuildMemberGradeType::Member;
              applicant->Online = true;
              AddGuildMemberInfo(applicant);
            }
            RemoveJoinRequestMemberList(applicant->CharNick);
          });
}

void GuildManager::ReqChangeGuildGrade(Shared<CGuildMemberInfo> member, GuildMemberGradeType grade, Owner owner,
                                       Shown<STC_GUILD_PLAYER_AUTH_CHANGE_ACK> shown) {
  // The stored grade changes only on the server's acknowledgement; a refusal leaves the member as
  // before.
  Command(this, CTS_GUILD_PLAYER_AUTH_CHANGE_REQT{.ChangeNick = member->CharNick, .GradeType = grade}, std::move(owner),
          std::move(shown),
          [this, member, grade](const STC_GUILD_PLAYER_AUTH_CHANGE_ACK&) { SetMemberGrade(member, grade); });
}

void GuildManager::ReqChangeMaster(Shared<CGuildMemberInfo> member, Owner owner,
                                   Shown<STC_GUILD_LEADER_CHANGE_ACK> shown) {
  Command(this, CTS_GUILD_LEADER_CHANGE_REQT{.ChangeNick = member->CharNick}, std::move(owner), std::move(shown),
          [this, member](const STC_GUILD_LEADER_CHANGE_ACK&) {
            // The player may have left the guild between the request and its answer.
            if (!_myGuildInfo) return;
            const std::string me = GuildHelper::MyName();
            // The guild's master name and both grades change together: the chosen member becomes
            // Master and the player, who held that place, drops to Member.
            SetMasterName(member->CharNick);
            SetMemberGrade(member, GuildMemberGradeType::Master);
            ChangeMemberGrade(me, GuildMemberGradeType::Member);
            // The player is no longer the master, so the skill mark is cleared before the alarm is
            // worked out again.
            IsLearnSkill.Set(false);
            UpdateAlarm();
            // The whole member list is announced, not only the two whose grades changed.
            for (const auto& each : _guildMemberDictionary.Values()) MemberChanged.Emit(each);
          });
}

void GuildManager::ReqGuildKick(Shared<CGuildMemberInfo> member, Owner owner, Shown<STC_GUILD_KICK_ACK> shown) {
  // The member is removed by name once the server confirms, through the shared record that the
  // handler keeps.
  Command(this, CTS_GUILD_KICK_REQT{.TargetName = member->CharNick}, std::move(owner), std::move(shown),
          [this, member](const STC_GUILD_KICK_ACK&) { RemoveGuildmemberListGuild(member->CharNick); });
}

void GuildManager::ReqGuildAttendance(Owner owner, Shown<STC_GUILD_ATTENDANCE_ACK> shown) {
  Command(this, CTS_GUILD_ATTENDANCE_REQT{}, std::move(owner), std::move(shown),
          [this](const STC_GUILD_ATTENDANCE_ACK& ack) {
            // If the player is not in the member list, this part is skipped, but the attendance
            // flag and the guild's figures below are still updated.
            if (const auto me = MyMemberInfo()) {
              // The moment of the check-in, which GetIsEnableAttendance reads; a new day brings all donations back.
              RecordAttendance(me->CharNick);
              me->DonateCount = TableManager::Vars()->GuildDonate_DailyCnt;
              MemberChanged.Emit(me);
            }
            IsEnableAttendance.Set(false);
            if (_myGuildInfo) {
              _myGuildInfo->GuildToDayAttendance = ack.GuildToDayAttendance();
              _myGuildInfo->GuildYesterDayAttendance = ack.GuildYesterDayAttendance();
              // The answer's GuildExpPoint goes into GuildPoint, the same field that ReqGuildExp
              // refreshes.
              _myGuildInfo->GuildPoint = ack.GuildExpPoint();
              GuildChanged.Emit();
            }
          });
}

void GuildManager::ReqGuildExp(Owner owner, Shown<STC_GUILD_POINT_SEARCH_ACK> shown) {
  Command(this, CTS_GUILD_POINT_SEARCH_REQT{}, std::move(owner), std::move(shown),
          [this](const STC_GUILD_POINT_SEARCH_ACK& ack) {
            IsEnableAttendance.Set(false);
            if (_myGuildInfo) {
              _myGuildInfo->GuildPoint = ack.GuildPoint();
              GuildChanged.Emit();
            }
          });
}

void GuildManager::ReqGuildSettingChange(const std::string& introduce, const std::string& notice, int32_t emblem,
                                         bool autoJoin, Owner owner, Shown<STC_GUILD_SETTING_CHANGE_ACK> shown) {
  // The new texts are compared with the stored ones below, so without a guild nothing is sent and
  // `shown` does not run.
  if (!_myGuildInfo) return;
  // The floor of 1 is the same as in ReqCreateGuild. The raised value is kept, so that the store
  // ends up with the emblem that was sent and not with the raw argument.
  const int32_t sent = std::max(emblem, 1);
  // The two Pass flags are true when a text equals the stored one, which marks it as unchanged;
  // the texts themselves are sent either way.
  Command(this,
          CTS_GUILD_SETTING_CHANGE_REQT{.PassIntroduce = introduce == _myGuildInfo->Introduce,
                                        .Introduce = introduce,
                                        .PassNotice = notice == _myGuildInfo->Notice,
                                        .Notice = notice,
                                        .EmblemIndex = sent,
                                        .AutoJoinFlag = autoJoin},
          std::move(owner), std::move(shown),
          [this, introduce, notice, sent, autoJoin](const STC_GUILD_SETTING_CHANGE_ACK&) {
            // Checked again, since the guild may be gone by the time the answer comes.
            if (!_myGuildInfo) return;
            _myGuildInfo->Notice = notice;
            _myGuildInfo->Introduce = introduce;
            _myGuildInfo->Emblem = sent;
            _myGuildInfo->AutoJoin = autoJoin;
            // Done before GuildChanged, so that its listeners find the members and the guild with
            // the same emblem.
            ChangeGuildMemberEmblem(sent);
            GuildChanged.Emit();
            char_guild_change_emblem::send(sent);
          });
}

void GuildManager::ReqLearnGuildSkill(int32_t skillIndex, Owner owner, Shown<STC_GUILD_SKILL_LEARN_ACK> shown) {
  Command(this, CTS_GUILD_SKILL_LEARN_REQT{.LearnGuildSkillIndex = skillIndex}, std::move(owner), std::move(shown),
          [this, skillIndex](const STC_GUILD_SKILL_LEARN_ACK&) {
            // The skill list and the points are brought up to date before SetIsLearnSkill and
            // GuildChanged, so that both work from the new state.
            AddGuildSkill(skillIndex);
            SetGuildAblility();
            if (const auto skill = TableManager::GetGuildSkill(skillIndex); skill && _myGuildInfo) {
              // The answer's content is not used, so the price comes from the skill table: 5
              // points less a NeedPoint of 2 leave 3. The cast brings the difference back to the
              // field's 16 bits.
              _myGuildInfo->GuildSkillPoint = static_cast<int16_t>(_myGuildInfo->GuildSkillPoint - skill->NeedPoint);
            }
            SetIsLearnSkill();
            GuildChanged.Emit();
          });
}

void GuildManager::ReqResetGuildSkill(Owner owner, Shown<STC_GUILD_SKILL_RESET_ACK> shown) {
  Command(this, CTS_GUILD_SKILL_RESET_REQT{}, std::move(owner), std::move(shown),
          [this](const STC_GUILD_SKILL_RESET_ACK& ack) {
            if (_myGuildInfo) {
              int64_t points = 0;
              // Gives back all points granted so far by adding GiveSkillPoint from level 1 up to
              // the guild's own. If levels 1 to 3 give 1, 1 and 2, a guild of level 3 gets 4. A
              // level without a table row adds nothing.
              for (int32_t level = 1; level <= _myGuildInfo->GuildLevel; ++level) {
                if (const auto row = TableManager::GetGuildLevel(level)) points += row->GiveSkillPoint;
              }
              _myGuildInfo->GuildSkillPoint = static_cast<int16_t>(points);
            }
            // Emptied before SetGuildAblility, so that it no longer finds the old skills.
            ClearGuildSkillList();
            SetGuildAblility();
            SetIsLearnSkill();
            // The answer may come without a used item, and then the bag is left alone. The record
            // below is tested separately, so it is sent even when there is no ItemManager.
            if (const auto items = ItemManager::Instance(); items && ack.UseItem()) {
              items->ChangeAmount(ack.UseItem()->ItemSeq(), ack.UseItem()->ItemTotCount());
            }
            if (ack.UseItem()) {
              char_change_inventory::send_del(char_change_inventory::Reason::from_reset_guild_skill, *ack.UseItem());
            }
            GuildChanged.Emit();
          });
}

void GuildManager::ReqGuildDonation(int32_t donateIndex, Owner owner, Shown<STC_GUILD_DONATE_ACK> shown) {
  Command(this, CTS_GUILD_DONATE_REQT{.DonateIndex = donateIndex}, std::move(owner), std::move(shown),
          [this](const STC_GUILD_DONATE_ACK& ack) {
            if (const auto me = MyMemberInfo()) {
              // Counts one donation down and stops at 0; ReqGuildAttendance sets it back to the
              // daily number.
              me->DonateCount = std::max(me->DonateCount - 1, 0);
              MemberChanged.Emit(me);
            }
            const auto bag = ItemManager::Instance();
            if (const auto paid = ack.UpdateItem(); bag && paid) bag->Apply(*paid, ItemAnswer::Gain);
            // Holds the rewards of the latest donation only, so the earlier ones go first.
            _lastDonationRewards.clear();
            for (const auto& gained : ack.GetItemList()) {
              // The reward is listed with the amount that Apply returns. Without a bag there is
              // nothing to apply it to, and the answer's own ItemCount is taken.
              const int64_t added = bag ? bag->Apply(gained) : gained.ItemCount();
              _lastDonationRewards.push_back({.ItemSeq = gained.ItemSeq(),
                                              .ItemIndex = gained.ItemIndex(),
                                              .ItemLevel = gained.ItemLevel(),
                                              .ItemCount = added});
            }
          });
}

void GuildManager::ReqHistory(Owner owner, Shown<STC_GUILD_HISTORY_ACK> shown) {
  Command(this, CTS_GUILD_HISTORY_REQT{}, std::move(owner), std::move(shown), [this](const STC_GUILD_HISTORY_ACK& ack) {
    // The history is replaced by the answer and not added to, so asking twice does not list an
    // entry twice.
    ClearGuildHistoryList();
    for (const auto& entry : ack.HistoryList()) AddGuildHistory(entry);
  });
}

// Not a Command: its refusal may carry the wait before the next declaration, which a refusal's code alone lacks.
void GuildManager::ReqStartGuildWar(Shared<CGuildWarInfo> war, Owner owner, std::function<void()> shown,
                                    std::function<void(int64_t)> delayed) {
  Request(this, CTS_GUILD_WAR_REQT{.WarTargetGuildName = war->WarGuildName})
      .OnAck([this, war, owner, shown] {
        char_guild_start_declaration::send(war->WarGuildName);
        AddGuildAttackWarInfo(war);
        RefreshTitleBars();
        // The store and the title bars are up to date by now; only the callback depends on
        // `owner`.
        if (owner && shown) shown();
      })
      .OnNak([owner, delayed](const STC_GUILD_WAR_NAK& nak) {
        // Only the attack delay hands its wait to `delayed`; any other code goes to the common
        // refusal message. Under that one code nothing is shown here, so the caller has to tell
        // the player about the wait.
        if (nak.Code() != ErrorCode::eFailure_Guild_AttackDelay) return ShowRefusal(nak.Code());
        if (owner && delayed) delayed(nak.AttackDelay());
      });
}

void GuildManager::ReqCancelGuildWar(Shared<CGuildWarInfo> war, Owner owner, Shown<STC_GUILD_WAR_CANCEL_ACK> shown) {
  Command(this, CTS_GUILD_WAR_CANCEL_REQT{.WarCancelTargetGuildName = war->WarGuildName}, std::move(owner),
          std::move(shown), [this, war](const STC_GUILD_WAR_CANCEL_ACK& ack) {
            // With a second or more still to run, the war stays in the list; at 0 it is removed at
            // once.
            if (ack.DelayRemainSec() < 1) RemoveGuildAttackWarInfo(war->WarGuildName);
          });
}

void GuildManager::ReqSurrenderGuildWar(Shared<CGuildWarInfo> war, Owner owner, Shown<STC_GUILD_WAR_SURREN_ACK> shown) {
  Command(this, CTS_GUILD_WAR_SURREN_REQT{.WarSurrenTargetGuildName = war->WarGuildName}, std::move(owner),
          std::move(shown), [this, war](const STC_GUILD_WAR_SURREN_ACK& ack) {
            // Follows the same delay rule as ReqCancelGuildWar, but on the list of wars the guild
            // defends.
            if (ack.DelayRemainSec() < 1) RemoveGuildDefenceWarInfo(war->WarGuildName);
          });
}

}  // namespace farland
