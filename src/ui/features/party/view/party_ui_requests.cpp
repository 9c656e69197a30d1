// How a character gets into a party other than by founding one: invitations, sign-ups, their answers, and the search.

#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "protocol/messages/party.h"
#include "protocol/messages/party_member.h"
#include "support/enum_names.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_search_view.h"
#include "ui/features/party/view/party_ui.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

// Requests to the server report back through callbacks, which put the result into the party
// manager and the panel's controls. Invitations and sign-ups share the flag _IsServerReq, so one
// of them going out blocks the other until its ack, nak or error callback clears the flag.
// Requests that came in are shown one at a time: FindRec takes the manager's first into
// _SelectRecPartyMemberInfo, OnPartyRec shows the popup, and AnswerRequest sends the reply and
// deletes the request. The search fills its list from the server's answer, and the chosen row
// leads back to ReqSignParty.
constexpr int32_t kRefreshLockSeconds = 10;

PartyManager& Party() { return *PartyManager::Instance(); }
float InviteSeconds() { return static_cast<float>(TableManager::Vars()->Party_InviteCollTime); }

// The local record of something this player asked for, starting with the full waiting time of the
// vars table. An invitation carries the index from the server's ack and the invited name; a
// sign-up carries -1 and its key in place of a name.
Shared<PartyMemberInfo> SentRequest(int32_t inviteIndex, std::string name) {
  return Share(PartyMemberInfo{.State = PartyMemberInfo::kInvitation,
                               .InviteIndex = inviteIndex,
                               .MemberName = std::move(name),
                               .Online = true,
                               .Remaintime = InviteSeconds()});
}

void ShowSocketError(const RequestError& error) { ShowMessage(EnumName(error.Code)); }

}  // namespace

void PartyUI::OpenInvitePartyWindow(bool open) { _InvitePartyWindow->SetActive(open); }

// An empty name cannot be sent: the button answers only while the field has text.
void PartyUI::CheckInputInviteParty(const std::string& text) { _InvitePartyOkBtn->SetInteractable(!text.empty()); }

void PartyUI::OnClick_InvitePartyOkBtn() {
  ReqInviteParty(_InputFieldInviteParty->GetText());
  // The field is emptied whether or not a request went out.
  _InputFieldInviteParty->SetText("");
}

void PartyUI::ReqInviteParty(const std::string& name) {
  // A second try while an answer is pending is dropped without a message. Letting it through would
  // overwrite LastReqInviteName, which the ack callback still has to read.
  if (_IsServerReq) return;
  // The refusal comes before the flag is set. Returning after that would leave no callback to
  // clear it, and later invitations and sign-ups would be dropped.
  if (const char* refusal = Party().InviteRefusal(name)) return ShowMessage(refusal);
  LastReqInviteName = name;
  _IsServerReq = true;
  Request(this, CTS_PARTY_INVITE_REQT{.ResCharName = name})
      .OnAck([this](const STC_PARTY_INVITE_ACK& ack) {
        Party().AddPartyReqInfo(SentRequest(ack.InviteIndex(), LastReqInviteName));
        OpenInvitePartyWindow(false);
        ShowMessage("Party_Common_Message");
        _IsServerReq = false;
      })
      .OnNak([this](ErrorCode code) {
        ShowRefusal(code);
        OpenInvitePartyWindow(false);
        _IsServerReq = false;
      })
      .OnError([this](const RequestError& error) {
        // Unlike a refusal by the server, a failed request leaves the window open; with the flag
        // cleared the player can try again.
        ShowSocketError(error);
        _IsServerReq = false;
      });
}

void PartyUI::ReqSignParty(bool byEntity, int32_t id) {
  if (_IsServerReq) return;
  // One key serves both the refusal check and the record stored on the ack, so the two must be
  // built the same way.
  const std::string key = PartyManager::SignUpKey(byEntity, id);
  if (const char* refusal = Party().SignUpRefusal(key)) return ShowMessage(refusal);
  _IsServerReq = true;
  Request(this, CTS_PARTY_SIGNUP_REQT{.ReqFlag = byEntity, .ValueIndex = id})
      .OnAck([this, key](const STC_PARTY_SIGNUP_ACK& ack) {
        PartyManager& party = Party();
        party.AddPartyReqInfo(SentRequest(-1, key));
        ShowMessage("Party_Join_Request");
        // Without a party in the answer the master has yet to decide.
        if (const auto data = ack.PartyData()) {
          OnSearchWindow(false);
          // The manager takes the party first, then the title and the panel's state follow, in the
          // same order as in ReqInviteAccept.
          party.TakeParty(*data, ack.PartnerList());
          party.TakeAutoAccept(data->AutoFlag());
          UpdatePartyMemberTitle();
          State_InParty();
        }
        _IsServerReq = false;
      })
      .OnNak([this](ErrorCode code) {
        ShowRefusal(code);
        _IsServerReq = false;
      })
      .OnError([this](const RequestError& error) {
        ShowSocketError(error);
        _IsServerReq = false;
      });
}

void PartyUI::ReqInviteCancel(int32_t inviteIndex) {
  // The invitation is forgotten, not a member who happens to share its index.
  Request(this, CTS_PARTY_INVITE_CANCEL_REQT{.InviteIndex = inviteIndex})
      .OnAck([inviteIndex](const STC_PARTY_INVITE_CANCEL_ACK&) { Party().DeletePartyReq(inviteIndex); });
}

void PartyUI::ReqInviteAccept(const Shared<PartyMemberInfo>& request, bool accept) {
  // The nak callback needs only the number, and by then AnswerRequest has already deleted the
  // received request.
  const int32_t inviteIndex = request->InviteIndex;
  Request(this, CTS_PARTY_ACCEPT_REQT{.InviteIndex = inviteIndex, .Flag = accept})
      .OnAck([this](const STC_PARTY_ACCEPT_ACK& ack) {
        const auto data = ack.PartyData();
        // No party in the answer, or one numbered 0, leaves the panel as it is.
        if (!data || data->PartySeq() == 0) return;
        Party().TakeParty(*data, ack.PartnerList());
        UpdatePartyMemberTitle();
        State_InParty();
      })
      .OnNak([inviteIndex](ErrorCode code) {
        ShowRefusal(code);
        Party().DeletePartyReq(inviteIndex);
      })
      .OnError([] {});
}

void PartyUI::ReqSignAccept(const Shared<PartyMemberInfo>& request, bool accept) {
  Request(this, CTS_PARTY_MASTER_ACCEPT_REQT{.InviteIndex = request->InviteIndex, .Flag = accept})
      .OnAck([this](const STC_PARTY_MASTER_ACCEPT_ACK&) {
        // A full party forgets what else waits.
        if (Party().PartyMemberDictionary().Count() <= 4) return;
        // Reached from a count of 5 on; with 4 or fewer there is still room, and the other
        // requests go on waiting.
        Party().InitPartyRec();
        OnPartyRec(false);
      })
      .OnError([] {});
}

// -- What came in

void PartyUI::AddPartyRec() {
  // While one request is on display a new one waits its turn, so that the popup does not change
  // under the player's finger.
  if (!_SelectRecPartyMemberInfo) OnPartyRec(FindRec());
}

// Looks again even with a request on display, since that may be the one removed. With none left
// FindRec clears the selection and returns false, which closes the popup.
void PartyUI::RemovePartyRec() { OnPartyRec(FindRec()); }

bool PartyUI::FindRec() {
  _SelectRecPartyMemberInfo = Party().GetPartyRecFirst();
  if (!_SelectRecPartyMemberInfo) return false;
  const PartyMemberInfo& request = *_SelectRecPartyMemberInfo;
  if (request.State == PartyMemberInfo::kReceivedSignUp) {
    _RecInviteDesc->SetText(ToLocales("Party_Request_Message", request.MemberName));
  } else if (request.State == PartyMemberInfo::kInvitation) {
    _RecInviteDesc->SetText(ToLocales("Party_Invite_Message", request.MemberName));
  }
  return true;
}

void PartyUI::OnPartyRec(bool show) {
  _ReceivePartyWindow->SetActive(show);
  // The bar is full again for the next request, which would otherwise open with what the last one
  // had left.
  if (!show) _RecInviteLimitTime->SetFillAmount(1);
}

void PartyUI::UpdateRecInviteLimitTime() {
  // The time left is read from the manager's record with that index; if it is gone, the bar stays
  // put. With 30 seconds allowed and 12 left the fill is 0.4, and an allowance of 0 gives an empty
  // bar instead of a division by zero.
  if (const auto request = Party().GetPartyRec(_SelectRecPartyMemberInfo->InviteIndex)) {
    _RecInviteLimitTime->SetFillAmount(InviteSeconds() > 0 ? request->Remaintime / InviteSeconds() : 0);
  }
}

// A sign-up is answered as the master, an invitation as the one invited: by what the request is, not by whether the
// player happens to be in a party by now.
void PartyUI::AnswerRequest(bool accept) {
  // A copy of its own keeps the record alive to the last line, even if the member is set anew on
  // the way.
  const Shared<PartyMemberInfo> selected = _SelectRecPartyMemberInfo;
  if (!selected) return;
  if (selected->State == PartyMemberInfo::kReceivedSignUp) {
    ReqSignAccept(selected, accept);
  } else {
    ReqInviteAccept(selected, accept);
  }
  OnPartyRec(false);
  // Deleted at once, without waiting for the server's answer.
  Party().DeletePartyRec(selected->InviteIndex);
}

// -- The search

void PartyUI::ReqPartySearch() {
  Request(this, CTS_PARTY_FIND_REQT{}).OnAck([this](const STC_PARTY_FIND_ACK& ack) {
    std::vector<FindPartyInfoT> found;
    for (const auto& info : ack.FindPartyList()) found.push_back(Unpack(info));
    _SearchPartyViews.Show(found);
    _SearchOkBtn->SetInteractable(false);
    Object().Find("SearchEmpty")->SetActive(_SearchPartyViews.Empty());
    // The panel's search button leads here too, so the popup can open in the middle of a refresh
    // lock; the text is set from the running count.
    _SearchRemainTime->Object().SetActive(_RefreshLockCount >= 1);
    if (_RefreshLockCount >= 1) _SearchRemainTime->SetText(ToLocales("Party_Request_Delay", _RefreshLockCount));
    OnSearchWindow(true);
  });
}

void PartyUI::OnSearchWindow(bool show) { _SearchPartyWindow->SetActive(show); }

// A party with no number of its own cannot be asked to join.
const FindPartyInfoT* PartyUI::ChosenSearchParty() const {
  const FindPartyInfoT* chosen = _SearchPartyViews.Selection();
  return chosen && chosen->PartySeq > 0 ? chosen : nullptr;
}

void PartyUI::OnClick_SearchOkBtn() {
  if (const FindPartyInfoT* chosen = ChosenSearchParty()) ReqSignParty(false, chosen->PartySeq);
}

void PartyUI::OnClick_SearchRefreshBtn() {
  if (_IsRefreshLock) return;
  _IsRefreshLock = true;
  _SearchRefreshBtn->SetInteractable(false);
  // The call below takes 10 to 9 at once, so the text runs from 9 down to 1. With a tick each
  // second it goes away after nine seconds, and the button comes back after ten.
  _RefreshLockCount = kRefreshLockSeconds;
  RefreshCountDown();
  _RefreshTicker = Every(this, 1, [this] { RefreshCountDown(); });
  After(this, kRefreshLockSeconds, [this] { OffRefreshLock(); });
  ReqPartySearch();
}

void PartyUI::RefreshCountDown() {
  --_RefreshLockCount;
  _SearchRemainTime->Object().SetActive(_RefreshLockCount >= 1);
  if (_RefreshLockCount >= 1) _SearchRemainTime->SetText(ToLocales("Party_Request_Delay", _RefreshLockCount));
}

void PartyUI::OffRefreshLock() {
  _IsRefreshLock = false;
  _SearchRefreshBtn->SetInteractable(true);
  // Without this the ticker would go on counting below zero.
  _RefreshTicker.Cancel();
}

}  // namespace farland
