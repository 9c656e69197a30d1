#pragma once

#include <cstdint>

#include "data/tables/table_fwd.h"
#include "engine/scene/control.h"
#include "support/ordered_map.h"

namespace farland {

class Button;
class Image;
class Text;

// One area of the world map: its stage's name in the colour of its difficulty, its picture, and, while in use, a
// touch that shows its stage.
class WorldMapItemSlot : public Component {
 public:
  void Init(const TBL::FLM_Stage::WorldMap& row);
  void UpdateDifficulty();
  void ShowSelected(bool value) { _BGSelected->SetActive(value); }
  const TBL::FLM_Stage::WorldMap* GetWorldMapInfo() const { return _worldInfo; }

 private:
  void OnClick_IconBtn();

  Control<Text> _Text{this, "Name"};
  Control<Image> _Icon{this, "Icon"};
  Control<Button> _IconBtn{this, "IconBtn", &WorldMapItemSlot::OnClick_IconBtn};
  Control<SceneObject> _BGSelected{this, "BGSelected"};
  const TBL::FLM_Stage::WorldMap* _worldInfo = nullptr;
};

// The world map tab: one slot a `WorldMap` row, at the row's place on the world picture, with the player's own area
// marked. Attributes: `itemSlot` (the slot's layout).
class WorldMapController : public Component {
 public:
  void LoadWorldMapIconInfo();
  void SetActive(bool enable) { Object().SetActive(enable); }
  // Marks the area of the stage, and selects it.
  void SelectWorldMapIcon(uint32_t stageIndex);
  void SetSelectWorldIconSlot(Ref<WorldMapItemSlot> slot);
  void SetWorldMapIconInfo(const TBL::FLM_Stage::WorldMap& row);
  void UpdateWorldMapDifficulty();
  // The key of a stage's area: the representative stage of its `WorldMap` row; 0 for none.
  static uint32_t GetWorldMapGroupIndex(uint32_t mapIndex);

  void Configure(LayoutReader& reader) override;

 private:
  // Its slots are made once, when it is first shown.
  void OnCreate() override { LoadWorldMapIconInfo(); }
  Control<SceneObject> _WorldMapItemContentMain{this, "WorldMapItems"};
  Control<SceneObject> _WorldMapImagePoint{this, "MyArea"};
  Control<Image> _WorldMapBG{this, "WorldMapBG"};

  std::string _ItemSlotPrefab;
  OrderedMap<uint32_t, Ref<WorldMapItemSlot>> WorldMapItemSlotInfoDic;  // by representative stage
  Ref<WorldMapItemSlot> _selectWorldIconSlot;
  uint32_t _worldMapIndex = 0;
};

}  // namespace farland
