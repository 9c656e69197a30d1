/*
 * Activates the popup, replaces both texts and scrolls back to the start, since the view may still
 * stand where the previous text was left.
 */
#include "ui/features/cash_shop/view/shop_info_popup.h"

#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(ShopInfoPopup);

void ShopInfoPopup::ShowInfoPopup(std::string title, std::string main) {
  SetActive(true);
  _InfoTitle->SetText(std::move(title));
  _InfoMain->SetText(std::move(main));
  _InfoViewPortContents->ScrollToStart();
}

}  // namespace farland
