#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/state/record_store.h"
#include "data/state/social_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/ref.h"
#include "protocol/messages/party_records.h"
#include "ui/features/party/view/party_member_view.h"
#include "ui/features/party/view/party_search_view.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace FarlandProtocol {
struct PartyInfo;
struct PartyPartherInfo;
struct PartyUpdatePartherInfo;
}  // namespace FarlandProtocol

namespace farland {

// The party panel of the field (ui/hud/party.xml): with no party a create and a search button, in a party the rows of
// the members, the player's own row with its leave and settings buttons, and the invite row. Around it four small
// popups: an invitation by name, the party search, a request that came in, and the party's settings. The rows follow
// the party store while the panel is hidden too.
class PartyUI : public Window<PartyUI> {
 public:
  // Created: the callback hears true. Turned down or lost: it hears false, so that a caller who waits can stop.
  void ReqMakeParty(std::function<void(bool)> done = {});
  void ReqDestroyParty();
  void ReqLeaveParty();
  void ReqKickParty(const std::string& name);
  void ReqDelegateParty(const std::string& name);
  void ReqPartySetting(bool autoAccept);

  void State_InParty();
  void State_OutParty();
  void AddPartyMember(const Shared<PartyMemberInfo>& record);
  void UpdatePartyMember(const Shared<PartyMemberInfo>& record);
  void RemovePartyMember(const Shared<PartyMemberInfo>& record);
  void CheckEmptyParty();
  Ref<PartyMemberView> FindPartyMember(const std::string& name) const;
  void OnPartyMemberStateBar(const std::string& name);
  void UpdatePartyMemberTitle();
  void ClearParty();
  void MakeParty();
  void OnPartySettingWindow(bool open);

  // Invitations, sign-ups and the search.
  void OpenInvitePartyWindow(bool open);
  void ReqInviteParty(const std::string& name);
  // `byEntity`: `id` is a character's entity id, and the sign-up goes to that character's party; else a party's.
  void ReqSignParty(bool byEntity, int32_t id);
  void ReqInviteCancel(int32_t inviteIndex);
  void ReqInviteAccept(const Shared<PartyMemberInfo>& request, bool accept);
  void ReqSignAccept(const Shared<PartyMemberInfo>& request, bool accept);
  void OnPartyRec(bool show);
  void OnSearchWindow(bool show);
  void ReqPartySearch();

  // The members' state from the server.
  void UpdatePartyMember(const FarlandProtocol::PartyUpdatePartherInfo& info);
  void CheckPartyBuff(const FarlandProtocol::PartyUpdatePartherInfo& info);
  void UpdatePartyMemberHpSpUI(int32_t entityId, int32_t hp, int32_t maxHp, int32_t mp, int32_t maxMp);
  void AllHideMemberMenu(const PartyMemberView& opened);

  // The places in the order they were made, whatever order their names put them in.
  std::vector<Ref<PartyMemberView>> MemberViews() const;
  const Shared<PartyMemberInfo>& SelectedRequest() const { return _SelectRecPartyMemberInfo; }
  int32_t RefreshLockCount() const { return _RefreshLockCount; }

  // The attribute `rows`: how many rows the list has.
  void Configure(LayoutReader& reader) override;

 private:
  void OnMessageAwake() override;
  void ConfigureExtraObservers() override;
  void OnOpened() override;

  void SettingParty();
  void ChangePartyMaster(const std::string& name);
  void CheckPartyMaster();
  void UpdatePartyNumber();
  void SortRows();
  // The row of that place shows what the place holds now.
  void ShowPlace(int place);

  void OnClick_MakePartyBtn() { ReqMakeParty(); }
  void OnClick_SearchPartyBtn() { ReqPartySearch(); }
  void OnClick_InvitePartyOkBtn();
  void OnClick_InvitePartyCancelBtn() { OpenInvitePartyWindow(false); }
  void OnClick_SearchOkBtn();
  void OnClick_SearchRefreshBtn();
  void OnClick_SearchCloseBtn() { OnSearchWindow(false); }
  void OnValueChanged_AutoOn(bool on) { _IsPartyAutoTemp = on; }
  void OnClick_SettingOkBtn();
  void OnClick_SettingCancelBtn() { OnPartySettingWindow(false); }
  void OnClick_RecInviteOkBtn() { AnswerRequest(true); }
  void OnClick_RecInviteCancelBtn() { AnswerRequest(false); }
  void AnswerRequest(bool accept);
  void CheckInputInviteParty(const std::string& text);

  void AddPartyRec();
  void RemovePartyRec();
  bool FindRec();
  void UpdateRecInviteLimitTime();
  void RefreshCountDown();
  void OffRefreshLock();
  const FarlandProtocol::FindPartyInfoT* ChosenSearchParty() const;

  void UpdatePartyBuff(int32_t count);
  void DeleteAllPartyBuff();
  void DeleteAnotherPartyBuff(uint32_t index);

  int _Rows = 5;
  // A row for each of the party store's places, in the places' order.
  BoundList<PartyMemberView> _PartyMemberViews{this, "PartyList", "ui/party/member_row"};
  std::string LastReqInviteName;
  Shared<PartyMemberInfo> _SelectRecPartyMemberInfo;
  bool _IsServerReq = false;
  bool _IsPartyAutoTemp = false;
  bool _IsRefreshLock = false;
  int32_t _RefreshLockCount = 0;
  Subscription _RefreshTicker;

  Control<SceneObject> _MakePartyObj{this, "MakePartyObj"};
  Control<Button> _MakePartyBtn{this, "MakePartyBtn", &PartyUI::OnClick_MakePartyBtn};
  Control<Button> _SearchPartyBtn{this, "SearchPartyBtn", &PartyUI::OnClick_SearchPartyBtn};
  Control<SceneObject> _PartyList{this, "PartyList"};
  Control<SceneObject> _InvitePartyWindow{this, "InvitePartyWindow"};
  Control<TextInput> _InputFieldInviteParty{this, "InputFieldInviteParty"};
  Control<Button> _InvitePartyOkBtn{this, "InvitePartyOkBtn", &PartyUI::OnClick_InvitePartyOkBtn};
  Control<Button> _InvitePartyCancelBtn{this, "InvitePartyCancelBtn", &PartyUI::OnClick_InvitePartyCancelBtn};
  Control<SceneObject> _SearchPartyWindow{this, "SearchPartyWindow"};
  Control<Text> _SearchRemainTime{this, "SearchRemainTime"};
  BoundList<SearchPartyView> _SearchPartyViews{this, "SearchListGrid", "ui/party/search_row"};
  Control<Button> _SearchOkBtn{this, "SearchOkBtn", &PartyUI::OnClick_SearchOkBtn};
  Control<Button> _SearchRefreshBtn{this, "SearchRefreshBtn", &PartyUI::OnClick_SearchRefreshBtn};
  Control<Button> _SearchCloseBtn{this, "SearchCloseBtn", &PartyUI::OnClick_SearchCloseBtn};
  Control<SceneObject> _SettingPartyWindow{this, "SettingPartyWindow"};
  Control<Toggle> _AutoOn{this, "AutoOn", &PartyUI::OnValueChanged_AutoOn};
  Control<Button> _SettingOkBtn{this, "SettingOkBtn", &PartyUI::OnClick_SettingOkBtn};
  Control<Button> _SettingCancelBtn{this, "SettingCancelBtn", &PartyUI::OnClick_SettingCancelBtn};
  Control<SceneObject> _ReceivePartyWindow{this, "ReceivePartyWindow"};
  Control<Text> _RecInviteDesc{this, "RecInviteDesc"};
  Control<Button> _RecInviteOkBtn{this, "RecInviteOkBtn", &PartyUI::OnClick_RecInviteOkBtn};
  Control<Button> _RecInviteCancelBtn{this, "RecInviteCancelBtn", &PartyUI::OnClick_RecInviteCancelBtn};
  Control<Image> _RecInviteLimitTime{this, "RecInviteLimitTime"};
};

}  // namespace farland
