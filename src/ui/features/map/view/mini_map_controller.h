#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/tables/table_manager.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/control.h"
#include "support/ordered_map.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/map/state/npc_info_manager.h"
#include "ui/features/map/view/mini_map_markers.h"
#include "ui/framework/bound_list.h"

namespace farland {

class MapDragger;
class MapMoveController;
class MiniMapArrow;
class MiniMapUIGuider;

// An entry of the area map's list: an NPC, or else a portal.
struct MiniMapEntry {
  std::optional<NPCData> Npc;
  PortalInfo Portal;
};

// One NPC or portal in the area map's list: a tap walks there, or shows the portal's stage.
class MinimapIconSlot : public Component {
 public:
  enum class SlotType { NPC, TELEPORT };

  void SettingView(const MiniMapEntry& entry);
  // Chosen on the player's own stage only, where a tap walks there.
  void MarkSelected(bool value) { _BGSelected->SetActive(value); }

 private:
  void Init(const NPCData& npcInfo);
  void InitTeleport(uint32_t index, const PortalInfo& data);
  void OnClick_InfoBtn();
  void OnClick_MapImageInfoBtn();

  Control<Button> _InfoBtn{this, "InfoBtn", &MinimapIconSlot::OnClick_InfoBtn};
  Control<Button> _MapImageInfoBtn{this, "MapImageInfoBtn", &MinimapIconSlot::OnClick_MapImageInfoBtn};
  Control<Text> _NpcName{this, "NpcName"};
  Control<Image> _Icon{this, "Icon"};
  Control<SceneObject> _BGSelected{this, "BGSelected"};
  Vec3 _position{0};
  SlotType _slotType = SlotType::NPC;
  std::string _jobName, _npcName;
  uint32_t _stageIndex = 0;
};

// The name of the NPC chosen on the area map, over its place: its title above it, on a band of its own, when it has
// one.
class MiniMapNPCNameSelect : public Component {
 public:
  void Show(Vec3 position, const std::string& npcName, const std::string& jobName);
  void Hide() { SetActive(false); }

 private:
  Control<SceneObject> _JobNameBG{this, "JobNameBG"};
  Control<SceneObject> _NameBG{this, "NameBG"};
  Control<Text> _NPCJobName{this, "NPCJobName"};
  Control<Text> _NPCName{this, "NPCName"};
};

// A monster of a stage with what it drops.
struct StageMonster {
  int32_t MonsterIndex = 0;
  Rows<TBL::FLM_Gacha::Gacha> Drops;
};

// A monster of the shown stage, with the time boss's mark; a tap shows what it drops.
class MiniMapMonsterSlot : public Component {
 public:
  void SettingView(const StageMonster& monster);

 private:
  void OnClick_InfoBtn();

  Control<Button> _InfoBtn{this, "InfoBtn", &MiniMapMonsterSlot::OnClick_InfoBtn};
  Control<Image> _Icon{this, "Icon"};
  Control<Text> _Name{this, "Name"};
  Control<SceneObject> _Select{this, "Select"};
  Control<SceneObject> _TimeBossIcon{this, "TimeBossIcon"};
  Rows<TBL::FLM_Gacha::Gacha> _gachaList;
  int32_t _monsterIndex = 0;
};

// The area map: one stage's picture with its NPCs, portals, quests and the player, the lists of its NPCs, monsters
// and their loot, and on the player's own stage a tap on the picture or on an NPC walks there. Attributes: `icon`,
// `slot`, `monsterSlot` and `itemSlot` (layouts).
class MiniMapController : public Component {
 public:
  using StageRow = MiniMapHelper::StageRow;

  void Open();
  void SetActive(bool enable);
  void LoadMiniMapImage(StageRow stageData, uint32_t worldMapIndex);
  void UpdatePlayerArrowPosition();
  void MoveToCenterPosition(float x, float y);
  void SetSelectIconSlot(Ref<MinimapIconSlot> slot);
  void SetPositionAndNpcName(Vec3 position, std::string npcName, std::string jobName);
  void HideNpcName() { _MiniMapNPCNameSelect->Hide(); }
  bool IsMapDragging() const;
  // The list entry of the unit, for the tutorial's focus.
  Ref<SceneObject> GetNpcListItem(int32_t npcIndex) const;
  bool IsPathMove() const { return isPathMove; }
  StageRow ShownStage() const { return _stageData; }
  // The world point under a screen point of the picture, on the ground.
  Vec3 ScreenToWorld(Vec2 screenPoint) const;
  MiniMapUIGuider& Guider() const { return *_MiniMapUIGuider; }
  // Time bosses of the player's stage.
  void AddMonsterIcon(int32_t entityId, Vec3 position);
  void RemoveMonsterIcon(int32_t entityId) { MiniMapHelper::RemoveMonsterIcon(entityId, monsterIconDictionary); }
  void RemoveAllMonsterIcon() { MiniMapHelper::RemoveAllMonsterIcon(monsterIconDictionary); }
  void ActiveMonsterIcons(bool value);
  void DestoryMonsterIcons() { RemoveAllMonsterIcon(); }
  // The frame's sizes of the texts over the picture.
  void SetFullScreen(bool full);
  // After the viewport changed: the bounds again, and the picture kept within them.
  void ClampPosition();
  // Moves the picture just enough that no marker starts cut at the viewport's edge.
  void KeepMarkersInView();
  void ClearMinimapImage();
  // The party's members on the picture, against the shown stage.
  PartyMarkers& PartyPositions() { return partyPositionObjList; }
  const MarkerLayer& IconLayer() const { return _IconLayer; }
  void CalcualteAndDrawQuestMark(uint32_t mapIndex);
  void RedrawQuestMarks();
  // The window adds each placement of the stage: a quest icon, or else an NPC entry; then the monsters.
  Ref<SceneObject> AddQuestIcon(const NPCData& npcInfo, uint32_t mapIndex);
  void AddNPCInfo(const NPCData& npcInfo);
  void LoadMonsterAndGameItemImages(const std::vector<int32_t>& monsterIndexList);

  void Configure(LayoutReader& reader) override;

 private:
  void OnStart() override;
  void LoadNearScaleIconTrigger(StageRow stage);
  void OnTap(const PointerEvent& event);
  void WalkTo(Vec3 position) const;
  // The monster's drops, which also join the stage's item list.
  Rows<TBL::FLM_Gacha::Gacha> LoadGameItemDictionary(int32_t monsterIndex);
  void ShowRecommendedPower();
  void ClearLists();

  Control<SceneObject> _ContentMain{this, "MinimapContentMain"};
  // The NPCs as the window adds them, and the portals as the stage's file tells them.
  BoundList<MinimapIconSlot> _Entries{this, "NPCContentMain"};
  BoundList<MiniMapMonsterSlot> _Monsters{this, "MonsterContentMain"};
  // Every drop of the stage's monsters but zen, once each, in the order first met.
  BoundList<ViewItemSlot> _GameItems{this, "GameItemContentMain"};
  Control<SceneObject> _IconRoot{this, "IconRoot"};
  Control<Image> _MiniMapImageObj{this, "MiniMapImage"};
  Control<Text> _ZoneText{this, "ZoneText"};
  Control<SceneObject> _MonsterText{this, "MonsterText"};
  Control<SceneObject> _GameItemText{this, "GameItemText"};
  Control<SceneObject> _CombatPowerInfo{this, "CombatPowerInfo"};
  Control<Text> _CombatPowerLabel{this, "CombatPowerLabel"}, _CombatPowerText{this, "CombatPowerText"};
  Control<Text> _AlertText{this, "AlertText"};
  Control<MapDragger> _MapDragger{this, "AreaViewport"};
  Control<MapMoveController> _MapMoveController{this, "AreaViewport"};
  Control<SceneObject> _MapContent{this, "MapContent"};
  Control<MiniMapArrow> _MiniMapArrow{this, "Arrow"};
  Control<MiniMapUIGuider> _MiniMapUIGuider{this, "GuideArrows"};
  Control<MiniMapNPCNameSelect> _MiniMapNPCNameSelect{this, "NPCNameSelect"};

  MarkerLayer _IconLayer;
  Ref<MinimapIconSlot> _selectIconSlot;
  Vec3 _moveToPosition{0};
  bool isPathMove = false;
  IconList npcIconList, questMarkList;
  OrderedMap<uint32_t, int32_t> gameItemDictionary;  // item index, by first sight
  MonsterIcons monsterIconDictionary;
  PartyMarkers partyPositionObjList;
  uint32_t _worldMapIndex = 0;
  StageRow _stageData;
  bool _isOpen = false;
  Scope _Stage;  // ends when another stage is shown
};

}  // namespace farland
