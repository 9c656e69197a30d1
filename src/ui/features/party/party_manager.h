#pragma once

#include <cstdint>
#include <string>

#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/state/social_records.h"
#include "engine/rx/observable.h"

namespace FarlandProtocol {
struct PartyUpdatePartherInfo;
struct SettingPartyInfo;
}  // namespace FarlandProtocol

namespace farland {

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

  // Requests received.
  const RequestDictionary& PartyRecDictionary() const { return _partyRecDictionary; }
  void AddPartyRecInfo(Shared<PartyMemberInfo> request);
  void DeletePartyRec(int32_t inviteIndex);
  bool IsExistRecList(const std::string& name) const;
  Shared<PartyMemberInfo> GetPartyRec(int32_t inviteIndex) const { return _partyRecDictionary.ValueOr(inviteIndex); }
  Shared<PartyMemberInfo> GetPartyRecFirst() const;

  void SettingPartyOption(const FarlandProtocol::SettingPartyInfo& setting);

  Observable<std::string> PartyMasterName;
  Observable<int32_t> BuffPartyCount;  // Members who count for the party buff.
  Observable<int32_t> PartySeq{-1};
  bool _IsPartyAuto = false;  // Sign-ups are accepted without asking.
  bool IsPartyMaster = false;

 private:
  void OnCreate() override;

  RecordStore<std::string, PartyMemberInfo> _partyMemberDictionary;
  RecordStore<int32_t, PartyMemberInfo> _partyReqDictionary;
  RecordStore<int32_t, PartyMemberInfo> _partyRecDictionary;
  Subject<Shared<PartyMemberInfo>> _partySubject;
};

}  // namespace farland
