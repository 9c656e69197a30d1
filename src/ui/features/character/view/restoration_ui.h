#pragma once

#include "data/state/item_info.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

// One loss in the list, with its price and the time that it is still kept.
class RestorationItemView : public Component {
 public:
  void SettingView(Shared<LossInfo> lossInfo);
  void ShowSelected(bool value) { _Selected->SetActive(value); }

 private:
  void OnStart() override;
  void Tick();

  Control<SceneObject> _Selected{this, "Selected"};
  Control<Image> _Icon{this, "Icon"};
  Control<Image> _CostIcon{this, "CostIcon"};
  Control<Text> _Lost{this, "Lost"};
  Control<Text> _Cost{this, "Cost"};
  Control<Text> _RemainTime{this, "RemainTime"};
  Shared<LossInfo> _baseLossInfo;
  double _endTime = 0;
};

// Buys back what a death took: experience on one tab, items on the other. The list follows the store while open.
class RestorationUI : public Window<RestorationUI, UIType::LEFT> {
 public:
  Shared<LossInfo> SelectLossInfo() const { return _Losses.Selection(); }
  bool IsLossExp() const { return _IsLossExp; }
  int RowCount() const { return _Losses.Count(); }

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override { _Losses.Clear(); }
  void ShowList(bool lossExp);
  void ShowSelection();
  void RefreshRestoreLabel();
  void OnClick_RestoreBtn();
  void ReqRestoreExp(const LossInfo& lossInfo);
  void ReqRestoreItem(const LossInfo& lossInfo);

  BoundList<RestorationItemView> _Losses{this, "Losses", "ui/character/restoration_row"};
  Control<Image> _CostItemIcon{this, "CostItemIcon"};
  Control<Text> _ListCnt{this, "ListCnt"};
  Control<Text> _CostCnt{this, "CostCnt"};
  Control<Button> _RestoreBtn{this, "RestoreBtn", &RestorationUI::OnClick_RestoreBtn};
  Control<Toggle> _ExpToggle{this, "ExpToggle"};
  Control<Toggle> _ItemToggle{this, "ItemToggle"};
  Control<SceneObject> _NoLosses{this, "NoLosses"};

  bool _IsLossExp = true;
};

}  // namespace farland
