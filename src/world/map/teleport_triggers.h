#pragma once

#include "engine/scene/control.h"
#include "engine/tween/ease.h"
#include "world/map/game_trigger.h"

namespace farland {

class SpriteRenderer;

// A gate to the row `teleport` of the teleport table, open while its Condition records hold.
class TelpoertTriggerBase : public GameTrigger {
 public:
  virtual bool Executeable() const { return QuestCondition::AllHold(IsQuestComplete); }
  void Configure(LayoutReader& layout) override;

  int32_t teleportIndex = 0;
  std::vector<QuestCondition> IsQuestComplete;

 protected:
  void RequestTeleport() const;
};

// Takes the player who walks into it.
class TeleportTrigger : public TelpoertTriggerBase {
 public:
  void ExecuteTrigger() override;

 private:
  static constexpr float retry_delay = 0.25f;

  void OnFrame() override;
  void OnContactEnded(bool) override { IsTrigger = false; }

  float delay = 0;
};

// Takes the player who stands in it and taps its child "Icon". `icon` names a sprite of the common atlas for that.
class TeleportTriggerWithIcon : public TelpoertTriggerBase {
 public:
  void OnClickTriggerIcon() { ExecuteTrigger(); }
  void ExecuteTrigger() override;
  void Configure(LayoutReader& layout) override;

 private:
  void OnCreate() override;

  std::string iconSpriteName;
  Control<SpriteRenderer> spriteRenderer{this, "Icon"};
};

// Asks the player who walks into it.
class TeleportTriggerWithPopup : public TelpoertTriggerBase {
 public:
  void ExecuteTrigger() override;
  void DialogResult(bool yes);

 private:
  void OnContactBegan(bool isPlayer) override;
  void OnContactEnded(bool) override {}
};

// A portal under its destination's name. Its icon grows as the player comes near, and then answers a tap.
// Attributes: `kind`, `grow`, `seconds`, `ease`, and an icon for each kind: <Picture kind="UpStair" sprite="..."/>.
class NearScaleIconTrigger : public TelpoertTriggerBase {
 public:
  FARLAND_NESTED_ENUM(Type, int32_t, None, UpStair, DownStair, DungeonMove, FieldMove);

  static constexpr const char* BluePortalWaypointBundleName = "effect_waypoint_00";
  static constexpr const char* RedPortalWaypointBundleName = "effect_waypoint_01";

  // A sprite of the common atlas; empty for None.
  static std::string GetAtlasNameByIconType(Type icontype);

  bool Executeable() const override { return triggered && TelpoertTriggerBase::Executeable(); }
  void ExecuteTrigger() override;
  void CreateWaypointEffect();
  void Configure(LayoutReader& layout) override;

  Type icontype = Type::None;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnContactBegan(bool isPlayer) override;
  void OnContactEnded(bool isPlayer) override;

  void RegisterTitle();
  void ShowNear(bool near);

  Control<SpriteRenderer> targetSprite{this, "ScaleIcon"};
  Control<SpriteRenderer> _childFocusMark{this, "ScaleIcon/ScaleIconMark"};
  Vec2 _MaxScale{1.25f};
  Vec2 _OriginalScale{1};
  Ease ease = Ease::OutBounce;
  float duration = 0.25f;
  bool triggered = false;
  Ref<SceneObject> _Waypoint;
};

}  // namespace farland
