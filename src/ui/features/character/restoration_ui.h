/*
 * Declares a window that lists one kind of loss at a time and the row that shows a single loss. A
 * row hands its loss to the window when it is clicked; the window keeps the selection and tells
 * each row whether it is the selected one. Closing the window clears both the rows and the
 * selection, so nothing of an earlier opening remains.
 */
#pragma once

#include <vector>

#include "data/state/item_info.h"
#include "engine/scene/control.h"
#include "ui/framework/window.h"

namespace farland {

class Button;
class Image;
class ScrollView;
class Text;
class Toggle;

// One loss in the list, with its price and the time that it is still kept.
class RestorationItemView : public Component {
 public:
  void SettingView(Shared<LossInfo> lossInfo);
  const Shared<LossInfo>& BaseLossInfo() const { return _baseLossInfo; }
  bool IsLossExp() const { return _isLossExp; }
  void OnSelected(bool value) { _SelectImg->SetActive(value); }

 private:
  void OnStart() override;
  void Tick();
  void OnClick_SelectBtn();

  Control<Button> _SelectBtn{this, "SelectBtn", &RestorationItemView::OnClick_SelectBtn};
  Control<SceneObject> _SelectImg{this, "Selected"};
  Control<Image> _Icon{this, "Icon"};
  Control<Image> _CostIcon{this, "CostIcon"};
  Control<Text> _Exp{this, "Lost"};
  Control<Text> _Cost{this, "Cost"};
  Control<Text> _RemainTime{this, "RemainTime"};
  // Null until SettingView is called; the tick and the click do nothing before that.
  Shared<LossInfo> _baseLossInfo;
  // Derived in SettingView from the loss: true when its LossExp is above 0.
  bool _isLossExp = false;
  double _endTime = 0;
};

// Buys back what a death took: experience on one tab, items on the other.
class RestorationUI : public Window<RestorationUI, UIType::LEFT> {
 public:
  const Shared<LossInfo>& SelectLossInfo() const { return _SelectLossInfo; }
  void SetSelectLossInfo(Shared<LossInfo> lossInfo);
  bool IsLossExp() const { return _IsLossExp; }
  int RowCount() const { return static_cast<int>(_RestorationItemList.size()); }

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override { ClearList(); }
  void ShowList(bool lossExp);
  void ClearList();
  void AddRow(const Shared<LossInfo>& lossInfo);
  void DeleteRestoreItem(const LossInfo& lossInfo, bool lossExp);
  void RefreshCount();
  void RefreshRestoreLabel();
  void OnClick_RestoreBtn();
  void ReqRestoreExp(const LossInfo& lossInfo);
  void ReqRestoreItem(const LossInfo& lossInfo);

  Control<ScrollView> _RestoreContents{this, "Losses"};
  Control<Image> _CostItemIcon{this, "CostItemIcon"};
  Control<Text> _ListCnt{this, "ListCnt"};
  Control<Text> _CostCnt{this, "CostCnt"};
  Control<Button> _RestoreBtn{this, "RestoreBtn", &RestorationUI::OnClick_RestoreBtn};
  Control<Toggle> _ExpToggle{this, "ExpToggle"};
  Control<Toggle> _ItemToggle{this, "ItemToggle"};
  Control<SceneObject> _Empty{this, "NoLosses"};

  bool _IsLossExp = true;
  // Null when nothing is selected; the restore button is then disabled.
  Shared<LossInfo> _SelectLossInfo;
  // The rows on show, in the order they were added. Their objects hang under the scroll view's
  // content, so a row has to be taken out here as well when its object is destroyed.
  std::vector<Ref<RestorationItemView>> _RestorationItemList;
};

}  // namespace farland
