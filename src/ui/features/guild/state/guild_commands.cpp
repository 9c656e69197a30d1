// The guild store's commands: each request with what its answer writes into the store.

#include <numeric>

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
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

// Runs a window's part of an answer only while the window lives.
template <class F, class... Args>
void Tell(const Owner& owner, const F& shown, const Args&... args) {
  if (owner && shown) shown(args...);
}

bool HasRoom(const SummaryGuildInfo& guild) {
  const auto level = TableManager::GetGuildLevel(guild.GuildLevel());
  return level && int64_t{guild.CurrentUserCnt()} < int64_t{level->MemberLimit};
}

}  // namespace

void GuildManager::RefreshTitleBars() {
  const auto entities = EntityManager::Instance();
  if (!entities) return;
  for (const Ref<Unit2D>& unit : entities->Units()) unit->OnUnitTitleUICheck();
}

Shared<CGuildMemberInfo> GuildManager::MyMemberInfo() const {
  return _guildMemberDictionary.ValueOr(GuildHelper::MyName());
}

void GuildManager::ReqGuildRequestList(Shown shown) {
  if (GuildSeq >= 1) return;
  Request(this, CTS_GUILD_SIGNUP_LIST_REQT{}).OnAck([this, shown](const STC_GUILD_SIGNUP_LIST_ACK& ack) {
    _guildRequestListDictionary.Clear();
    for (const auto& guild : ack.ReqList()) {
      AddGuildJoinInfo(guild, _guildRequestListDictionary);
      RemoveJoinRequestGuild(guild.GuildName());
    }
    if (shown) shown();
  });
}

void GuildManager::ReqJoinGuildRequest(Shown shown) {
  _guildJoinRequestMemberDictionary.Clear();
  Request(this, CTS_GUILD_REQLIST_REQT{}).OnAck([this, shown](const STC_GUILD_REQLIST_ACK& ack) {
    for (const auto& applicant : ack.ReqList()) AddGuildMemberInfo(applicant, _guildJoinRequestMemberDictionary);
    SetHasApplicants(_guildJoinRequestMemberDictionary.Count() > 0);
    if (shown) shown();
  });
}

void GuildManager::ReqGuildSuggestList(Owner owner, Shown shown) {
  Request(this, CTS_GUILD_SUGGESTLIST_REQT{}).OnAck([this, owner, shown](const STC_GUILD_SUGGESTLIST_ACK& ack) {
    ClearGuildJoinRequestDictionary();
    for (const auto& guild : ack.SuggestList()) {
      if (HasRoom(guild)) AddSuggestGuildJoinInfo(guild);
    }
    ReqGuildRequestList({});
    Tell(owner, shown);
  });
}

void GuildManager::ReqGuildSearch(const std::string& guildName, Owner owner, Shown shown) {
  if (guildName.empty()) return;
  Request(this, CTS_GUILD_SEARCH_REQT{.GuildName = guildName})
      .OnAck([this, owner, shown, guildName](const STC_GUILD_SEARCH_ACK& ack) {
        ClearGuildJoinRequestDictionary();
        for (const auto& guild : ack.DataList()) {
          if (HasRoom(guild)) AddSuggestGuildJoinInfo(guild);
        }
        Tell(owner, shown);
        char_guild_join::send(guildName);
      });
}

void GuildManager::ReqJoinGuild(Shared<CGuildInfo> guild, Owner owner, std::function<void(bool)> shown) {
  Request(this, CTS_GUILD_SIGNUP_REQT{.GuildName = guild->GuildName,
                                      .GuildLevel = static_cast<int8_t>(static_cast<uint8_t>(guild->GuildLevel))})
      .OnAck([this, guild, owner, shown](const STC_GUILD_SIGNUP_ACK& ack) {
        if (ack.AcceptFlag()) {
          IsAutoJoin = true;
          ClearGuildRequestListDictionary();
        } else {
          AddGuildJoinInfo(guild, _guildRequestListDictionary);
          RemoveJoinRequestGuild(guild->GuildName);
        }
        Tell(owner, shown, ack.AcceptFlag());
      });
}

void GuildManager::ReqJoinCancelGuild(const std::string& guildName, Owner owner, Shown shown) {
  Request(this, CTS_GUILD_SIGNUP_CANCEL_REQT{.GuildName = guildName}).OnAck([this, guildName, owner, shown] {
    RemoveRequestListGuild(guildName);
    Tell(owner, shown);
  });
}

void GuildManager::ReqLeaderMasterInfo(Shared<CGuildInfo> guild, Owner owner, Shown shown) {
  ClearGuildLeaderMasterInfoDictionary();
  Request(this, CTS_GUILD_LEADER_MASTER_INFO_REQT{.GuildName = guild->GuildName})
      .OnAck([this, owner, shown](const STC_GUILD_LEADER_MASTER_INFO_ACK& ack) {
        for (const auto& leader : ack.SearchResult()) AddGuildLeaderMasterInfo(leader);
        Tell(owner, shown);
      });
}

void GuildManager::ReqCreateGuild(const std::string& name, const std::string& introduce, int32_t emblem, bool autoJoin,
                                  Owner owner, Shown shown) {
  Request(this,
          CTS_GUILD_CREATE_REQT{
              .GuildName = name, .Introduce = introduce, .EmblemIndex = std::max(emblem, 1), .AutoJoinFlag = autoJoin})
      .OnAck([this, name, owner, shown](const STC_GUILD_CREATE_ACK& ack) {
        SetGuildInfo(ack);
        ClearGuildRequestListDictionary();
        RefreshTitleBars();
        GuildJoined.Emit();
        Tell(owner, shown);
        char_guild_make::send(name);
      });
}

void GuildManager::ReqDisperse(Owner owner, Shown shown) {
  Request(this, CTS_GUILD_DESTROY_REQT{}).OnAck([this, owner, shown] {
    if (_myGuildInfo) {
      char_guild_destroy::send(_myGuildInfo->GuildName, _myGuildInfo->GuildLevel, _myGuildInfo->MasterName,
                               GetMyGuildMemberCount());
    }
    Init();
    RefreshTitleBars();
    GuildLeft.Emit();
    Tell(owner, shown);
  });
}

void GuildManager::ReqBreakAway(Owner owner, Shown shown) {
  const std::string guildName = GetMyGuildName();
  Request(this, CTS_GUILD_OUT_REQT{}).OnAck([this, guildName, owner, shown] {
    Init();
    RefreshTitleBars();
    char_guild_leave::send(guildName);
    GuildJoinDelay = static_cast<float>(TableManager::Vars()->GuildJoin_TimeLimit);
    GuildLeft.Emit();
    Tell(owner, shown);
  });
}

void GuildManager::ReqSignUpAccept(Shared<CGuildMemberInfo> applicant, bool accept, Owner owner, Shown shown) {
  Request(this, CTS_GUILD_SIGNUP_ACCEPT_REQT{.TargetName = applicant->CharNick, .AcceptFlag = accept})
      .OnAck([this, applicant, accept, owner, shown] {
        if (accept) {
          applicant->GradeType = GuildMemberGradeType::Member;
          applicant->Online = true;
          AddGuildMemberInfo(applicant);
        }
        RemoveJoinRequestMemberList(applicant->CharNick);
        Tell(owner, shown);
      });
}

void GuildManager::ReqChangeGuildGrade(Shared<CGuildMemberInfo> member, GuildMemberGradeType grade, Owner owner,
                                       Shown shown, std::function<void()> refused) {
  Request(this, CTS_GUILD_PLAYER_AUTH_CHANGE_REQT{.ChangeNick = member->CharNick, .GradeType = grade})
      .OnAck([this, member, grade, owner, shown] {
        SetMemberGrade(member, grade);
        Tell(owner, shown);
      })
      .OnNak([owner, refused](ErrorCode code) {
        ShowRefusal(code);
        Tell(owner, refused);
      });
}

void GuildManager::ReqChangeMaster(Shared<CGuildMemberInfo> member, Owner owner, Shown shown,
                                   std::function<void()> refused) {
  Request(this, CTS_GUILD_LEADER_CHANGE_REQT{.ChangeNick = member->CharNick})
      .OnAck([this, member, owner, shown] {
        if (!_myGuildInfo) return;
        const std::string me = GuildHelper::MyName();
        SetMasterName(member->CharNick);
        SetMemberGrade(member, GuildMemberGradeType::Master);
        ChangeMemberGrade(me, GuildMemberGradeType::Member);
        IsLearnSkill.Set(false);
        UpdateAlarm();
        for (const auto& each : _guildMemberDictionary.Values()) MemberChanged.Emit(each);
        Tell(owner, shown);
      })
      .OnNak([owner, refused](ErrorCode code) {
        ShowRefusal(code);
        Tell(owner, refused);
      });
}

void GuildManager::ReqGuildKick(Shared<CGuildMemberInfo> member, Owner owner, Shown shown) {
  Request(this, CTS_GUILD_KICK_REQT{.TargetName = member->CharNick}).OnAck([this, member, owner, shown] {
    RemoveGuildmemberListGuild(member->CharNick);
    Tell(owner, shown);
  });
}

void GuildManager::ReqGuildAttendance(Owner owner, std::function<void(int32_t)> shown, Shown done) {
  Request(this, CTS_GUILD_ATTENDANCE_REQT{})
      .OnAck([this, owner, shown, done](const STC_GUILD_ATTENDANCE_ACK& ack) {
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
          _myGuildInfo->GuildPoint = ack.GuildExpPoint();
          GuildChanged.Emit();
        }
        Tell(owner, shown, int32_t{ack.GuildYesterDayAttendance()});
        Tell(owner, done);
      })
      .OnNak([owner, done](ErrorCode code) {
        ShowRefusal(code);
        Tell(owner, done);
      })
      .OnError([owner, done] { Tell(owner, done); });
}

void GuildManager::ReqGuildExp(Owner owner, Shown done) {
  Request(this, CTS_GUILD_POINT_SEARCH_REQT{})
      .OnAck([this, owner, done](const STC_GUILD_POINT_SEARCH_ACK& ack) {
        IsEnableAttendance.Set(false);
        if (_myGuildInfo) {
          _myGuildInfo->GuildPoint = ack.GuildPoint();
          GuildChanged.Emit();
        }
        Tell(owner, done);
      })
      .OnNak([owner, done](ErrorCode code) {
        ShowRefusal(code);
        Tell(owner, done);
      })
      .OnError([owner, done] { Tell(owner, done); });
}

void GuildManager::ReqGuildSettingChange(const std::string& introduce, const std::string& notice, int32_t emblem,
                                         bool autoJoin, Owner owner, Shown shown) {
  if (!_myGuildInfo) return;
  const int32_t sent = std::max(emblem, 1);
  Request(this, CTS_GUILD_SETTING_CHANGE_REQT{.PassIntroduce = introduce == _myGuildInfo->Introduce,
                                              .Introduce = introduce,
                                              .PassNotice = notice == _myGuildInfo->Notice,
                                              .Notice = notice,
                                              .EmblemIndex = sent,
                                              .AutoJoinFlag = autoJoin})
      .OnAck([this, introduce, notice, sent, autoJoin, owner, shown] {
        if (!_myGuildInfo) return;
        _myGuildInfo->Notice = notice;
        _myGuildInfo->Introduce = introduce;
        _myGuildInfo->Emblem = sent;
        _myGuildInfo->AutoJoin = autoJoin;
        ChangeGuildMemberEmblem(sent);
        GuildChanged.Emit();
        Tell(owner, shown);
        char_guild_change_emblem::send(sent);
      });
}

void GuildManager::ReqLearnGuildSkill(int32_t skillIndex, Owner owner, Shown shown) {
  Request(this, CTS_GUILD_SKILL_LEARN_REQT{.LearnGuildSkillIndex = skillIndex}).OnAck([this, skillIndex, owner, shown] {
    AddGuildSkill(skillIndex);
    SetGuildAblility();
    if (const auto skill = TableManager::GetGuildSkill(skillIndex); skill && _myGuildInfo) {
      _myGuildInfo->GuildSkillPoint = static_cast<int16_t>(_myGuildInfo->GuildSkillPoint - skill->NeedPoint);
    }
    SetIsLearnSkill();
    GuildChanged.Emit();
    Tell(owner, shown);
  });
}

void GuildManager::ReqResetGuildSkill(Owner owner, Shown shown) {
  Request(this, CTS_GUILD_SKILL_RESET_REQT{}).OnAck([this, owner, shown](const STC_GUILD_SKILL_RESET_ACK& ack) {
    if (_myGuildInfo) {
      int64_t points = 0;
      for (int32_t level = 1; level <= _myGuildInfo->GuildLevel; ++level) {
        if (const auto row = TableManager::GetGuildLevel(level)) points += row->GiveSkillPoint;
      }
      _myGuildInfo->GuildSkillPoint = static_cast<int16_t>(points);
    }
    ClearGuildSkillList();
    SetGuildAblility();
    SetIsLearnSkill();
    if (const auto items = ItemManager::Instance(); items && ack.UseItem()) {
      items->ChangeAmount(ack.UseItem()->ItemSeq(), ack.UseItem()->ItemTotCount());
    }
    GuildChanged.Emit();
    Tell(owner, shown);
  });
}

void GuildManager::ReqGuildDonation(int32_t donateIndex, Owner owner,
                                    std::function<void(const std::vector<ReceiveItemInfo>&)> shown, Shown failed) {
  Request(this, CTS_GUILD_DONATE_REQT{.DonateIndex = donateIndex})
      .OnAck([this, owner, shown](const STC_GUILD_DONATE_ACK& ack) {
        if (const auto me = MyMemberInfo()) {
          me->DonateCount = std::max(me->DonateCount - 1, 0);
          MemberChanged.Emit(me);
        }
        const auto bag = ItemManager::Instance();
        if (const auto paid = ack.UpdateItem(); bag && paid) bag->Apply(*paid, ItemAnswer::Gain);
        std::vector<ReceiveItemInfo> received;
        for (const auto& gained : ack.GetItemList()) {
          const int64_t added = bag ? bag->Apply(gained) : gained.ItemCount();
          received.push_back({.ItemSeq = gained.ItemSeq(),
                              .ItemIndex = gained.ItemIndex(),
                              .ItemLevel = gained.ItemLevel(),
                              .ItemCount = added});
        }
        Tell(owner, shown, received);
      })
      .OnNak([owner, failed](ErrorCode code) {
        ShowRefusal(code);
        Tell(owner, failed);
      })
      .OnError([owner, failed] { Tell(owner, failed); });
}

void GuildManager::ReqHistory(Owner owner, Shown shown) {
  Request(this, CTS_GUILD_HISTORY_REQT{}).OnAck([this, owner, shown](const STC_GUILD_HISTORY_ACK& ack) {
    ClearGuildHistoryList();
    for (const auto& entry : ack.HistoryList()) AddGuildHistory(entry);
    Tell(owner, shown);
  });
}

void GuildManager::ReqStartGuildWar(Shared<CGuildWarInfo> war, Owner owner, Shown shown,
                                    std::function<void(int64_t)> delayed) {
  Request(this, CTS_GUILD_WAR_REQT{.WarTargetGuildName = war->WarGuildName})
      .OnAck([this, war, owner, shown] {
        char_guild_start_declaration::send(war->WarGuildName);
        AddGuildAttackWarInfo(war);
        RefreshTitleBars();
        Tell(owner, shown);
      })
      .OnNak([owner, delayed](const STC_GUILD_WAR_NAK& nak) {
        if (nak.Code() != ErrorCode::eFailure_Guild_AttackDelay) return ShowRefusal(nak.Code());
        Tell(owner, delayed, nak.AttackDelay());
      });
}

void GuildManager::ReqCancelGuildWar(Shared<CGuildWarInfo> war, Owner owner, std::function<void(int32_t)> shown) {
  Request(this, CTS_GUILD_WAR_CANCEL_REQT{.WarCancelTargetGuildName = war->WarGuildName})
      .OnAck([this, war, owner, shown](const STC_GUILD_WAR_CANCEL_ACK& ack) {
        if (ack.DelayRemainSec() < 1) RemoveGuildAttackWarInfo(war->WarGuildName);
        Tell(owner, shown, ack.DelayRemainSec());
      });
}

void GuildManager::ReqSurrenderGuildWar(Shared<CGuildWarInfo> war, Owner owner, std::function<void(int32_t)> shown) {
  Request(this, CTS_GUILD_WAR_SURREN_REQT{.WarSurrenTargetGuildName = war->WarGuildName})
      .OnAck([this, war, owner, shown](const STC_GUILD_WAR_SURREN_ACK& ack) {
        if (ack.DelayRemainSec() < 1) RemoveGuildDefenceWarInfo(war->WarGuildName);
        Tell(owner, shown, ack.DelayRemainSec());
      });
}

}  // namespace farland
