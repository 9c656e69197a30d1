#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/state/social_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"
#include "support/shared_record.h"
#include "ui/features/guild/view/guild_popup.h"
#include "ui/framework/bound_list.h"

namespace farland {

namespace TBL::FLM_Guild {
struct GuildMark;
}

// A guild on offer or applied to: with `join="true"` in its layout it offers applying, else withdrawing.
class GuildItemSlot : public Component {
 public:
  void Configure(LayoutReader& reader) override;
  void SettingView(Shared<CGuildInfo> guildInfo);
  // The player may apply: not in a guild, a real guild, and old enough (or the notice says so).
  bool IsEnableJoinGuild() const;

 private:
  void ReqJoinGuild();
  void ReqJoinCancelGuild();
  void OnClick_MemberInfoBtn();

  Shared<CGuildInfo> _guildInfo;
  bool _isJoin = true;
  Control<Text> _GuildTitle{this, "GuildTitle"};
  Control<Text> _GuildLV{this, "GuildLV"};
  Control<Text> _GuildDesc{this, "GuildDesc"};
  Control<Text> _GuildMemberCount{this, "GuildMemberCount"};
  Control<Image> _GuildMark{this, "GuildMark"};
  Control<Button> _RequestBtn{this, "RequestBtn", &GuildItemSlot::ReqJoinGuild};
  Control<Button> _CancelBtn{this, "CancelBtn", &GuildItemSlot::ReqJoinCancelGuild};
  Control<Button> _MemberInfoBtn{this, "MemberInfoBtn", &GuildItemSlot::OnClick_MemberInfoBtn};
};

// The suggested guilds, and those found by name, with a refresh on a cool-down.
class GuildUI_JoinRequest : public Component {
 public:
  void ReqGuildSuggestList();
  void ReqGuildSearch();
  void Open();

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnClick_SearchBtn();
  void OnClick_RefreshBtn();

  float refreshCoolTime = 0;
  float refreshResetCoolTime = 0;
  BoundList<GuildItemSlot> _Guilds{this, "JoinGuildContent", "ui/guild/guild_join_row"};
  Control<TextInput> _InputField{this, "SearchInputField"};
  Control<Button> _SearchBtn{this, "SearchBtn", &GuildUI_JoinRequest::OnClick_SearchBtn};
  Control<Button> _RefreshBtn{this, "RefreshBtn", &GuildUI_JoinRequest::OnClick_RefreshBtn};
  Control<SceneObject> _NoJoinGuildMsg{this, "NoJoinGuildMsg"};
};

// The guilds that the player has applied to.
class GuildUI_RequestList : public Component {
 public:
  void Open();

 private:
  void OnStart() override;

  BoundList<GuildItemSlot> _Guilds{this, "RequestGuildContent", "ui/guild/guild_request_row"};
  Control<SceneObject> _NoReqeustGuildMsg{this, "NoReqeustGuildMsg"};
};

// A leader of a guild that the player looks at.
class GuildMemberRecommendItemSlot : public Component {
 public:
  void SettingView(Shared<CLeaderMasterInfo> leader);
  void ShowGrade(bool master);

 private:
  Control<Text> _MemberName{this, "MemberName"};
  Control<Text> _MemberGrade{this, "MemberGrade"};
  Control<Image> _MemberImage{this, "MemberImage"};
};

// Who runs a guild, before the player applies: its master and elders.
class GuildUI_GuildMemberRecommend : public GuildPopup {
 public:
  void Open(Shared<CGuildInfo> guildInfo);

 private:
  void OnStart() override;
  void OnClick_BtnClose();

  std::string _masterName;
  BoundList<GuildMemberRecommendItemSlot> _Leaders{this, "RecommendContent", "ui/guild/leader_row"};
  Control<Button> _BtnClose{this, "RecommendCloseBtn", &GuildUI_GuildMemberRecommend::OnClick_BtnClose};
};

// A mark of the guild table, and whether the guild's level has not reached it yet.
struct GuildMarkChoice {
  const TBL::FLM_Guild::GuildMark* Mark = nullptr;
  bool Locked = false;
};

// One mark of a mark grid, locked above the guild's level.
class GuildMarkItemSlot : public Component {
 public:
  void SettingView(const GuildMarkChoice& choice);
  void ShowSelected(bool value);

 private:
  Control<Button> _BGBtn{this, "BGBtn"};
  Control<Image> _Icon{this, "Icon"};
  Control<SceneObject> _Selected{this, "Selected"};
  Control<SceneObject> _Lock{this, "Lock"};
  Control<Text> _Level{this, "LockLevel"};
};

// The marks of the guild table in their order, one of them chosen.
class GuildMarkGrid {
 public:
  GuildMarkGrid(Component* owner, std::string content, std::string selectedImage);
  // Rebuilt for a guild of that level; `choose` is the mark chosen first, or none.
  void Build(int64_t guildLevel, const std::function<bool(const TBL::FLM_Guild::GuildMark&, int position)>& choose);
  // The index of the chosen mark; a grid built without one keeps the last.
  uint32_t SelectedIndex() const { return _SelectGuildMarkIndex; }

 private:
  void ShowChosen(const GuildMarkChoice* chosen);

  BoundList<GuildMarkItemSlot> _Marks;
  Control<Image> _SelectGuildMarkImage;
  uint32_t _SelectGuildMarkIndex = 0;
};

// Founding a guild: a name, an introduction, a mark and how applicants join, for a price.
class GuildUI_Create : public Component {
 public:
  void Open();
  void DisableCreateBtns();
  bool IsEnableCreateGuild();

 private:
  void OnStart() override;
  void OnFrame() override;
  void ActiveCreateBtn();
  void InActiveCreateBtn();
  void OnValueChanged_Toggle_AutoJoin(bool on);
  void OnValueChanged_Toggle_ManualJoin(bool on);
  void OnClick_CreateBtn();
  void ReqCreateGuild();

  bool _isAutoJoin = true;
  GuildMarkGrid _Marks{this, "ContentGuildMark", "SelectGuildMarkImage"};
  Control<Button> _CreateBtn{this, "CreateBtn", &GuildUI_Create::OnClick_CreateBtn};
  Control<Button> _CreateDisableBtn{this, "CreateDisableBtn"};
  Control<TextInput> _NameInputField{this, "NameInputField"};
  Control<TextInput> _IntroduceInputField{this, "IntroduceInputField"};
  Control<Toggle> _Toggle_AutoJoin{this, "Toggle_AutoJoin", &GuildUI_Create::OnValueChanged_Toggle_AutoJoin};
  Control<Toggle> _Toggle_ManualJoin{this, "Toggle_ManualJoin", &GuildUI_Create::OnValueChanged_Toggle_ManualJoin};
  Control<Text> _GuildCreateCondition{this, "GuildCreateCondition"};
  Control<Text> _ResourceCountText{this, "ResourceCountText"};
  Control<Image> _ResourceIcon{this, "ResourceIcon"};
};

// The view of a player without a guild: suggestions and search, applications, founding.
class GuildUI_Invite : public Component {
 public:
  // Each time the guild window shows it.
  void OnShown();
  void Open_RequestList();
  void Open_GuildMemberRecommend(Shared<CGuildInfo> guildInfo);

 private:
  void OnValueChanged_Toggle_JoinRequest(bool on);
  void OnValueChanged_Toggle_RequestList(bool on);
  void OnValueChanged_Toggle_Create(bool on);
  void ShowPanel(int panel);

  Control<GuildUI_JoinRequest> _GuildUI_JoinRequest{this, "JoinRequestObj"};
  Control<GuildUI_RequestList> _GuildUI_RequestList{this, "RequestListObj"};
  Control<GuildUI_Create> _GuildUI_Create{this, "CreateObj"};
  Control<Toggle> _Toggle_JoinRequest{this, "Toggle_JoinRequest", &GuildUI_Invite::OnValueChanged_Toggle_JoinRequest};
  Control<Toggle> _Toggle_RequestList{this, "Toggle_RequestList", &GuildUI_Invite::OnValueChanged_Toggle_RequestList};
  Control<Toggle> _Toggle_Create{this, "Toggle_Create", &GuildUI_Invite::OnValueChanged_Toggle_Create};
};

}  // namespace farland
