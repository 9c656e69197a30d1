/*
 * Loads an effect asset under a slot and keeps at most one instance. Showing anything goes through
 * Load, which clears first; Clear both releases the instance and ends the scope that a pending
 * load is tied to, so a late arrival is released instead of shown.
 */
#include "ui/framework/slot_effect.h"

#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/layout.h"
#include "rules/object_chores.h"
#include "world/effects/effect.h"

namespace farland {
namespace {

void Release(const Ref<SceneObject>& effect) {
  if (!effect) return;
  effect->SetActive(false);
  VessaAddressableManager::ReleaseInstance(effect, true);
}

}  // namespace

void SlotEffect::Show(const std::string& key, SceneObject& parent, bool behindSiblings) {
  Load(key, parent, {0, 0, 0.01f}, Vec3(1), behindSiblings);
}

void SlotEffect::ShowAt(const std::string& key, SceneObject& parent, Vec3 localPos, Vec3 localScale) {
  Load(key, parent, localPos, localScale, false);
}

void SlotEffect::Load(const std::string& key, SceneObject& parent, Vec3 localPos, Vec3 localScale,
                      bool behindSiblings) {
  // Must come before the Owner is taken from _Load below, since Clear resets that scope and would
  // end the new load too.
  Clear();
  Helpers::CreateEffect(key, parent, nullptr, localPos, localScale,
                        [this, load = Owner(_Load), behindSiblings](Ref<SceneObject> effect) {
                          // Checked before any member is touched: the scope ends with this object,
                          // so `this` may be gone by now.
                          if (!load) return Release(effect);
                          _Instance = effect;
                          if (effect && behindSiblings) effect->MoveToFirst();
                        });
}

void SlotEffect::Play(const std::string& key, SceneObject& parent) {
  const auto effect = _Instance ? _Instance->Get<EffectUI>() : nullptr;
  // Also taken when the instance has no EffectUI; it is then loaded anew.
  if (!effect) return Show(key, parent);
  _Instance->SetActive(true);
  effect->PlayEffect();
}

void SlotEffect::ShowGrade(int grade, Ref<SceneObject> parent) {
  if (grade < 2 || !parent) return Clear();
  // Grade 3 loads "effect_item_grade_3", placed behind the slot's other children.
  Show("effect_item_grade_" + std::to_string(grade), *parent, true);
}

void SlotEffect::Clear() {
  _Load.Reset();
  Release(std::exchange(_Instance, nullptr));
}

void SlotGradeEffectView::ChangeMaskSize(float sizeX, float sizeY) {
  if (_maskRect) RectTransform::Of(*_maskRect).SetSize({sizeX, sizeY});
}

FARLAND_COMPONENT(SlotGradeEffectView);

}  // namespace farland
