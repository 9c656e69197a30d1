/*
 * Runs the summon shop window: its product slots, tabs, background effect and character portrait.
 * Opening resets the choices, builds one slot for each visible summon product and then turns on
 * the polymorph tab, which shows its own slots and hides the rest. The tabs share that one list,
 * so changing tabs builds nothing. The portrait loads in a routine that goes on after OnOpened has
 * returned, while closing releases the effect and the portrait.
 */
#include "ui/features/cash_shop/special_cash_shop_ui.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/shop_table.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/scene/random.h"
#include "foundation/facts.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "ui/features/cash_shop/cash_product_slot.h"
#include "ui/features/cash_shop/cash_shop_ui.h"
#include "ui/features/cash_shop/special_cash_shop_ceiling_select_view.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/portrait_custom_data.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

constexpr const char* kSlotLayout = "ui/cash_shop/special_slot";
constexpr const char* kBackgroundEffect = "effect_ui_fire seed_blue_01";
constexpr float kPortraitScale = 0.6f;
constexpr float kPortraitStep = 70;

// The list is limited to these three tabs, which are the ones the window has toggles for; products
// of other tabs get no slot here.
bool IsSummonTab(TBL::TabType tab) {
  return tab == TBL::TabType_Transform || tab == TBL::TabType_Fairy || tab == TBL::TabType_Item;
}

}  // namespace

FARLAND_COMPONENT(SpecialCashShopUI);

void SpecialCashShopUI::OpenSpecialCashShop() {
  if (const auto window = Instance(); window && !window->Opened()) window->Open();
}

void SpecialCashShopUI::ConfigureExtraObservers() {
  // Builds the list afresh on each call, because MakeItemList replaces the slots and a copy taken
  // now would go stale.
  const auto listed = [this] { return std::vector<Ref<CashProductSlot>>(_ItemSlots.begin(), _ItemSlots.end()); };
  FollowShopStore(this, listed, listed);
  TopMenuController::OfferSpecialShop(this, [] { OpenSpecialCashShop(); });
  ItemManager::Instance()->Mileage().Subscribe(this, [this](int64_t value) { UpdateMileage(value); });
  // The gauge follows the counts of the tab that is on.
  const UserInfo& user = *UserInfo::Instance();
  for (const auto* count :
       {&user.CeilingPolyCount, &user.CeilingPetCount, &user.CeilingMaxPolyCount, &user.CeilingMaxPetCount}) {
    count->Changed().Subscribe(this, [this](int32_t) { ShowGaugeOfTab(); });
  }
}

void SpecialCashShopUI::OnOpened() {
  // The window is reused, so the unit in focus and the chosen card of the last visit are dropped
  // before anything is shown.
  _nowFocusUnitNumber = 0;
  selectCeilingView = nullptr;
  LoadDefaultResource();
  _ProductObj->SetActive(true);
  ShowBuyPopup(false);
  _ShopInfoPopup->SetActive(false);
  _CeilingSelectObj->SetActive(false);
  // The slots must exist before a tab is turned on, since the tab's handler only shows or hides
  // what is in _ItemSlots.
  MakeItemList(TBL::ShopType_Cash);
  // A toggle still on from the last visit would report no change, so its handler is called
  // directly and filters the new slots.
  if (_PolyToggle->IsOn()) {
    OnValueChanged_PolyToggle(true);
  } else {
    _PolyToggle->SetOn(true);
  }
  Publish(TutorialEvent{TutorialType::OPENSPECIALCASHSHOP});
  LoadFocusUnit();
  _selectPolyTable = nullptr;
  _shopNpcLiveImgParent->SetActive(true);
  const bool rare = Random().Range(0, 2) == 1;
  RestartRoutine(_Portrait,
                 MakeClassLiveImg(rare ? "unit_n_character_r_prefab_0001" : "unit_n_character_n_prefab_0001", false));
}

void SpecialCashShopUI::OnClosed() {
  ReleaseResource();
  ReleaseCeilingResource();
  ClearMeshPortrait();
}

void SpecialCashShopUI::OnClick_CloseBtn() {
  Close();
  if (const auto layers = BattleUIController::Instance()) layers->CheckLinkMenu();
  Publish(TutorialEvent{TutorialType::CASHSHOPBUYCLOSE});
}

void SpecialCashShopUI::OnClick_CashShopBtn() {
  // This window closes first, so that the two shops are not open on top of each other.
  Close();
  CashShopUI::OpenCashShop();
}

void SpecialCashShopUI::ClearItemList() {
  // Destroys the objects and then empties the list, so no dead reference is left for the methods
  // that use the slots without testing them.
  for (const auto& slot : _ItemSlots) {
    if (slot) slot->Object().Destroy();
  }
  _ItemSlots.clear();
}

void SpecialCashShopUI::MakeItemList(TBL::ShopType shopType) {
  ClearItemList();
  const auto taken = [shopType](const TBL::FLM_Shop::Shop& row) {
    return row.ShopType == shopType && !row.IsHide && IsSummonTab(row.TabType);
  };
  // The slots are created in the order SortedProducts gives, and that is the order they keep in
  // _ItemSlots.
  for (const auto& row : SortedProducts(taken)) {
    auto& slot = Instantiate<SpecialCashShopSlot>(kSlotLayout, &itemsParent->Content());
    CreateItem(slot, row);
    _ItemSlots.emplace_back(slot);
  }
}

void SpecialCashShopUI::CreateItem(SpecialCashShopSlot& slot, Checked<const TBL::FLM_Shop::Shop> row) {
  // Every new slot needs its own subscription, because the slots of an earlier list were destroyed
  // with theirs.
  slot.OnClickEvent.Subscribe(this, [this](const Ref<CashProductSlot>& clicked) { ShopProductClick(*clicked); });
  FillProduct(slot, row);
}

// A tab that turns off changes nothing: the slots show the group of the tab turned on last.
void SpecialCashShopUI::FilterTab(const Toggle& toggle, TBL::TabType tab) {
  if (!toggle.IsOn()) return;
  // A slot without a product is hidden on every tab, and the test comes first so that its tab type
  // is not read.
  for (const auto& slot : _ItemSlots) slot->SetActive(slot->ShopItem && slot->ShopItem->TabType == tab);
  itemsParent->ScrollToStart();
  ShowGaugeOfTab();
}

void SpecialCashShopUI::OnValueChanged_PolyToggle(bool) { FilterTab(*_PolyToggle, TBL::TabType_Transform); }

void SpecialCashShopUI::OnValueChanged_PetToggle(bool) {
  FilterTab(*_PetToggle, TBL::TabType_Fairy);
  Publish(TutorialEvent{TutorialType::SELECTCASHSHOPGACHAMENU});
}

void SpecialCashShopUI::OnValueChanged_ItemToggle(bool) { FilterTab(*_ItemToggle, TBL::TabType_Item); }

void SpecialCashShopUI::UpdateMileage(int64_t value) { _MyMileageText->SetText(Helpers::DrawNumber(value)); }

Ref<SpecialCashShopSlot> SpecialCashShopUI::GetCashShopSlot(int32_t shopIndex) const {
  // Looks through the slots of all three tabs, hidden ones included, whereas GetProductItem takes
  // visible ones only. An unknown index gives null.
  const auto found = std::ranges::find(_ItemSlots, shopIndex, [](const auto& slot) { return slot->_ShopIndex; });
  return found == _ItemSlots.end() ? nullptr : *found;
}

void SpecialCashShopUI::ShowInfoPopup(std::string title, std::string main) {
  _ShopInfoPopup->SetActive(true);
  _InfoTitle->SetText(std::move(title));
  _InfoMain->SetText(std::move(main));
  // The popup is used for one text after another and would otherwise open where the last one was
  // left.
  _InfoViewPortContents->ScrollToStart();
}

void SpecialCashShopUI::OnClick_InfoClose() { _ShopInfoPopup->SetActive(false); }

void SpecialCashShopUI::LoadDefaultResource() {
  Helpers::CreateEffect(kBackgroundEffect, *_BgEffectParent, _Effect_BG_Inst, {0, 0, 0.01f}, Vec3(0),
                        [this](Ref<SceneObject> effect) {
                          // An effect that fails to load arrives as null and leaves the member as
                          // it was.
                          if (effect) _Effect_BG_Inst = effect;
                        });
}

void SpecialCashShopUI::ReleaseResource() {
  if (_Effect_BG_Inst) VessaAddressableManager::ReleaseInstance(_Effect_BG_Inst, true);
  // Cleared after the release, so that a second call does not release the same effect again.
  _Effect_BG_Inst = nullptr;
  ClearMeshPortrait();
}

void SpecialCashShopUI::ClearMeshPortrait() {
  // OnClosed comes here twice, once through ReleaseResource and once directly; the second call
  // finds no portrait and ends here.
  if (!_NpcLiveImgInst) return;
  _shopNpcLiveImgParent->DestroyChildren();
  _NpcLiveImgInst = nullptr;
}

// The portrait's own data says how large it is drawn and where.
Routine SpecialCashShopUI::MakeClassLiveImg(std::string npcName, bool isDefault) {
  // The picture stays hidden while the old portrait is removed and the new one is loaded and
  // placed, and is shown again a quarter of a second later.
  _LiveImageParent->SetActive(false);
  ClearMeshPortrait();
  const Ref<SceneObject> loaded =
      co_await VessaAddressableManager::InstantiateAsset(npcName, _shopNpcLiveImgParent.Get(), false, Vec3(0));
  ClearMeshPortrait();
  _NpcLiveImgInst = loaded;
  // A failed load skips the placing, but the routine still goes on and shows the parent again.
  if (_NpcLiveImgInst) {
    SceneObject& portrait = *_NpcLiveImgInst;
    portrait.SetLocalPosition(Vec3(0));
    float size = kPortraitScale;
    Vec2 place{0};
    if (!isDefault) {
      // A portrait without this data keeps the plain scale of 0.6 and the centre position.
      if (const auto* data = portrait.Peek<PortraitCustomData>()) {
        // A Size of 1.5 gives a scale of 0.9, and a UiPosition of (1, -2) gives a place of (70,
        // -140).
        size *= data->Size;
        place = data->UiPosition * kPortraitStep;
      }
    }
    portrait.SetLocalScale({size, size, 1});
    portrait.SetLocalPosition({place.x, place.y, 0});
  }
  co_await Seconds(0.25);
  _LiveImageParent->SetActive(true);
}

// The guide's target: the slot of a product.
Ref<SceneObject> SpecialCashShopUI::GetProductItem(int32_t shopIndex) {
  for (const auto& slot : _ItemSlots) {
    // A slot hidden by the current tab does not count, so the guide gets null until the product's
    // tab is on.
    if (slot->ActiveInHierarchy() && slot->_ShopIndex == shopIndex) {
      slot->SetFreePrice();
      return &slot->Object();
    }
  }
  return nullptr;
}

}  // namespace farland
