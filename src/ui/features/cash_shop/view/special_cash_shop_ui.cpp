/*
 * Drives the summon shop window around a shared shop frame that holds the product slots and tabs.
 * Setup wires the tabs, the pity counts, the guide and the top menu once; each opening then
 * rebuilds the product list, resets the focus display and asks for a keeper portrait. Portraits
 * load in routines that may overlap, and _WantedPortrait decides which of them may be shown.
 * Closing clears that name along with the portrait, so a late load finds nothing to match.
 */
#include "ui/features/cash_shop/view/special_cash_shop_ui.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/shop_table.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/scene/random.h"
#include "foundation/facts.h"
#include "ui/features/cash_shop/view/cash_product_slot.h"
#include "ui/features/cash_shop/view/cash_shop_ui.h"
#include "ui/features/cash_shop/view/special_cash_shop_ceiling_select_view.h"
#include "ui/framework/portrait_custom_data.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

constexpr float kPortraitScale = 0.6f;
constexpr float kPortraitStep = 70;

}  // namespace

FARLAND_COMPONENT(SpecialCashShopUI);

void SpecialCashShopUI::ConfigureExtraObservers() {
  _Frame.Configure();
  // A tab change redraws the gauge, because the three tabs share one. The pet tab also tells the
  // guide that it was reached.
  _Frame.Products().FollowTabs(
      {{&_PolyToggle, TBL::TabType_Transform}, {&_PetToggle, TBL::TabType_Fairy}, {&_ItemToggle, TBL::TabType_Item}},
      [this](TBL::TabType tab) {
        ShowGaugeOfTab();
        if (tab == TBL::TabType_Fairy) Publish(TutorialEvent{TutorialType::SELECTCASHSHOPGACHAMENU});
      });
  AnswerShowing(this, Showing::SummonProduct, [this](int32_t shopIndex) { return GetProductItem(shopIndex); });
  TopMenuController::OfferSpecialShop(this, [] { OpenSpecialCashShop(); });
  // The card list is bound once to the dictionary; later code only fills or clears _PityChoices.
  _CeilingSelectContent.Show(_PityChoices);
  // The gauge follows the counts of the tab that is on.
  const UserInfo& user = *UserInfo::Instance();
  // All four counts lead to the same redraw, which reads the tab that is on. A pet count that
  // changes under the polymorph tab just draws the polymorph values again.
  for (const auto* count :
       {&user.CeilingPolyCount, &user.CeilingPetCount, &user.CeilingMaxPolyCount, &user.CeilingMaxPetCount}) {
    count->Changed().Subscribe(this, [this](int32_t) { ShowGaugeOfTab(); });
  }
}

void SpecialCashShopUI::OnOpened() {
  _nowFocusUnitNumber = 0;
  _CeilingSelectContent.Select(nullptr);
  _Frame.Opened();
  _CeilingSelectObj->SetActive(false);
  MakeItemList(TBL::ShopType_Cash);
  _Frame.Products().ShowFirstTab();
  Publish(TutorialEvent{TutorialType::OPENSPECIALCASHSHOP});
  // This sets the keeper's labels and leaves the portrait alone; the picture is asked for
  // separately below.
  LoadFocusUnit();
  _shopNpcLiveImgParent->SetActive(true);
  const bool rare = Random().Range(0, 2) == 1;
  ShowPortrait(rare ? "unit_n_character_r_prefab_0001" : "unit_n_character_n_prefab_0001", false);
}

void SpecialCashShopUI::OnClosed() {
  _Frame.Closed();
  ClearMeshPortrait();
  _CeilingGetEffectInst.Release();
}

void SpecialCashShopUI::OnClick_CashShopBtn() {
  Close();
  CashShopUI::OpenCashShop();
}

void SpecialCashShopUI::MakeItemList(TBL::ShopType shopType) {
  // The shop lists only the products of its tabs.
  _Frame.Products().Make([this, shopType](const TBL::FLM_Shop::Shop& row) {
    // A row must pass all three tests, so a visible cash product whose tab type is not one of the
    // three followed above gets no slot.
    return row.ShopType == shopType && !row.IsHide && _Frame.Products().HasTab(row.TabType);
  });
}

void SpecialCashShopUI::ClearMeshPortrait() {
  // Cleared before the early return, so that a first portrait still loading when the window closes
  // is released on arrival instead of being shown.
  _WantedPortrait.clear();
  if (!_NpcLiveImgInst) return;
  _shopNpcLiveImgParent->DestroyChildren();  // The one portrait, not a list.
  _NpcLiveImgInst = nullptr;
}

void SpecialCashShopUI::ShowPortrait(std::string npcName, bool isDefault) {
  // The name is recorded before the routine starts, since the routine compares its own copy with
  // it after the load.
  _WantedPortrait = npcName;
  StartRoutine(MakeClassLiveImg(std::move(npcName), isDefault));
}

// The portrait's own data says how large it is drawn and where. A load runs to its end, since the loader places what
// it loads: one that lands after another portrait was asked for is let go.
Routine SpecialCashShopUI::MakeClassLiveImg(std::string npcName, bool isDefault) {
  // Hidden during the load and for a quarter second after placement, so the swap and the rescaling
  // are not seen. A load that was overtaken returns without showing it and leaves that to the
  // newer one.
  _LiveImageParent->SetActive(false);
  const Ref<SceneObject> loaded =
      co_await VessaAddressableManager::InstantiateAsset(npcName, _shopNpcLiveImgParent.Get(), false, Vec3(0));
  if (npcName != _WantedPortrait) {
    VessaAddressableManager::ReleaseInstance(loaded, true);
    co_return;
  }
  // The new portrait is stored first and the one it replaces is released. If nothing was loaded,
  // the old one still goes and the tests below skip placement.
  VessaAddressableManager::ReleaseInstance(std::exchange(_NpcLiveImgInst, loaded), true);
  if (_NpcLiveImgInst && isDefault) {
    // With isDefault the portrait's own data is passed over: it gets the fixed scale at the
    // parent's origin.
    _NpcLiveImgInst->SetLocalScale({kPortraitScale, kPortraitScale, 1});
    _NpcLiveImgInst->SetLocalPosition(Vec3(0));
  } else if (_NpcLiveImgInst) {
    PlacePortrait(*_NpcLiveImgInst, kPortraitScale, kPortraitStep);
  }
  co_await Seconds(0.25);
  _LiveImageParent->SetActive(true);
}

// The guide's target: the slot of a product.
Ref<SceneObject> SpecialCashShopUI::GetProductItem(int32_t shopIndex) {
  for (const auto& slot : _Frame.Products().Slots()) {
    // An inactive slot is passed over even if its index matches, so the guide gets null rather
    // than a target that cannot be seen.
    if (slot->ActiveInHierarchy() && slot->_ShopIndex == shopIndex) {
      // Finding the slot also changes it: its price is switched to free, so this is not a plain
      // lookup.
      slot->SetFreePrice();
      return &slot->Object();
    }
  }
  return nullptr;
}

}  // namespace farland
