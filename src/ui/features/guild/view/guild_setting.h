/*
 * Binds the controls of the guild settings popup to their handlers by name and keeps what the
 * handlers share: the guild's record, the chosen mark and the joining mode. Open has to run before
 * the change button is used, since it fills the fields that the request reads.
 */
#pragma once

#include "data/state/social_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/shared_record.h"
#include "ui/features/guild/view/guild_invite.h"
#include "ui/features/guild/view/guild_popup.h"

namespace farland {

// The master's settings of the guild: introduction, notice, mark, and whether applicants join at once.
class GuildUI_Setting : public GuildPopup {
 public:
  void Open();

 private:
  void OnValueChanged_Toggle_AutoJoin(bool on);
  void OnValueChanged_Toggle_ManualJoin(bool on);
  void OnClick_ChangeBtn();
  void ReqGuildSettingChange();

  // Taken from the store at each Open; null when the player has no guild, and then Open shows
  // nothing.
  Shared<CGuildInfo> _guildInfo;
  // Follows the toggle that was last switched on. Open overwrites the initial value with the
  // guild's own mode.
  bool _isAutoJoin = true;
  GuildMarkGrid _Marks{this, "MarkContentMain", "SettingSelectGuildMarkImage"};
  Control<Text> _GuildLV_Count{this, "GuildLV_Count"};
  Control<Text> _GuildName{this, "SettingGuildName"};
  Control<Text> _GuildMemberCount{this, "SettingGuildMemberCount"};
  Control<Toggle> _Toggle_AutoJoin{this, "Toggle_AutoJoin", &GuildUI_Setting::OnValueChanged_Toggle_AutoJoin};
  Control<Toggle> _Toggle_ManualJoin{this, "Toggle_ManualJoin", &GuildUI_Setting::OnValueChanged_Toggle_ManualJoin};
  Control<TextInput> _IntroduceInputField{this, "SettingIntroduceInputField"};
  Control<TextInput> _NoticeInputField{this, "NoticeInputField"};
  Control<Button> _CloseBtn{this, "SettingCloseBtn", &GuildUI_Setting::Hide};
  Control<Button> _ChangeBtn{this, "ChangeBtn", &GuildUI_Setting::OnClick_ChangeBtn};
};

}  // namespace farland
