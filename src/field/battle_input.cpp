/*
 * Turns touches and the joystick into orders for the player's unit: walking, targeting, item
 * clicks and triggers. InitControl has to run first, since it hooks up the touch events and looks
 * for the joystick. A touch is resolved to a scene object and then handled as a unit, an item, a
 * trigger or ground, and ProcessClick serves both taps and long holds. ReadJoystick either pans
 * the camera, steers or releases, and while the stick steers, _JoyStickMoved keeps a held touch
 * from giving walk orders too.
 */
#include <cmath>
#include "solo/directing_pauses.h"

#include "data/state/option_manager.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "field/field_touches.h"
#include "foundation/facts.h"
#include "rules/classifications.h"
#include "rules/scene_layers.h"
#include "support/numeric.h"
#include "support/portable_math.h"
#include "world/entities/entity_manager.h"
#include "world/entities/item_entity.h"
#include "world/input/left_joystick.h"
#include "world/input/vessa_input.h"
#include "world/map/battle_scene_controller.h"
#include "world/map/game_trigger.h"
#include "world/map/npc_interaction_manager.h"
#include "world/map/walkable.h"
#include "world/units/unit_2d.h"

namespace farland {

namespace {

constexpr float kJoystickRepeatSeconds = 0.2f;
constexpr double kHoldSeconds = 1;
constexpr double kHoldRepeatSeconds = 1.5;
constexpr float kShortestWalk = 0.5f;

// In degrees from straight up, 0 to 360.
float ClockwiseAngle(Vec2 direction) {
  const float angle = Atan2(direction.x, direction.y) * 57.29578f;
  return angle < 0 ? angle + 360 : angle;
}

bool IsPlayerAlive() {
  const auto me = EntityManager::MyUnit();
  return me && !me->IsDeath();
}

}  // namespace

// The handlers capture a bare this, so none may fire once this object is gone. The joystick may
// still be missing after the lookup, which is why ReadJoystick and ShowLeftJoystick test it.
void Battle::InitControl() {
  using Event = VessaInput::EventType;
  const auto input = VessaInput::Instance();
  input->Register(Event::Down, this, [this](bool onGui, Vec3 point, float) { OnTouchBegan(onGui, point); });
  input->Register(Event::Pressing, this, [this](bool onGui, Vec3 point, float) { OnTouchPressing(onGui, point); });
  input->Register(Event::Up, this, [this](bool, Vec3, float) { OnTouchEnded(); });
  if (!_LeftJoystick) _LeftJoystick = SceneObject::FindComponent<LeftJoystick>();
  RegisterJoystickEvent();
}

void Battle::NoteBehavior() { _BehaviorSubject.Emit(static_cast<float>(Clock::Now())); }

bool Battle::IsPlayerInput() const {
  const auto scene = BattleSceneController::Instance();
  return _LeftJoystickInput != Vec2(0) || (scene && scene->IsPlayingViewTouch());
}

bool Battle::IsTriggerEnalbeInput() const {
  if (_LeftJoystickInput != Vec2(0)) return true;
  const auto me = EntityManager::MyUnit();
  // Without the joystick, the unit has to be near ClickPos, the last walk target that ProcessClick
  // accepted.
  return me && GetNodeDistance(me->Position(), ClickPos) < TRIGGER_DISTANCE;
}

// The joystick.

void Battle::RegisterJoystickChangeEvent(std::function<void(int32_t)> callback, float cooltime) {
  // There is one callback slot, so a second registration replaces the first together with its
  // repeat time.
  m_callbackJoystickChanged = std::move(callback);
  m_callbackJoystickChangedCooltime = cooltime;
}

void Battle::RegisterJoystickEvent() {
  RegisterJoystickChangeEvent([this](int32_t direction) { OnJoystickChanged(direction); }, kJoystickRepeatSeconds);
}

void Battle::OnJoystickChanged(int32_t direction) {
  NowJoystickDir = direction;
  SendUserPos(direction);
}

// Each band of 45 degrees includes its clockwise edge.
int32_t Battle::JoystickDirection(Vec2 drag) {
  // Straight up is angle 0: ceil(-0.5) is 0, which gives 2. Right is 90: ceil(1.5) is 2, which
  // gives 4. At 315 the band is 7 and the remainder wraps it to 1; at 350 band 8 gives 2 again.
  // Results run from 1 to 8, which leaves 0 free to mean stop.
  const int band = CeilToInt((ClockwiseAngle(drag) - 22.5f) / 45);
  return (band + 1) % 8 + 1;
}

void Battle::ReadJoystick() {
  if (!_LeftJoystick) return;
  _LeftJoystickInput = _LeftJoystick->GetInputDirection();
  // While the camera is being panned the stick neither steers nor releases. The two helpers below
  // use _LeftJoystick unchecked and rely on the test above.
  if (IsFollowCamera) return PanCamera();
  if (_LeftJoystickInput == Vec2(0) || MoveStop) return ReleaseJoystick();
  SteerByJoystick();
}

void Battle::SteerByJoystick() {
  const float angle = ClockwiseAngle(_LeftJoystickInput);
  // Eight-way mode snaps the picture to steps of 45 degrees: 340 rounds to 360, which fmod turns
  // into 0. The angle stored below is not snapped.
  const float guide = _useEightDirJoystick ? std::fmod(std::round(angle / 45) * 45, 360.f) : angle;
  _LeftJoystick->RotateGuideImg(360 - guide);
  // The stored angle is turned by 45 degrees, so 350 becomes 35. It is never negative, which lets
  // ReleaseJoystick use -1 for no direction.
  _LeftJoystickAngle = std::fmod(angle + 45, 360.f);
  _JoyStickMoved = true;
  FieldScene::HideTouchMarker();
  FieldScene::StopPathGuide();

  const Vec2 drag = _LeftJoystick->deltaVector();
  // A short drag has already turned the guide and stopped the path guide, but it sends no
  // direction.
  if (glm::length(drag) <= _JoystickSensitivity) return;
  const int32_t direction = JoystickDirection(drag);
  // A changed direction goes out at once, while the same one waits until the cool time has passed.
  if (direction == m_joystickLastDirection && Clock::Now() < m_callJoystickChangedEventTime) return;
  m_callJoystickChangedEventTime = Clock::Now() + m_callbackJoystickChangedCooltime;
  if (m_callbackJoystickChanged) m_callbackJoystickChanged(direction);
  m_joystickLastDirection = direction;
  m_needToStopJoystickEvent = true;
}

void Battle::ReleaseJoystick() {
  _LeftJoystick->RotateGuideImg(0);
  _JoyStickMoved = false;
  _LeftJoystickAngle = -1;
  // The flag is set only when a direction was sent, so the stop goes out once and later idle calls
  // end here.
  if (!std::exchange(m_needToStopJoystickEvent, false)) return;
  m_callJoystickChangedEventTime = 0;
  if (m_callbackJoystickChanged) m_callbackJoystickChanged(0);
  m_joystickLastDirection = 0;
  const auto options = OptionManager::Instance();
  if (options && options->controlOption.virtualPad == 0) _LeftJoystick->SetActive(false);
}

void Battle::ShowLeftJoystick(bool show) {
  if (_LeftJoystick) _LeftJoystick->SetActive(show);
}

// Touches.

bool Battle::isTouching() const {
  // A quick tap never counts: the finger has to stay down for longer than kHoldSeconds.
  return m_isTouching && m_touchEnableTime > 0 && Clock::Now() > m_touchEnableTime + kHoldSeconds;
}

void Battle::SetTouching(bool down) {
  m_isTouching = down;
  m_touchEnableTime = down ? Clock::Now() : -1;
}

void Battle::OnTouchBegan(bool isOnGUI, Vec2 kPos) {
  SetTouching(true);
  Publish(FieldTouched{});
  if (isOnGUI || DirectingPauses::Get().InputPause) return;
  ArrivedCheck = false;
  if (!IsPlayerAlive()) return;
  const auto hit = FieldScene::Pick(kPos);
  if (!hit) return;
  // On blocked ground a trigger comes before units and items, and one that fires ends the tap. On
  // open ground ProcessClick tries triggers only after those are ruled out.
  if (FieldScene::IsBlocked(hit->Point) && ProcessTrigger(hit->Object.Get())) return;

  const Ref<Entity> entity = hit->Object->GetInParents<Entity>();
  if (Unit2D* unit = entity ? entity->AsUnit() : nullptr; unit && !unit->IsSpawning()) {
    ProcessClickUnit(unit);
  } else if (const auto* item = dynamic_cast<const ItemEntity*>(entity.Get())) {
    ItemClickProcess(*item);
  } else {
    ProcessClick(hit->Point, hit->Object.Get());
  }
  NoteBehavior();
}

void Battle::OnTouchPressing(bool isOnGUI, Vec2 kPos) {
  if (InputBlock || isOnGUI || _JoyStickMoved || !isTouching() || Clock::Now() < m_fPressableTime) return;
  if (!IsPlayerAlive()) return;
  // With a finger down at 10.0, the first order comes just after 11.0 and the next about 1.5
  // seconds later. The time is set before the pick, so a miss waits as well.
  m_fPressableTime = Clock::Now() + kHoldRepeatSeconds;
  const auto hit = FieldScene::Pick(kPos);
  if (!hit) return;
  if (FieldScene::IsBlocked(hit->Point)) {
    ProcessTrigger(hit->Object.Get());
  } else {
    ProcessClick(hit->Point, hit->Object.Get());
  }
}

void Battle::ProcessClick(Vec3 hitPoint, SceneObject* hitObject) {
  if (!hitObject) return;
  const auto scene = BattleSceneController::Instance();
  if (MoveBlock) {
    // Under MoveBlock only tagged tiles react, and the tile's own x and z replace the exact point
    // touched.
    if (hitObject->Tag() != "TileTouch") return;
    hitPoint = {hitObject->Position().x, 2, hitObject->Position().z};
    if (scene) scene->IsTouchPointHide = true;
    Publish(TutorialTileTapped{});
  }
  if (ProcessTrigger(hitObject)) return;

  const bool blocked = FieldScene::IsBlocked(hitPoint);
  const Vec3 target = blocked ? GetNearWalkablePos(hitPoint) : ChangeGridPos(hitPoint);
  const auto me = EntityManager::MyUnit();
  if (GroundTapHold::IsHeld()) return;
  // A target closer than half a unit is dropped before ClickPos or the reserved move changes.
  if (!me || glm::distance(target, me->Position()) < kShortestWalk) return;
  if (blocked && scene) scene->UnWalkableTouchPoint(hitPoint);
  UnwalkableMoveSend = blocked;
  OnReserveMovePosFromInput(target, true);
  ClickPos = target;
  FieldScene::StopPathGuide();
}

void Battle::ProcessClickUnit(Ref<Unit2D> findUnit) {
  if (findUnit->IsMyEntity() || findUnit->SpeciesType == TBL::SpeciesType_Block) return;
  OnReserveChangeTargetFromInput(findUnit);
  const auto npcs = NPCInteractionManager::Instance();
  if (npcs && FLM_Extentions::IsTownNPC(findUnit->SpeciesType)) npcs->SetNPC(findUnit, findUnit->TitleUI());
}

// A trigger's own collider is for walking into. Only a part below it answers a tap.
bool Battle::ProcessTrigger(SceneObject* hitObject) {
  if (!hitObject || hitObject->Layer() != LayerNumber(SceneLayer::Trigger) || hitObject->Peek<GameTrigger>()) {
    return false;
  }
  const auto trigger = hitObject->GetInParents<GameTrigger>();
  if (!trigger) return false;
  // True tells the caller that the tap is used up, so OnTouchBegan and ProcessClick give no walk
  // order after it.
  trigger->ExecuteTrigger();
  return true;
}

}  // namespace farland
