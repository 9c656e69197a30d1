#include "ui/features/cash_shop/view/slot_machine_reel.h"

#include <sstream>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_reader.h"
#include "ui/features/cash_shop/view/slot_machine_item.h"

namespace farland {

void SlotMachineReel::Configure(LayoutReader& reader) {
  reader.Read("itemHeight", reel.itemHeightUnit);
  reader.Read("itemLayout", _ItemLayout);
  if (const auto phases = reader.Get<std::string>("phases")) {
    reel.smTimes.clear();
    std::istringstream listed(*phases);
    std::string phase;
    while (listed >> phase) {
      const size_t colon = phase.find(':');
      reel.smTimes.push_back(
          {std::stoi(phase.substr(0, colon)), colon == std::string::npos ? 0.f : std::stof(phase.substr(colon + 1))});
    }
  }
}

void SlotMachineReel::AddItems(const std::vector<int32_t>& items) {
  reel.SetItems(static_cast<int>(items.size()));
  for (size_t i = 0; i < items.size(); ++i) {
    auto& item = Instantiate<SlotMachineItem>(_ItemLayout, _Strip.Get());
    item.Object().SetName("Item_" + std::to_string(i));
    item.ItemOriginalArrayIndex = static_cast<int32_t>(i);
    item.ItemIndex = static_cast<uint32_t>(items[i]);
    switch (_SlotMachineType) {
      case SlotMachineType::POLY: item.SettingViewPoly(items[i]); break;
      case SlotMachineType::PET: item.SettingViewPet(items[i]); break;
      case SlotMachineType::ENCHANT: item.SettingViewItem(items[i]); break;
      default: break;
    }
    _Items.emplace_back(item);
  }
  Place();
}

void SlotMachineReel::Clear() {
  _Strip->DestroyChildren();
  _Items.clear();
}

Ref<SlotMachineItem> SlotMachineReel::ShownItem() const {
  const int shown = reel.ShownItem();
  return shown < 0 || shown >= std::ssize(_Items) ? nullptr : _Items[static_cast<size_t>(shown)];
}

// The canvas clips by rectangle, so the mask needs no picture of its own.
void SlotMachineReel::OnMask() { Mask->Get<RectTransform>()->SetClips(true); }

void SlotMachineReel::OffMask() { Mask->Get<RectTransform>()->SetClips(false); }

void SlotMachineReel::OnFrame() {
  if (!reel.Spinning() && !reel.Moving()) return;
  reel.Advance(Clock::Delta());
  Place();
}

void SlotMachineReel::Place() {
  _Strip->SetLocalPosition({0, reel.Y(), 0});
  for (size_t i = 0; i < _Items.size(); ++i) {
    if (!_Items[i]) continue;
    const bool parked = reel.Parked(static_cast<int>(i));
    _Items[i]->SetActive(!parked);
    if (!parked) _Items[i]->Object().SetLocalPosition({0, reel.ItemY(static_cast<int>(i)), 0});
  }
}

}  // namespace farland
