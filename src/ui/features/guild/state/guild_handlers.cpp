// The notices and broadcasts that keep the guild store in step with the server, and the guild names and marks over
// the heads of the field's players.

#include "data/state/user_info.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/register.h"
#include "protocol/messages/guild_info.h"
#include "protocol/messages/guild_level.h"
#include "protocol/messages/guild_member.h"
#include "protocol/messages/guild_setting.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

GuildManager& Guild() { return *GuildManager::Instance(); }

void ShowGuildOver(int32_t entityId, int32_t emblem, const std::string& guildName) {
  const auto entities = EntityManager::Instance();
  const Ref<Unit2D> unit = entities ? entities->GetUnit(entityId) : nullptr;
  if (!unit) return;
  if (const auto& title = unit->TitleUI()) {
    title->UpdateGuildMark(emblem);
    title->UpdateGuildName(guildName);
  }
  unit->OnUnitTitleUICheck();
}

// A member's points rose; the guild's experience with them.
void ShowPoints(int32_t guildPoint, const std::string& name, int32_t userPoint, int32_t userWeekPoint) {
  GuildManager& guild = Guild();
  if (const auto member = guild.GetGuildMemberInfoDictionary().ValueOr(name)) {
    member->GuildPoint = userPoint;
    member->GuildWeekPoint = userWeekPoint;
    guild.MemberChanged.Emit(member);
  }
  if (const auto mine = guild.GetMyGuildInfo()) {
    mine->GuildPoint = guildPoint;
    guild.GuildChanged.Emit();
  }
}

}  // namespace

FARLAND_HANDLER(STC_GUILD_INFO_NTF, packet) {
  GuildManager& guild = Guild();
  guild.SetMyGuildInfo(packet);
  GuildManager::RefreshTitleBars();
  // A sign-up taken at once, or a guild window that still offers joining, switches to the guild itself.
  guild.IsAutoJoin = false;
  guild.GuildJoined.Emit();
}

FARLAND_HANDLER(STC_GUILD_SIGNUP_NTF, packet) { Guild().SetHasApplicants(true); }

FARLAND_EMPTY_HANDLER(STC_GUILD_SIGNUP_ACCEPT_NTF);

FARLAND_HANDLER(STC_GUILD_JOIN_SECTOR_BRC, packet) {
  ShowGuildOver(packet.EntityID(), packet.GuildEmblem(), packet.GuildName());
}

FARLAND_HANDLER(STC_GUILD_OUT_SECTOR_BRC, packet) { ShowGuildOver(packet.EntityID(), -1, ""); }

FARLAND_HANDLER(STC_GUILD_KICK_NTF, packet) {
  GuildManager& guild = Guild();
  guild.Init();
  guild.GuildJoinDelay = static_cast<float>(TableManager::Vars()->GuildJoin_TimeLimit);
  GuildManager::RefreshTitleBars();
  guild.GuildLeft.Emit();
}

// Every member is taken, also by the master of a guild that accepts by hand, whom an elder's acceptance would
// otherwise leave without the newcomer; that master, who hears of applicants anyway, has no line of it.
FARLAND_HANDLER(STC_GUILD_ADD_BRC, packet) {
  GuildManager& guild = Guild();
  const auto mine = guild.GetMyGuildInfo();
  if (!mine || !packet.MemberData()) return;
  const auto member = GuildManager::AddGuildMemberInfo(*packet.MemberData(), guild.GetGuildMemberInfoDictionary());
  member->Online = true;
  guild.SetMemberGrade(member, FarlandProtocol::GuildMemberGradeType::Member);
  if (GuildHelper::IsGuildMaster(GuildHelper::MyName()) && !mine->AutoJoin) return;
  ShowMessage("Guild_History_Join", member->CharNick);
}

FARLAND_HANDLER(STC_GUILD_DELETE_BRC, packet) { Guild().RemoveGuildmemberListGuild(packet.DeleteName()); }

FARLAND_HANDLER(STC_GUILD_ONLINE_BRC, packet) {
  GuildManager& guild = Guild();
  // A name that the guild does not know changes nothing.
  if (!guild.ChangeMemberOnline(packet.CharName(), packet.OnlineFlag())) return;
  if (!packet.OnlineFlag()) guild.ChangeMemberLogOutTime(packet.CharName(), packet.LogOutTime());
}

FARLAND_HANDLER(STC_GUILD_CHAT_BRC, packet) {
  if (const auto chat = ChatManager::Instance()) {
    chat->Hear({.Sender = packet.CharName(),
                .Text = packet.Message(),
                .Type = TBL::ChattingType_Guild,
                .Balloon = packet.EntityID()});
  }
}

FARLAND_HANDLER(STC_GUILD_LEVEL_UP_BRC, packet) {
  GuildManager& guild = Guild();
  const auto mine = guild.GetMyGuildInfo();
  if (!mine) return;
  mine->GuildLevel = packet.GuildLevel();
  mine->GuildPoint = packet.GuildPoint();
  mine->GuildSkillPoint = packet.GuildSkillPoint();
  mine->GuildToDayAttendance = packet.GuildToDayAttendance();
  mine->GuildYesterDayAttendance = packet.GuildYesterDayAttendance();
  guild.SetIsLearnSkill();
  guild.GuildChanged.Emit();
}

FARLAND_HANDLER(STC_GUILD_SKILL_LEARN_BRC, packet) {
  GuildManager& guild = Guild();
  guild.AddGuildSkill(packet.LearnGuildSkillIndex());
  guild.SetGuildAblility();
  if (const auto mine = guild.GetMyGuildInfo()) mine->GuildSkillPoint = packet.GuildSkillPoint();
  guild.SetIsLearnSkill();
  guild.GuildChanged.Emit();
}

FARLAND_HANDLER(STC_GUILD_SKILL_RESET_BRC, packet) {
  GuildManager& guild = Guild();
  guild.ClearGuildSkillList();
  guild.SetGuildAblility();
  if (const auto mine = guild.GetMyGuildInfo()) mine->GuildSkillPoint = packet.GuildSkillPoint();
  guild.SetIsLearnSkill();
  guild.GuildChanged.Emit();
}

FARLAND_HANDLER(STC_GUILD_POINT_UP_BRC, packet) {
  ShowPoints(packet.GuildPoint(), packet.UserCharName(), packet.UserGuildPoint(), packet.UserGuildWeekPoint());
}

// The player's own check-in is counted by its answer.
FARLAND_HANDLER(STC_GUILD_ATTENDANCE_BRC, packet) {
  ShowPoints(packet.GuildPoint(), packet.UserCharName(), packet.UserGuildPoint(), packet.UserGuildWeekPoint());
  if (packet.UserCharName() == GuildHelper::MyName()) return;
  GuildManager& guild = Guild();
  guild.AddGuildTotalAttendanceCount(1);
  guild.GuildChanged.Emit();
}

// A pass flag keeps the text that the guild has.
FARLAND_HANDLER(STC_GUILD_SETTING_CHANGE_BRC, packet) {
  GuildManager& guild = Guild();
  const auto mine = guild.GetMyGuildInfo();
  if (!mine) return;
  mine->AutoJoin = packet.AutoJoinFlag();
  mine->Emblem = packet.EmblemIndex();
  if (!packet.PassIntroduce()) mine->Introduce = packet.Introduce();
  if (!packet.PassNotice()) mine->Notice = packet.Notice();
  guild.ChangeGuildMemberEmblem(mine->Emblem);
  guild.GuildChanged.Emit();
}

FARLAND_HANDLER(STC_GUILD_PLAYER_AUTH_CHANGE_BRC, packet) {
  Guild().ChangeMemberGrade(packet.ChangeNick(), packet.GradeType());
}

FARLAND_HANDLER(STC_GUILD_LEADER_CHANGE_BRC, packet) {
  GuildManager& guild = Guild();
  const auto mine = guild.GetMyGuildInfo();
  if (!mine) return;
  guild.ChangeMemberGrade(mine->MasterName, FarlandProtocol::GuildMemberGradeType::Member);
  guild.ChangeMemberGrade(packet.ChangeNick(), FarlandProtocol::GuildMemberGradeType::Master);
  guild.SetMasterName(packet.ChangeNick());
  guild.SetIsLearnSkill();
  guild.GuildChanged.Emit();
}

}  // namespace farland
