// The join view of a player without a guild: suggestions, search, applications, a guild's leaders, and founding.

#include "ui/features/guild/view/guild_invite.h"

#include <algorithm>

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "protocol/messages/guild_member.h"
#include "rules/number_texts.h"
#include "support/utf16.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/guild/view/guild_ui.h"
#include "ui/features/guild/view/guild_views.h"
#include "ui/framework/bind.h"
#include "ui/framework/guild_mark.h"
#include "ui/framework/popup_controller.h"

namespace farland {

// Three panels share one view, and GuildUI_Invite switches between them through its toggles,
// showing one at a time. The guild lists, suggested or applied to, display dictionaries held by
// GuildManager; requests go out through that manager, mostly with empty reply handlers. A guild
// row sends its own apply or withdraw request, and its member button goes through GuildUI to the
// leaders popup. The founding panel re-judges its conditions in every frame and swaps an active
// create button for a disabled one; a click checks again, asks for confirmation and only then
// sends the request.
FARLAND_COMPONENT(GuildItemSlot);
FARLAND_COMPONENT(GuildUI_JoinRequest);
FARLAND_COMPONENT(GuildUI_RequestList);
FARLAND_COMPONENT(GuildMemberRecommendItemSlot);
FARLAND_COMPONENT(GuildUI_GuildMemberRecommend);
FARLAND_COMPONENT(GuildMarkItemSlot);
FARLAND_COMPONENT(GuildUI_Create);
FARLAND_COMPONENT(GuildUI_Invite);

using FarlandProtocol::GuildMemberGradeType;

namespace {

GuildManager& Guild() { return *GuildManager::Instance(); }

// With 12 members at a level whose row allows 30, this gives "12/30"; a level without a row gives
// "12/0".
std::string MemberCountText(int32_t count, int32_t level) {
  const auto row = TableManager::GetGuildLevel(level);
  return fmt::format("{}/{}", count, row ? row->MemberLimit : 0);
}

// Without an item manager the balance counts as 0, so any price above 0 is out of reach.
int64_t MyZen() {
  const auto items = ItemManager::Instance();
  return items ? items->Zen().Get() : 0;
}

constexpr Color kAffordable = Color::Bytes(190, 160, 40);
constexpr Color kTooDear = Color::Bytes(220, 30, 0);

// Cuts a text typed past its limit back to it, in UTF-16 units, never inside a character.
void CutInput(TextInput& input, uint32_t limit) {
  // The text is written back only when it is over the limit, so calling this every frame leaves a
  // fitting text alone. With a limit of 8, a text of 10 plain letters keeps its first 8.
  if (Utf16Length(input.GetText()) > static_cast<int>(limit)) input.SetText(Utf16Substring(input.GetText(), 0, limit));
}

}  // namespace

// A guild row.

void GuildItemSlot::Configure(LayoutReader& reader) { reader.Read("join", _isJoin); }

// The buttons follow the layout's join flag even when no guild is given; a null guild then leaves
// the stored guild and the texts as they were.
void GuildItemSlot::SettingView(Shared<CGuildInfo> guildInfo) {
  _RequestBtn->SetActive(_isJoin);
  _CancelBtn->SetActive(!_isJoin);
  if (!guildInfo) return;
  _guildInfo = std::move(guildInfo);
  _GuildTitle->SetText(_guildInfo->GuildName);
  _GuildLV->SetText(ToLocales("Guild_UI_text_3", _guildInfo->GuildLevel));
  _GuildDesc->SetText(_guildInfo->Introduce);
  _GuildMemberCount->SetText(MemberCountText(_guildInfo->CurrentUserCnt, _guildInfo->GuildLevel));
  SetGuildMarkSprite(_guildInfo->Emblem, _GuildMark);
}

// A player already in a guild, or a row without a named guild of level 1 or more, is refused
// silently; only too low a character level raises the popup. A true result also guarantees that
// _guildInfo is set, which both request methods rely on.
bool GuildItemSlot::IsEnableJoinGuild() const {
  if (Guild().IsJoinGuild()) return false;
  if (!_guildInfo || _guildInfo->GuildName.empty() || _guildInfo->GuildLevel < 1) return false;
  if (CharacterInfo::CurrentLevel() >= TableManager::Vars()->GuildJoin_MinLevel) return true;
  PopupController::Instance()->OnYesWindow(true, ToLocales("Guild_UI_text_76"));
  return false;
}

void GuildItemSlot::ReqJoinGuild() {
  if (!IsEnableJoinGuild()) return;
  // The delay is tested after the general conditions, so a player who fails both sees the level
  // notice and not this one.
  if (Guild().GuildJoinDelay > 0) {
    PopupController::Instance()->OnYesWindow(true, ToLocales("Guild_UI_text_74"));
    return;
  }
  // The row may go when the store moves the guild among the applications; the popup is the player's.
  Guild().ReqJoinGuild(_guildInfo, Engine::Current(), {.shown = [](const FarlandProtocol::STC_GUILD_SIGNUP_ACK& ack) {
                         if (!ack.AcceptFlag()) {
                           PopupController::Instance()->OnYesWindow(true, ToLocales("SystemMsg_Guild_Join"));
                         }
                       }});
}

void GuildItemSlot::ReqJoinCancelGuild() {
  // Withdrawing passes the same test as applying, which also keeps _guildInfo from being read
  // while null.
  if (IsEnableJoinGuild()) Guild().ReqJoinCancelGuild(_guildInfo->GuildName, this, {});
}

void GuildItemSlot::OnClick_MemberInfoBtn() {
  if (const auto window = GuildUI::Instance(); window && _guildInfo)
    window->Invite().Open_GuildMemberRecommend(_guildInfo);
}

// Suggestions and search.

void GuildUI_JoinRequest::OnStart() {
  refreshResetCoolTime = static_cast<float>(TableManager::Vars()->Guild_Recommend_Reset_Cooltime);
  // Starting with the cool-down already full makes the refresh button usable from the first frame.
  refreshCoolTime = refreshResetCoolTime;
  // The empty-list message follows the number of listed rows, so no method here has to switch it
  // by hand.
  Bind(this, _NoJoinGuildMsg, _Guilds.Listed(), [](int count) { return count == 0; });
  Open();
}

void GuildUI_JoinRequest::Open() { _Guilds.Show(Guild().GetGuildJoinRequestDictionary()); }

// Counts frame time up to the reset time. With a reset of 10 seconds, a refresh sets the count to
// 0 and the button stays off until the frames add up to 10.
void GuildUI_JoinRequest::OnFrame() {
  if (refreshCoolTime >= refreshResetCoolTime) {
    _RefreshBtn->SetInteractable(true);
  } else {
    _RefreshBtn->SetInteractable(false);
    refreshCoolTime += Clock::Delta();
  }
}

void GuildUI_JoinRequest::ReqGuildSuggestList() { Guild().ReqGuildSuggestList(this, {}); }

void GuildUI_JoinRequest::ReqGuildSearch() { Guild().ReqGuildSearch(_InputField->GetText(), this, {}); }

void GuildUI_JoinRequest::OnClick_SearchBtn() {
  if (!_InputField->GetText().empty()) ReqGuildSearch();
}

void GuildUI_JoinRequest::OnClick_RefreshBtn() {
  // The button is only switched off in the next OnFrame, so a second click before that is stopped
  // here.
  if (refreshCoolTime < refreshResetCoolTime) return;
  refreshCoolTime = 0;
  ReqGuildSuggestList();
}

// Applications.

void GuildUI_RequestList::OnStart() {
  Bind(this, _NoReqeustGuildMsg, _Guilds.Listed(), [](int count) { return count == 0; });
}

// The panel's toggle does not call this; the call comes through GuildUI_Invite::Open_RequestList.
void GuildUI_RequestList::Open() { _Guilds.Show(Guild().GetGuildRequestListDictionary()); }

// A guild's leaders.

void GuildMemberRecommendItemSlot::SettingView(Shared<CLeaderMasterInfo> leader) {
  _MemberName->SetText(leader->CharNick);
  GuildViews::SetClassSprite(leader->CharacterIndex, _MemberImage);
}

// Whatever the server says of them, the master is the master and the others are elders.
void GuildMemberRecommendItemSlot::ShowGrade(bool master) {
  _MemberGrade->SetText(
      GuildHelper::GetGradeString(master ? GuildMemberGradeType::Master : GuildMemberGradeType::Elder));
}

void GuildUI_GuildMemberRecommend::OnStart() {
  // A row's SettingView knows nothing of the guild's master, so grades are filled in once the rows
  // are listed, by comparing each leader's name with _masterName. A leader without a row is
  // skipped.
  _Leaders.Listed().Subscribe(this, [this](int) {
    for (const auto& leader : _Leaders.Items()) {
      if (const auto row = _Leaders.RowOf(leader)) row->ShowGrade(leader->CharNick == _masterName);
    }
  });
}

void GuildUI_GuildMemberRecommend::Open(Shared<CGuildInfo> guildInfo) {
  Show();
  // Must be set before the list is shown, because the Listed handler reads it to tell the master
  // from the elders.
  _masterName = guildInfo->MasterName;
  Object().Find("RecommendTitle")->Get<Text>()->SetText(guildInfo->GuildName);
  _Leaders.Show(Guild().GetGuildLeadermasterInfoDictionary());
  Guild().ReqLeaderMasterInfo(guildInfo, this, {});
}

void GuildUI_GuildMemberRecommend::OnClick_BtnClose() {
  _Leaders.Clear();
  Hide();
}

// Marks.

void GuildMarkItemSlot::SettingView(const GuildMarkChoice& choice) {
  // The choice must carry a mark: the pointer is followed without a test. Build always sets it,
  // pointing into the guild table.
  const TBL::FLM_Guild::GuildMark& mark = *choice.Mark;
  VessaAddressableManager::SetImageSprite(_Icon, "atlas_guildmark", mark.Icon);
  _BGBtn->SetInteractable(!choice.Locked);
  _Lock->SetActive(choice.Locked);
  _Level->SetActive(choice.Locked);
  // The level text is hidden on an open mark, so it is written only for a locked one.
  if (choice.Locked) _Level->SetText(ToLocales("Guild_UI_text_104", mark.UnlockLevel));
}

void GuildMarkItemSlot::ShowSelected(bool value) { _Selected->SetActive(value); }

// The handler captures the grid itself, so the grid has to stay at its address while the owner's
// subscription lives; it is held as a plain member of the owner.
GuildMarkGrid::GuildMarkGrid(Component* owner, std::string content, std::string selectedImage)
    : _Marks(owner, std::move(content), "ui/guild/mark_slot"), _SelectGuildMarkImage(owner, std::move(selectedImage)) {
  _Marks.Selected.Subscribe(owner, [this](const GuildMarkChoice* chosen) { ShowChosen(chosen); });
}

void GuildMarkGrid::Build(int64_t guildLevel,
                          const std::function<bool(const TBL::FLM_Guild::GuildMark&, int position)>& choose) {
  std::vector<GuildMarkChoice> marks;
  for (const auto& mark : TBL::FLM_Guild::RootObject::root().GuildMark) {
    // A mark opens at exactly its unlock level: with UnlockLevel 5, a guild of level 4 finds it
    // locked and one of level 5 does not. Both sides are 64-bit signed, so the comparison mixes no
    // signedness.
    marks.push_back({.Mark = &mark, .Locked = guildLevel < int64_t{mark.UnlockLevel}});
  }
  // Marks of equal order keep their table sequence: orders 2, 1, 1 for A, B, C give B, C, A.
  std::ranges::stable_sort(marks, {}, [](const GuildMarkChoice& choice) { return choice.Mark->Order; });
  _Marks.Show(marks);
  // Positions count in the sorted list, so the choice can only be made after the sort and Show.
  // The first mark accepted ends the search; if none is, nothing is selected here.
  for (int position = 0; position < _Marks.Count(); ++position) {
    if (choose(*_Marks.Items()[position].Mark, position)) return _Marks.SelectAt(position);
  }
}

void GuildMarkGrid::ShowChosen(const GuildMarkChoice* chosen) {
  // A cleared selection keeps the last image and index, so SelectedIndex still answers with the
  // earlier mark.
  if (!chosen) return;
  VessaAddressableManager::SetImageSprite(_SelectGuildMarkImage, "atlas_guildmark", chosen->Mark->Icon);
  _SelectGuildMarkIndex = chosen->Mark->Index;
}

// Founding.

void GuildUI_Create::OnStart() {
  if (const auto item = TableManager::GetItem(TableManager::Vars()->Guild_Create_Goods_Id)) {
    VessaAddressableManager::SetImageSprite(_ResourceIcon, "atlas_item", item->IconImgName);
  }
}

void GuildUI_Create::Open() {
  // A player without a guild has no record here, and the marks are then locked as for level 1.
  const auto mine = Guild().GetMyGuildInfo();
  // The first mark in order, locked or not.
  _Marks.Build(mine ? mine->GuildLevel : 1,
               [](const TBL::FLM_Guild::GuildMark&, int position) { return position == 0; });
  const uint32_t price = TableManager::Vars()->Guild_Create_Price;
  _ResourceCountText->SetText(price == 0 ? "" : Helpers::DrawNumber(price));
  // The toggles are set without running their handlers, so _isAutoJoin has to be set alongside to
  // agree with them.
  _Toggle_AutoJoin->SetOnSilently(true);
  _Toggle_ManualJoin->SetOnSilently(false);
  _isAutoJoin = true;
}

// Hides both buttons when another panel takes over; OnFrame shows one of them again once it runs.
void GuildUI_Create::DisableCreateBtns() {
  _CreateBtn->SetActive(false);
  _CreateDisableBtn->SetActive(false);
}

void GuildUI_Create::ActiveCreateBtn() {
  _CreateBtn->SetActive(true);
  _CreateDisableBtn->SetActive(false);
}

void GuildUI_Create::InActiveCreateBtn() {
  _CreateBtn->SetActive(false);
  _CreateDisableBtn->SetActive(true);
}

void GuildUI_Create::OnFrame() { IsEnableCreateGuild() ? ActiveCreateBtn() : InActiveCreateBtn(); }

// More than a query: each call also trims both inputs, colours the price and writes the reason for
// a refusal. The tests run in the order guild, class, name, level, money, and the first to fail
// supplies the text, so a player lacking both name and money reads about the name.
bool GuildUI_Create::IsEnableCreateGuild() {
  const auto& vars = *TableManager::Vars();
  const bool affordable = MyZen() >= int64_t{vars.Guild_Create_Price};
  _ResourceCountText->SetColor(affordable ? kAffordable : kTooDear);
  CutInput(*_NameInputField, vars.Guild_Name_Length);
  CutInput(*_IntroduceInputField, vars.Guild_Info_text_length_1);
  // Leaves the condition text as it was, unlike the refusals below.
  if (Guild().IsJoinGuild()) return false;
  const auto user = UserInfo::Instance();
  // Without user info, class 0 is looked up; a class without a stat row cannot found a guild.
  const auto classStat = TableManager::GetDefaultClassStat(user ? user->SelectCharType : 0);
  if (!classStat || !classStat->isGuildCreate) {
    _GuildCreateCondition->SetText(ToLocales("Guild_UI_text_105"));
    return false;
  }
  if (_NameInputField->GetText().empty()) {
    _GuildCreateCondition->SetText(ToLocales("Guild_UI_text_9"));
    return false;
  }
  if (CharacterInfo::CurrentLevel() < vars.GuildCreate_Level) {
    _GuildCreateCondition->SetText(ToLocales("Guild_UI_text_77"));
    return false;
  }
  _ResourceCountText->SetColor(kAffordable);
  if (affordable) {
    _GuildCreateCondition->SetText("");
    return true;
  }
  // If the currency has no item row, the message is built with an empty name.
  const auto currency = TableManager::GetItem(vars.GuildCreate_ItemIndex);
  _GuildCreateCondition->SetText(ToLocales("Producion_UI_077", currency ? ToLocales(currency->ItemTypeLocale) : ""));
  _ResourceCountText->SetColor(kTooDear);
  return false;
}

// Only switching on counts, so the other toggle going off does not disturb the choice.
void GuildUI_Create::OnValueChanged_Toggle_AutoJoin(bool on) {
  if (on) _isAutoJoin = true;
}

void GuildUI_Create::OnValueChanged_Toggle_ManualJoin(bool on) {
  if (on) _isAutoJoin = false;
}

void GuildUI_Create::OnClick_CreateBtn() {
  const auto& vars = *TableManager::Vars();
  const std::string& name = _NameInputField->GetText();
  if (name.empty()) return ShowMessage("Guild_UI_text_9");
  if (Chatting::CheckExistSlang(name) || Chatting::CheckExistChattingSlang(_IntroduceInputField->GetText())) {
    return ShowMessage("CreateBanWord_Error");
  }
  if (CharacterInfo::CurrentLevel() < vars.GuildCreate_Level) return ShowMessage("Guild_UI_text_77");
  if (MyZen() < int64_t{vars.Guild_Create_Price}) {
    return PopupController::Instance()->AddMsg("Producion_UI_077", ToLocales("Producion_UI_077"));
  }
  // Done after the word check and before the question, so the default introduction stays in the
  // field even if the player answers no.
  if (_IntroduceInputField->GetText().empty()) _IntroduceInputField->SetText(ToLocales("Guild_UI_text_13"));
  const std::string confirm = ToLocales("SystemMsg_Guild_CreateConfirm", Helpers::DrawNumber(vars.Guild_Create_Price));
  // The request is built when the answer comes, from what the fields, mark and toggles hold at
  // that moment.
  PopupController::Instance()->OnYesOrNotWindow(true, confirm, [this](bool yes) {
    if (yes) ReqCreateGuild();
  });
}

// The store takes the new guild, and the window shows it on hearing so.
void GuildUI_Create::ReqCreateGuild() {
  Guild().ReqCreateGuild(_NameInputField->GetText(), _IntroduceInputField->GetText(),
                         static_cast<int32_t>(_Marks.SelectedIndex()), _isAutoJoin, this, {});
}

// The join view.

void GuildUI_Invite::OnShown() {
  // The toggles are set silently and the handler is then called once by hand, so showing the view
  // sends at most one suggestion request, and none if that panel is already active.
  _Toggle_RequestList->SetOnSilently(false);
  _Toggle_Create->SetOnSilently(false);
  _Toggle_JoinRequest->SetOnSilently(true);
  OnValueChanged_Toggle_JoinRequest(true);
}

void GuildUI_Invite::ShowPanel(int panel) {
  _GuildUI_JoinRequest->Object().SetActive(panel == 0);
  _GuildUI_RequestList->Object().SetActive(panel == 1);
  _GuildUI_Create->Object().SetActive(panel == 2);
}

// A panel that shows already asks for nothing again.
void GuildUI_Invite::OnValueChanged_Toggle_JoinRequest(bool on) {
  // This test has to precede ShowPanel, which makes the panel active and would turn every call
  // into an early return.
  if (!on || _GuildUI_JoinRequest->Object().ActiveSelf()) return;
  ShowPanel(0);
  _GuildUI_JoinRequest->Open();
  _GuildUI_JoinRequest->ReqGuildSuggestList();
  _GuildUI_Create->DisableCreateBtns();
}

void GuildUI_Invite::OnValueChanged_Toggle_RequestList(bool on) {
  if (!on || _GuildUI_RequestList->Object().ActiveSelf()) return;
  ShowPanel(1);
  // Only the request is made here; the rows are put up by Open_RequestList.
  GuildViews::ReqGuildRequestList(true);
  _GuildUI_Create->DisableCreateBtns();
}

void GuildUI_Invite::OnValueChanged_Toggle_Create(bool on) {
  if (!on || _GuildUI_Create->Object().ActiveSelf()) return;
  ShowPanel(2);
  // Each switch to this panel rebuilds the marks and returns the join choice to automatic, while
  // typed texts are left alone. The create buttons come back through the panel's OnFrame.
  _GuildUI_Create->Open();
}

void GuildUI_Invite::Open_RequestList() { _GuildUI_RequestList->Open(); }

void GuildUI_Invite::Open_GuildMemberRecommend(Shared<CGuildInfo> guildInfo) {
  // The popup belongs to the guild window, not to this view, so nothing opens when there is no
  // window.
  if (const auto window = GuildUI::Instance()) window->MemberRecommend().Open(std::move(guildInfo));
}

}  // namespace farland
