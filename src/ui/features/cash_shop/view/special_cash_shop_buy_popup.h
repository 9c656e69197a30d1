#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/cash_shop/view/cash_buy_popup.h"

namespace farland {

// The summon shop's purchase popup: the product's name and what it costs, the question (a summon's or a purchase's),
// and its details in the shop's text popup. A summon's results come in their own notice, which the reels show.
class SpecialCashShopBuyPopup : public CashBuyPopup {
 private:
  void ShowProduct() override;
  void OnClick_BuyOk() override;
  void OnClick_BuyDetail();

  Control<Text> _BuyItemText{this, "BuyItemText"};
  Control<Button> _BuyDetail{this, "BuyDetail", &SpecialCashShopBuyPopup::OnClick_BuyDetail};
};

}  // namespace farland
