// The party's notices and broadcasts: who is in it, who leads, who asks to join, and how the members are doing.

#include "data/state/character_info.h"
#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "foundation/facts.h"
#include "net/dispatch/register.h"
#include "protocol/messages/party.h"
#include "protocol/messages/party_member.h"
#include "ui/features/chat/state/friend_manager.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int32_t kUnknownClass = -1;
constexpr int32_t kUnknownEntry = std::numeric_limits<int32_t>::max();

PartyManager& Party() { return *PartyManager::Instance(); }

Shared<PartyMemberInfo> ReceivedRequest(int32_t state, int32_t inviteIndex, std::string name, int32_t classIndex) {
  return Share(PartyMemberInfo{.State = state,
                               .InviteIndex = inviteIndex,
                               .MemberName = std::move(name),
                               .CharacterIndex = classIndex,
                               .Online = true,
                               .Remaintime = static_cast<float>(TableManager::Vars()->Party_InviteCollTime)});
}

// From anyone with the option at 0, from friends and the guild's members at 1, from nobody at 2.
bool AdmitsInvitationFrom(const std::string& inviter) {
  const auto options = OptionManager::Instance();
  const int setting = options ? options->controlOption.partyInvite : 0;
  if (setting == 2) return false;
  if (setting != 1) return true;
  const auto friends = FriendManager::Instance();
  const auto guild = GuildManager::Instance();
  return (friends && friends->IsExistFriend(inviter)) || (guild && guild->IsMyGuildMember(inviter));
}

}  // namespace

FARLAND_HANDLER(STC_PARTY_INFO_NTF, packet) {
  const auto& data = *packet.PartyData();
  const auto& setting = *packet.SettingData();
  PartyManager& party = Party();
  party.TakeParty(data, packet.PartnerList());
  party.SettingPartyOption(setting);
  for (const auto& partner : packet.PartnerList()) PartyManager::RefreshMemberTitle(partner.CharName());
  party.PartyInfoTold.Emit();
}

FARLAND_HANDLER(STC_PARTY_DESTROY_BRC, packet) { Party().EndParty(); }

FARLAND_HANDLER(STC_PARTY_INVITE_TO_RESPONSER_NTF, packet) {
  if (!AdmitsInvitationFrom(packet.ReqCharName())) return;
  Party().AddPartyRecInfo(
      ReceivedRequest(PartyMemberInfo::kInvitation, packet.InviteIndex(), packet.ReqCharName(), 10001));
}

FARLAND_HANDLER(STC_PARTY_SIGNUP_MASTER_NTF, packet) {
  Party().AddPartyRecInfo(ReceivedRequest(PartyMemberInfo::kReceivedSignUp, packet.InviteIndex(), packet.ReqCharName(),
                                          packet.CharIndex()));
}

// The one invited has answered: the invitation no longer waits. The member, if it joined, comes by its own broadcast.
FARLAND_HANDLER(STC_PARTY_ACCEPT_TO_REQUESTER_NTF, packet) {
  PartyManager& party = Party();
  for (const Shared<PartyMemberInfo>& request : party.PartyReqDictionary().Values()) {
    if (request->MemberName == packet.ResCharName()) party.DeletePartyReq(request->InviteIndex);
  }
}

FARLAND_HANDLER(STC_PARTY_LEAVE_BRC, packet) {
  Party().DeletePartyMember(packet.CharName());
  ShowMessage("SystemMsg_Party_Leave", packet.CharName());
}

FARLAND_HANDLER(STC_PARTY_KICK_BRC, packet) {
  if (packet.KickCharName() == CharacterInfo::Instance()->CharInfo.CharNickName) return Party().EndParty();
  Party().DeletePartyMember(packet.KickCharName());
  ShowMessage("SystemMsg_Party_Banish", packet.KickCharName());
}

// The notice names no class and no place in the order of joining: a known member keeps its own.
FARLAND_HANDLER(STC_PARTY_ONLINE_NTF, packet) {
  PartyManager& party = Party();
  const Shared<PartyMemberInfo> known = party.GetPartyMember(packet.CharName());
  party.AddPartyMemberInfo(Share(PartyMemberInfo{.MemberName = packet.CharName(),
                                                 .Level = packet.Level(),
                                                 .CharacterIndex = known ? known->CharacterIndex : kUnknownClass,
                                                 .Online = packet.Flag(),
                                                 .EnterNumber = known ? known->EnterNumber : kUnknownEntry}));
}

FARLAND_HANDLER(STC_PARTY_ADD_BRC, packet) {
  const auto& partner = *packet.PartherData();
  PartyManager& party = Party();
  party.AddPartyMemberInfo(PartyManager::PartnerRecord(partner, true));
  PartyManager::RefreshMemberTitle(partner.CharName());
  ShowMessage("SystemMsg_Party_Join", partner.CharName());
  // A full party forgets what else waits; the request popup hears it.
  if (party.PartyMemberDictionary().Count() >= 5) party.InitPartyRec();
}

FARLAND_HANDLER(STC_PARTY_CHANGE_MASTER_BRC, packet) {
  // Only the new master takes the party's settings.
  const bool mine = packet.MasterCharName() == UserInfo::Instance()->SelectCharName;
  const SettingPartyInfo* setting = mine ? &*packet.SettingData() : nullptr;
  PartyManager& party = Party();
  party.PartyMasterName.Set(packet.MasterCharName());
  if (party.PartyTarget()) {
    party.ClearPartyTarget();
    party.PartyTargetTold.Emit(0);
  }
  ShowMessage("SystemMsg_Party_Delegate", packet.MasterCharName());
  if (setting) party.SettingPartyOption(*setting);
}

// An id that names no unit leaves the previous target set, its mark hidden.
FARLAND_HANDLER(STC_PARTY_TARGET_ATTACK_BRC, packet) {
  PartyManager& party = Party();
  party.ShowPartyTargetMark(false);
  const Ref<Unit2D> unit = EntityManager::FindUnit(packet.TargetID());
  if (!unit) return;
  party.SetPartyTarget(unit);
  party.ShowPartyTargetMark(true);
  party.PartyTargetTold.Emit(unit->EntityId);
}

// The party panel's rows and the maps' markers hear each member.
FARLAND_HANDLER(STC_PARTY_MEMBER_INFO_BRC, packet) {
  for (const auto& entry : packet.PartyPartherList()) Publish(PartyMemberMoved{entry});
}

}  // namespace farland
