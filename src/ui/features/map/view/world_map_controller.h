#pragma once

#include <cstdint>
#include <string>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/ordered_map.h"
#include "ui/features/map/view/mini_map_markers.h"
#include "ui/framework/bound_list.h"

namespace FarlandProtocol {
struct PartyUpdatePartherInfo;
}

namespace farland {

class MapDragger;
class MapMoveController;
struct PartyMemberInfo;

// The party's markers on one area of a map, by member name. Attributes: `partyMarker` (the marker's layout); the
// object named "PartyGrid" below it holds them.
class MapPartyGrid : public Component {
 public:
  void AddPartyPosition(int32_t number, const std::string& name);
  void RemovePartyPosition(const std::string& name) { MiniMapHelper::RemovePartyPosition(name, partyNumberDictionary); }
  void SetPartyNumber(const PartyMemberInfo& member, const std::string& name, int32_t number);

  void Configure(LayoutReader& reader) override;

 private:
  Control<SceneObject> _partyGrid{this, "PartyGrid"};
  MarkerLayer _partyPositionPrefab;
  PartyMarkers partyNumberDictionary;
};

// One area on the world picture: its stage's name in the colour of its difficulty, its picture, the quests that can be
// taken there, the party's members in it, and, while in use, a touch that shows its stage; out of use, a lock.
class WorldMapItemSlot : public MapPartyGrid {
 public:
  void SettingView(const TBL::FLM_Stage::WorldMap& row);
  void UpdateDifficulty();
  // The records of the area's stage, as the minimap helper keeps them.
  void SetQuestMark(const std::vector<MiniMapHelper::MapQuestMarkInfo>& marks);
  const TBL::FLM_Stage::WorldMap* GetWorldMapInfo() const { return _worldInfo; }

 private:
  void OnClick_IconBtn();

  Control<Text> _Text{this, "Name"};
  Control<Image> _Icon{this, "Icon"};
  Control<Image> _MainQuestMark{this, "MainQuestMark"};
  Control<Image> _SubQuestMark{this, "SubQuestMark"};
  Control<Button> _IconBtn{this, "IconBtn", &WorldMapItemSlot::OnClick_IconBtn};
  const TBL::FLM_Stage::WorldMap* _worldInfo = nullptr;
};

// One area in use, in the world map's list: a touch shows its stage with the teleport there.
class WorldMapIconSlot : public MapPartyGrid {
 public:
  void SettingView(const TBL::FLM_Stage::WorldMap& row);
  void ShowSelected(bool value) { _BGSelected->SetActive(value); }
  const TBL::FLM_Stage::WorldMap* GetWorldMapInfo() const { return _worldMap; }

 private:
  void OnClick_InfoBtn();

  Control<Text> _Name{this, "Name"};
  Control<Image> _Icon{this, "Icon"};
  Control<SceneObject> _BGSelected{this, "BGSelected"};
  Control<Button> _InfoBtn{this, "InfoBtn", &WorldMapIconSlot::OnClick_InfoBtn};
  const TBL::FLM_Stage::WorldMap* _worldMap = nullptr;
  uint32_t teleportIndex = 0;
  uint32_t worldMapIndex = 0;
  Vec3 _position{0};
};

// An area in use of the world map, by its representative stage.
struct WorldMapIconInfo {
  uint32_t teleportIndex = 0;
  uint32_t mapIndex = 0;
  Vec3 position{0};
  Ref<WorldMapIconSlot> slotObj;
};

// The world map tab: one slot a `WorldMap` row at the row's place on the world picture, the areas in use in a list,
// the player's own area marked, and the party's members where they were last reported. Attributes: `itemSlot` and
// `iconSlot` (the slots' layouts).
class WorldMapController : public Component {
 public:
  using ItemSlots = OrderedMap<uint32_t, Ref<WorldMapItemSlot>>;

  void LoadWorldMapIconInfo();
  void SetActive(bool enable);
  // Marks and selects the area of the stage, and centres the map on it.
  void SelectWorldMapIcon(uint32_t stageIndex);
  void SetWorldMapBG(uint32_t stageIndex);
  void SetSelectWorldIconSlot(Ref<WorldMapIconSlot> slot);
  void SelectAndMoveWorldMapIcon(uint32_t teleportIndex, Ref<WorldMapIconSlot> slot, Vec3 position);
  void MoveWorldMapPoint(Vec3 position, uint32_t teleportIndex);
  void LoadWorldMapIconImage();
  void SetWorldMapIconInfo(const TBL::FLM_Stage::WorldMap& row);
  void AddWorldMapIconInfo(WorldMapIconInfo info);
  void SetTeleportBtn(Ref<SceneObject> button) { _teleportBtnObj = std::move(button); }
  void CheckTeleportBtn();
  void UpdateWorldMapDifficulty();
  bool IsMapDragging() const;
  // Recomputes the bounds after the viewport changed, and puts the content back at the start.
  void ResetView();
  // The key of a stage's area: the representative stage of its `WorldMap` row; 0 for none.
  static uint32_t GetWorldMapGroupIndex(uint32_t mapIndex);

  // The party. Numbers come from the map window.
  void AddPartyMemberPosition(const PartyMemberInfo& member);
  void UpdatePartyMemberPosition(const FarlandProtocol::PartyUpdatePartherInfo& partyInfo);
  void UpdatePartyMember(const PartyMemberInfo& member);
  void UpdatePartyNumber(const PartyMemberInfo& member, int32_t number);
  void RemovePartyMemberPosition(const std::string& name);
  void RemoveAllPartyMemberPosition();

  void Configure(LayoutReader& reader) override;

 private:
  // Its slots are made once, when it is first shown.
  void OnCreate() override { LoadWorldMapIconInfo(); }
  // The area's two slots, either of which may be absent.
  void ForEachSlotOf(uint32_t key, const std::function<void(MapPartyGrid&)>& action);

  // Every area of the world map table, and the icons of those in use; their layouts are the attributes `itemSlot` and
  // `iconSlot`.
  BoundList<WorldMapItemSlot> _WorldMapItemContentMain{this, "WorldMapItems"};
  BoundList<WorldMapIconSlot> _WorldMapIconContentMain{this, "WorldMapContentMain"};
  Control<SceneObject> _ContentMain{this, "WorldMapContentMain"};
  Control<SceneObject> _WorldMapImagePoint{this, "MyArea"};
  Control<Image> _WorldMapBG{this, "WorldMapBG"};
  Control<Image> _worldMapIconImage{this, "WorldMapIconImage"};
  Control<MapDragger> _MapDragger{this, "WorldViewport"};
  Control<MapMoveController> _MapMoveController{this, "WorldViewport"};

  OrderedMap<uint32_t, WorldMapIconInfo> WorldMapIconInfoDic;  // by representative stage; the first wins
  ItemSlots WorldMapItemSlotInfoDic;                           // likewise
  OrderedMap<std::string, int32_t> partyMapIndexDic;           // the area a member is marked in; -1 for none yet
  Ref<WorldMapIconSlot> _selectWorldIconSlot, _myWorldIconSlot;
  Ref<SceneObject> _teleportBtnObj;
  uint32_t _worldMapIndex = 0;
};

}  // namespace farland
