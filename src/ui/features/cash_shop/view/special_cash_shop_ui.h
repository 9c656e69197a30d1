#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "support/checked_ptr.h"
#include "ui/features/cash_shop/view/cash_shop_frame.h"
#include "ui/features/cash_shop/view/held_effect.h"
#include "ui/features/cash_shop/view/special_cash_shop_ceiling_select_view.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

class CashProductSlot;

// The summon shop: polymorph summons, pet summons and items on three tabs, the pity gauge with its reward, a focus
// display of the polymorphs that the pity reward offers, and the purchase popup.
class SpecialCashShopUI : public Window<SpecialCashShopUI, UIType::FULL> {
 public:
  // Opens it unless it is open.
  static void OpenSpecialCashShop() { CashShopFrame::OpenShop<SpecialCashShopUI>(); }

  void MakeItemList(TBL::ShopType shopType);
  Ref<CashProductSlot> GetCashShopSlot(int32_t shopIndex) const { return _Frame.Products().Find(shopIndex); }
  void ShowInfoPopup(std::string title, std::string main) { _Frame.ShowInfoPopup(std::move(title), std::move(main)); }

  // The pity gauge and its reward (special_cash_shop_ceiling.cpp).
  void SettingCeilingGauge(int32_t nowValue, int32_t maxValue);
  void CheckCeilingState(int32_t nowCeilingPoint, int32_t maxCeilingPoint);
  void SettingCeilingSelectView();
  // The claim button's: the choice of polymorphs, or the pet reward at once.
  void ClaimCeiling() { OnClick_CeilingGetBtn(); }
  // The chosen card's, or none; rebuilding the cards leaves none chosen.
  Shared<PityChoice> SelectedCeilingView() const { return _CeilingSelectContent.Selection(); }
  int CeilingCardCount() const { return _CeilingSelectContent.Count(); }

  // The focus display (special_cash_shop_focus.cpp).
  void LoadFocusUnit();
  void SettingFocusUnitData(Checked<const TBL::FLM_Poly::Poly> poly);
  void ShowFocusName(const TBL::FLM_Poly::Poly& poly);
  void ShowShopKeeper();
  static std::string MakePolyStatStr(const TBL::FLM_Poly::Poly& poly);

  // For the guide, which finds the rest of its targets by their layout paths.
  Ref<SceneObject> GetProductItem(int32_t shopIndex);

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;

  void ShowGaugeOfTab();
  void ClearMeshPortrait();
  // The keeper's or a featured form's portrait, in place of the one shown.
  void ShowPortrait(std::string npcName, bool isDefault);
  Routine MakeClassLiveImg(std::string npcName, bool isDefault);

  void OnClick_CashShopBtn();
  void StepFocus(int32_t step);
  void OnClick_FocusUnitRightBtn() { StepFocus(1); }
  void OnClick_FocusUnitLeftBtn() { StepFocus(-1); }
  void OnClick_FocusUnitHelpBtn();
  void OnClick_CeilingGetBtn();
  void OnClick_CeilingDetailBtn();
  void OnClick_CeilingSelectCloseBtn();
  void OnClick_CeilingSelectOkBtn();

  CashShopFrame _Frame{this, "ui/cash_shop/special_slot"};
  Control<SceneObject> _shopNpcLiveImgParent{this, "ShopNpcLiveImgParent"};
  Control<SceneObject> _LiveImageParent{this, "LiveImageParent"};
  Control<Image> _FocusUnitTypeIcon{this, "FocusUnitTypeIcon"};
  Control<Text> _FocusUnitName{this, "FocusUnitName"};
  Control<Text> _FocusUnitType{this, "FocusUnitType"};
  Control<Button> _FocusUnitRightBtn{this, "FocusUnitRightBtn", &SpecialCashShopUI::OnClick_FocusUnitRightBtn};
  Control<Button> _FocusUnitLeftBtn{this, "FocusUnitLeftBtn", &SpecialCashShopUI::OnClick_FocusUnitLeftBtn};
  Control<Button> _FocusUnitHelpBtn{this, "FocusUnitHelpBtn", &SpecialCashShopUI::OnClick_FocusUnitHelpBtn};
  Control<Toggle> _PolyToggle{this, "PolyToggle"};
  Control<Toggle> _PetToggle{this, "PetToggle"};
  Control<Toggle> _ItemToggle{this, "ItemToggle"};
  Control<Button> _CashShopBtn{this, "CashShopBtn", &SpecialCashShopUI::OnClick_CashShopBtn};

  Control<SceneObject> _CeilingObj{this, "CeilingObj"};
  Control<SceneObject> _CeilingGauge{this, "CeilingGauge"};
  Control<Text> _CeilingText{this, "CeilingText"};
  Control<Button> _CeilingGetBtn{this, "CeilingGetBtn", &SpecialCashShopUI::OnClick_CeilingGetBtn};
  Control<SceneObject> _CeilinGetEffectParent{this, "CeilinGetEffectParent"};
  Control<Button> _CeilingDetailBtn{this, "CeilingDetailBtn", &SpecialCashShopUI::OnClick_CeilingDetailBtn};
  Control<SceneObject> _CeilingSelectObj{this, "CeilingSelectObj"};
  BoundList<SpecialCashShopCeilingSelectView> _CeilingSelectContent{this, "CeilingSelectContent",
                                                                    "ui/cash_shop/ceiling_card"};
  RecordDictionary<int, PityChoice> _PityChoices;
  Control<Button> _CeilingSelectCloseBtn{this, "CeilingSelectCloseBtn",
                                         &SpecialCashShopUI::OnClick_CeilingSelectCloseBtn};
  Control<Button> _CeilingSelectOkBtn{this, "CeilingSelectOkBtn", &SpecialCashShopUI::OnClick_CeilingSelectOkBtn};

  std::vector<Checked<const TBL::FLM_Poly::Poly>> _focusUnitList;
  Checked<const TBL::FLM_Poly::Poly> _selectPolyTable;
  int32_t _nowFocusUnitNumber = 0;
  Ref<SceneObject> _NpcLiveImgInst;
  HeldEffect _CeilingGetEffectInst{"effect_ui_event_box_particle_00", Vec3(1)};
  // The portrait last asked for; a load that lands after another was asked for is let go.
  std::string _WantedPortrait;
};

}  // namespace farland
