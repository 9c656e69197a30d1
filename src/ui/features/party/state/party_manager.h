#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/state/social_records.h"
#include "engine/rx/observable.h"
#include "engine/scene/ref.h"
#include "net/client/command.h"
#include "protocol/messages/party_records.h"
#include "ui/features/party/state/party_places.h"

namespace farland {

class Unit2D;

// The field's player of that name, if the field is there.
Ref<Unit2D> UnitNamed(const std::string& name);

// Fact: where a party member is now, as the server reports it; the maps move its marker. The view lasts only while
// the fact is heard.
struct PartyMemberMoved {
  const FarlandProtocol::PartyUpdatePartherInfo& partner;
};

// The character's party, and the invitations and sign-ups that wait for an answer. Those expire by themselves.
class PartyManager : public SessionSingleton<PartyManager> {
 public:
  // By invite index. Every sign-up that the player sends has the index -1, so only the latest is kept.
  using RequestDictionary = RecordDictionary<int32_t, PartyMemberInfo>;

  void Init() override;
  void InitPartyMember();
  void InitPartyReq();
  void InitPartyRec();

  // A record in any of the three dictionaries was changed in place.
  const Subject<Shared<PartyMemberInfo>>& PartySubject() const { return _partySubject; }

  // The members by name, the player among them.
  const RecordDictionary<std::string, PartyMemberInfo>& PartyMemberDictionary() const { return _partyMemberDictionary; }
  void AddPartyMemberInfo(Shared<PartyMemberInfo> member);
  void DeletePartyMember(const std::string& name);
  bool IsExistparty() const { return _partyMemberDictionary.Count() > 0; }
  bool IsMyparty(const std::string& name) const { return _partyMemberDictionary.Contains(name); }
  Shared<PartyMemberInfo> GetPartyMember(const std::string& name) const { return _partyMemberDictionary.ValueOr(name); }

  // Requests sent. The caller sets a new one's Remaintime; a repeated one gets its full time again.
  const RequestDictionary& PartyReqDictionary() const { return _partyReqDictionary; }
  void AddPartyReqInfo(Shared<PartyMemberInfo> request);
  void DeletePartyReq(int32_t inviteIndex);
  bool IsExistReqList(const std::string& name) const;
  int32_t GetReqListCount() const { return _partyReqDictionary.Count(); }
  // How many requests the player may have waiting at once.
  static constexpr int32_t kMostPendingRequests = 20;
  // Why an invitation of that name may not go out, or none: "Party_Not_Exist" outside a party, "Party_Already_Invite"
  // for a name that waits already, "Party_Invite_memberFull" with as many waiting as may, "Party_03" for no name.
  const char* InviteRefusal(const std::string& name) const;
  // The name under which a sign-up waits: to the party of a character (`byEntity`, by its entity id) or to a party.
  static std::string SignUpKey(bool byEntity, int32_t id);
  // Why a sign-up under that key may not go out ("Party_Already_Invite", "Party_Invite_memberFull"), or none.
  const char* SignUpRefusal(const std::string& key) const;

  // Requests received.
  const RequestDictionary& PartyRecDictionary() const { return _partyRecDictionary; }
  void AddPartyRecInfo(Shared<PartyMemberInfo> request);
  void DeletePartyRec(int32_t inviteIndex);
  bool IsExistRecList(const std::string& name) const;
  Shared<PartyMemberInfo> GetPartyRec(int32_t inviteIndex) const { return _partyRecDictionary.ValueOr(inviteIndex); }
  Shared<PartyMemberInfo> GetPartyRecFirst() const;

  void SettingPartyOption(const FarlandProtocol::SettingPartyInfo& setting);

  // A partner as the server lists it, on line or not.
  static Shared<PartyMemberInfo> PartnerRecord(const FarlandProtocol::PartyPartherInfo& partner, bool online);
  // The party that the server told or that took the player: its number, its master, and its members as listed.
  void TakeParty(const FarlandProtocol::PartyInfo& data,
                 ListView<flatbuffers::Offset<FarlandProtocol::PartyPartherInfo>> partners);
  // The party that the player founded: its number, and the player as its master and first member.
  void FoundParty(int32_t partySeq, const std::string& master, int32_t characterIndex);
  // Sign-ups are accepted without asking, or not, as the party that took the player says.
  void TakeAutoAccept(bool value) { _IsPartyAuto = value; }
  // The master lets sign-ups in without asking, or not: stored once the server has it.
  void ReqPartySetting(bool autoAccept, Owner viewer);
  // The master hands the lead over; the shared target's mark goes, the target stays.
  void ReqDelegateParty(const std::string& name, Owner viewer);

  // The server told the whole party, which the store now holds.
  Subject<> PartyInfoTold;
  // The party is over on this client: disbanded, or the player was expelled. The store is already empty.
  void EndParty();
  Subject<> PartyEnded;
  // That member's title bar in the field, unless it is the player's own.
  static void RefreshMemberTitle(const std::string& name);
  // 0 for a name that is not in the party.
  int32_t GetPartyMemberNumber(const std::string& name) const;

  // The target that the master shares; empty once its unit is gone. Its title bar shows a mark while it is marked.
  const Ref<Unit2D>& PartyTarget() const { return _partyTarget; }
  void SetPartyTarget(Ref<Unit2D> unit);
  // Hides the shared target's mark and forgets it.
  void ClearPartyTarget();
  void ShowPartyTargetMark(bool value) const;
  // The master shares a target: the answer marks it.
  void ReqPartyTarget(int32_t targetId);
  // At each setting: whether a target is now shared.
  Subject<bool> PartyTargetSet;
  // The target that the master's notice names, by entity id, for the search list; 0 when the party drops it.
  Subject<int32_t> PartyTargetTold;

  Observable<std::string> PartyMasterName;
  Observable<int32_t> BuffPartyCount;  // Members who count for the party buff.
  // A member's broadcast: one on line counts for the party buff while alive on the player's map (`counts`); the others
  // keep their mark, and nobody off line or out of the party counts. Sets BuffPartyCount.
  void TakeBuffStanding(const std::string& name, bool counts);
  // The same from what the broadcast tells of the member: it counts while alive on the player's map.
  void TakeBuffStanding(const std::string& name, int32_t hp, int32_t mapIndex);
  // Whether that member counts for the party buff now.
  bool IsPartyBuffOk(const std::string& name) const { return _buffStanding.contains(name); }
  // Nobody counts any longer.
  void ClearBuffStanding();
  // What the party had set up goes with it: the shared target, who counts for the party buff, and the automatic
  // acceptance.
  void ClearPartyStanding();
  // The party panel's places.
  PartyPlaces& Places() { return _places; }
  const PartyPlaces& Places() const { return _places; }
  Observable<int32_t> PartySeq{-1};
  bool _IsPartyAuto = false;  // Sign-ups are accepted without asking.
  // The player leads the party: the master's name is the player's own.
  bool IsPartyMaster() const;

 private:
  std::set<std::string> _buffStanding;
  void OnCreate() override;

  RecordStore<std::string, PartyMemberInfo> _partyMemberDictionary;
  RecordStore<int32_t, PartyMemberInfo> _partyReqDictionary;
  RecordStore<int32_t, PartyMemberInfo> _partyRecDictionary;
  Subject<Shared<PartyMemberInfo>> _partySubject;
  Ref<Unit2D> _partyTarget;
  PartyPlaces _places;
};

}  // namespace farland
