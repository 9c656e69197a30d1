/*
 * Gives a unit its look and keeps body, hit box and shader in step with it. CheckChangePoly is the
 * way in: ChooseResource fills _UnitResource for the present form or weapon, then a controller is
 * found and SetAniController fits the unit to it. That order matters, because SetAniController
 * reads run and step values from _UnitResource without testing it. The remaining methods work on
 * the sprite or its effects, and ChangeShader depends on the buff list as well as on who the unit
 * is and whether it is dead.
 */
#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/debug.h"
#include "foundation/facts.h"
#include "rules/classifications.h"
#include "support/strings.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/looks_ahead.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_effects.h"
#include "world/units/unit_facts.h"
#include "world/units/unit_shader_controller.h"
#include "world/units/unit_trail_effect.h"

namespace farland {
namespace {

// The field's camera never turns.
constexpr Vec3 kCameraAngles{30, 45, 0};

}  // namespace

void Unit2D::CheckChangePoly() {
  // Failing here or at the controller below returns before SetAniController, so the controller
  // already on the animator stays in place.
  if (!ChooseResource()) return;
  if (IsMyEntity()) Publish(OwnLookChosen{_UnitResource->PortraitImageFileFull});
  const auto manager = EntityManager::Instance();
  // A controller read ahead for the field is taken first. Only when there is none is the asset
  // loaded on the spot, which makes the caller wait for it.
  ControllerPtr controller = manager ? manager->FindLookAhead(*_UnitResource) : nullptr;
  if (!controller) {
    controller = VessaAddressableManager::LoadAssetForceSync<AnimatorController>(ControllerKeyOf(*_UnitResource));
  }
  if (!controller) return;
  SetAniController(std::move(controller));
  ApplyAttackSpeed();
}

bool Unit2D::ChooseResource() {
  // With PolyUnitIndex 0 the look comes from EntityType and WeaponIndex. From 1 upwards the form's
  // own index is the key and the item is 0, so the weapon in hand has no say in the look.
  const bool transformed = PolyUnitIndex >= 1;
  const auto form = transformed ? TableManager::GetUnitData(PolyUnitIndex) : nullptr;
  // CalculateBulletHitLength uses this speed while the unit is transformed; 0 gives its bullets no
  // flight time.
  PolyBulletSpeed = form ? TableManager::GetRemoteSpeed(form->Remote) : 0;
  SettingUnitResource(transformed ? PolyUnitIndex : EntityType, transformed ? 0 : WeaponIndex);
  if (_UnitResource) return true;
  Debug::LogErrorFormat("리소스가 없음!! EntityType[{0}], WeaponIndex[{1}], PolyUnitIndex[{2}]", EntityType,
                        WeaponIndex, PolyUnitIndex);
  return false;
}

void Unit2D::SettingUnitResource(int32_t key, int32_t itemIndex) {
  const auto row = TableManager::GetUnit(key);
  // A key without a unit row leaves the resource, size and event times as they were.
  if (!row) return;
  const auto weapon = TableManager::GetItem(itemIndex);
  // Without an item row the resource is looked up under the zero value of ItemType.
  const TBL::ItemType weaponType = weapon ? weapon->ItemType : TBL::ItemType{};
  _UnitResource = TableManager::GetResourceAni(row->ResourceIndex, weaponType);
  if (!_UnitResource) {
    Debug::LogErrorFormat("Unit Resource not found!!! ResourceIndex : {0}, ItemType : {1}", row->ResourceIndex,
                          EnumName(weaponType));
  }
  SetSize(row->SizeX, row->SizeY, row->PosY);
  aniEventTimes = TableManager::GetUnitAniTimes(_UnitResource);
}

void Unit2D::SetSize(float sizeX, float sizeY, float posY) {
  // Body and hit box get the same scale and height, so that the box, measured later from the
  // picture's own bounds, still covers the scaled picture.
  for (SceneObject* part : {&_characterSprite->Object(), &_Collider->Object()}) {
    part->SetLocalScale({sizeX, sizeY, 1});
    part->SetLocalPosition({0, posY, 0});
  }
  UnitHeight = sizeY;
}

void Unit2D::SetAniController(ControllerPtr controller) {
  // The old controller has to go first: ReleaseController also clears the animator's controller,
  // and would take the new one away if it ran after SetController.
  ReleaseController();
  _characterSprite->SetFlip(false, false);
  _animator->SetController(controller);
  _shownActionType = 0;  // A controller starts from its own values.
  _Controller = std::move(controller);
  // The old controller's states are never left, so nothing else would clear these.
  IsActionAnimationPlaying = IsSkillAnimationPlaying = false;
  PlayDirection();
  ReplayAnimation();
  // The box is measured from the picture the sprite holds at this moment, so this follows the
  // calls that set the animation going.
  SetColliderResize();

  HasSpecialMotion = FLM_Extentions::IsTownNPC(SpeciesType) && _animator->HasParameter("SpecialMotion");
  if (HasSpecialMotion) WakeUpdates();
  HasRun = _UnitResource->IsRun;
  _fastSpeed = _UnitResource->StepSize;
  _fastRunSpeed = _UnitResource->RunStepSize;
  SetBattleMoveSpeed(static_cast<float>(Stat.MoveSpeed));
  MakeRootEffect();
}

void Unit2D::ReleaseController() {
  // A second call does nothing, because the field is emptied below before the asset is given back.
  if (!_Controller) return;
  // Monsters come and go all the time, so their bundles stay loaded until the map changes; so does one read ahead for
  // the field, should this be the last to let go of it.
  const ControllerPtr current = std::exchange(_Controller, nullptr);
  GiveBackAs(current, Npc);
  VessaAddressableManager::UnloadAsset(current, Npc);
  if (_animator) _animator->SetController(nullptr);
  _shownActionType = 0;
}

// The hit box covers the first picture, and stands square to the camera as the body does.
void Unit2D::SetColliderResize() {
  const SpritePtr& picture = _characterSprite->GetSprite();
  // Without a picture there is nothing to measure, and the box keeps its former shape.
  if (!picture) return;
  const Rect& bounds = picture->Bounds();
  _Collider->SetCenter({bounds.Center(), 0});
  _Collider->SetSize({bounds.Size(), 0});
  _Collider->Object().SetRotation(FromEuler(kCameraAngles));
  BulletPositionWidth = bounds.width;
}

void Unit2D::MakeRootEffect() {
  if (_UnitResource) ShowRootEffect(*this, _rootPolyEffect, _UnitResource->RootEffectFile, UnitHeight);
}

void Unit2D::ChangeShader(bool isMe, bool isDeath) {
  if (!_ShaderController) return;
  // A tower is drawn as somebody else's even when isMe is true. The buffs are an input too, so
  // code that changes m_buffList has to call this again.
  _ShaderController->ChangeShader(UnitType, isMe && !FLM_Extentions::IsTower(UnitType), isDeath, *_characterSprite,
                                  *_animator, m_buffList);
}

void Unit2D::SetOutline(bool shown, Color color) { _characterSprite->SetOutline(shown ? color : kClear); }

void Unit2D::ShowSprite(bool show) {
  _characterSprite->SetEnabled(show);
  if (!_unitTitleUI) return;
  show ? OnUnitTitleUICheck() : _unitTitleUI->OnUnitTitle(false, false);
}

void Unit2D::ChangeSortingOrder(int orderCount) { _characterSprite->SetSortOrder(orderCount); }

void Unit2D::StartHitShader(bool isCritical) {
  // A new hit restarts the flash, so the end of an earlier one does not cut it short. A critical
  // hit stays lit for 0.2 seconds, another for 0.1.
  if (ActiveInHierarchy()) RestartRoutine(_Flash, FlashSprite(isCritical ? 0.2f : 0.1f));
}

void Unit2D::StopHitShader() {
  _Flash.Stop();
  // Stopping the routine skips its last step, so without this line the sprite would stay lit.
  _characterSprite->SetFlash(0);
}

Routine Unit2D::FlashSprite(float seconds) {
  _characterSprite->SetFlash(1);
  co_await Seconds(seconds);
  _characterSprite->SetFlash(0);
}

void Unit2D::ShowRushEffect() {
  if (_trailEffect) _trailEffect->Show(true);
}

void Unit2D::ShowBackStepEffect() {
  if (_trailEffect) _trailEffect->Show(false);
}

void Unit2D::WeakShake() {
  if (!FLM_Extentions::IsTower(UnitType)) return;
  SceneObject& body = _characterSprite->Object();
  // A shake still running is brought to its end first; otherwise the new one would start from a
  // shifted position and the tower could drift.
  CompleteTweens(body);
  ShakePosition(body, {.Strength = 0.05f, .Vibrato = 1, .Randomness = 0}, 0.1f).SetLoops(2);
}

}  // namespace farland
