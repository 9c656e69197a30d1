#pragma once

#include <cstdint>

#include "data/tables/table_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"

namespace farland {

class Button;
class Image;
class Text;

// One polymorph that a full pity gauge lets the player choose, with its portrait.
class SpecialCashShopCeilingSelectView : public Component {
 public:
  void SettingView(uint32_t rewardIndex);
  void OnSelectView(bool value);

  Checked<const TBL::FLM_Item::Item> _rewardItemTable;
  Checked<const TBL::FLM_Poly::Poly> _polyTable;
  Checked<const TBL::FLM_Resource::Ani> _tableAni;

 private:
  void OnClick_BgSelectBtn();
  void OnClick_DetailBtn();

  Control<Button> _BgSelectBtn{this, "BgSelectBtn", &SpecialCashShopCeilingSelectView::OnClick_BgSelectBtn};
  Control<Button> _DetailBtn{this, "DetailBtn", &SpecialCashShopCeilingSelectView::OnClick_DetailBtn};
  Control<SceneObject> _SelectImg{this, "SelectImg"};
  Control<SceneObject> _LoadingImg{this, "LoadingImg"};
  Control<Text> _UnitName{this, "UnitName"};
  Control<Image> _TypeIcon{this, "TypeIcon"};
  Control<Image> _PortraitViewObj{this, "PortraitViewObj"};
};

}  // namespace farland
