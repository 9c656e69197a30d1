#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/rx/observable.h"
#include "engine/scene/control.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

class SceneObject;
class TradeShopBuy;
class TradeShopSell;
class TradeShopSettle;

// The player market: buying what others listed, listing one's own items, and collecting bought goods and proceeds.
// The frame owns the tabs and what they share; each tab is a component of its own.
class TradeShopUI : public Window<TradeShopUI, UIType::FULL> {
 public:
  // On the category of an item, searching for it.
  void OpenTradeShopLink(int32_t itemIndex);
  void CheckFirstNotice();
  // Whether any of the market's counts is positive; the top menu marks its Trade button by it.
  void CheckNews();
  // The answer to the recent listings has come, or failed: the sell list that waits for it may go.
  void EndLastListReq();

  TradeShopBuy& Buy() const { return *_BuyObj; }
  TradeShopSell& Sell() const { return *_SellObj; }
  TradeShopSettle& Settle() const { return *_CalculateObj; }
  void ShowCalculateTab();
  void ShowSellNotice(bool value);
  void ShowCalculateNotice(bool value);

  Observable<bool> IsNewTradeItem;

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;
  void InitUI();
  void OnValueChanged_BuyToggle(bool on);
  void OnValueChanged_SellToggle(bool on);
  void OnValueChanged_CalculateToggle(bool on);
  void ListAfterASale(int32_t sold);

  Control<Toggle> _BuyToggle{this, "BuyToggle"};
  Control<Toggle> _SellToggle{this, "SellToggle"};
  Control<Toggle> _CalculateToggle{this, "CalculateToggle"};
  Control<TradeShopBuy> _BuyObj{this, "BuyObj"};
  Control<TradeShopSell> _SellObj{this, "SellObj"};
  Control<TradeShopSettle> _CalculateObj{this, "CalculateObj"};
  Control<SceneObject> _SellToggleNotice{this, "SellToggleNotice"};
  Control<SceneObject> _CalculateToggleNotice{this, "CalculateToggleNotice"};
  Control<SceneObject> _BgEffectParent{this, "BgEffectParent", kOptional};
  SlotEffect _Effect_BG_Inst;
  bool _sellListWaits = false;
  int32_t _linkItemIndex = 0;
  int32_t _soldSeen = 0;  // The sales waiting to be collected, as last heard.
};

}  // namespace farland
