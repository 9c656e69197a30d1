/*
 * Fills the guild settings popup from the store's record of the player's guild and sends the
 * edited texts, mark and joining mode back in one request. Opening copies the record into the
 * controls, the two toggles then steer a single flag, and the change button checks both texts
 * before it sends and hides the popup.
 */
#include "ui/features/guild/view/guild_setting.h"

#include <fmt/format.h>

#include "data/tables/groups/guild_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {

FARLAND_COMPONENT(GuildUI_Setting);

void GuildUI_Setting::Open() {
  GuildManager& guild = *GuildManager::Instance();
  _guildInfo = guild.GetMyGuildInfo();
  // Without a guild record the popup stays hidden, so the lines below may read the record freely.
  if (!_guildInfo) return;
  Show();
  _GuildName->SetText(_guildInfo->GuildName);
  _GuildLV_Count->SetText(std::to_string(_guildInfo->GuildLevel));
  _IntroduceInputField->SetText(_guildInfo->Introduce);
  _NoticeInputField->SetText(_guildInfo->Notice);
  const auto level = TableManager::GetGuildLevel(_guildInfo->GuildLevel);
  // A level that has no table row shows a limit of 0, as in "12/0".
  _GuildMemberCount->SetText(fmt::format("{}/{}", _guildInfo->CurrentUserCnt, level ? level->MemberLimit : 0));
  // The guild's own mark, by its index, so that saving keeps it.
  const auto emblem = static_cast<uint32_t>(_guildInfo->Emblem);
  _Marks.Build(_guildInfo->GuildLevel,
               [emblem](const TBL::FLM_Guild::GuildMark& mark, int) { return mark.Index == emblem; });
  // The mode shown is the mode sent, also when the player touches neither toggle.
  _isAutoJoin = _guildInfo->AutoJoin;
  _Toggle_AutoJoin->SetOnSilently(_isAutoJoin);
  _Toggle_ManualJoin->SetOnSilently(!_isAutoJoin);
}

// Switching off is ignored in both handlers, so when the toggles swap, the one going on decides
// the mode, whichever event comes first.
void GuildUI_Setting::OnValueChanged_Toggle_AutoJoin(bool on) {
  if (on) _isAutoJoin = true;
}

void GuildUI_Setting::OnValueChanged_Toggle_ManualJoin(bool on) {
  if (on) _isAutoJoin = false;
}

void GuildUI_Setting::OnClick_ChangeBtn() {
  // The default introduction goes into the field itself, so the word check and the request below
  // both read it. An empty notice is sent as it is.
  if (_IntroduceInputField->GetText().empty()) _IntroduceInputField->SetText(ToLocales("Guild_UI_text_13"));
  if (Chatting::CheckExistChattingSlang(_IntroduceInputField->GetText()) ||
      Chatting::CheckExistChattingSlang(_NoticeInputField->GetText())) {
    return ShowMessage("CreateBanWord_Error");
  }
  ReqGuildSettingChange();
  Hide();
}

void GuildUI_Setting::ReqGuildSettingChange() {
  // The callback captures nothing of the popup, which is hidden as soon as the request is made.
  GuildManager::Instance()->ReqGuildSettingChange(
      _IntroduceInputField->GetText(), _NoticeInputField->GetText(), static_cast<int32_t>(_Marks.SelectedIndex()),
      _isAutoJoin, Engine::Current(), {.shown = [](const auto&) {
        PopupController::Instance()->OnYesWindow(true, ToLocales("SystemMsg_Guild_Info_Change"));
      }});
}

}  // namespace farland
