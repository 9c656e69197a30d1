#pragma once

#include <cstdint>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/bound_list.h"

namespace farland {

// One group of areas on the planet picture: its name and its picture, at the group's place.
class PlanetMapItemSlot : public Component {
 public:
  void SettingView(const TBL::FLM_Stage::WorldMapGroup* row);

 private:
  Control<Text> _Text{this, "Name"};
  Control<Image> _Icon{this, "Icon"};
};

// The planet tab: one slot a `WorldMapGroup` row on the planet picture, with the player's own group marked. It shows
// and takes no touch. Attributes: `itemSlot` (the slot's layout).
class PlanetMapController : public Component {
 public:
  void LoadMapIconInfo();
  // Marks the group of the stage.
  void SelectMapIcon(uint32_t stageIndex);

  void Configure(LayoutReader& reader) override;

 private:
  void OnCreate() override { LoadMapIconInfo(); }

  BoundList<PlanetMapItemSlot> _PlanetMapItemContentMain{this, "PlanetMapItems"};
  Control<SceneObject> _CurrentPoint{this, "CurrentPoint"};

  uint32_t _planetMapIndex = 0;
};

}  // namespace farland
