#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/state/record_store.h"
#include "data/state/social_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/tween/tween.h"
#include "protocol/messages/stat_records.h"
#include "ui/features/party/state/party_places.h"

namespace farland {

class BuffSlotView;
class Unit2D;

// One row of the party list (ui/party/member_row), showing one of the party store's places: a member with class, name,
// number, bars and buffs; the empty place that invites; a sent invitation; or nothing. Tapping a member opens its
// menu: kick, hand over, leave, settings.
class PartyMemberView : public Component {
 public:
  // Icons of each kind while the buffs are folded.
  static constexpr int BuffLimitCount = 2;

  // The store's place that the row shows.
  void SettingView(int place);
  // What the place holds now: a member or sent invitation, or nothing (the invite place when it is that).
  void SettingMemberView();
  // The member's number, which the store gave, where it is shown: the row, the unit's title bar, the maps and the
  // player panel; and the row's name, the place's key.
  void ChangeNumber();
  void HideMenuProcess();
  void ClickMenuProcess();
  void MyMenuProcess();
  void UpdateBuff(const std::vector<FarlandProtocol::BattleBuffInfoT>& battleBuffInfos, bool lastUpdate);
  void UpdateHpMp(int32_t nowHp, int32_t maxHp, int32_t nowMp, int32_t maxMp);

  const PartyPlace& Place() const;
  const Shared<PartyMemberInfo>& Record() const { return Place().Member; }
  const std::string& MemberName() const { return Record()->MemberName; }
  bool IsEmpty() const { return Place().IsEmpty(); }
  // The row shows the player's own character.
  bool IsMine() const;

 private:
  PartyPlace& Place();
  void SetClassIcon();
  void OnOnLine(bool online);
  void ShowMenuButtons();
  void CheckBuffBtn();
  void ShowBuffs();

  void OnClick_PartyMemberBtn();
  void OnClick_BanBtn();
  void OnClick_DelegateBtn();
  void OnClick_OutBtn();
  void OnClick_SettingBtn();
  void OnClick_InvitePartyBtn();
  void OnClick_ReqInviteCancelBtn();
  void OnClick_ReceiveOkBtn();
  void OnClick_ReceiveRefuseBtn();
  void OnClick_PartyBuffToggleBtn();

  int _Place = 0;
  std::vector<FarlandProtocol::BattleBuffInfoT> _LastBuffInfos;
  bool isBuffToggle = false;
  int viewBuffCount = 0, viewDeBuffCount = 0;
  bool viewBuffLimit = false, viewDeBuffLimit = false;
  Tween _Turning;

  Controls<BuffSlotView> _BuffSlotViews{this, "BuffParent"};
  Controls<BuffSlotView> _DeBuffSlotViews{this, "DeBuffParent"};
  Control<SceneObject> _PartyMember{this, "PartyMember"};
  Control<SceneObject> _BuffListObj{this, "BuffListObj"};
  Control<Button> _PartyBuffToggleBtn{this, "PartyBuffToggleBtn", &PartyMemberView::OnClick_PartyBuffToggleBtn};
  Control<Button> _PartyMemberBtn{this, "PartyMemberBtn", &PartyMemberView::OnClick_PartyMemberBtn};
  Control<SceneObject> _ClassImgBg{this, "ClassImgBg"};
  Control<Image> _ClassImg{this, "ClassImg"};
  Control<SceneObject> _DisplayMenu{this, "DisplayMenu"};
  Control<Text> _Number{this, "Number"};
  Control<Text> _MemberName{this, "MemberName"};
  Control<ProgressBar> _HpBar{this, "HpBar"};
  Control<ProgressBar> _MpBar{this, "MpBar"};
  Control<Image> _NumberImg{this, "NumberImg"};
  Control<SceneObject> _HiddenMenu{this, "HiddenMenu"};
  Control<Button> _BanBtn{this, "BanBtn", &PartyMemberView::OnClick_BanBtn};
  Control<Button> _DelegateBtn{this, "DelegateBtn", &PartyMemberView::OnClick_DelegateBtn};
  Control<Button> _OutBtn{this, "OutBtn", &PartyMemberView::OnClick_OutBtn};
  Control<Button> _SettingBtn{this, "SettingBtn", &PartyMemberView::OnClick_SettingBtn};
  Control<SceneObject> _InviteParty{this, "InviteParty"};
  Control<Button> _InvitePartyBtn{this, "InvitePartyBtn", &PartyMemberView::OnClick_InvitePartyBtn};
  Control<SceneObject> _InviteReqObj{this, "InviteReqObj"};
  Control<Text> _ReqInviteName{this, "ReqInviteName"};
  Control<Button> _ReqInviteCancelBtn{this, "ReqInviteCancelBtn", &PartyMemberView::OnClick_ReqInviteCancelBtn};
  Control<SceneObject> _InviteReceiveObj{this, "InviteReceiveObj"};
  Control<Button> _ReceiveRefuseBtn{this, "ReceiveRefuseBtn", &PartyMemberView::OnClick_ReceiveRefuseBtn};
  Control<Button> _ReceiveOkBtn{this, "ReceiveOkBtn", &PartyMemberView::OnClick_ReceiveOkBtn};
};

}  // namespace farland
