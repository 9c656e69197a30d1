// The party's notices and broadcasts: who is in it, who leads, who asks to join, and how the members are doing.

#include <fmt/format.h>
#include "foundation/facts.h"
#include "ui/features/quest/left_menu_ui.h"

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "field/search_ui.h"
#include "net/dispatch/register.h"
#include "protocol/messages/party.h"
#include "protocol/messages/party_member.h"
#include "ui/features/chat/friend_manager.h"
#include "ui/features/guild/guild_manager.h"
#include "ui/features/options/option_manager.h"
#include "ui/features/party/party_manager.h"
#include "ui/features/party/party_member_view.h"
#include "ui/features/party/party_ui.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// Stored as the class of a member whose online notice finds no row to copy it from.
constexpr int32_t kUnknownClass = -1;
// The largest int32_t, so no known entry number can compare greater than it.
constexpr int32_t kUnknownEntry = std::numeric_limits<int32_t>::max();

// The manager must exist whenever a handler runs: its instance is dereferenced without a test,
// unlike PartyUI, LeftMenuUI and SearchUI, which may be absent.
PartyManager& Party() { return *PartyManager::Instance(); }

// Level is not set here. Online is a parameter because the full party notice carries a flag for
// each partner, while a newly added member is taken to be online.
Shared<PartyMemberInfo> MemberOf(const FarlandProtocol::PartyPartherInfo& partner, bool online) {
  return Share(PartyMemberInfo{.MemberName = partner.CharName(),
                               .CharacterIndex = partner.CharacterIndex(),
                               .Online = online,
                               .EnterNumber = partner.ConnectedIndex()});
}

// Builds the record for both kinds of incoming request; state tells an invitation from a sign-up.
// The waiting time starts at the full Party_InviteCollTime of the vars table.
Shared<PartyMemberInfo> ReceivedRequest(int32_t state, int32_t inviteIndex, std::string name, int32_t classIndex) {
  return Share(PartyMemberInfo{.State = state,
                               .InviteIndex = inviteIndex,
                               .MemberName = std::move(name),
                               .CharacterIndex = classIndex,
                               .Online = true,
                               .Remaintime = static_cast<float>(TableManager::Vars()->Party_InviteCollTime)});
}

void StateBar(const std::string& name) {
  if (const auto window = PartyUI::Instance()) window->OnPartyMemberStateBar(name);
}

// The party is over on this client.
void EndParty() {
  // The manager is reset before the window and the menu are told, so whatever they read from it on
  // being told is already up to date.
  Party().InitPartyMember();
  Party().InitPartyReq();
  if (const auto window = PartyUI::Instance()) window->ClearParty();
  if (const auto menu = LeftMenuUI::Instance()) menu->OnPartyNew(true);
}

// From anyone with the option at 0, from friends and the guild's members at 1, from nobody at 2.
bool AdmitsInvitationFrom(const std::string& inviter) {
  const auto options = OptionManager::Instance();
  // Without an OptionManager the setting counts as 0, which admits everyone.
  const int setting = options ? options->controlOption.partyInvite : 0;
  if (setting == 2) return false;
  // Any value other than 1 and 2 admits too: a 3 would act like 0.
  if (setting != 1) return true;
  const auto friends = FriendManager::Instance();
  const auto guild = GuildManager::Instance();
  // Either manager may be missing and then vouches for nobody; with both missing, setting 1
  // refuses every inviter.
  return (friends && friends->IsExistFriend(inviter)) || (guild && guild->IsMyGuildMember(inviter));
}

}  // namespace

FARLAND_HANDLER(STC_PARTY_INFO_NTF, packet) {
  PartyManager& party = Party();
  party.PartySeq.Set(packet.PartyData()->PartySeq());
  party.PartyMasterName.Set(packet.PartyData()->MasterName());
  party.SettingPartyOption(*packet.SettingData());
  // The members are stored whether or not the window exists, because the return for a missing
  // window comes only after this loop.
  for (const auto& partner : packet.PartnerList()) {
    party.AddPartyMemberInfo(MemberOf(partner, partner.Online()));
    StateBar(partner.CharName());
  }
  const auto window = PartyUI::Instance();
  if (!window || !party.IsExistparty()) return;
  // The rows come from the manager's dictionary rather than from the packet, so they show the
  // records as the manager holds them.
  for (const Shared<PartyMemberInfo>& member : party.PartyMemberDictionary().Values()) window->AddPartyMember(member);
  window->CheckEmptyParty();
  window->State_InParty();
  window->OnSearchWindow(false);
}

FARLAND_HANDLER(STC_PARTY_DESTROY_BRC, packet) { EndParty(); }

FARLAND_HANDLER(STC_PARTY_INVITE_TO_RESPONSER_NTF, packet) {
  // A refused invitation leaves no record and no message on this client.
  if (!AdmitsInvitationFrom(packet.ReqCharName())) return;
  Party().AddPartyRecInfo(
      ReceivedRequest(PartyMemberInfo::kInvitation, packet.InviteIndex(), packet.ReqCharName(), 10001));
}

FARLAND_HANDLER(STC_PARTY_SIGNUP_MASTER_NTF, packet) {
  // The partyInvite option is not consulted for sign-ups; it filters invitations only. The class
  // comes from the packet here, where an invitation is given a fixed index.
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
  // When the player is the one kicked, the whole party ends here and the banish message is not
  // shown; for anyone else only that member is removed.
  if (packet.KickCharName() == CharacterInfo::Instance()->CharInfo.CharNickName) return EndParty();
  Party().DeletePartyMember(packet.KickCharName());
  ShowMessage("SystemMsg_Party_Banish", packet.KickCharName());
}

FARLAND_HANDLER(STC_PARTY_ONLINE_NTF, packet) {
  const auto window = PartyUI::Instance();
  // The class and the entry number are copied from the member's row in the window, since only
  // name, level and flag are read from the notice. Without a window or a row, the two placeholders
  // above are stored instead.
  const Ref<PartyMemberView> row = window ? window->FindPartyMember(packet.CharName()) : nullptr;
  Party().AddPartyMemberInfo(
      Share(PartyMemberInfo{.MemberName = packet.CharName(),
                            .Level = packet.Level(),
                            .CharacterIndex = row ? row->Record()->CharacterIndex : kUnknownClass,
                            .Online = packet.Flag(),
                            .EnterNumber = row ? row->Record()->EnterNumber : kUnknownEntry}));
}

FARLAND_HANDLER(STC_PARTY_ADD_BRC, packet) {
  const auto& partner = *packet.PartherData();
  PartyManager& party = Party();
  party.AddPartyMemberInfo(MemberOf(partner, true));
  StateBar(partner.CharName());
  ShowMessage("SystemMsg_Party_Join", partner.CharName());
  // The new member is already counted. With four members the handler stops here; with the fifth
  // the party is full, so the requests received are dropped and the window is told.
  if (party.PartyMemberDictionary().Count() < 5) return;
  party.InitPartyRec();
  if (const auto window = PartyUI::Instance()) window->OnPartyRec(false);
}

FARLAND_HANDLER(STC_PARTY_CHANGE_MASTER_BRC, packet) {
  PartyManager& party = Party();
  party.PartyMasterName.Set(packet.MasterCharName());
  // A change of master also drops the shared target, both in the window and in the search list.
  // With no target set, neither is touched.
  if (const auto window = PartyUI::Instance(); window && window->LastPartyTarget()) {
    window->ClearPartyTarget();
    if (const auto search = SearchUI::Instance()) search->RemovePartyItem();
  }
  ShowMessage("SystemMsg_Party_Delegate", packet.MasterCharName());
  // Only the new master applies the settings, so SettingData is dereferenced on that client alone.
  if (packet.MasterCharName() == UserInfo::Instance()->SelectCharName) party.SettingPartyOption(*packet.SettingData());
}

// An id that names no unit leaves the previous target set, its mark hidden.
FARLAND_HANDLER(STC_PARTY_TARGET_ATTACK_BRC, packet) {
  const auto window = PartyUI::Instance();
  if (!window) return;
  // The old mark is hidden before the new unit is looked up and stored, while LastPartyTarget
  // still gives the old one. A unit may have no title, hence the second test.
  if (const Ref<Unit2D>& previous = window->LastPartyTarget(); previous && previous->TitleUI()) {
    previous->TitleUI()->OnTargetBtn(false);
  }
  const Ref<Unit2D> unit = EntityManager::FindUnit(packet.TargetID());
  if (!unit) return;
  window->SetLastPartyTarget(unit);
  if (unit->TitleUI()) unit->TitleUI()->OnTargetBtn(true);
  if (const auto search = SearchUI::Instance()) search->AddPartyItem(unit->EntityId);
}

FARLAND_HANDLER(STC_PARTY_MEMBER_INFO_BRC, packet) {
  for (const auto& entry : packet.PartyPartherList()) {
    if (const auto window = PartyUI::Instance()) {
      window->UpdatePartyMember(entry);
      window->CheckPartyBuff(entry);
    }
    // Published outside the window test, so listeners hear each member's entry even when PartyUI
    // does not exist. The fact only refers to the entry, which belongs to the packet.
    Publish(PartyMemberMoved{entry});
  }
}

}  // namespace farland
