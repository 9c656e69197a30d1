#pragma once

#include <ranges>

#include "engine/animation/animator.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "field/battle.h"
#include "net/client/network_client.h"
#include "sandbox/field/staging.h"
#include "tests/scenarios/scenario.h"
#include "world/entities/entity_manager.h"
#include "world/entities/pet_2d.h"
#include "world/units/unit_2d.h"

namespace farland {

// A scenario that is played on a map.
class FieldScenario : public Scenario {
 protected:
  static constexpr int kTown = 1001, kMeadow = 1002;
  static constexpr int kSlime = 20001, kGoblin = 20002, kMerchant = 30001;
  static constexpr int kPotion = 11010101;

  static Unit2D& Me() { return *EntityManager::MyUnit(); }
  static Battle& Controller() { return *Battle::Instance(); }
  static Vec2 OnScreen(Vec3 point) { return Camera::Main()->WorldToScreen(point); }

  // A banner over the middle of the screen stands wholly above the player's name, and so above the bars under it.
  static void ExpectAboveMyName(SceneObject& banner) {
    const Rect shown = RectTransform::Of(banner).ScreenRect();
    int plates = 0;
    for (SceneObject* root : SceneObject::Roots()) {
      for (SceneObject* object : root->Subtree()) {
        const Text* name = object->Peek<Text>();
        if (!name || name->GetText() != Me().NickName || !RectTransform::Of(*object).IsShown()) continue;
        const Rect plate = RectTransform::Of(*object).ScreenRect();
        // Up is up on the screen's rectangles.
        EXPECT_GE(shown.y, plate.Max().y)
            << "the banner comes down to " << shown.y << ", the name up to " << plate.Max().y;
        ++plates;
      }
    }
    EXPECT_GT(plates, 0) << "no name is shown";
  }

  // Opens the area map and walks from its list through the portal of that name, to the field beyond it.
  void WalkThroughTheListsPortal(std::string_view portal, int map) {
    ui.Tap("SetFullBtn");
    ui.WaitForShown("AreaViewport");
    ui.Tap("MapUI/FoldBtn");
    ui.WaitForShown("NPCContentMain");
    const std::vector<Ref<SceneObject>> names = ui.FindAll("NPCContentMain/NpcName");
    const auto found = std::ranges::find_if(
        names, [&](const Ref<SceneObject>& name) { return name->Get<Text>()->GetText() == portal; });
    ASSERT_NE(found, names.end()) << portal;
    ui.Tap(**found);
    ui.WaitUntil([=] { return NetworkClient::Instance()->MapIndex == map; }, portal, 30);
    ui.WaitForField();
  }

  // On open ground in the meadow, with none of its own monsters about.
  sandbox::Staging StageInEmptyMeadow(sandbox::Character& character) {
    const sandbox::Staging staging(World(), character);
    staging.MoveToMap(kMeadow);
    staging.ClearMonsters();
    staging.Place({-10.5f, 0, 0.5f});
    return staging;
  }
  // That character at that level alone there, in the world and free to act.
  sandbox::Staging EnterEmptyMeadow(sandbox::Character& character, int32_t level) {
    const sandbox::Staging staging = StageInEmptyMeadow(character);
    staging.SetLevel(level);
    EnterWorld(character);
    WaitUntilFree();
    return staging;
  }

  // A character stands still for a moment after each entry.
  void WaitUntilFree() {
    ui.WaitUntil([] { return !Controller().MoveStop; }, "the end of the stop");
  }
  // Until it has faded in and can be targeted.
  Ref<Unit2D> WaitForUnit(int32_t id) {
    ui.WaitUntil([id] { return EntityManager::FindUnit(id) && !EntityManager::FindUnit(id)->IsSpawning(); }, "a unit");
    return EntityManager::FindUnit(id);
  }
  void WaitForDeath(const Ref<Unit2D>& unit) {
    ui.WaitUntil([&] { return !unit || unit->IsDeath(); }, "a death", 60);
  }
  // Plays on for `seconds`, drawing every frame, and counts the frames that left the player's own body out while her
  // name, bars and shadow stood there (hidden, faded, burnt away, or with a picture that still waited for the atlas's
  // thread), or her pet's body once it has its look. Her fade-in on arrival and her corpse's dissolving are meant. A
  // picture of the screen waits for the figures, so only the frames themselves show one that waits.
  int FramesLeavingHerOut(double seconds) {
    ui.ComposeEveryFrame();
    const auto placed = [](const SpriteRenderer& body) {
      const SpritePtr& picture = body.GetSprite();
      return picture && picture->Region(EngineLocal<Atlas>(), body.GetMaterial().shade, true).texture;
    };
    int missing = 0;
    for (double played = 0; played < seconds; played += UiDriver::kFrameSeconds) {
      ui.Step();
      const Unit2D* me = EntityManager::MyUnit().Get();
      if (!me) continue;
      const SpriteRenderer& body = *me->CharacterSprite();
      const bool meant = me->IsSpawning() || (me->IsDeath() && body.Dissolve() > 0);
      const bool shown =
          body.IsActiveAndEnabled() && body.GetColor().a > 0.5f && body.Dissolve() < 0.5f && placed(body);
      const SpriteRenderer* pet = me->MyPet ? me->MyPet->Object().Find("Body")->Get<SpriteRenderer>().Get() : nullptr;
      missing += (!meant && !shown) || (pet && pet->GetSprite() && !placed(*pet));
    }
    return missing;
  }
  // The pages of the state that her animator is in, in every facing, that the atlas does not hold yet: the pictures
  // that she would take first, each rasterised on the main thread as she took it.
  static int OwnPicturesWaiting() {
    const Animator& animator = *Me().GetAnimator();
    const AnimatorController& controller = *animator.Controller();
    const Shade shade = Me().CharacterSprite()->GetMaterial().shade;
    int waiting = 0;
    for (const int facing : std::views::iota(0, 8)) {
      const FlipBook& book = controller.states[*controller.FindState(animator.StateName())].book;
      for (const FlipBook::Page& page : book.Pages(static_cast<Facing>(facing))) {
        waiting += !page.Picture()->Placed(EngineLocal<Atlas>(), shade);
      }
    }
    return waiting;
  }
  void TapUnit(const Unit2D& unit) { ui.TapAt(OnScreen(unit.Position() + Vec3(0, unit.UnitHeight / 2, 0))); }
  void WalkTo(Vec3 cell) {
    ui.TapAt(OnScreen(cell));
    ui.WaitUntil([&] { return glm::distance(Me().Position(), cell) < 0.1f; }, "the arrival");
    ui.Run(0.4);
  }
};

}  // namespace farland
