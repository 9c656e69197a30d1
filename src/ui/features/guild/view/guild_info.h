#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/state/social_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subscription.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"
#include "support/shared_record.h"
#include "ui/features/guild/view/guild_popup.h"
#include "ui/framework/bound_list.h"

namespace farland {

class GuildUI_EnemyGuildList;
class GuildUI_AllyGuildList;
class GuildUI_AllyRequestGuildList;
namespace TBL::FLM_Guild {
struct GuildDonate;
struct GuildAttendance;
struct GuildLevel;
}  // namespace TBL::FLM_Guild

// How far a guild is into its level: the bar's share and its text.
struct GuildExpShown {
  float bar = 0;
  std::string text;
};
// Without a level row, at the top level, or with no progress yet: an empty bar and "0%".
GuildExpShown GuildExpOf(int32_t guildPoint, const TBL::FLM_Guild::GuildLevel* level);

// The guild's card: name, level, mark, introduction and notice, members against the cap, experience within the
// level, the player's contribution currency, today's attendance and the donations left; beside it the enemies and
// allies. Opening it checks the player in when the day's attendance is due; while the view shows, it asks for the
// guild's experience every ten minutes.
class GuildUI_Info : public Component {
 public:
  void Open(Shared<CGuildInfo> guildInfo);
  void SetGuildExp();
  void SetAttendanceMemberCount();
  void SetDonationCount(int32_t donationCount);
  void OnClick_Attendance_Reward_Btn();
  // True while no request of the tab is on its way.
  bool IsWaitingServerAck = true;

 private:
  void OnStart() override;
  void UpdateTime();
  void ReqGuildAttendance();
  void ReqGuildExp();
  void SetGuildZen();
  void ShowMemberCount();
  void OnClick_GuildExpHelpBtn();
  void OnClick_Donation_Btn();
  void OnClick_GuildRankingBtn();
  void ShowList(int list);
  void OnValueChanged_Toggle_Enemy(bool on);
  void OnValueChanged_Toggle_Ally(bool on);
  void OnValueChanged_Toggle_Ally_Request(bool on);

  Shared<CGuildInfo> _guildInfo;
  int32_t _attendanceMemberCount = 0;
  int32_t _donationCount = 0;
  float expAccmulateTime = 0;
  float expArriveTime = 600;
  Control<Text> _GuildName{this, "GuildName"};
  Control<Text> _GuildLevelCount{this, "GuildLevelCount"};
  Control<Text> _Introduce_DetailText{this, "Introduce_DetailText"};
  Control<Text> _Notice_DetailText{this, "Notice_DetailText"};
  Control<Text> _GuildMemberCount{this, "GuildMemberCount"};
  Control<Text> _GuildExpText{this, "GuildExpText"};
  Control<ProgressBar> _GuildExpProgress{this, "GuildExpProgress"};
  Control<Text> _ResourceText{this, "InfoResourceText"};
  Control<Image> _ResourceImage{this, "InfoResourceImage"};
  Control<Text> _Donation_Text{this, "Donation_Text"};
  Control<Text> _Attendance_Member{this, "Attendance_Member"};
  Control<Image> _GuildMark{this, "InfoGuildMark"};
  Control<SceneObject> _GuildExpTooltip{this, "GuildExpTooltip"};
  Control<Text> _GuildExpTooltipTitle{this, "GuildExpTooltipTitle"};
  Control<Text> _GuildExpTooltipDesc{this, "GuildExpTooltipDesc"};
  // The tooltip's hiding, put off by each new tap.
  Subscription _HideTooltipGuildExp;
  Control<Button> _GuildExpHelpBtn{this, "GuildExpHelpBtn", &GuildUI_Info::OnClick_GuildExpHelpBtn};
  Control<Button> _GuildRankingBtn{this, "GuildRankingBtn", &GuildUI_Info::OnClick_GuildRankingBtn};
  Control<Button> _Donation_Btn{this, "Donation_Btn", &GuildUI_Info::OnClick_Donation_Btn};
  Control<Toggle> _Toggle_Enemy{this, "Toggle_Enemy", &GuildUI_Info::OnValueChanged_Toggle_Enemy};
  Control<Toggle> _Toggle_Ally{this, "Toggle_Ally", &GuildUI_Info::OnValueChanged_Toggle_Ally};
  Control<Toggle> _Toggle_Ally_Request{this, "Toggle_Ally_Request", &GuildUI_Info::OnValueChanged_Toggle_Ally_Request};
  Control<GuildUI_EnemyGuildList> _GuildUI_EnemyGuildList{this, "EnemyGuildListObj"};
  Control<GuildUI_AllyGuildList> _GuildUI_AllyGuildList{this, "AllyGuildListObj"};
  Control<GuildUI_AllyRequestGuildList> _GuildUI_AllyRequestGuildList{this, "AllyRequestGuildListObj"};
};

// One kind of donation: what it costs, what the donor gets, and the guild experience it brings.
class GuildDonationSlot : public Component {
 public:
  // The first kind is the small donation, the others the large one.
  void SettingView(const TBL::FLM_Guild::GuildDonate& row, int index);
  void SetDonationBtn(int32_t donationCount);

 private:
  void ReqGuildDonation();

  const TBL::FLM_Guild::GuildDonate* _guildDonate = nullptr;
  int32_t _donateType = 0;
  uint32_t _donationItemIndex = 0;
  uint32_t _donationItemCount = 0;
  Control<Text> _Title{this, "Title"};
  Control<Image> _CenterIcon{this, "CenterIcon"};
  Control<Image> _Reward_1_Icon{this, "Reward_1_Icon"};
  Control<Text> _Reward_1_Count{this, "Reward_1_Count"};
  Control<Image> _Reward_2_Icon{this, "Reward_2_Icon"};
  Control<Text> _Reward_2_Count{this, "Reward_2_Count"};
  Control<Image> _Need_Resource_Icon{this, "Need_Resource_Icon"};
  Control<Text> _Need_Resource_Count{this, "Need_Resource_Count"};
  Control<Button> _DonationBtn{this, "DonationBtn", &GuildDonationSlot::ReqGuildDonation};
};

// The donations of the guild table, with the count left of the day's.
class GuildUI_Donation : public GuildPopup {
 public:
  void Show(int32_t donationCount);
  void SetEnableDonationCount(int32_t donationCount);

 private:
  BoundList<GuildDonationSlot> _guildDonationSlotList{this, "DonationGridLayout", "ui/guild/donation_slot"};
  Control<Text> _EnableDonation_Count{this, "EnableDonation_Count"};
  Control<Button> _DonationCloseBtn{this, "DonationCloseBtn", &GuildUI_Donation::Hide};
};

// An item of a reward tier: its icon and count, from an item entry of the tables ("index:kind:count").
class GuildRewardCell : public Component {
 public:
  void SettingView(const std::string& entry);

 private:
  Control<Image> _RewardIcon{this, "RewardIcon"};
  Control<Text> _RewardCount{this, "RewardCount"};
};

// A tier of attendance rewards by how many members attended.
class GuildAttendanceSlot : public Component {
 public:
  void SettingView(const TBL::FLM_Guild::GuildAttendance& row);
  // Marks the tier when it holds the count.
  bool CheckSelect(int32_t attendanceMemberCount);

 private:
  uint32_t _guildJoin = 0;
  Control<SceneObject> _SelectObj{this, "SelectObj"};
  Control<Text> _GuildMemberCount{this, "AttendanceMemberCount"};
  BoundList<GuildRewardCell> _Rewards{this, "Rewards", "ui/guild/reward_cell"};
};

// The attendance reward tiers, the one of yesterday's count marked.
class GuildUI_AttendanceReward : public GuildPopup {
 public:
  void Open(int32_t attendanceMemberCount);

 private:
  BoundList<GuildAttendanceSlot> _Tiers{this, "AttendanceContent", "ui/guild/attendance_slot"};
  Control<Button> _CloseBtn{this, "AttendanceCloseBtn", &GuildUI_AttendanceReward::Hide};
};

}  // namespace farland
