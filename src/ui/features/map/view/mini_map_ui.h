#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "ui/features/map/view/mini_map_markers.h"

namespace farland {

class MiniMapArrow;

// The minimap of the head-up display, with the names of the stage and the zone.
// The attribute `icon` is the layout of all its markers.
class MiniMapUI : public SingletonClassWithoutDontDestroy<MiniMapUI> {
 public:
  using StageRow = MiniMapHelper::StageRow;

  void LoadMiniMapImage(StageRow stageData);
  void ClearMinimapImage();
  // By how hard the stage is for the player.
  void SetMapNameColor(StageRow stage);

  void ShowQuestMark(const Unit2D& unit, TBL::QuestType questType, bool show, bool isEnable, bool isComplete);
  void ClearQuestIcon();

  // Time bosses.
  void AddMonsterIcon(int32_t entityId, Vec3 position);
  void RemoveMonsterIcon(int32_t entityId) { MiniMapHelper::RemoveMonsterIcon(entityId, monsterIconDictionary); }
  void RemoveAllMonsterIcon() { MiniMapHelper::RemoveAllMonsterIcon(monsterIconDictionary); }

  // It follows the party's members by itself, but must be told their numbers and positions.
  void UpdatePartyNumber(const PartyMemberInfo& member, int32_t number);
  void UpdatePartyMemberPosition(const FarlandProtocol::PartyUpdatePartherInfo& partyInfo);
  void HidePartyMemberPosition();

  // Folding. A stage whose minimap is locked stays folded.
  void ActiveMiniMap(bool value);
  void HideMiniMap(bool value);
  bool IsHideMiniMap() const { return _IsHideMiniMap; }
  // A stage whose minimap is locked stays folded.
  bool IsLocked() const { return _minimapType == TBL::MiniMapType_Lock; }
  // The whole panel.
  void OnUI(bool value);

  void UpdatePlayerArrowPosition();

  void Configure(LayoutReader& layout) override;

 private:
  void OnStart() override;

  void WatchParty();
  void AddPartyMember(const PartyMemberInfo& member);
  void ShowStageName(StageRow stage);
  void LoadIcons();
  void OnClick_SetFullBtn();
  void OnClick_FoldBtn();

  Control<SceneObject> _BaseObj{this, "Base"};
  Control<SceneObject> _MinimapObj{this, "Map"};
  Control<Text> _MapName{this, "MapName"};
  Control<Text> _ZoneText{this, "ZoneText"};
  Control<Text> _AlertText{this, "AlertText"};
  Control<Button> _SetFullBtn{this, "SetFullBtn", &MiniMapUI::OnClick_SetFullBtn};
  Control<Button> _FoldBtn{this, "FoldBtn", &MiniMapUI::OnClick_FoldBtn};
  Control<Image> _MiniMapImage{this, "Picture"};
  Control<SceneObject> _NpcIconMain{this, "Icons"};
  Control<MiniMapArrow> _MiniMapArrow{this, "Arrow"};

  MarkerLayer _IconLayer;
  MarkerLayer _MarkerLayer;  // Over the icons: whatever moves.
  IconList npcIconList;
  QuestIcons questIconDictionary;
  MonsterIcons monsterIconDictionary;
  PartyMarkers partyPositionObjList;
  Scope _Stage;  // Ends when another stage is shown.
  StageRow _stageData;
  TBL::MiniMapType _minimapType = TBL::MiniMapType_Max;
  bool _IsHideMiniMap = false;
};

}  // namespace farland
