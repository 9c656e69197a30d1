/*
 * Flies an effect in a straight line from shooter to target and lands the attack on arrival.
 * SettingData does the whole launch: it fixes both end points, turns the object and starts the
 * tween whose completion lands the hit. The end point is not updated in flight, and a target that
 * vanishes on the way ends the bullet without a hit.
 */
#include "world/effects/effect_bullet.h"

#include "data/tables/groups/bullet_table.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "rules/directions.h"
#include "world/effects/effect_manager.h"
#include "world/effects/screen_roll.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr float kMuzzleDistance = 1.5f;

// Normalized before y is dropped, so a sloping shot steps less than 1 over the ground: from (0, 0,
// 0) to (3, 4, 0) it gives (0.6, 0, 0).
Vec3 GroundStep(Vec3 from, Vec3 to) { return Normalized(to - from) * Vec3(1, 0, 1); }

}  // namespace

FARLAND_COMPONENT(EffectBullet);

void BulletShot::Land() const {
  if (From && To && Kind != DamageType::None) From->DoNewDamageAction(To, Pos, 0, Kind, Hp, Mp, Damage, true);
}

void EffectBullet::Configure(LayoutReader& layout) {
  Effect::Configure(layout);
  layout.Read("bulletStyle", _bulletStyle);
  layout.Read("shootEffect", _ShootEffectName);
  // Face uses the sprite without a test in this style, so its absence is reported here.
  if (_bulletStyle == BulletStyle::Object2D && !_spriteRenderer) {
    layout.Fail("[EffectBullet] Cannot found Sprite renderer!!! => " + Object().Name());
  }
}

void EffectBullet::SettingData(BulletShot shot) {
  _Shot = std::move(shot);
  // Aim comes first, because placing, turning and timing all read the points it sets.
  Aim();
  Object().SetPosition(_startPos);
  Face();

  float seconds = _Shot.BulletTime;
  if (seconds <= 0) {
    const auto speed = static_cast<float>(_Shot.Row->Speed);
    // A distance of 12 at speed 8 takes 1.5 s; a speed of 0 gives no flight time instead of a
    // division by zero.
    seconds = speed > 0 ? glm::distance(_startPos, _destPos) / speed : 0;
  }
  MoveTo(Object(), _destPos, seconds).SetEase(Ease::Linear).OnComplete(this, [this] {
    if (_Shot.To) Hit();
    DoDestory();
  });
  _isMoving = true;

  if (!_ShootEffectName.empty() && _Shot.From) {
    EffectManager::CreateEffectAsync(_ShootEffectName, _startPos, _Shot.From->Object());
  }
}

void EffectBullet::Aim() {
  if (!_Shot.From || !_Shot.To) return;
  _startPos = _Shot.From->position();
  _destPos = _Shot.To->position();
  _startPos.y = HeightOn(_Shot.From->UnitHeight, _startPos.y);
  _destPos.y = HeightOn(_Shot.To->UnitHeight, _destPos.y);
  // For a level shot with a width of 0.5, this moves the start by 1 and the next line by 1.5, so
  // 2.5 in all.
  _startPos += GroundStep(_startPos, _destPos) * 2.f * _Shot.From->BulletPositionWidth;
  _startPos += GroundStep(_startPos, _destPos) * kMuzzleDistance;
}

void EffectBullet::Face() {
  if (_bulletStyle == BulletStyle::Object3D) return Object().LookAt(_destPos);
  _spriteRenderer->SetLocalRotation(ScreenRoll(_destPos - _startPos));
}

void EffectBullet::Hit() {
  // The hit may be the end of either unit.
  const Vec3 point = _Shot.To->position();
  const float height = _Shot.To->UnitHeight;
  const Direction facing = _Shot.From ? Helpers::GetReverseDir(_Shot.From->Dir) : Direction::None;
  _Shot.Land();

  const std::string& effect = _Shot.Row->HitEffect;
  if (effect.size() < 2 || _Shot.Kind == DamageType::Missed) return;
  // Tested again because landing may have ended the target; the effect then still shows at the
  // saved point.
  if (_Shot.To && !_Shot.To->CheckEffectAttachable(effect)) return;
  EffectManager::CreateEffectWithDirAsync(effect, point, nullptr, height, facing);
}

void EffectBullet::OnLateFrame() {
  // Before SettingData has run the target is empty too; the flag keeps that from ending the
  // bullet.
  if (_isMoving && !_Shot.To) DoDestory();
}

void EffectBullet::DoDestory() {
  // Stops the flight first, so that its completion cannot land a hit after an early end.
  KillTweens(Object());
  Effect::DoDestory();
}

}  // namespace farland
