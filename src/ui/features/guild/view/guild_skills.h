#pragma once

#include <array>
#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"
#include "ui/features/guild/view/guild_popup.h"
#include "ui/framework/bound_list.h"

namespace farland {

class BuffDetailInfo;
namespace TBL::FLM_Guild {
struct GuildSkill;
}

// Points spent in each of the four groups, group 1 first.
using GroupPoints = std::array<uint32_t, 4>;

// One skill of the tree, shaded until the guild has learned it.
class GuildSkillSlot : public Component {
 public:
  // Also runs when the guild learns or resets its skills.
  void SettingView(const TBL::FLM_Guild::GuildSkill& row);

 private:
  Control<SceneObject> _DeactiveBtn{this, "Deactive"};
  Control<Image> _Icon{this, "Icon"};
  Control<Text> _Name{this, "SkillName"};
};

// A skill's ability and cost, where the master learns it once the group before has had its points.
class GuildUI_SkillActive : public GuildPopup {
 public:
  void Open(const TBL::FLM_Guild::GuildSkill& skill, const GroupPoints& used);

 private:
  void OnClick_ActiveBtn();

  const TBL::FLM_Guild::GuildSkill* _guildSkill = nullptr;
  Control<Text> _Title{this, "SkillTitle"};
  Control<Image> _SkillImage{this, "SkillImage"};
  Control<Text> _SkillDesc{this, "SkillDesc"};
  Control<Text> _SkillNeedPoint{this, "SkillNeedPoint"};
  Control<Button> _ActiveBtn{this, "ActiveBtn", &GuildUI_SkillActive::OnClick_ActiveBtn};
  Control<Button> _CloseBtn{this, "SkillCloseBtn", &GuildUI_SkillActive::Hide};
};

// The guild's skill tree in four groups, the points left and spent, and the guild buff.
class GuildUI_LevelSkill : public Component {
 public:
  void Open();
  void SetUsedSkillPoint();
  void OnClick_ResetBtn();
  void OpenSkillActivePopup(const TBL::FLM_Guild::GuildSkill& skill);

 private:
  void OnStart() override;
  void Recount();
  void OnClick_SkillDetailInfoBtn();
  void ReqResetGuildSkill();

  GroupPoints _usedGroupSkillPointArray{};
  bool _isCreate = false;
  // The skills of groups 1 to 4.
  std::array<BoundList<GuildSkillSlot>, 4> _ContentMains{{{this, "ContentMain1", "ui/guild/skill_slot"},
                                                          {this, "ContentMain2", "ui/guild/skill_slot"},
                                                          {this, "ContentMain3", "ui/guild/skill_slot"},
                                                          {this, "ContentMain4", "ui/guild/skill_slot"}}};
  std::array<Control<Text>, 4> _UsedPointMsgs{
      Control<Text>{this, "Group1_UsedPoint_Msg"}, Control<Text>{this, "Group2_UsedPoint_Msg"},
      Control<Text>{this, "Group3_UsedPoint_Msg"}, Control<Text>{this, "Group4_UsedPoint_Msg"}};
  std::array<Control<Text>, 4> _RequireMsgs{
      Control<Text>{this, "Group1_RequireGuildPoint_Msg"}, Control<Text>{this, "Group2_RequireGuildPoint_Msg"},
      Control<Text>{this, "Group3_RequireGuildPoint_Msg"}, Control<Text>{this, "Group4_RequireGuildPoint_Msg"}};
  Control<Text> _Remain_Point_Msg{this, "Remain_Point_Msg"};
  Control<BuffDetailInfo> _buffDetailInfo{this, "GuildBuffDetailInfo"};
  Control<Button> _SkillDetailInfoBtn{this, "SkillDetailInfoBtn", &GuildUI_LevelSkill::OnClick_SkillDetailInfoBtn};
};

}  // namespace farland
