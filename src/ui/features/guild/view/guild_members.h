#pragma once

#include <string>

#include "data/state/record_store.h"
#include "data/state/social_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"
#include "support/shared_record.h"
#include "ui/features/guild/view/guild_popup.h"
#include "ui/framework/bound_list.h"

namespace farland {

// A member of the player's guild: class, name, level, contribution of the week and in all, and whether on line or
// how long ago gone. The master changes grades with its dropdown; the master and elders may expel.
class GuildMemberItemSlot : public Component {
 public:
  void SettingView(Shared<CGuildMemberInfo> member);
  void SetButtonState();

 protected:
  // A row reads nothing from its layout, and all it shows comes from its member, so a copy of a built row is a new one
  // bound to the copy's parts.
  std::unique_ptr<Component> MakeCopy() const override;

 private:
  void OnStart() override;
  // The options begin with the member's grade, so that choosing another asks for it.
  void RefreshDropDown(FarlandProtocol::GuildMemberGradeType grade);
  void ChangeGuildGrade(int option);
  void ChangeMasterGrade();
  void ChangeElderGrade();
  void ChangeMemberGrade();
  void AskGrade(FarlandProtocol::GuildMemberGradeType grade, const char* question);
  void ResetDropDown();
  void OnClick_MemberGradeChange();
  void OnClick_MemberKick();

  Shared<CGuildMemberInfo> _guildMemberInfo;
  std::vector<FarlandProtocol::GuildMemberGradeType> _options;
  Control<Text> _MemberName{this, "MemberName"};
  Control<Text> _MemberLVCount{this, "MemberLVCount"};
  Control<Text> _WeekPointCount{this, "WeekPointCount"};
  Control<Text> _TotalPointCount{this, "TotalPointCount"};
  Control<Text> _MemberConnectionTime{this, "MemberConnectionTime"};
  Control<Text> _MemberGrade{this, "MemberGrade"};
  Control<Image> _MemberImage{this, "MemberImage"};
  Control<Image> _ContributionPoint_Image{this, "ContributionPoint_Image"};
  Control<SceneObject> _OnlineMark{this, "OnlineMark"};
  Control<Dropdown> _MemberGradeChangeDropdown{this, "MemberGradeChangeDropdown"};
  Control<Button> _MemberGradeChange{this, "MemberGradeChange", &GuildMemberItemSlot::OnClick_MemberGradeChange};
  Control<Button> _MemberKick{this, "MemberKick", &GuildMemberItemSlot::OnClick_MemberKick};
};

// The member page: the player first, then by grade, contribution and level. It follows the store: a joining member is
// added at the end, one who leaves or is expelled loses the row, and a change shows in the row.
class GuildUI_MemberManage : public Component {
 public:
  void Open(const RecordDictionary<std::string, CGuildMemberInfo>& members);
  const BoundList<GuildMemberItemSlot>& Members() const { return _Members; }
  // The page's order: `me` first, then by grade, contribution and level, highest first; ties keep their order.
  static std::vector<Shared<CGuildMemberInfo>> OrderMembers(std::vector<Shared<CGuildMemberInfo>> members,
                                                            const std::string& me);

 private:
  void OnStart() override;
  void RefreshRights();
  void SetMemberCount();
  void ShowRequestBtn();
  void OnClick_RequestListBtn();

  // The store's records in the page's order.
  RecordDictionary<std::string, CGuildMemberInfo> _ordered;
  BoundList<GuildMemberItemSlot> _Members{this, "MemberContent", "ui/guild/member_row"};
  Control<Text> _GuildMemberCount{this, "ManageMemberCount"};
  Control<Button> _RequestListBtn{this, "MemberRequestListBtn", &GuildUI_MemberManage::OnClick_RequestListBtn};
};

// One member's card with three grade buttons: hand over the mastership, make an elder, make a plain member.
class GuildUI_GuildMemberGradeManage : public GuildPopup {
 public:
  void Open(Shared<CGuildMemberInfo> guildMemberInfo);
  void CheckButton(const CGuildMemberInfo& member);

 private:
  void Confirm(const char* key, std::function<void()> yes);
  void OnClick_ChangeMasterBtn();
  void OnClick_ChangeEldertBtn();
  void OnClick_ChangeMemberBtn();
  void OnClick_CloseBtn() { Hide(); }

  Shared<CGuildMemberInfo> _guildMemberInfo;
  Control<Text> _MemberName{this, "GradeMemberName"};
  Control<Text> _MemberLVCount{this, "GradeMemberLVCount"};
  Control<Text> _MemberGrade{this, "GradeMemberGrade"};
  Control<Text> _ContributionPoint{this, "GradeContributionPoint"};
  Control<Text> _MemberConnectionTime{this, "GradeMemberConnectionTime"};
  Control<Image> _MemberImage{this, "GradeMemberImage"};
  Control<Button> _ChangeMasterBtn{this, "ChangeMasterBtn", &GuildUI_GuildMemberGradeManage::OnClick_ChangeMasterBtn};
  Control<Button> _ChangeEldertBtn{this, "ChangeEldertBtn", &GuildUI_GuildMemberGradeManage::OnClick_ChangeEldertBtn};
  Control<Button> _ChangeMemberBtn{this, "ChangeMemberBtn", &GuildUI_GuildMemberGradeManage::OnClick_ChangeMemberBtn};
  Control<Button> _CloseBtn{this, "GradeCloseBtn", &GuildUI_GuildMemberGradeManage::OnClick_CloseBtn};
};

// A character who asked to join the player's guild, accepted or refused with a tap.
class GuildMemberRequestItemSlot : public Component {
 public:
  void SettingView(Shared<CGuildMemberInfo> applicant);

 private:
  void ReqJoinCancelGuild(bool acceptFlag);
  void OnClick_AcceptBtn() { ReqJoinCancelGuild(true); }
  void OnClick_RefuseBtn() { ReqJoinCancelGuild(false); }

  Shared<CGuildMemberInfo> _guildMemberInfo;
  Control<Text> _MemberName{this, "MemberName"};
  Control<Text> _MemberLV{this, "MemberLV"};
  Control<Text> _ContributionPoint{this, "ContributionPoint"};
  Control<Text> _MemberConnectionTime{this, "MemberConnectionTime"};
  Control<Image> _MemberImage{this, "MemberImage"};
  Control<Image> _ContributionPoint_Image{this, "ContributionPoint_Image"};
  Control<Button> _AcceptBtn{this, "AcceptBtn", &GuildMemberRequestItemSlot::OnClick_AcceptBtn};
  Control<Button> _RefuseBtn{this, "RefuseBtn", &GuildMemberRequestItemSlot::OnClick_RefuseBtn};
};

// The applicants to the player's guild, for its elders and master.
class GuildUI_GuildMemberRequestList : public GuildPopup {
 public:
  // Fetches the applicants, then shows them.
  void Open();
  void Open(const RecordDictionary<std::string, CGuildMemberInfo>& applicants);

 private:
  void OnStart() override;

  BoundList<GuildMemberRequestItemSlot> _Applicants{this, "RequestUserContent", "ui/guild/applicant_row"};
  Control<SceneObject> _NoRequestUserText{this, "NoRequestUserText"};
  Control<Button> _CloseBtn{this, "RequestCloseBtn", &GuildUI_GuildMemberRequestList::Hide};
};

}  // namespace farland
