#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/cash_shop/state/cash_buy_selection.h"

namespace farland {

class CashProductSlot;

// The buy popup of the cash shop or the summon shop, a dialog of its own: the product that a slot's tap chose, and
// its buy and cancel buttons. Opening it for a product is a step of the guide; hiding it ends the guide's free buy.
class CashBuyPopup : public Component {
 public:
  // A tap that the guide makes, or that the level and class allow, opens it for the slot's product. The slot's filter
  // has dropped taps below the level already; the level is checked again for any other way here.
  void ShopProductClick(CashProductSlot& slot);
  void ShowBuyPopup(bool show);
  bool Shown() const { return ActiveSelf(); }

 protected:
  // What the shop's popup shows of the product chosen, and what its buy button does.
  virtual void ShowProduct() = 0;
  virtual void OnClick_BuyOk() = 0;

  CashBuySelection _Buy;
  Control<Button> _BuyOk{this, "BuyOk", &CashBuyPopup::OnClick_BuyOk};

 private:
  void ShowBuyPopup(CashProductSlot& slot);
  void OnClick_BuyCancel() { ShowBuyPopup(false); }

  Control<Button> _BuyCancel{this, "BuyCancel", &CashBuyPopup::OnClick_BuyCancel};
};

}  // namespace farland
