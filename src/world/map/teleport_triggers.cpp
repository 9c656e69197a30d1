/*
 * Sends the player through a gate once its quest conditions hold. The kinds share the teleport
 * index and the conditions, and differ in what starts them: a repeated attempt while triggered, an
 * outside call, or a confirmed question. They end in an order to FieldTargets, and nothing is sent
 * while there is none. The scaling portal reacts to contact only by lighting up; the move itself
 * needs a call to ExecuteTrigger.
 */
#include "world/map/teleport_triggers.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "platform/screen_prompts.h"
#include "support/log.h"
#include "world/map/trigger_ui.h"
#include "world/targeting/field_targets.h"

namespace farland {

FARLAND_COMPONENT(TeleportTrigger);
FARLAND_KEPT_COMPONENT(TeleportTriggerWithIcon,
                       "a kind of gate that a map may have; the sample maps' gates are of the others");
FARLAND_KEPT_COMPONENT(TeleportTriggerWithPopup,
                       "a kind of gate that a map may have; the sample maps' gates are of the others");
FARLAND_COMPONENT(NearScaleIconTrigger);

void TelpoertTriggerBase::Configure(LayoutReader& layout) {
  GameTrigger::Configure(layout);
  layout.Read("teleport", teleportIndex);
  IsQuestComplete = QuestCondition::ReadAll(layout);
}

void TelpoertTriggerBase::RequestTeleport() const {
  if (const auto orders = FieldTargets::Orders()) orders->MoveServer(teleportIndex, false);
}

void TeleportTrigger::OnFrame() {
  // Time runs whether or not the gate is triggered, so the first attempt after entering may come
  // at once or up to retry_delay later. Repeating it lets a gate open for a player who already
  // stands in it when the conditions come to hold.
  delay += Clock::Delta();
  if (delay <= retry_delay) return;
  delay = 0;
  if (IsTrigger) ExecuteTrigger();
}

void TeleportTrigger::ExecuteTrigger() {
  const auto orders = FieldTargets::Orders();
  if (orders && Executeable()) orders->TriggerMoveServer(teleportIndex);
}

void TeleportTriggerWithIcon::Configure(LayoutReader& layout) {
  TelpoertTriggerBase::Configure(layout);
  layout.Read("icon", iconSpriteName);
}

void TeleportTriggerWithIcon::OnCreate() {
  GameTrigger::OnCreate();
  if (!iconSpriteName.empty())
    VessaAddressableManager::SetRendererSprite(spriteRenderer, "atlas_common", iconSpriteName);
}

void TeleportTriggerWithIcon::ExecuteTrigger() {
  if (IsTrigger && Executeable()) RequestTeleport();
}

void TeleportTriggerWithPopup::OnContactBegan(bool isPlayer) {
  if (isPlayer) ExecuteTrigger();
}

void TeleportTriggerWithPopup::ExecuteTrigger() {
  const auto popups = WorldPrompts::Shown();
  if (!popups) return;
  // The answer comes later, when the gate may be gone with its map, so the callback holds a Ref
  // and tests it.
  popups->OnYesOrNotWindow(true, "[스트링 등록필요] | 텔레포트 할래요?", [self = Ref(this)](bool yes) {
    if (self) self->DialogResult(yes);
  });
}

void TeleportTriggerWithPopup::DialogResult(bool yes) {
  // The conditions are tested on the answer and not before the question, so they count as they
  // stand when the player agrees.
  if (yes && Executeable()) RequestTeleport();
}

std::string NearScaleIconTrigger::GetAtlasNameByIconType(Type icontype) {
  switch (icontype) {
    case Type::FieldMove: return "portal_icon_fieldmove";
    case Type::DungeonMove: return "portal_icon_move";
    case Type::UpStair: return "portal_icon_up";
    case Type::DownStair: return "portal_icon_down";
    // Other kinds have no icon name and give an empty string.
    default: return {};
  }
}

void NearScaleIconTrigger::Configure(LayoutReader& layout) {
  TelpoertTriggerBase::Configure(layout);
  layout.Read("kind", icontype);
  layout.Read("grow", _MaxScale);
  layout.Read("seconds", duration);
  layout.Read("ease", ease);
  // The kind has to be read before the pictures, as it picks among them. Each picture must name
  // its kind, and the last match wins.
  for (LayoutReader& picture : layout.Records("Picture")) {
    SpritePtr sprite = ReadSprite(picture);
    if (picture.Require<Type>("kind") == icontype) targetSprite->SetSprite(std::move(sprite));
  }
}

void NearScaleIconTrigger::OnCreate() {
  GameTrigger::OnCreate();
  // Taken before any scaling, since ShowNear measures both sizes from it.
  _OriginalScale = targetSprite->Object().LocalScale();
  RegisterTitle();
  CreateWaypointEffect();
}

void NearScaleIconTrigger::OnDestroy() {
  GameTrigger::OnDestroy();
  // Set only once the effect has arrived. One that arrives after the portal is gone is released by
  // the callback in CreateWaypointEffect.
  if (_Waypoint) VessaAddressableManager::UnloadAsset(_Waypoint);
}

void NearScaleIconTrigger::RegisterTitle() {
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  // An unknown teleport costs the portal its title only; the waypoint effect is still created.
  if (!teleport) return LogError("A portal leads to the unknown teleport {}", teleportIndex);
  if (const auto titles = TriggerUI::Instance()) titles->Reg(*this, ToLocales(teleport->Name));
}

void NearScaleIconTrigger::CreateWaypointEffect() {
  const char* key = icontype == Type::FieldMove ? BluePortalWaypointBundleName : RedPortalWaypointBundleName;
  VessaAddressableManager::InstantiateAsset(key, Object(), false, Vec3(0), [self = Ref(this)](Ref<SceneObject> effect) {
    if (!self) return VessaAddressableManager::ReleaseInstance(effect, true);
    self->_Waypoint = effect;
  });
}

void NearScaleIconTrigger::OnContactBegan(bool isPlayer) {
  if (isPlayer) ShowNear(true);
}

void NearScaleIconTrigger::OnContactEnded(bool isPlayer) {
  if (isPlayer) ShowNear(false);
}

void NearScaleIconTrigger::ShowNear(bool near) {
  triggered = near;
  // Running tweens end first, so that a player who leaves halfway through the growth does not have
  // two of them pulling at one scale. With an original scale of 1 and a factor of 1.2, the sprite
  // goes to 1.2 and back to 1, however often the player returns.
  KillTweens(targetSprite->Object());
  KillTweens(*_childFocusMark);
  ScaleTo(targetSprite->Object(), Vec3(near ? _OriginalScale * _MaxScale : _OriginalScale, 1), duration).SetEase(ease);
  _childFocusMark->TintTo(kWhite.WithAlpha(near ? 1 : 0), duration).SetEase(Ease::Linear);
}

void NearScaleIconTrigger::ExecuteTrigger() {
  if (Executeable()) RequestTeleport();
}

}  // namespace farland
