/*
 * Holds the player's party on the client: members by name, and requests sent and received by
 * invite index. Server data enters through TakeParty, FoundParty and the Add methods, which merge
 * a repeated key into the record already stored; those changes leave through one shared subject. A
 * one-second timer counts both kinds of request down and drops the ones that run out. The shared
 * target, the buff count and automatic acceptance live outside the stores: ClearPartyStanding
 * resets them, and neither Init nor EndParty calls it.
 */
#include "ui/features/party/state/party_manager.h"

#include "data/state/user_info.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "protocol/messages/party.h"
#include "protocol/messages/party_member.h"
#include "protocol/messages/party_records.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_relations.h"

namespace farland {

// A character choice resets the party after the mail.
FARLAND_SESSION_STORE(PartyManager, "MailManager");

namespace {

// Leaves out Level, Number and Remaintime, so that each merge below decides for itself what
// happens to them.
void CopyIdentity(PartyMemberInfo& stored, const PartyMemberInfo& update) {
  stored.State = update.State;
  stored.InviteIndex = update.InviteIndex;
  stored.CharacterIndex = update.CharacterIndex;
  stored.MemberName = update.MemberName;
  stored.Online = update.Online;
  stored.EnterNumber = update.EnterNumber;
}

// The dictionaries are keyed by invite index, so a name has to be searched for among the records.
bool HasRequestOf(const PartyManager::RequestDictionary& requests, const std::string& name) {
  return nullptr != requests.First([&](const auto& request) { return request->MemberName == name; });
}

// A request shows 0 for one second before it goes. A removal is heard at once, and its listeners may answer, remove
// or renew other requests: only a request that is still the one under its key ages.
void AgeRequests(PartyManager::RequestDictionary& requests) {
  for (const auto& [inviteIndex, request] : requests.Entries()) {
    if (requests.ValueOr(inviteIndex) != request) continue;
    if (request->Remaintime > 0) {
      request->Remaintime -= 1;
      // A request at 1 drops to 0 here and stays; the next tick finds it no longer above 0 and
      // removes it. One at 0.5 would fall to -0.5 and go in the same tick.
      if (request->Remaintime >= 0) continue;
    }
    request->Remaintime = 0;
    requests.Remove(inviteIndex);
  }
}

}  // namespace

// Null without an entity manager, for an empty name, or when nobody of that name is in the field.
Ref<Unit2D> UnitNamed(const std::string& name) {
  const auto entities = EntityManager::Instance();
  return entities && !name.empty() ? entities->GetEntityByName(name) : nullptr;
}

void PartyManager::OnCreate() {
  // The base must run first, since IsInstance is asked right after it; an object that is not the
  // instance registers no callbacks and starts no timer.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  UnitRelations::OfferParty(this,
                            {.MemberNumber = [this](const std::string& name) { return GetPartyMemberNumber(name); },
                             .IsMember = [this](const std::string& name) { return IsMyparty(name); },
                             .UnitGone =
                                 [this](const Unit2D& unit) {
                                   // Compared by identity, so another unit's leaving does not
                                   // touch the shared target.
                                   if (_partyTarget.Get() == &unit) ClearPartyTarget();
                                 },
                             .InParty = [this] { return IsExistparty(); },
                             .IsMaster = [this] { return IsPartyMaster(); },
                             .ShareTarget = [this](int32_t entityId) { ReqPartyTarget(entityId); },
                             .TargetSet = &PartyTargetSet,
                             .TargetTold = &PartyTargetTold,
                             .Number = &PartySeq});
  for (const auto* updated :
       {&_partyMemberDictionary.Updated, &_partyReqDictionary.Updated, &_partyRecDictionary.Updated}) {
    updated->Subscribe(this, [this](const Shared<PartyMemberInfo>& record) { _partySubject.Emit(record); });
  }
  // The period of one second is what makes Remaintime a number of seconds.
  Every(this, 1, [this] {
    AgeRequests(_partyReqDictionary);
    AgeRequests(_partyRecDictionary);
  });
}

// The requests received stay: an invitation that came before the character chose may still be answered.
void PartyManager::Init() {
  InitPartyMember();
  InitPartyReq();
}

// Returns PartySeq to the -1 it starts with. IsExistparty looks only at the member count, so it is
// the Clear that makes it false.
void PartyManager::InitPartyMember() {
  PartySeq.Set(-1);
  PartyMasterName.Set("");
  _partyMemberDictionary.Clear();
}

void PartyManager::InitPartyReq() { _partyReqDictionary.Clear(); }

void PartyManager::InitPartyRec() { _partyRecDictionary.Clear(); }

// The merge runs when the name is already stored. It leaves Number alone, so listing a member
// again keeps the number that PartyPlaces::Renumber wrote into the record.
void PartyManager::AddPartyMemberInfo(Shared<PartyMemberInfo> member) {
  _partyMemberDictionary.Upsert(member->MemberName, member, [](PartyMemberInfo& stored, const PartyMemberInfo& update) {
    CopyIdentity(stored, update);
    stored.Level = update.Level;
  });
}

void PartyManager::DeletePartyMember(const std::string& name) { _partyMemberDictionary.Remove(name); }

// Sign-ups share the index -1, so a second one lands in this merge: after "PartySeq_12", a sign-up
// to "PartySeq_30" renames the record and restarts its time, and "PartySeq_12" no longer counts as
// waiting.
void PartyManager::AddPartyReqInfo(Shared<PartyMemberInfo> request) {
  _partyReqDictionary.Upsert(request->InviteIndex, request, [](PartyMemberInfo& stored, const PartyMemberInfo& update) {
    CopyIdentity(stored, update);
    stored.Remaintime = static_cast<float>(TableManager::Vars()->Party_InviteCollTime);
  });
}

void PartyManager::DeletePartyReq(int32_t inviteIndex) { _partyReqDictionary.Remove(inviteIndex); }

bool PartyManager::IsExistReqList(const std::string& name) const { return HasRequestOf(_partyReqDictionary, name); }

// The checks run in order and the first that fails gives the reason: an empty name with 20
// requests waiting is told that the list is full, not "Party_03".
const char* PartyManager::InviteRefusal(const std::string& name) const {
  if (!IsExistparty()) return "Party_Not_Exist";
  if (const char* refusal = SignUpRefusal(name)) return refusal;
  return name.empty() ? "Party_03" : nullptr;
}

// The prefix keeps the two kinds of id apart: entity 7 waits as "UserSeq_7", party 7 as
// "PartySeq_7". The key is matched against MemberName, the same field that holds an invited name.
std::string PartyManager::SignUpKey(bool byEntity, int32_t id) {
  return (byEntity ? "UserSeq_" : "PartySeq_") + std::to_string(id);
}

// The duplicate is tested before the limit, so a name that already waits is reported as such even
// when the list is full. With 19 waiting one more may go out, with 20 none.
const char* PartyManager::SignUpRefusal(const std::string& key) const {
  if (IsExistReqList(key)) return "Party_Already_Invite";
  return GetReqListCount() >= kMostPendingRequests ? "Party_Invite_memberFull" : nullptr;
}

void PartyManager::AddPartyRecInfo(Shared<PartyMemberInfo> request) {
  _partyRecDictionary.Upsert(request->InviteIndex, request, [](PartyMemberInfo& stored, const PartyMemberInfo& update) {
    // Init comes before the copy, so that nothing of the earlier request survives and the new
    // identity is not reset again.
    stored.Init();
    CopyIdentity(stored, update);
  });
}

void PartyManager::DeletePartyRec(int32_t inviteIndex) { _partyRecDictionary.Remove(inviteIndex); }

bool PartyManager::IsExistRecList(const std::string& name) const { return HasRequestOf(_partyRecDictionary, name); }

Shared<PartyMemberInfo> PartyManager::GetPartyRecFirst() const {
  return _partyRecDictionary.First([](const auto&) { return true; });
}

// First drops everyone who has left the party or gone off line, whoever the broadcast is about.
// With A, B and C standing and C now off line, a broadcast that A does not count leaves only B,
// and the count becomes 1.
void PartyManager::TakeBuffStanding(const std::string& name, bool counts) {
  std::erase_if(_buffStanding, [this](const std::string& member) {
    const auto record = _partyMemberDictionary.ValueOr(member);
    return !record || !record->Online;
  });
  if (const auto record = _partyMemberDictionary.ValueOr(name); record && record->Online) {
    if (counts) {
      _buffStanding.insert(name);
    } else {
      _buffStanding.erase(name);
    }
  }
  BuffPartyCount.Set(static_cast<int32_t>(_buffStanding.size()));
}

void PartyManager::TakeBuffStanding(const std::string& name, int32_t hp, int32_t mapIndex) {
  TakeBuffStanding(name, hp > 0 && mapIndex == NetworkClient::Instance()->MapIndex);
}

void PartyManager::ClearBuffStanding() {
  _buffStanding.clear();
  BuffPartyCount.Set(0);
}

void PartyManager::ClearPartyStanding() {
  ClearPartyTarget();
  ClearBuffStanding();
  _IsPartyAuto = false;
}

// False without a UserInfo. The names are compared as text, so PartyMasterName has to be current.
bool PartyManager::IsPartyMaster() const {
  const auto user = UserInfo::Instance();
  return user && user->SelectCharName == PartyMasterName.Get();
}

void PartyManager::SettingPartyOption(const SettingPartyInfo& setting) { _IsPartyAuto = setting.AutoAccept(); }

// `online` is passed apart from the partner's own flag, so a caller can override it. EnterNumber
// comes from the connected index and later decides the member's number.
Shared<PartyMemberInfo> PartyManager::PartnerRecord(const FarlandProtocol::PartyPartherInfo& partner, bool online) {
  return Share(PartyMemberInfo{.MemberName = partner.CharName(),
                               .CharacterIndex = partner.CharacterIndex(),
                               .Online = online,
                               .EnterNumber = partner.ConnectedIndex()});
}

// Only adds and merges: a stored member missing from `partners` stays, unless InitPartyMember was
// called before.
void PartyManager::TakeParty(const FarlandProtocol::PartyInfo& data,
                             ListView<flatbuffers::Offset<FarlandProtocol::PartyPartherInfo>> partners) {
  PartySeq.Set(data.PartySeq());
  PartyMasterName.Set(data.MasterName());
  for (const auto& partner : partners) AddPartyMemberInfo(PartnerRecord(partner, partner.Online()));
}

void PartyManager::FoundParty(int32_t partySeq, const std::string& master, int32_t characterIndex) {
  PartySeq.Set(partySeq);
  PartyMasterName.Set(master);
  AddPartyMemberInfo(Share(PartyMemberInfo{
      .MemberName = master, .CharacterIndex = characterIndex, .Online = true, .Number = 1, .EnterNumber = 1}));
}

// The flag changes only in the acknowledgement, so a refused request leaves the old setting.
void PartyManager::ReqPartySetting(bool autoAccept, Owner viewer) {
  Command(this,
          CTS_PARTY_SETTING_REQT{.SettingPartyData = FarlandProtocol::SettingPartyInfoT{.AutoAccept = autoAccept}},
          std::move(viewer), Shown<STC_PARTY_SETTING_ACK>{},
          [this, autoAccept](const STC_PARTY_SETTING_ACK&) { _IsPartyAuto = autoAccept; });
}

void PartyManager::ReqDelegateParty(const std::string& name, Owner viewer) {
  Command(this, CTS_PARTY_CHANGE_MASTER_REQT{.ChangeName = name}, std::move(viewer),
          Shown<STC_PARTY_CHANGE_MASTER_ACK>{}, [this](const STC_PARTY_CHANGE_MASTER_ACK& ack) {
            // The name comes from the answer, not from the request; from here on IsPartyMaster
            // follows the new master.
            PartyMasterName.Set(ack.MasterCharName());
            ShowPartyTargetMark(false);
          });
}

// Both stores are emptied before the event, so its listeners already find no party. Requests
// received are kept.
void PartyManager::EndParty() {
  InitPartyMember();
  InitPartyReq();
  PartyEnded.Emit();
}

void PartyManager::RefreshMemberTitle(const std::string& name) {
  // UserInfo must exist once a name is given; it is not checked here.
  if (name.empty() || name == UserInfo::Instance()->SelectCharName) return;
  if (const auto unit = UnitNamed(name)) unit->OnUnitTitleUICheck();
}

int32_t PartyManager::GetPartyMemberNumber(const std::string& name) const {
  const Shared<PartyMemberInfo> member = name.empty() ? nullptr : GetPartyMember(name);
  return member ? member->Number : 0;
}

// -- The shared target

void PartyManager::SetPartyTarget(Ref<Unit2D> unit) {
  // Read before the move, which would leave `unit` empty.
  const bool set = static_cast<bool>(unit);
  _partyTarget = std::move(unit);
  PartyTargetSet.Emit(set);
}

void PartyManager::ShowPartyTargetMark(bool value) const {
  if (_partyTarget && _partyTarget->TitleUI()) _partyTarget->TitleUI()->OnTargetBtn(value);
}

// The mark goes first, because the title bar is reached through _partyTarget. Without a target no
// PartyTargetSet is sent.
void PartyManager::ClearPartyTarget() {
  ShowPartyTargetMark(false);
  if (_partyTarget) SetPartyTarget(nullptr);
}

void PartyManager::ReqPartyTarget(int32_t targetId) {
  Request(this, CTS_PARTY_TARGET_ATTACK_REQT{.TargetID = targetId})
      .OnAck([this, targetId](const STC_PARTY_TARGET_ATTACK_ACK&) {
        // The mark acts on whatever target is current, so it is hidden on the old one before the
        // switch and shown on the new one after it. If the unit is not found, the old target
        // stays, unmarked.
        ShowPartyTargetMark(false);
        if (const Ref<Unit2D> unit = EntityManager::FindUnit(targetId)) {
          SetPartyTarget(unit);
          ShowPartyTargetMark(true);
        }
      })
      .OnError([] {});
}

}  // namespace farland
