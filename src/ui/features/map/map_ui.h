#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_manager.h"
#include "engine/scene/control.h"
#include "ui/features/map/mini_map_markers.h"
#include "ui/framework/window.h"

namespace farland {

class Button;
class Image;
class MapMonsterDropInfo;
class MiniMapController;
class MinimapIconSlot;
class Text;
class Toggle;
class WorldMapController;

// The tabs of the map window, from the widest.
enum class MapTabIndexType { PlanetMap, WorldMap, MiniMap };

// The map window beside the field: the world map, and the area map of one stage, with its NPCs and monsters, a walk
// to any point of the player's own stage, and a teleport to a shown stage for the cost of its row.
class MapUI : public Window<MapUI, UIType::RIGHT> {
 public:
  using StageRow = MiniMapHelper::StageRow;
  using WindowBase::Close;

  // With `isTeleport` the time bosses' icons go: the player leaves the stage.
  void Close(bool isTeleport);
  bool IsDragging() const;
  bool IsCurrentMap() const { return IsCurrentMap(_worldMapSelectIndex); }
  bool IsCurrentMap(uint32_t index) const { return index == _worldMapIndex; }
  uint32_t GetWorldMapSelectIndex() const { return _worldMapSelectIndex; }
  MapTabIndexType Tab() const { return _tabIndex; }

  void LoadMiniMapImage(StageRow stage);
  void CheckTeleportBtn(StageRow stage);
  void LoadTeleportMiniMap(StageRow stage);
  void UpdateTeleportInfo(uint32_t teleportIndex);
  void ShowTeleportPopup(const std::string& mapName, uint32_t teleportIndex);
  void UpdateWorldMapDifficulty();
  void ShowMonsterDropInfo(Ref<SceneObject> select, const Rows<TBL::FLM_Gacha::Gacha>& gachaList, int32_t monsterIndex);
  // A world map area was touched.
  void SetWorldMapIconInfo(const TBL::FLM_Stage::WorldMap& row);

  // The area map's.
  void SetPositionAndNpcName(Vec3 position, const std::string& npcName, const std::string& jobName);
  void SelectMiniMapIcon(Ref<MinimapIconSlot> slot);
  void HideNpcName();
  void ClearMinimapImage();
  void UseTeleportScroll(float x, float y);
  void AddMonsterIcon(int32_t entityId, Vec3 position);
  void RemoveMonsterIcon(int32_t entityId);
  void RemoveAllMonsterIcon();
  // The world's path guider: its path, the player's progress along it, its end.
  void SpawnGuideArrows(std::vector<Vec3> path, int interval);
  void RecycleGuideArrows();
  void CheckRemoveGuideArrows(float positionScale);
  void SetActiveGuideArrows(bool value);
  // The party's members on the area map.
  void UpdatePartyNumber(const PartyMemberInfo& member, int32_t number);
  void UpdatePartyMemberPosition(const FarlandProtocol::PartyUpdatePartherInfo& partyInfo);

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void AddPartyMember(const PartyMemberInfo& member);
  void ShowPartyPositions();
  void OnClosed() override;
  void ChangeMenu(MapTabIndexType tab);
  void ColourTitle(StageRow stage);
  void ApplyRuleA(StageRow stage);
  void OnClick_ZoomInBtn();
  void OnClick_ZoomOutBtn();
  void OnClick_MyMiniMapBtn();
  void OnClick_TeleportBtn();
  void OnValueChanged_Toggle_Area(bool on);
  void OnValueChanged_Toggle_Local(bool on);

  Control<Text> _MapName{this, "MapName"};
  Control<Toggle> _Mini_Toggle_Area{this, "Mini_Toggle_Area", &MapUI::OnValueChanged_Toggle_Area};
  Control<Toggle> _Mini_Toggle_Local{this, "Mini_Toggle_Local", &MapUI::OnValueChanged_Toggle_Local};
  Control<Button> _ZoomInBtn{this, "ZoomInBtn", &MapUI::OnClick_ZoomInBtn};
  Control<Button> _ZoomOutBtn{this, "ZoomOutBtn", &MapUI::OnClick_ZoomOutBtn};
  Control<Button> _MyMiniMapBtn{this, "MyMiniMapBtn", &MapUI::OnClick_MyMiniMapBtn};
  Control<Button> _TeleportBtn{this, "TeleportBtn", &MapUI::OnClick_TeleportBtn};
  Control<SceneObject> _ConsumeResource{this, "ConsumeResource"};
  Control<Image> _ConsumeIcon{this, "ConsumeIcon"};
  Control<Text> _ConsumeText{this, "ConsumeText"};
  Control<SceneObject> _EmptyInfoMsg{this, "EmptyInfoMsg"};
  Control<SceneObject> _MinimapContentMain{this, "MinimapContentMain"};
  Control<MiniMapController> _MiniMapController{this, "AreaMap"};
  Control<WorldMapController> _WorldMapController{this, "WorldMap"};
  Control<MapMonsterDropInfo> _MapMonsterDropInfo{this, "MapMonsterDropInfo"};

  MapTabIndexType _tabIndex = MapTabIndexType::MiniMap;
  uint32_t _worldMapIndex = 0;
  uint32_t _worldMapSelectIndex = 0;
  uint32_t _teleportIndex = 0;
  std::string _areaMapName;
  std::vector<int32_t> monsterIndexList;
};

}  // namespace farland
