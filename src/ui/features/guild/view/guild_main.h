#pragma once

#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"

namespace farland {

class GuildUI_Info;
class GuildUI_LevelSkill;
class GuildUI_MemberManage;
class GuildUI_Bottom;
struct GuildStanding;
class GuildUI_Ranking;

// The view of the player's own guild: four tabs (info, level and skills, members, the guild ranking) over the bottom
// bar, which follows the tab shown.
class GuildUI_Main : public Component {
 public:
  // Back to the info tab.
  void ShowFirstTab();

  GuildUI_Info& Info() const { return *_InfoObj; }
  GuildUI_LevelSkill& LevelSkill() const { return *_LevelSkillObj; }
  GuildUI_MemberManage& MemberManage() const { return *_MemberManageObj; }
  GuildUI_Bottom& Bottom() const { return *_Bottom; }
  GuildUI_Ranking& Ranking() const { return *_GuildRankingObj; }

 private:
  void OnStart() override;
  void ShowTab(int tab);
  void OnValueChanged_Toggle_Info(bool on);
  void OnValueChanged_Toggle_LevelSkill(bool on);
  void OnValueChanged_Toggle_MemberManage(bool on);
  void OnValueChanged_Toggle_Ranking(bool on);

  Control<GuildUI_Info> _InfoObj{this, "InfoObj"};
  Control<GuildUI_LevelSkill> _LevelSkillObj{this, "LevelSkillObj"};
  Control<GuildUI_MemberManage> _MemberManageObj{this, "MemberManageObj"};
  Control<GuildUI_Ranking> _GuildRankingObj{this, "GuildRankingObj"};
  Control<GuildUI_Bottom> _Bottom{this, "Bottom"};
  Control<Toggle> _Toggle_Info{this, "Toggle_Info", &GuildUI_Main::OnValueChanged_Toggle_Info};
  Control<Toggle> _Toggle_LevelSkill{this, "Toggle_LevelSkill", &GuildUI_Main::OnValueChanged_Toggle_LevelSkill};
  Control<Toggle> _Toggle_MemberManage{this, "Toggle_MemberManage", &GuildUI_Main::OnValueChanged_Toggle_MemberManage};
  Control<Toggle> _Toggle_Ranking{this, "Toggle_Ranking", &GuildUI_Main::OnValueChanged_Toggle_Ranking};
  Control<SceneObject> _SkillAlarm{this, "SkillAlarm"};
};

// The buttons under the guild's main view: applicants (for elders and the master, with a badge), history, settings
// (the master), the attendance rewards, and disbanding (the master, alone and at peace) or leaving.
class GuildUI_Bottom : public Component {
 public:
  void InfoUI_Btn();
  void SkillUI_Btn();
  void ManageUI_Btn();
  void SetActiveEnemyAddBtn(bool isActive);

 private:
  void OnStart() override;
  void ShowStanding(const GuildStanding& standing);
  void CheckDestroyBtn(const GuildStanding& standing);
  static bool IsMaster();
  void OnClick_RequestListBtn();
  void OnClick_History_Btn();
  void OnClick_Setting_Btn();
  void OnClick_Breakup_Btn();
  void OnClick_Attendance_Reward_Btn();
  void ReqDisperse();
  void ReqBreakAway();

  Control<Button> _RequestListBtn{this, "RequestListBtn", &GuildUI_Bottom::OnClick_RequestListBtn};
  Control<SceneObject> _RequestList_Notice{this, "RequestList_Notice"};
  Control<Button> _History_Btn{this, "History_Btn", &GuildUI_Bottom::OnClick_History_Btn};
  Control<Button> _Setting_Btn{this, "Setting_Btn", &GuildUI_Bottom::OnClick_Setting_Btn};
  Control<Button> _Attendance_Reward_Btn{this, "Attendance_Reward_Btn", &GuildUI_Bottom::OnClick_Attendance_Reward_Btn};
  Control<Button> _Enemy_Add_Btn{this, "Enemy_Add_Btn"};
  Control<Button> _ResetBtn{this, "ResetBtn"};
  Control<Button> _Breakup_Btn{this, "Breakup_Btn", &GuildUI_Bottom::OnClick_Breakup_Btn};
  Control<Button> _BreakupDisable_Btn{this, "BreakupDisable_Btn"};
};

}  // namespace farland
