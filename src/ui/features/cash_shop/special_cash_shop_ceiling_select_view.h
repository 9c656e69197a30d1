#pragma once

#include "data/tables/table_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "support/shared_record.h"

namespace farland {

class Button;
class Image;
class Text;

// One reward that a full polymorph pity gauge offers: the item and the polymorph it gives, either missing when the
// tables lack it.
struct PityChoice {
  Checked<const TBL::FLM_Item::Item> _rewardItemTable;
  Checked<const TBL::FLM_Poly::Poly> _polyTable;
};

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
