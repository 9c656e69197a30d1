#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class BaseItemSlot;
class ItemDescription;
class ItemDetailDescription;
class ItemSimpleTooltip;

// The one way into the item panels: equipment opens on the left, the bag on the right, all else in the centre. A
// sequence of -1 is an item that the player does not hold.
class ItemTooltipUIController : public SingletonClassWithoutDontDestroy<ItemTooltipUIController> {
 public:
  ItemTooltipUIController();

  void OpenItemTooltipRight(BaseItemSlot& itemSlot);
  void OpenItemTooltipRight(int32_t itemIndex, int32_t itemLv, int64_t itemSeq = -1, bool isCollection = false,
                            bool isAnotherItem = false, bool isAnotherItemHave = false);
  void OpenItemTooltipLeft(BaseItemSlot& itemSlot);
  void OpenItemTooltipLeft(int32_t itemIndex, int32_t itemLv, int64_t itemSeq = -1);
  void OpenItemTooltipCenter(BaseItemSlot& itemSlot);
  void OpenItemTooltipCenter(int32_t itemIndex, int32_t itemLv, int64_t itemSeq = -1, bool isCollection = false);
  void OpenItemTooltipDetail(int32_t itemIndex);

  void CloseItemTooltipLeft();
  void CloseItemTooltipRight();
  void CloseItemTooltipCenter();
  void CloseItemTooltipDetail();
  void CloseItemTooltip();

  // The compact card of one side follows the slot; without one it hides.
  void ShowSimpleCard(bool left, Ref<BaseItemSlot> slot);
  ItemSimpleTooltip& SimpleCard(bool left) const { return left ? *_CardLeft : *_CardRight; }

  void OnBlock(bool value);
  void OnItemTooltipLock(bool value) { ItemTooltipLock = value; }

  Control<ItemDescription> ItemTooltip_Right, ItemTooltip_Left, ItemTooltip_Center;
  bool ItemTooltipLock = false;  // No panel opens, and the right one stays. For the tutorial.

 private:
  void OnCreate() override;

  Control<ItemDetailDescription> ItemTooltip_Detail;
  Control<Button> ItemTooltip_Block;
  Control<ItemSimpleTooltip> _CardLeft, _CardRight;
};

}  // namespace farland
