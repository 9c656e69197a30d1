#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/state/item_info.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/window.h"

namespace farland {

class ShopCommon;

// Where and how large the shop window shows one merchant's portrait.
struct MeshPortraitData {
  int32_t UnitIndex = 0;
  Vec3 Unit_Scale{1};
  Vec3 Unit_Position{0};
};

// The merchant's window, opened by a tap on the merchant: buying through the cart, and selling from the bag. The
// requests belong to the shop store, so that an answer lands also when the window has closed.
class ShopController : public Window<ShopController, UIType::FULL> {
 public:
  void OpenShop(int32_t npcIndex, int32_t entityId);
  void OpenStorage(int32_t npcIndex, int32_t entityId);
  void ExitShop() { Close(); }
  // One-shot: called with 1 at the next closing.
  void AddCloseHandler(std::function<void(int32_t)> handler) { ActionCloseShop = std::move(handler); }

  void BuyItem();
  void SellItem();
  // Warehouse moves need no question.
  void SaveItem();
  void LoadItem();
  void SetTitle(const std::string& title);

  ShopCommon& ShopCommonScript() const { return *shopCommon; }
  int32_t GoodsItemIndex = 0;
  // The layout's `<Placement unit=… scale=… position=…/>` records.
  std::vector<MeshPortraitData> MeshPortraitDatas;

  void Configure(LayoutReader& reader) override;

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;
  void ReqBuyItem();
  void ReqSellItem();
  // The cart's stacks, as the room checks read them.
  std::vector<ReceiveItemInfo> CartStacks() const;
  // After an answer: the cart is spent, the question gone.
  void Done();

  Control<ShopCommon> shopCommon{this, "ShopCommon"};
  Control<Text> _Title{this, "Title"};
  Control<Image> _TitleIcon{this, "TitleIcon", kOptional};
  std::function<void(int32_t)> ActionCloseShop;
  int32_t npcEntityIndex = 0;
  int32_t npcEntityId = 0;
  bool _storage = false;
};

}  // namespace farland
