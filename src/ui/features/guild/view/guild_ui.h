#pragma once

#include "data/tables/table_enums.h"
#include "engine/scene/control.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

class GuildUI_Invite;
class GuildUI_Main;
class GuildUI_GuildMemberRequestList;
class GuildUI_GuildMemberRecommend;
class GuildUI_GuildMemberGradeManage;
class GuildUI_Setting;
class GuildUI_SkillActive;
class GuildUI_Donation;
class GuildUI_AttendanceReward;
class GuildUI_History;
class GuildUI_EnemyGuildSearch;

// The guild window: the join view while the character is in no guild (search, suggestions, applications, founding),
// the main view while it is in one (info, level and skills, members, ranking), and the popups of both. It opens from
// the top menu and chooses its view from the guild store at every opening.
class GuildUI : public Window<GuildUI, UIType::FULL> {
 public:
  // From the join view to the main view, the window staying open.
  void ShowGuild();
  // After leaving or disbanding: the window closes as any window does, so the player's panel comes back.
  void DestroyGuild();
  // Shows the application list of the join view.
  void Open_RequestList();
  // Opens the applicants' popup on the store's applicants.
  void OpenRequestList();
  // A sub-tab of the guild ranking was chosen.
  void SelectSubTap(TBL::RankMainTabType rankMainTabType, TBL::RankSubTabType rankSubTabType);

  GuildUI_Invite& Invite() const { return *_Base_Invite; }
  GuildUI_Main& Main() const { return *_Base_Main; }
  GuildUI_GuildMemberRequestList& MemberRequestList() const { return *_GuildMemberRequestList; }
  GuildUI_GuildMemberRecommend& MemberRecommend() const { return *_GuildMemberRecommend; }
  GuildUI_GuildMemberGradeManage& GradeManage() const { return *_GuildMemberGradeManage; }
  GuildUI_Setting& Setting() const { return *_GuildSetting; }
  GuildUI_SkillActive& SkillActive() const { return *_SkillActive; }
  GuildUI_Donation& Donation() const { return *_Donation; }
  GuildUI_AttendanceReward& AttendanceReward() const { return *_AttendanceReward; }
  GuildUI_History& History() const { return *_History; }
  GuildUI_EnemyGuildSearch& EnemyGuildSearch() const { return *_EnemyGuildSearch; }

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;
  void HidePopups();

  // Behind both views while the window is open.
  SlotEffect _Effect_BG_Inst;
  Control<SceneObject> _BgEffectParent{this, "BgEffect"};
  Control<GuildUI_Invite> _Base_Invite{this, "Base_Invite"};
  Control<GuildUI_Main> _Base_Main{this, "Base_Main"};
  Control<GuildUI_GuildMemberRequestList> _GuildMemberRequestList{this, "GuildMemberRequestListObj"};
  Control<GuildUI_GuildMemberRecommend> _GuildMemberRecommend{this, "GuildMemberRecommendObj"};
  Control<GuildUI_GuildMemberGradeManage> _GuildMemberGradeManage{this, "GuildMemberGradeManageObj"};
  Control<GuildUI_Setting> _GuildSetting{this, "GuildSettingObj"};
  Control<GuildUI_SkillActive> _SkillActive{this, "SkillActiveObj"};
  Control<GuildUI_Donation> _Donation{this, "Donation"};
  Control<GuildUI_AttendanceReward> _AttendanceReward{this, "AttendanceRewardObj"};
  Control<GuildUI_History> _History{this, "HistoryObj"};
  Control<GuildUI_EnemyGuildSearch> _EnemyGuildSearch{this, "EnemyGuildSearch"};
};

}  // namespace farland
