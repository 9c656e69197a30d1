#pragma once

#include "data/tables/table_fwd.h"
#include "protocol/messages/enums.h"
#include "support/checked_ptr.h"
#include "world/effects/effect.h"

namespace farland {

class Unit2D;

// A ranged attack on its way: all that the shooter needs to land the hit when it arrives.
struct BulletShot {
  Checked<const TBL::FLM_Bullet::Bullet> Row;
  Ref<Unit2D> From;
  Ref<Unit2D> To;
  int32_t Pos = 0;       // The attack's packed position.
  float BulletTime = 0;  // Seconds of flight; 0 takes the row's speed.
  DamageType Kind = DamageType::None;
  int32_t Hp = 0;  // What the target has left.
  int32_t Mp = 0;
  int32_t Damage = 0;

  // Has the shooter show the hit, if both units are still there.
  void Land() const;
};

// Flies straight at where the target stood. With `bulletStyle` Object2D its child "Sprite", drawn pointing up, is
// rolled toward the target; with Object3D the whole object looks at it. `shootEffect` plays where it starts.
class EffectBullet : public Effect {
 public:
  FARLAND_NESTED_ENUM(BulletStyle, int32_t, Object2D, Object3D);

  void SettingData(BulletShot shot);
  Vec3 startPos() const { return _startPos; }
  void DoDestory() override;
  void Configure(LayoutReader& layout) override;

 private:
  void OnStart() override { StartDestroy(); }
  void OnLateFrame() override;
  void Aim();
  void Face();
  void Hit();

  Control<SceneObject> _spriteRenderer{this, "Sprite", kOptional};
  BulletStyle _bulletStyle = BulletStyle::Object2D;
  std::string _ShootEffectName;
  BulletShot _Shot;
  Vec3 _startPos{0};
  Vec3 _destPos{0};
  bool _isMoving = false;
};

}  // namespace farland
