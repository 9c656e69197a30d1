// The party panel: the rows in step with the party store, their order and numbers, and the party's own requests.

#include "ui/features/party/view/party_ui.h"

#include <algorithm>
#include <ranges>

#include "data/state/user_info.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "field/action_button.h"
#include "field/search_ui.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "protocol/messages/party.h"
#include "protocol/messages/party_member.h"
#include "rules/char_log_records.h"
#include "ui/features/character/view/player_data_ui.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_member_view.h"
#include "ui/framework/close_all.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_facts.h"

namespace farland {
namespace {

PartyManager& Party() { return *PartyManager::Instance(); }
const std::string& MyName() { return UserInfo::Instance()->SelectCharName; }

}  // namespace

FARLAND_COMPONENT(PartyUI);

void PartyUI::Configure(LayoutReader& reader) {
  WindowBase::Configure(reader);
  // This one number sizes both the store's places and the rows, which is what lets a place's index
  // serve as its row's index.
  reader.Read("rows", _Rows);
}

void PartyUI::OnMessageAwake() {
  // A full-screen window closes the settings, in their turn among the windows that it clears.
  CloseAll::Join(this, CloseAll::Claim("partySettings", this), [this] { OnPartySettingWindow(false); });
  // A new panel starts with empty places, which the party fills as it shows.
  Party().Places().Reset(_Rows);
  // Row n shows place n and reads it from the store, so the places have to be there first.
  _PartyMemberViews.Show(std::views::iota(0, _Rows));
}

void PartyUI::ConfigureExtraObservers() {
  _SearchPartyViews.Selected.Subscribe(this, [this] { _SearchOkBtn->SetInteractable(ChosenSearchParty() != nullptr); });
  PartyManager& party = Party();
  party.PartyMasterName.Subscribe(this, [this](const std::string& name) { ChangePartyMaster(name); });
  const auto& members = party.PartyMemberDictionary();
  members.Added.Subscribe(this, [this](const std::string&, const Shared<PartyMemberInfo>& r) { AddPartyMember(r); });
  members.Removed.Subscribe(this,
                            [this](const std::string&, const Shared<PartyMemberInfo>& r) { RemovePartyMember(r); });
  party.PartySubject().Subscribe(this, [this](const Shared<PartyMemberInfo>& r) { UpdatePartyMember(r); });
  party.PartyRecDictionary().Added.Subscribe(this, [this](const int32_t&, const auto&) { AddPartyRec(); });
  party.PartyRecDictionary().Removed.Subscribe(this, [this](const int32_t&, const auto&) { RemovePartyRec(); });
  // Emptied at once, as when the party fills up: nothing is left to show, and the next request must find no selection.
  party.PartyRecDictionary().Cleared.Subscribe(this, [this] { RemovePartyRec(); });
  party.BuffPartyCount.Subscribe(this, [this](int32_t count) { UpdatePartyBuff(count); });
  party.PartyInfoTold.Subscribe(this, [this] {
    // News that comes when there is no party is dropped, so that it neither fills rows nor closes
    // the search window.
    if (!Party().IsExistparty()) return;
    SettingParty();
    OnSearchWindow(false);
  });
  party.PartyEnded.Subscribe(this, [this] { ClearParty(); });
  Hear<PartyUnitHpMp>(this, [this](const PartyUnitHpMp& unit) {
    UpdatePartyMemberHpSpUI(unit.EntityId, unit.Hp, unit.MaxHp, unit.Mp, unit.MaxMp);
  });
  Hear<PartyMemberMoved>(this, [this](const PartyMemberMoved& moved) {
    UpdatePartyMember(moved.partner);
    CheckPartyBuff(moved.partner);
  });
  Every(this, 1, [this] {
    // The timer ticks every second, but there is only a time limit to show while a received
    // invitation is selected.
    if (_SelectRecPartyMemberInfo) UpdateRecInviteLimitTime();
  });
  _InputFieldInviteParty->Changed.Subscribe(this, [this](const std::string& text) { CheckInputInviteParty(text); });
  // Run once by hand, because the subscription hears only later changes and not the text that is
  // already in the field.
  CheckInputInviteParty(_InputFieldInviteParty->GetText());
  // A party that outlived the last map is in the rows at once, so that its members count while the panel is hidden.
  if (Party().IsExistparty()) SettingParty();
  CheckPartyMaster();
}

void PartyUI::OnOpened() { SettingParty(); }

void PartyUI::SettingParty() {
  PartyManager& party = Party();
  if (!party.IsExistparty()) return State_OutParty();
  for (const Shared<PartyMemberInfo>& member : party.PartyMemberDictionary().Values()) AddPartyMember(member);
  // AddPartyMember does this too, but not when it finds no place or when there are no members to
  // add. The call here brings the empty rows and numbers up to date in those cases as well.
  CheckEmptyParty();
  State_InParty();
}

void PartyUI::State_InParty() {
  _MakePartyObj->SetActive(false);
  _PartyList->SetActive(true);
}

void PartyUI::State_OutParty() {
  _MakePartyObj->SetActive(true);
  _PartyList->SetActive(false);
}

void PartyUI::ChangePartyMaster(const std::string& name) {
  // Who leads affects the numbers, so a new master goes through the full renumbering. An empty
  // name means no master, and the rows are left alone.
  if (!name.empty()) CheckEmptyParty();
}

void PartyUI::CheckPartyMaster() {
  if (const auto buttons = ActionButton::Instance()) buttons->OnPartyTarget(MyName() == Party().PartyMasterName.Get());
}

// -- Rows: each shows its place of the party store, in the order of the places' keys.

std::vector<Ref<PartyMemberView>> PartyUI::MemberViews() const {
  std::vector<Ref<PartyMemberView>> rows;
  for (int place = 0; place < _PartyMemberViews.Count(); ++place) rows.push_back(_PartyMemberViews.RowAt(place));
  return rows;
}

Ref<PartyMemberView> PartyUI::FindPartyMember(const std::string& name) const {
  // Find gives a negative place for a name that is not in the list, and the caller then gets null.
  const int place = Party().Places().Find(name);
  return place >= 0 ? _PartyMemberViews.RowAt(place) : nullptr;
}

void PartyUI::ShowPlace(int place) {
  if (const Ref<PartyMemberView> row = _PartyMemberViews.RowAt(place)) row->SettingMemberView();
}

void PartyUI::AddPartyMember(const Shared<PartyMemberInfo>& record) {
  const int place = Party().Places().Take(record);
  // The store found no place for the record, so no row changes.
  if (place < 0) return;
  ShowPlace(place);
  CheckEmptyParty();
}

void PartyUI::UpdatePartyMember(const Shared<PartyMemberInfo>& record) {
  PartyPlaces& places = Party().Places();
  // Take could hand a place to a newcomer. Checking first means that news about someone who is not
  // in the list cannot add them.
  if (places.Find(record->MemberName) < 0) return;
  OnPartyMemberStateBar(record->MemberName);
  ShowPlace(places.Take(record));
  CheckEmptyParty();
}

void PartyUI::RemovePartyMember(const Shared<PartyMemberInfo>& record) {
  OnPartyMemberStateBar(record->MemberName);
  PartyPlaces& places = Party().Places();
  if (const int place = places.Find(record->MemberName); place >= 0) {
    // The place is emptied before the row is drawn, since the row shows whatever the place holds
    // at that moment.
    places.Empty(place);
    ShowPlace(place);
  }
  CheckEmptyParty();
}

// Adding, updating and removing a member and changing the master all lead here, so the empty rows,
// numbers, order and menus are settled in one place.
void PartyUI::CheckEmptyParty() {
  PartyPlaces& places = Party().Places();
  places.ResetEmpty();
  for (int place = 0; place < places.Count(); ++place) {
    // Only empty rows are redrawn. A member's row has been drawn already by whoever changed that
    // member.
    if (places.At(place).IsEmpty()) ShowPlace(place);
  }
  UpdatePartyNumber();
}

void PartyUI::UpdatePartyNumber() {
  // Comes first because ChangeNumber reads the numbers and keys from the places, and SortRows asks
  // them for their order.
  Party().Places().Renumber(Party().PartyMasterName.Get(), MyName());
  for (const Ref<PartyMemberView>& row : MemberViews()) {
    row->ChangeNumber();
    // Folds every row, so a menu that the player had opened on another member closes whenever the
    // numbers are given out again.
    row->HideMenuProcess();
  }
  // The player's own row was folded with the rest above, so it is opened again here. If no row is
  // the player's, the panel is not told of a number.
  for (const Ref<PartyMemberView>& row : MemberViews()) {
    if (!row->IsMine()) continue;
    row->MyMenuProcess();
    if (const auto panel = PlayerDataUI::Instance()) panel->OnPartyNumber(true);
  }
  SortRows();
  CheckPartyMaster();
}

void PartyUI::SortRows() {
  // Only the order on screen changes; the places keep their indexes. An order of 2, 0, 1 puts the
  // row of place 2 first, then those of places 0 and 1, and RowAt(2) still finds the same row.
  const std::vector<int> order = Party().Places().Order();
  for (size_t i = 0; i < order.size(); ++i) {
    if (const Ref<PartyMemberView> row = _PartyMemberViews.RowAt(order[i])) {
      row->Object().SetSiblingIndex(static_cast<int>(i));
    }
  }
}

void PartyUI::OnPartyMemberStateBar(const std::string& name) { PartyManager::RefreshMemberTitle(name); }

void PartyUI::UpdatePartyMemberTitle() {
  for (const Ref<PartyMemberView>& row : MemberViews()) OnPartyMemberStateBar(row->MemberName());
}

void PartyUI::AllHideMemberMenu(const PartyMemberView& opened) {
  for (const Ref<PartyMemberView>& row : MemberViews()) {
    // Rows are compared by object name, which is their place's key. The row being opened is
    // skipped because its own ClickMenuProcess follows.
    if (row->Object().Name() == opened.Object().Name()) continue;
    // The player's own row goes back to its standing menu, while the others fold.
    row->IsMine() ? row->MyMenuProcess() : row->HideMenuProcess();
  }
}

void PartyUI::MakeParty() {
  _MakePartyObj->SetActive(false);
  PartyPlaces& places = Party().Places();
  for (int place = 0; place < places.Count(); ++place) {
    // Every place is emptied, so nobody from an earlier party stays in the rows. The founder is
    // put in afterwards, by FoundParty.
    places.Empty(place, place == 0);
    ShowPlace(place);
  }
  _PartyList->SetActive(true);
}

void PartyUI::ClearParty() {
  PartyManager& party = Party();
  PartyPlaces& places = party.Places();
  for (int place = 0; place < places.Count(); ++place) {
    // The name comes from the place's record, so the title has to be refreshed before the place is
    // emptied.
    OnPartyMemberStateBar(places.At(place).Member->MemberName);
    places.Empty(place);
    ShowPlace(place);
  }
  State_OutParty();
  if (const auto buttons = ActionButton::Instance()) buttons->OnPartyTarget(false);
  DeleteAllPartyBuff();
  party.ClearPartyStanding();
  if (const auto panel = PlayerDataUI::Instance()) panel->OnPartyNumber(false);
  // Told directly, because ChangeNumber passes no number to a title once the place is empty; the
  // old number would otherwise stay. The player's unit or its title may be missing.
  if (const auto me = EntityManager::MyUnit(); me && me->TitleUI()) me->TitleUI()->SetPartyNumber(0);
  _IsPartyAutoTemp = false;
  if (const auto search = SearchUI::Instance()) search->RemovePartyItem();
}

void PartyUI::OnPartySettingWindow(bool open) {
  // The switch starts from the setting that the store holds, not from a choice made earlier and
  // never sent.
  if (open) _AutoOn->SetOn(Party()._IsPartyAuto);
  _SettingPartyWindow->SetActive(open);
}

void PartyUI::OnClick_SettingOkBtn() {
  // The window closes without waiting for an answer. Closing it any other way sends nothing.
  ReqPartySetting(_IsPartyAutoTemp);
  OnPartySettingWindow(false);
}

// -- The party's own requests

void PartyUI::ReqMakeParty(std::function<void(bool)> done) {
  // The done callback, if given, is called with true once the party stands, and with false on a
  // refusal or an error. Only the refusal also shows its reason.
  Request(this, CTS_PARTY_CREATE_REQT{})
      .OnAck([this, done](const STC_PARTY_CREATE_ACK& ack) {
        const auto& data = *ack.PartyData();
        PartyManager& party = Party();
        party.InitPartyMember();
        party.InitPartyReq();
        party.InitPartyRec();
        char_party_make::send();
        // The order matters from here on. ClearParty drops the old standing and hides the list,
        // MakeParty empties the places again and shows the list, and only then does FoundParty
        // enter the new party. Clearing later would wipe out what FoundParty has set.
        ClearParty();
        MakeParty();
        party.FoundParty(data.PartySeq(), data.MasterName(), UserInfo::Instance()->SelectCharType);
        ShowMessage("SystemMsg_Party_Create");
        if (done) done(true);
      })
      .OnNak([done](ErrorCode code) {
        ShowRefusal(code);
        if (done) done(false);
      })
      .OnError([done] {
        if (done) done(false);
      });
}

void PartyUI::ReqDestroyParty() {
  Request(this, CTS_PARTY_DESTROY_REQT{}).OnAck([this](const STC_PARTY_DESTROY_ACK&) {
    Party().InitPartyMember();
    // Requests the player has sent are forgotten, but invitations received are kept, unlike when a
    // party is made.
    Party().InitPartyReq();
    ClearParty();
    ShowMessage("SystemMsg_Party_BreakUp");
  });
}

void PartyUI::ReqLeaveParty() {
  // Goes the same way as breaking the party up, but shows no message.
  Request(this, CTS_PARTY_LEAVE_REQT{}).OnAck([this](const STC_PARTY_LEAVE_ACK&) {
    Party().InitPartyMember();
    Party().InitPartyReq();
    ClearParty();
  });
}

void PartyUI::ReqKickParty(const std::string& name) {
  // The broadcast that follows changes the party.
  Request(this, CTS_PARTY_KICK_REQT{.KickCharName = name}).OnAck([](const STC_PARTY_KICK_ACK&) {});
}

// No row is touched here. When the store's PartyMasterName changes, ChangePartyMaster renumbers
// and sorts them.
void PartyUI::ReqDelegateParty(const std::string& name) { Party().ReqDelegateParty(name, this); }

void PartyUI::ReqPartySetting(bool autoAccept) { Party().ReqPartySetting(autoAccept, this); }

}  // namespace farland
