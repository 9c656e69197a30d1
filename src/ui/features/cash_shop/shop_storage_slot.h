#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/control.h"
#include "protocol/messages/shop_records.h"

namespace farland {

class Button;
class Text;
class ViewItemSlot;

// One entry of the storage box: a product's name and up to three stacks, which it moves into the bag.
class ShopStorageSlot : public Component {
 public:
  void SettingView(int32_t cashShopIndex);
  void AddSlot(int64_t seq, int32_t itemIndex01, int32_t itemIndex02, int32_t itemIndex03, int64_t itemCount01,
               int64_t itemCount02, int64_t itemCount03);
  // `receive` may be empty.
  void CheckReceive(std::function<void(bool)> receive);

  int32_t itemCount = 0;  // the bag's slots that it needs
  int64_t storageSeq = 0;

 private:
  void OnClick_GetBtn() { CheckReceive({}); }

  Controls<ViewItemSlot> _ItemSlot{this, "Items"};
  Control<Text> _PackageName{this, "PackageName"};
  Control<Button> _GetBtn{this, "GetBtn", &ShopStorageSlot::OnClick_GetBtn};
};

}  // namespace farland
