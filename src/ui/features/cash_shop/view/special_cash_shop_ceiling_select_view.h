#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/shared_record.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"

namespace farland {

// The card of a pity choice, with the polymorph's portrait; a tap on its face chooses it.
class SpecialCashShopCeilingSelectView : public Component {
 public:
  void SettingView(Shared<PityChoice> choice);
  void ShowSelected(bool value);

 private:
  void OnClick_DetailBtn();

  Shared<PityChoice> _Choice;
  Control<Button> _DetailBtn{this, "DetailBtn", &SpecialCashShopCeilingSelectView::OnClick_DetailBtn};
  Control<SceneObject> _SelectImg{this, "SelectImg"};
  Control<SceneObject> _LoadingImg{this, "LoadingImg"};
  Control<Text> _UnitName{this, "UnitName"};
  Control<Image> _TypeIcon{this, "TypeIcon"};
  Control<Image> _PortraitViewObj{this, "PortraitViewObj"};
};

}  // namespace farland
