#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/table_manager.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "foundation/facts.h"
#include "ui/features/map/view/mini_map_markers.h"
#include "ui/framework/tutorial_event.h"
#include "ui/framework/window.h"

namespace farland {

class MapMonsterDropInfo;
class MiniMapController;
class MinimapIconSlot;
class PlanetMapController;
class WorldMapController;
class WorldMapIconSlot;
struct WorldMapIconInfo;

// The tabs of the map window, from the widest.
enum class MapTabIndexType { PlanetMap, WorldMap, MiniMap };

// The map window beside the field, or over the whole screen: the world map, and the area map of one stage, with its
// NPCs and monsters, a walk to any point of the player's own stage, and a teleport to a shown stage for the cost of
// its row. The planet tab shows what its layout holds.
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
  bool IsFullScreen() const { return _isFullScreen; }
  // Shows or hides the window's root alone, keeping its tab and frame.
  void SetActive(bool enable);

  void LoadMiniMapImage(StageRow stage);
  void CheckTeleportBtn(StageRow stage);
  void LoadTeleportMiniMap(StageRow stage);
  void UpdateTeleportInfo(uint32_t teleportIndex);
  void ShowTeleportPopup(const std::string& mapName, uint32_t teleportIndex);
  void UpdateWorldMapDifficulty();
  void ShowMonsterDropInfo(Ref<SceneObject> select, const Rows<TBL::FLM_Gacha::Gacha>& gachaList, int32_t monsterIndex);
  // A world map area was touched.
  void SetWorldMapIconInfo(const TBL::FLM_Stage::WorldMap& row);
  void AddWorldMapIconInfo(WorldMapIconInfo info);
  void SelectAndMoveWorldMapIcon(uint32_t teleportIndex, Ref<WorldMapIconSlot> icon, Vec3 position);
  void SetActiveMoveBtn(bool value);
  Ref<SceneObject> GetNpcListItem(int32_t npcIndex) const;

  // The area map's.
  void SetPositionAndNpcName(Vec3 position, const std::string& npcName, const std::string& jobName);
  void SelectMiniMapIcon(Ref<MinimapIconSlot> slot);
  void HideNpcName();
  void ClearMinimapImage();
  void UseTeleportScroll(float x, float y);
  void AddMonsterIcon(int32_t entityId, Vec3 position);
  void RemoveMonsterIcon(int32_t entityId);
  void RemoveAllMonsterIcon();
  void SetActiveGuideArrows(bool value);
  // The party's members on the area map.
  void UpdatePartyNumber(const PartyMemberInfo& member, int32_t number);
  void UpdatePartyMemberPosition(const FarlandProtocol::PartyUpdatePartherInfo& partyInfo);
  // The member's number in the party, as last told.
  std::optional<int32_t> PartyNumber(const std::string& name) const;

 private:
  void ConfigureExtraObservers() override;
  // The world's path guider: its path, the player's progress along it, its end.
  void SpawnGuideArrows(std::vector<Vec3> path, int interval);
  void RecycleGuideArrows();
  void CheckRemoveGuideArrows(float positionScale);
  void OnMessageStart() override;
  void OnOpened() override;
  void AddPartyMember(const PartyMemberInfo& member);
  void RemovePartyMember(const std::string& name);
  void RemoveAllPartyMemberPosition();
  void ShowPartyPositions();
  void OnClosed() override;
  void ChangeMenu(MapTabIndexType tab);
  void ColourTitle(StageRow stage);
  void ApplyRuleA(StageRow stage);
  void OnClick_ZoomInBtn();
  void OnClick_ZoomOutBtn();
  void OnClick_MyMiniMapBtn();
  void OnClick_TeleportBtn();
  void OnClick_CloseBtn() { Publish(TutorialEvent{TutorialType::CLOSEMAP}); }
  void OnClick_FoldBtn();
  void OnClick_MinimapInfoBtnClose();
  void OnClick_FullScreenBtn();
  void OnClick_FullScreenCloseBtn();
  void OnClick_DifficultyDescBtn();
  void OnValueChanged_Toggle_Area(bool on);
  void OnValueChanged_Toggle_Local(bool on);
  // The information panel: unfolded or not, in the small frame; always there over the whole screen.
  void HideMenu(bool value);
  bool ShowsInfoPanel() const;
  void ShowFullScreenInfoMsg();
  void ChangeSmallScreen();
  void ChangeFullScreen();
  void ApplyFrame(bool full);
  Routine ShowDifficultyDesc();
  void StopDifficultyDesc();
  Toggle& AreaToggle() const;
  Toggle& WorldToggle() const;

  Control<Text> _MapName{this, "MapName"};
  Control<SceneObject> _MiniTab{this, "MiniTab"};
  Control<SceneObject> _FullTab{this, "FullTab"};
  Control<Toggle> _Mini_Toggle_Area{this, "Mini_Toggle_Area", &MapUI::OnValueChanged_Toggle_Area};
  Control<Toggle> _Mini_Toggle_Local{this, "Mini_Toggle_Local", &MapUI::OnValueChanged_Toggle_Local};
  Control<Toggle> _Full_Toggle_Area{this, "Full_Toggle_Area", &MapUI::OnValueChanged_Toggle_Area};
  Control<Toggle> _Full_Toggle_Local{this, "Full_Toggle_Local", &MapUI::OnValueChanged_Toggle_Local};
  Control<Button> _ZoomInBtn{this, "ZoomInBtn", &MapUI::OnClick_ZoomInBtn};
  Control<Button> _ZoomOutBtn{this, "ZoomOutBtn", &MapUI::OnClick_ZoomOutBtn};
  Control<SceneObject> _ZoomInOnObj{this, "ZoomInOn"};
  Control<SceneObject> _ZoomOutOnObj{this, "ZoomOutOn"};
  Control<Button> _CloseBtn{this, "CloseBtn", &MapUI::OnClick_CloseBtn};
  Control<Button> _FullScreenBtn{this, "FullScreenBtn", &MapUI::OnClick_FullScreenBtn};
  Control<Button> _FullScreenCloseBtn{this, "FullScreenCloseBtn", &MapUI::OnClick_FullScreenCloseBtn};
  Control<Button> _DifficultyDescBtn{this, "DifficultyDescBtn", &MapUI::OnClick_DifficultyDescBtn};
  Control<SceneObject> _DifficultyImg{this, "DifficultyImg"};
  Control<SceneObject> _DifficultyDesc{this, "DifficultyDesc"};
  Control<Button> _FoldBtn{this, "FoldBtn", &MapUI::OnClick_FoldBtn};
  Control<SceneObject> _FoldBtnActiveImage{this, "FoldBtnActive"};
  Control<Button> _MinimapInfoBtnClose{this, "MinimapInfoBtnClose", &MapUI::OnClick_MinimapInfoBtnClose};
  Control<SceneObject> _MiniMapInfo{this, "MiniMapInfo"};
  Control<Text> _InfoTitle{this, "InfoTitle"};
  Control<SceneObject> _FullScreenInfoMsg{this, "FullScreenInfoMsg"};
  Control<PlanetMapController> _PlanetMapController{this, "PlanetMap"};
  Control<SceneObject> _WorldMapContentMain{this, "WorldMapContentMain"};
  Control<Button> _MyMiniMapBtn{this, "MyMiniMapBtn", &MapUI::OnClick_MyMiniMapBtn};
  Control<Button> _TeleportBtn{this, "TeleportBtn", &MapUI::OnClick_TeleportBtn};
  Control<SceneObject> _ConsumeResource{this, "ConsumeResource"};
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
  std::array<bool, 3> _IsHideMenus{};
  OrderedMap<std::string, int32_t> _PartyNumberIndexDic;
  bool _isFullScreen = false;
  std::vector<int32_t> monsterIndexList;
  RoutineHandle _Enumerator_Difficulty_Desc;
};

}  // namespace farland
