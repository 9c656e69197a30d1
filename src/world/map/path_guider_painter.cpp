/*
 * Shows one of two arrows at the bearer and turns it toward the last drawn destination. Draw and
 * Erase record which arrows are wanted and switch them, and each late frame places the active one
 * again.
 */
#include "world/map/path_guider_painter.h"

#include "data/state/option_manager.h"
#include "engine/scene/layout_registry.h"
#include "foundation/facts.h"
#include "net/client/session_facts.h"
#include "world/targeting/field_targets.h"

namespace farland {
namespace {

constexpr Vec3 kAboveGround{0, 0.12f, 0};

// Auto mode or a held attack target counts as fighting, which hides the quest arrow. A missing
// manager counts as no.
bool IsFighting() {
  const auto options = OptionManager::Instance();
  const auto targets = FieldTargets::Held();
  return (options && options->AutoSetting.Get()) || (targets && targets->AttackTarget());
}

}  // namespace

FARLAND_COMPONENT(PathGuiderPainter);

void PathGuiderPainter::OnCreate() {
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  Hear<CharacterSelectAsked>(this, [this] { Erase(false); });
}

// The arrows do not become its children: a unit is pooled, and would take them along into its next life.
void PathGuiderPainter::Attach(SceneObject& parent) { _Bearer = parent; }

void PathGuiderPainter::Draw(Vec3 position, bool isMapMove) {
  _destinationPos = position;
  (isMapMove ? _isMapMove : _isQuestMove) = true;
  _MapGuiderArrow->SetActive(isMapMove);
  _GuiderArrow->SetActive(!isMapMove && !IsFighting());
  PlaceArrows();
}

void PathGuiderPainter::Erase(bool isMapMove) {
  (isMapMove ? _isMapMove : _isQuestMove) = false;
  // Visibility follows the remembered wishes, so erasing the map arrow brings back a quest arrow
  // that is still wanted.
  _MapGuiderArrow->SetActive(_isMapMove);
  _GuiderArrow->SetActive(_isQuestMove && !IsFighting());
}

void PathGuiderPainter::OnDisable() {
  // Erase uses both arrows unchecked, and either may already be gone when this is disabled.
  if (_GuiderArrow && _MapGuiderArrow) Erase(false);
}

void PathGuiderPainter::PlaceArrows() {
  for (SceneObject* arrow : {_GuiderArrow.Get(), _MapGuiderArrow.Get()}) {
    if (!arrow->ActiveSelf()) continue;
    if (_Bearer) arrow->SetPosition(_Bearer->Position() + kAboveGround);
    // Aiming at the arrow's own height keeps it level. It is moved first, since the direction
    // depends on where it stands.
    arrow->LookAt({_destinationPos.x, arrow->Position().y, _destinationPos.z});
  }
}

}  // namespace farland
