// Parties, across all the sandbox's clients. A party has a master and up to five members, each with the order in which
// it joined; invitations and sign-ups wait under an index of their own until answered. Every second each member hears
// the state of all members, its own included.

#include "sandbox/messages/party.h"
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/vector_xz.h"
#include "protocol/messages/party.h"
#include "protocol/messages/party_member.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/field.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {
namespace {

// The master is one of the members, so this is the size of the whole party.
constexpr size_t kMostMembers = 5;
// The once-a-second broadcast rests on the world ticking at this rate.
constexpr int kTicksPerSecond = 10;

// Members are kept by nick and looked up in the world when needed, so a place in the party
// outlasts a logout.
struct Member {
  std::string nick;
  int32_t connectedIndex = 0;
};

// The master's nick is that of one of the members, and the members stand in the order of joining,
// on which the choice of the next master depends.
struct Party {
  int32_t seq = 0;
  std::string master;
  bool autoAccept = false;
  std::vector<Member> members;
  // Rises with each joiner and is not lowered when one leaves: after 1, 2 and 3 joined and 2 left,
  // the next gets 4.
  int32_t nextConnected = 1;
};

// Holds the number of the party instead of a pointer, since the party may end before the answer
// comes. `from` is the one who asked, which for a sign-up is the applicant.
struct Invite {
  bool signUp = false;  // else an invitation
  int32_t partySeq = 0;
  std::string from, to;  // to: for a sign-up, the party's master at the time
};

// The state that all handlers of parties share. A std::map keeps its elements in place, so a
// pointer to one party stays valid while others come and go.
struct Parties {
  std::map<int32_t, Party> parties;
  std::map<int32_t, Invite> invites;
  int32_t nextInvite = 100;
  int ticks = 0;
};

Parties& Of(World& world) { return world.Get<Parties>(); }

// Goes through all parties. A character is in one party at most, because each handler that founds
// or joins one first checks that this gives null. The pointer holds until that party is erased.
Party* PartyOf(World& world, const std::string& nick) {
  for (auto& [seq, party] : Of(world).parties) {
    if (std::ranges::any_of(party.members, [&](const Member& m) { return m.nick == nick; })) return &party;
  }
  return nullptr;
}

// Null means that the party has ended since its number was noted.
Party* PartyBySeq(World& world, int32_t seq) {
  auto& parties = Of(world).parties;
  const auto found = parties.find(seq);
  return found == parties.end() ? nullptr : &found->second;
}

// Sends to the members that the world can find and passes over the others. `except` leaves out the
// member that has its own answer.
template <MessageValue Value>
void Tell(World& world, const Party& party, const Value& message, const std::string& except = {}) {
  for (const Member& member : party.members) {
    if (member.nick == except) continue;
    if (Character* character = world.FindCharacter(member.nick)) character->Send(message);
  }
}

// Also works for a member whose character is not found: it is listed as offline, with zeros for
// the unit and the account.
FarlandProtocol::PartyPartherInfoT PartnerOf(World& world, const Member& member) {
  const Character* character = world.FindCharacter(member.nick);
  return {.CharName = member.nick,
          .Online = character && character->IsOnline(),
          .CharacterIndex = character ? character->unitIndex : 0,
          .UserSeq = character ? character->account.seq : 0,
          .ConnectedIndex = member.connectedIndex};
}

std::vector<Boxed<FarlandProtocol::PartyPartherInfoT>> PartnersOf(World& world, const Party& party) {
  std::vector<Boxed<FarlandProtocol::PartyPartherInfoT>> partners;
  for (const Member& member : party.members) partners.emplace_back(PartnerOf(world, member));
  return partners;
}

FarlandProtocol::PartyInfoT InfoOf(const Party& party) {
  return {.PartySeq = party.seq, .MasterName = party.master, .AutoFlag = party.autoAccept};
}

// Adds the character and tells the party, the newcomer first of all.
void Join(World& world, Party& party, Character& joiner) {
  // The caller must have checked that there is room and that the joiner has no party. The member
  // is added first so that the list sent to the joiner includes it.
  const Member& member = party.members.emplace_back(Member{joiner.nick, party.nextConnected++});
  // The others get the newcomer alone, while the joiner gets the settings and the full list.
  Tell(world, party, STC_PARTY_ADD_BRCT{.PartherData = PartnerOf(world, member)}, joiner.nick);
  joiner.Send(STC_PARTY_INFO_NTFT{.PartyData = InfoOf(party),
                                  .SettingData = FarlandProtocol::SettingPartyInfoT{.AutoAccept = party.autoAccept},
                                  .PartnerList = PartnersOf(world, party)});
  // Drops what the joiner itself had asked for, such as sign-ups to other parties. Invitations
  // sent to it remain, and are checked again when accepted. No iterator into the invites may be
  // used after this.
  std::erase_if(Of(world).invites, [&](const auto& entry) { return entry.second.from == joiner.nick; });
}

// Takes the character out; the party ends when one member is left, and a new master follows the order of joining.
void Remove(World& world, Party& party, const std::string& nick) {
  // `nick` must not refer to a string inside the party, which this erasure could change or
  // destroy.
  std::erase_if(party.members, [&](const Member& m) { return m.nick == nick; });
  // Of two members one remains, who is told before the party goes; a master who was alone leaves
  // nobody to tell. After the erasure the caller's reference to the party is dead.
  if (party.members.size() <= 1) {
    Tell(world, party, STC_PARTY_DESTROY_BRCT{});
    Of(world).parties.erase(party.seq);
    return;
  }
  if (party.master != nick) return;
  // New members are added at the back, so the front is the one who has been in the party longest.
  party.master = party.members.front().nick;
  Tell(world, party,
       STC_PARTY_CHANGE_MASTER_BRCT{.MasterCharName = party.master,
                                    .SettingData = FarlandProtocol::SettingPartyInfoT{.AutoAccept = party.autoAccept}});
}

// Indices are not used twice, so a late answer to an invitation that is gone cannot hit a newer
// one.
int32_t AddInvite(World& world, Invite invite) {
  Parties& parties = Of(world);
  const int32_t index = parties.nextInvite++;
  parties.invites.emplace(index, std::move(invite));
  return index;
}

// Health, mana, position and buffs come from the actor in the field; level, map and guild come
// from the character.
FarlandProtocol::PartyUpdatePartherInfoT StateOf(World& world, Character& character) {
  Actor& actor = ActorOf(world, character);
  FarlandProtocol::PartyUpdatePartherInfoT state{.EntityID = actor.id,
                                                 .CharName = character.nick,
                                                 .MapIndex = character.mapIndex,
                                                 .CharacterLevel = character.level,
                                                 .CharacterHP = actor.Hp(),
                                                 .MaxHP = actor.stats.MaxHp(),
                                                 .CharacterMP = actor.mp,
                                                 .MaxMP = actor.stats.MaxMp(),
                                                 .Pos = VectorXZ::ToInt(actor.position),
                                                 .GuildName = character.guildName};
  for (const Buff& buff : actor.buffs) state.BuffList.push_back(Describe(buff));
  return state;
}

}  // namespace

SANDBOX_HANDLER(CTS_PARTY_CREATE_REQ, call, request) {
  World& world = call.world;
  Character& me = call.Player();
  Require(!PartyOf(world, me.nick), ErrorCode::eFailure_Party_AlreadyPartner);
  const int32_t seq = world.NextSeq();
  // Makes the entry under its number. The founder is the first member, with connected index 1, and
  // may stay alone: a party of one ends in Remove, not here.
  Party& party = Of(world).parties[seq];
  party.seq = seq;
  party.master = me.nick;
  party.members.push_back({me.nick, party.nextConnected++});
  call.Reply(STC_PARTY_CREATE_ACKT{.PartyData = InfoOf(party)});
}

SANDBOX_HANDLER(CTS_PARTY_DESTROY_REQ, call, request) {
  Party* party = PartyOf(call.world, call.Player().nick);
  Require(party && party->master == call.Player().nick, ErrorCode::eFailure_Party_NotMaster);
  call.Reply(STC_PARTY_DESTROY_ACKT{});
  // The members are told while the party still exists. Waiting invitations and sign-ups are left
  // as they are; their party number then finds nothing.
  Tell(call.world, *party, STC_PARTY_DESTROY_BRCT{}, call.Player().nick);
  Of(call.world).parties.erase(party->seq);
}

// Parties that have room, the asker's own excepted.
SANDBOX_HANDLER(CTS_PARTY_FIND_REQ, call, request) {
  STC_PARTY_FIND_ACKT answer;
  for (const auto& [seq, party] : Of(call.world).parties) {
    // Pointers are compared to leave out the asker's own party, which works because PartyOf
    // returns the element of this same map.
    if (party.members.size() >= kMostMembers || PartyOf(call.world, call.Player().nick) == &party) continue;
    FarlandProtocol::FindPartyInfoT info{.PartySeq = seq, .MasterName = party.master};
    for (const Member& member : party.members)
      info.CharIndexList.push_back(PartnerOf(call.world, member).CharacterIndex);
    answer.FindPartyList.emplace_back(std::move(info));
  }
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_PARTY_SETTING_REQ, call, request) {
  Party* party = PartyOf(call.world, call.Player().nick);
  Require(party && party->master == call.Player().nick, ErrorCode::eFailure_Party_NotMaster);
  // A request without setting data turns automatic acceptance off.
  party->autoAccept = request.SettingPartyData() && request.SettingPartyData()->AutoAccept();
  call.Reply(STC_PARTY_SETTING_ACKT{});
}

SANDBOX_HANDLER(CTS_PARTY_INVITE_REQ, call, request) {
  World& world = call.world;
  Character& me = call.Player();
  // Any member may invite, not the master alone.
  Party* party = PartyOf(world, me.nick);
  Character* invited = world.FindCharacter(request.ResCharName());
  Require(party, ErrorCode::eFailure_Party_NotExistParty);
  Require(invited && invited->IsOnline(), ErrorCode::eFailure_NotFindCharNick);
  Require(!PartyOf(world, invited->nick), ErrorCode::eFailure_Party_AlreadyPartner);
  // Sending an invitation reserves no place, so the size is checked again when it is accepted.
  Require(party->members.size() < kMostMembers, ErrorCode::eFailure_Party_Full);
  const int32_t index = AddInvite(world, {.partySeq = party->seq, .from = me.nick, .to = invited->nick});
  call.Reply(STC_PARTY_INVITE_ACKT{.InviteIndex = index});
  invited->Send(STC_PARTY_INVITE_TO_RESPONSER_NTFT{.InviteIndex = index, .ReqCharName = me.nick});
}

SANDBOX_HANDLER(CTS_PARTY_INVITE_CANCEL_REQ, call, request) {
  auto& invites = Of(call.world).invites;
  const auto found = invites.find(request.InviteIndex());
  // Just the sender is compared, so an applicant can withdraw a sign-up in the same way as an
  // inviter an invitation.
  Require(found != invites.end() && found->second.from == call.Player().nick,
          ErrorCode::eFailure_Party_NotExist_Invite);
  invites.erase(found);
  call.Reply(STC_PARTY_INVITE_CANCEL_ACKT{});
}

SANDBOX_HANDLER(CTS_PARTY_ACCEPT_REQ, call, request) {
  World& world = call.world;
  Character& me = call.Player();
  auto& invites = Of(world).invites;
  const auto found = invites.find(request.InviteIndex());
  // Sign-ups share the map and the indices with invitations. They are turned away here because the
  // master answers them through CTS_PARTY_MASTER_ACCEPT_REQ.
  Require(found != invites.end() && !found->second.signUp && found->second.to == me.nick,
          ErrorCode::eFailure_Party_NotExist_Invite);
  // Copied because the entry is erased next, while its party and sender are still needed.
  const Invite invite = found->second;
  invites.erase(found);
  Party* party = PartyBySeq(world, invite.partySeq);
  if (Character* inviter = world.FindCharacter(invite.from)) {
    inviter->Send(STC_PARTY_ACCEPT_TO_REQUESTER_NTFT{.ResCharName = me.nick});
  }
  // A refusal and a party that has ended in the meantime get the same answer, with an empty party.
  if (!request.Flag() || !party) return call.Reply(STC_PARTY_ACCEPT_ACKT{.PartyData = FarlandProtocol::PartyInfoT{}});
  // The party may have filled up, or the invited character found another one, since the
  // invitation. It is used up by now even if this check fails.
  Require(party->members.size() < kMostMembers && !PartyOf(world, me.nick), ErrorCode::eFailure_Party_Full);
  Join(world, *party, me);
  call.Reply(STC_PARTY_ACCEPT_ACKT{.PartyData = InfoOf(*party), .PartnerList = PartnersOf(world, *party)});
}

// To a party from the search, or to the party of a character in the field.
SANDBOX_HANDLER(CTS_PARTY_SIGNUP_REQ, call, request) {
  World& world = call.world;
  Character& me = call.Player();
  Require(!PartyOf(world, me.nick), ErrorCode::eFailure_Party_AlreadyPartner);
  Party* party = nullptr;
  // ReqFlag decides what ValueIndex means: the id of an actor in the asker's own field, or the
  // number of a party. An actor not found, or one without a party, ends in the same error as an
  // unknown number.
  if (request.ReqFlag()) {
    for (Actor* actor : FieldOf(world, me).players) {
      if (actor->id == request.ValueIndex() && actor->character) party = PartyOf(world, actor->character->nick);
    }
  } else {
    party = PartyBySeq(world, request.ValueIndex());
  }
  Require(party, ErrorCode::eFailure_Party_NotExistParty);
  Require(party->members.size() < kMostMembers, ErrorCode::eFailure_Party_Full);
  // With automatic acceptance the asker joins at once, and no sign-up is stored.
  if (party->autoAccept) {
    Join(world, *party, me);
    return call.Reply(STC_PARTY_SIGNUP_ACKT{.PartyData = InfoOf(*party), .PartnerList = PartnersOf(world, *party)});
  }
  const int32_t index =
      AddInvite(world, {.signUp = true, .partySeq = party->seq, .from = me.nick, .to = party->master});
  // The answer without party data tells the asker that the sign-up is waiting; the index goes to
  // the master, who has to send it back.
  call.Reply(STC_PARTY_SIGNUP_ACKT{});
  if (Character* master = world.FindCharacter(party->master)) {
    master->Send(STC_PARTY_SIGNUP_MASTER_NTFT{.InviteIndex = index, .ReqCharName = me.nick, .CharIndex = me.unitIndex});
  }
}

SANDBOX_HANDLER(CTS_PARTY_MASTER_ACCEPT_REQ, call, request) {
  World& world = call.world;
  auto& invites = Of(world).invites;
  const auto found = invites.find(request.InviteIndex());
  Require(found != invites.end() && found->second.signUp, ErrorCode::eFailure_Party_NotExist_Invite);
  const Invite invite = found->second;
  Party* party = PartyBySeq(world, invite.partySeq);
  // The present master decides, not the one noted in the sign-up, so a new master can answer those
  // that came before. The entry is erased after this check and stays when someone else tries.
  Require(party && party->master == call.Player().nick, ErrorCode::eFailure_Party_NotMaster);
  invites.erase(found);
  Character* applicant = world.FindCharacter(invite.from);
  if (request.Flag()) {
    // The applicant may have founded a party of its own while waiting.
    Require(applicant && !PartyOf(world, applicant->nick), ErrorCode::eFailure_Party_AlreadyPartner);
    Require(party->members.size() < kMostMembers, ErrorCode::eFailure_Party_Full);
    Join(world, *party, *applicant);
  }
  call.Reply(STC_PARTY_MASTER_ACCEPT_ACKT{});
}

SANDBOX_HANDLER(CTS_PARTY_LEAVE_REQ, call, request) {
  Character& me = call.Player();
  Party* party = PartyOf(call.world, me.nick);
  Require(party, ErrorCode::eFailure_Party_NotExistParty);
  call.Reply(STC_PARTY_LEAVE_ACKT{});
  // The others must be told before Remove, which may erase the party. They also hear of the
  // departure before they hear of a new master or the party's end.
  Tell(call.world, *party, STC_PARTY_LEAVE_BRCT{.CharName = me.nick}, me.nick);
  Remove(call.world, *party, me.nick);
}

SANDBOX_HANDLER(CTS_PARTY_KICK_REQ, call, request) {
  Character& me = call.Player();
  Party* party = PartyOf(call.world, me.nick);
  Require(party && party->master == me.nick, ErrorCode::eFailure_Party_NotMaster);
  const std::string kicked = request.KickCharName();
  // The master cannot kick itself, and the one named must be in this very party.
  Require(kicked != me.nick && PartyOf(call.world, kicked) == party, ErrorCode::eFailure_Party_NotExistMember);
  call.Reply(STC_PARTY_KICK_ACKT{});
  // Sent before the removal and with no exception, so the kicked member hears it as well.
  Tell(call.world, *party, STC_PARTY_KICK_BRCT{.KickCharName = kicked});
  Remove(call.world, *party, kicked);
}

SANDBOX_HANDLER(CTS_PARTY_CHANGE_MASTER_REQ, call, request) {
  Character& me = call.Player();
  Party* party = PartyOf(call.world, me.nick);
  Require(party && party->master == me.nick, ErrorCode::eFailure_Party_NotMaster);
  // Keeps the master among the members. The order of joining is left alone, so a former master
  // keeps its place in the succession.
  Require(PartyOf(call.world, request.ChangeName()) == party, ErrorCode::eFailure_Party_NotExistMember);
  party->master = request.ChangeName();
  call.Reply(STC_PARTY_CHANGE_MASTER_ACKT{.MasterCharName = party->master});
  Tell(call.world, *party,
       STC_PARTY_CHANGE_MASTER_BRCT{.MasterCharName = party->master,
                                    .SettingData = FarlandProtocol::SettingPartyInfoT{.AutoAccept = party->autoAccept}},
       me.nick);
}

SANDBOX_HANDLER(CTS_PARTY_TARGET_ATTACK_REQ, call, request) {
  Character& me = call.Player();
  Party* party = PartyOf(call.world, me.nick);
  Require(party && party->master == me.nick, ErrorCode::eFailure_Party_NotMaster);
  call.Reply(STC_PARTY_TARGET_ATTACK_ACKT{});
  Tell(call.world, *party, STC_PARTY_TARGET_ATTACK_BRCT{.TargetID = request.TargetID()}, me.nick);
}

SANDBOX_HANDLER(CTS_PARTY_CHAT_NTF, call, request) {
  Character& me = call.Player();
  const Party* party = PartyOf(call.world, me.nick);
  // Chat is a notification without an answer, so a line from someone without a party is dropped
  // with no error. The sender gets its own line back with the rest.
  if (!party) return;
  Tell(call.world, *party,
       STC_PARTY_CHAT_BRCT{.EntityID = ActorOf(call.world, me).id, .CharNick = me.nick, .Message = request.Message()});
}

SANDBOX_HOOK(Login, world, character) {
  // The place in the party was kept through the logout, so the returning member gets the full
  // picture and the others just the news that it is back.
  const Party* party = PartyOf(world, character.nick);
  if (!party) return;
  character.Send(STC_PARTY_INFO_NTFT{.PartyData = InfoOf(*party),
                                     .SettingData = FarlandProtocol::SettingPartyInfoT{.AutoAccept = party->autoAccept},
                                     .PartnerList = PartnersOf(world, *party)});
  Tell(world, *party, STC_PARTY_ONLINE_NTFT{.CharName = character.nick, .Level = character.level, .Flag = true},
       character.nick);
}

SANDBOX_HOOK(Logout, world, character) {
  // The member is not taken out, and a master stays master while away.
  if (const Party* party = PartyOf(world, character.nick)) {
    Tell(world, *party, STC_PARTY_ONLINE_NTFT{.CharName = character.nick, .Level = character.level, .Flag = false},
         character.nick);
  }
}

SANDBOX_HOOK(Deleted, world, character) {
  // Membership goes by nick, so without this a later character with the same nick would find
  // itself in the party.
  if (Party* party = PartyOf(world, character.nick)) Remove(world, *party, character.nick);
}

SANDBOX_TICK(world) {
  Parties& parties = Of(world);
  // The counter is raised before the test, so the first broadcast falls on the tenth tick.
  if (++parties.ticks % kTicksPerSecond != 0) return;
  for (const auto& [seq, party] : parties.parties) {
    STC_PARTY_MEMBER_INFO_BRCT states;
    for (const Member& member : party.members) {
      // Members who are not playing are left out of the states, but Tell still sends them the
      // message if the world finds them.
      if (Character* character = world.FindCharacter(member.nick); character && character->IsPlaying()) {
        states.PartyPartherList.emplace_back(StateOf(world, *character));
      }
    }
    if (!states.PartyPartherList.empty()) Tell(world, party, states);
  }
}

// The nicks are in the order of joining, with the asked one and those offline included; without a
// party the list is empty.
std::vector<std::string> PartyMemberNicks(World& world, const std::string& nick) {
  std::vector<std::string> nicks;
  if (const Party* party = PartyOf(world, nick)) {
    for (const Member& member : party->members) nicks.push_back(member.nick);
  }
  return nicks;
}

}  // namespace farland::sandbox
