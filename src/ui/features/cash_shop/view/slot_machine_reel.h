#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/control.h"
#include "ui/features/cash_shop/view/reel.h"
#include "ui/features/cash_shop/view/slot_machine_item.h"
#include "ui/framework/bound_list.h"

namespace farland {

// A reel on the screen: the motion of `reel`, drawn as a strip of item views under a mask. The layout gives the phases
// and the item height: <Object component="SlotMachineSingle" phases="20:0.8 9:0.6 5:1" itemHeight="150"/>, and holds
// "Strip" (what moves, a row for each item) and "Mask" (the window).
class SlotMachineReel : public Component {
 public:
  void Configure(LayoutReader& reader) override;

  ReelStatus SlotStatus() const { return reel.Status(); }
  bool IsRunning() const { return reel.IsRunning(); }
  bool IsReady() const { return reel.IsReady(); }
  bool IsFinish() const { return reel.IsFinish(); }
  void AddItems(const std::vector<int32_t>& items);
  void Clear();
  // The item views in strip order.
  std::vector<Ref<SlotMachineItem>> SlotItemList() const;
  // The item view that the window shows.
  Ref<SlotMachineItem> ShownItem() const;
  // Clips the strip to the window while it spins.
  void OnMask();
  void OffMask();

  Reel reel;
  SlotMachineType _SlotMachineType = SlotMachineType::POLY;
  std::vector<int32_t> originalItemArray;

 protected:
  void OnFrame() override;
  // Puts the strip and its items where the motion has them; a parked item is hidden.
  void Place();

  Control<SceneObject> _Strip{this, "Strip"};
  Control<SceneObject> Mask{this, "Mask"};

 private:
  BoundList<SlotMachineItem> _Faces{this, "Strip", "ui/cash_shop/reel_item"};
};

}  // namespace farland
