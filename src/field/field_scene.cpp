/*
 * Answers questions about the present map by looking up the scene's singletons anew on each call,
 * so no scene object is held here between calls. The state kept is two functions that other code
 * offers: the darkness test, which comes with an owner, and the minimap loader, which the next
 * offer replaces. Until they are offered, IsDark() is false and LoadMiniMap() does nothing.
 */
#include "field/field_scene.h"

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/table_manager.h"
#include "engine/navigation/navigation.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "foundation/offered.h"
#include "net/client/network_client.h"
#include "rules/scene_layers.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/map/battle_scene_controller.h"
#include "world/map/path_guider_controller.h"
#include "world/units/unit_2d.h"

namespace farland::FieldScene {
namespace {

using MiniMapLoad = std::function<void(Checked<const TBL::FLM_Stage::Stage> stage)>;

MiniMapLoad& OfferedMiniMapLoad() { return EngineLocal<MiniMapLoad>(); }

}  // namespace

Checked<const TBL::FLM_Stage::Stage> Stage() {
  const auto client = NetworkClient::Instance();
  return client ? TableManager::GetStage(client->MapIndex) : nullptr;
}

namespace {

struct OfferedDarkness : Offered<std::function<bool()>> {};

}  // namespace

bool IsDark() {
  const auto* dark = EngineLocal<OfferedDarkness>().Get();
  return dark && (*dark)();
}

void OfferDarkness(Owner owner, std::function<bool()> dark) {
  EngineLocal<OfferedDarkness>().Set(std::move(owner), std::move(dark));
}

bool IsTowerMode() {
  const auto scene = BattleSceneController::Instance();
  return scene && scene->IsTowerMode.Get();
}

bool IsBlocked(Vec3 point) {
  // Judged by the nearest node of the graph, which may lie beside the point. No node means not
  // blocked.
  const GridNode* node = Navigation::Nearest(point);
  return node && !node->Walkable();
}

std::optional<RayHit> Pick(Vec2 screenPoint) {
  constexpr int kUntouchableLayer = 24;
  // A set bit lets the ray hit that layer. The two unwanted layers are joined and then inverted,
  // so the ray passes through them and can hit the others.
  constexpr uint32_t kTouchable = ~(LayerMask(SceneLayer::PlayerCollisionCheck) | 1u << kUntouchableLayer);
  const auto camera = Camera::Main();
  if (!camera) return std::nullopt;
  return Physics::Raycast(camera->ScreenRay(screenPoint), std::numeric_limits<float>::infinity(), kTouchable);
}

void StopPathGuide() {
  if (const auto guide = PathGuiderController::Instance()) guide->Stop(false);
}

void LoadMiniMap(Checked<const TBL::FLM_Stage::Stage> stage) {
  // An empty function tests false here; calling one would throw std::bad_function_call.
  if (const MiniMapLoad& load = OfferedMiniMapLoad()) load(stage);
}

void OfferMiniMapLoad(MiniMapLoad load) { OfferedMiniMapLoad() = std::move(load); }

void HideTouchMarker() {
  if (const auto scene = BattleSceneController::Instance()) scene->OffViewTouch();
}

void ShowEffect(const std::string& effectName, Unit2D& unit) {
  EffectManager::CreateEffectAsync(effectName, unit.Position(), &unit.Object(), unit.UnitHeight);
}

bool ApplyOwnForm(int32_t itemIndex, int32_t polyIndex) {
  const Ref<Unit2D> me = EntityManager::MyUnit();
  if (!me) return false;
  const auto item = TableManager::GetItem(itemIndex);
  // A name of one character or none, such as "0", stands for no effect.
  if (item && item->Effect.size() > 1 && item->Effect != "0") {
    EffectManager::CreateEffectAsync(item->Effect, me->position(), me->Object(), me->UnitHeight);
  }
  if (const auto poly = TableManager::GetPoly(polyIndex)) {
    // CheckChangePoly() takes no arguments, so the new form has to be stored on the unit before
    // the call.
    me->PolyTableIndex = poly->Index;
    me->PolyUnitIndex = static_cast<int32_t>(poly->PolyUnitIndex);
    me->CheckChangePoly();
  }
  // True says only that there is an own unit, even when neither table had a row.
  return true;
}

}  // namespace farland::FieldScene
