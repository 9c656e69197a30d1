#pragma once

#include <vector>

#include "data/state/content_records.h"
#include "data/state/item_info.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

// One mail: its message, its rewards, and the time left before it expires.
class MailSlotView : public Component {
 public:
  void SettingView(Shared<MailDataInfo> info);
  const Shared<MailDataInfo>& MailInfo() const { return _MailInfo; }
  const std::vector<ReceiveItemInfo>& RewardItems() const { return _RewardItems; }
  float RemainTime = 0;

 private:
  void OnStart() override;
  void CheckUpdate();
  // One more reward of the mail; its cell comes with the others.
  void AddMailItem(int32_t itemIndex, int32_t itemLv, int64_t itemCount);
  void OnClick_GetMailBtn();

  Shared<MailDataInfo> _MailInfo;
  std::vector<ReceiveItemInfo> _RewardItems;
  double _endTime = 0;
  std::string _strRemainTime;
  BoundList<ViewItemSlot> _MailItemContent{this, "MailItemContent", "ui/events/reward_slot"};
  Control<Button> _GetMailBtn{this, "GetMailBtn", &MailSlotView::OnClick_GetMailBtn};
  Control<Text> _RemainTime{this, "RemainTime"};
  Control<Text> _Msg{this, "Msg"};
};

// The mailbox: normal and system mails on two tabs, each received alone or all of a tab one after the other.
class MailUI : public Window<MailUI, UIType::FULL> {
 public:
  void ReqGetMailItem(const MailDataInfo& info);
  bool IsSystemMailTap() const { return _isSystemMailTap; }
  bool IsAllReceiveMode() const { return _isAllReceiveMode; }
  int RowCount() const;
  // The mails of the shown tab, top first.
  std::vector<Shared<MailDataInfo>> ShownMails() const;

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;
  void ShowTab(bool system);
  void OrderList();
  void CheckMailCount();
  void CheckSystemMail(bool value);
  void CheckAllReceiveMail();
  void EndAllReceive();
  void OnClick_AllReceiveBtn();

  BoundList<MailSlotView> _NormalMails{this, "NormalMailContent", "ui/events/mail_row"};
  BoundList<MailSlotView> _SystemMails{this, "SystemMailContent", "ui/events/mail_row"};
  bool _isSystemMailTap = false;
  bool _isAllReceiveMode = false;
  int64_t _InFlight = -1;  // the mail whose answer a run waits for

  Control<ScrollView> _NormalMailContent{this, "NormalMailContent"};
  Control<ScrollView> _SystemMailContent{this, "SystemMailContent"};
  Control<Button> _AllReceiveBtn{this, "AllReceiveBtn", &MailUI::OnClick_AllReceiveBtn};
  Control<Text> _MailCount{this, "MailCount"};
  Control<Toggle> _MailToggle{this, "MailToggle"};
  Control<Toggle> _SystemToggle{this, "SystemToggle"};
  Control<SceneObject> _NewSystem{this, "NewSystem"};
  Control<SceneObject> _NormalObj{this, "NormalObj"};
  Control<SceneObject> _SystemObj{this, "SystemObj"};
  Control<SceneObject> _EmptyObj{this, "EmptyObj"};
  Control<SceneObject> _BgEffectParent{this, "BgEffectParent"};
  Ref<SceneObject> _Effect_BG_Inst;
};

}  // namespace farland
