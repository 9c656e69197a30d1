#include "ui/features/cash_shop/view/cash_shop_frame.h"

#include <utility>

#include "data/state/item_manager.h"
#include "engine/canvas/widgets.h"
#include "foundation/facts.h"
#include "rules/number_texts.h"
#include "ui/features/cash_shop/view/shop_info_popup.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/bind.h"
#include "ui/framework/tutorial_event.h"
#include "ui/framework/window.h"

namespace farland {

CashShopFrame::CashShopFrame(WindowBase* owner, std::string slotLayout, std::string grid)
    : _Owner(owner),
      _Products(
          owner, "Products", std::move(slotLayout),
          [this](CashProductSlot& slot) { _ShopBuyPopup->ShopProductClick(slot); }, std::move(grid)),
      _ShopBuyPopup(owner, "ShopBuyPopup"),
      _ShopInfoPopup(owner, "ShopInfoPopup"),
      _ProductObj(owner, "ProductObj"),
      _MyMileageText(owner, "MyMileageText"),
      _CloseBtn(owner, "CloseBtn"),
      _BgEffectParent(owner, "BgEffectParent") {}

// The close button also brings back a window left for the shop, and the guide hears it.
void CashShopFrame::Configure(std::vector<Ref<CashProductSlot>> fixed) {
  for (const auto& slot : fixed) _Products.PassTaps(*slot);
  _Products.FollowShopStore(std::move(fixed));
  Bind(_Owner, _MyMileageText, ItemManager::Instance()->Mileage(),
       [](int64_t value) { return Helpers::DrawNumber(value); });
  _CloseBtn->Clicked.Subscribe(_Owner, [owner = _Owner] {
    owner->Close();
    if (const auto layers = BattleUIController::Instance()) layers->CheckLinkMenu();
    Publish(TutorialEvent{TutorialType::CASHSHOPBUYCLOSE});
  });
}

void CashShopFrame::Opened() {
  // A window that links here marks its way back once the shop has opened; opened any other way, it closes to nothing.
  if (const auto layers = BattleUIController::Instance()) layers->SaveLinkMenu(LinkMenuType::NONE);
  _Effect_BG_Inst.Show(*_BgEffectParent);
  _ProductObj->SetActive(true);
  _ShopBuyPopup->ShowBuyPopup(false);
  _ShopInfoPopup->SetActive(false);
}

void CashShopFrame::Closed() { _Effect_BG_Inst.Release(); }

void CashShopFrame::ShowInfoPopup(std::string title, std::string main) {
  _ShopInfoPopup->ShowInfoPopup(std::move(title), std::move(main));
}

}  // namespace farland
