#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/rx/observable.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class Canvas;
struct GenerateUserInfo;
class Template;
class UnitTitleUI;

// The fixed objects of the world scene: the markers of a tap, the layers of title bars and the waiting indicators.
// Attributes: the layouts `unitTitle`, `npcTitle` and `monsterTitle`.
class BattleSceneController : public SingletonClassWithoutDontDestroy<BattleSceneController> {
 public:
  // At the start of each map.
  void InitBattleSceneController();

  // Marks where the player is walking to, until OffViewTouch.
  void MoveTouchPoint(Vec3 pos);
  // With `checkNear`, a marker more than a unit away from the given point stays.
  void OffViewTouch(bool checkNear = false, float myPosX = 0, float myPosZ = 0);
  bool IsPlayingViewTouch() const { return _TouchPoint->ActiveSelf(); }
  // Nothing while the marker is hidden.
  std::optional<Vec3> GetViewTouchPos() const;
  // Flashes for a second.
  void UnWalkableTouchPoint(Vec3 pos);

  // Pooled title bars; empty when the scene has no template for them. The record may be null.
  Ref<UnitTitleUI> MakeUnitTitle(SceneObject& plyer, const std::string& name, const GenerateUserInfo* generateUserInfo);
  Ref<UnitTitleUI> MakeMonsterTitle(SceneObject& plyer, const std::string& name,
                                    const GenerateUserInfo* generateUserInfo);
  Ref<UnitTitleUI> MakeNpcTitle(SceneObject& plyer, const std::string& name);

  // Both block the interface while a request waits for its answer.
  void OnSimpleServerProgress(bool value) { _SimpleServerProgressObj->SetActive(value); }
  void OnServerProgress(bool value) { _ServerProgressObj->SetActive(value); }
  bool IsSimpleServerProgress() const { return _SimpleServerProgressObj->ActiveInHierarchy(); }
  // The small indicator of the scene in use; nothing outside the world scene.
  static void ShowSimpleProgress(bool shown) {
    if (const auto scene = Instance()) scene->OnSimpleServerProgress(shown);
  }

  SceneObject& PlayerParent() const { return *_PlayerParent; }
  SceneObject& UnitsParent() const { return *_UnitsParent; }
  const Ref<Canvas>& UnitTitleParent() const { return _UnitTitleParent; }

  void Configure(LayoutReader& layout) override;

  Observable<bool> IsPrison;
  Observable<bool> IsTowerMode;
  int32_t UnitTotal = 0;
  bool IsGachaActionDoing = false;
  bool IsAutoGetItem = false;
  bool IsTouchPointHide = false;

 private:
  using TemplatePtr = std::shared_ptr<const Template>;

  void OnStart() override;

  Routine HideUnwalkableLater();
  Ref<UnitTitleUI> MakeTitle(const TemplatePtr& source, Canvas& layer, SceneObject& plyer, const std::string& name,
                             const GenerateUserInfo* info);

  Control<SceneObject> _PlayerParent{this, "Players"};
  Control<SceneObject> _UnitsParent{this, "Units"};
  Control<SceneObject> _TouchPoint{this, "TouchPoint"};
  Control<SceneObject> _UnwalkableTouchPoint{this, "UnwalkableTouchPoint"};
  Control<Canvas> _UnitTitleParent{this, "UnitTitles"};
  Control<Canvas> _NpcTitleParent{this, "NpcTitles"};
  Control<Canvas> _MonsterTitleParent{this, "MonsterTitles"};
  Control<SceneObject> _ServerProgressObj{this, "ServerProgress"};
  Control<SceneObject> _SimpleServerProgressObj{this, "SimpleServerProgress"};
  TemplatePtr _UnitTitleUiPrefab, _NpcTitleUiPrefab, _MonsterTitleUiPrefab;
  RoutineHandle _UnwalkableViewTouchPoint;
};

// The small waiting indicator, for callers that may run outside the world scene.
void ShowSimpleServerProgress(bool value);

}  // namespace farland
