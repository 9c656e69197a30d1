#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/shared_record.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"

namespace farland {

// The card of a pity choice, with the polymorph's moving full portrait; a tap on its face chooses it.
class SpecialCashShopCeilingSelectView : public Component {
 public:
  void SettingView(Shared<PityChoice> choice);
  void ShowSelected(bool value);

 private:
  void OnStart() override;
  void OnClick_DetailBtn();
  // A card is made in the hidden choice panel, so its portrait loads from its start on.
  void LoadPortrait();
  Routine MakeClassLiveImg(std::string npcName);

  Shared<PityChoice> _Choice;
  // The portrait the card is to show, and the one on its way, if any.
  std::string _portraitKey, _loadingKey;
  bool _started = false;
  Ref<SceneObject> _LiveImgInst;
  Control<Button> _DetailBtn{this, "DetailBtn", &SpecialCashShopCeilingSelectView::OnClick_DetailBtn};
  Control<SceneObject> _SelectImg{this, "SelectImg"};
  Control<SceneObject> _LoadingImg{this, "LoadingImg"};
  Control<Text> _UnitName{this, "UnitName"};
  Control<Image> _TypeIcon{this, "TypeIcon"};
  Control<SceneObject> _PortraitViewObj{this, "PortraitViewObj"};
};

}  // namespace farland
