/*
 * Draws the motion held in `reel` as a strip of rows. Configure reads the phases and item height,
 * AddItems gives the motion its count and builds one row for each item, and OnFrame advances the
 * motion before Place copies its positions to the scene. Rows and motion share one index, so the
 * two counts must agree.
 */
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
  if (const auto layout = reader.Get<std::string>("itemLayout")) _Faces.SetRowLayout(*layout);
  if (const auto phases = reader.Get<std::string>("phases")) {
    // Phases from the layout replace the earlier list; without the attribute that list stays.
    reel.smTimes.clear();
    std::istringstream listed(*phases);
    std::string phase;
    while (listed >> phase) {
      // "20:0.8" splits into 20 and 0.8; a bare "5" has no colon, so it gives 5 and 0.
      const size_t colon = phase.find(':');
      reel.smTimes.push_back(
          {std::stoi(phase.substr(0, colon)), colon == std::string::npos ? 0.f : std::stof(phase.substr(colon + 1))});
    }
  }
}

void SlotMachineReel::AddItems(const std::vector<int32_t>& items) {
  reel.SetItems(static_cast<int>(items.size()));
  std::vector<ReelFace> faces;
  for (const int32_t item : items) faces.push_back({.Index = item, .Kind = _SlotMachineType});
  _Faces.Show(faces);
  Place();
}

void SlotMachineReel::Clear() { _Faces.Clear(); }

std::vector<Ref<SlotMachineItem>> SlotMachineReel::SlotItemList() const { return _Faces.Rows(); }

Ref<SlotMachineItem> SlotMachineReel::ShownItem() const { return _Faces.RowAt(reel.ShownItem()); }

// The canvas clips by rectangle, so the mask needs no picture of its own.
void SlotMachineReel::OnMask() { Mask->Get<RectTransform>()->SetClips(true); }

void SlotMachineReel::OffMask() { Mask->Get<RectTransform>()->SetClips(false); }

void SlotMachineReel::OnFrame() {
  // A reel at rest is not placed again, so code that changes the motion outside a frame must call
  // Place itself, as SkipProcess does.
  if (!reel.Spinning() && !reel.Moving()) return;
  reel.Advance(Clock::Delta());
  Place();
}

void SlotMachineReel::Place() {
  _Strip->SetLocalPosition({0, reel.Y(), 0});
  for (int index = 0; index < _Faces.Count(); ++index) {
    const Ref<SlotMachineItem> item = _Faces.RowAt(index);
    if (!item) continue;
    const bool parked = reel.Parked(index);
    item->SetActive(!parked);
    if (!parked) item->Object().SetLocalPosition({0, reel.ItemY(index), 0});
  }
}

}  // namespace farland
