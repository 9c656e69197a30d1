// The marks that the tutorial map's walk puts over the townsman to talk to and on the tile to walk to.

#include "engine/canvas/graphic.h"
#include "engine/render/sprite_renderer.h"
#include "rules/object_chores.h"
#include "tests/scenarios/item_scenario.h"
#include "world/entities/entity_manager.h"
#include "world/map/battle_scene_controller.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

class TutorialMarkersScenario : public ItemScenario {};

// Each mark is drawn, over a name or on the ground, and moves while it waits for the player.
TEST_F(TutorialMarkersScenario, TheMarksOfTheWalkAreDrawnAndBob) {
  PlayAs(kFighter);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  Unit2D& me = *EntityManager::MyUnit();
  Ref<SceneObject> overName, onTile;
  Helpers::CreateEffect("effect_ui_touch_002", me.TitleUI()->Object(), nullptr, {0, 70, 0}, Vec3(0),
                        [&](Ref<SceneObject> made) { overName = made; });
  Helpers::CreateEffect("effect_ui_touch_001", BattleSceneController::Instance()->UnitsParent(), nullptr,
                        me.Object().LocalPosition() + Vec3(2, 1, 0), Vec3(0),
                        [&](Ref<SceneObject> made) { onTile = made; });
  ui.WaitUntil([&] { return overName && onTile; }, "both marks");
  EXPECT_FALSE(overName->GetAllInChildren<Graphic>().empty()) << "the mark over the name draws nothing";
  EXPECT_FALSE(onTile->GetAllInChildren<SpriteRenderer>().empty()) << "the mark on the tile draws nothing";
  const auto where = [](SceneObject& mark) {
    std::vector<Vec3> at;
    for (SceneObject* part : mark.Subtree()) at.push_back(part->LocalPosition() + part->LocalScale());
    return at;
  };
  const std::vector<Vec3> nameBefore = where(*overName), tileBefore = where(*onTile);
  ui.Screenshot("tutorial_marks_0");
  ui.Run(0.2);
  ui.Screenshot("tutorial_marks_1");
  ui.Run(0.2);
  ui.Screenshot("tutorial_marks_2");
  EXPECT_NE(where(*overName), nameBefore) << "the mark over the name stands still";
  EXPECT_NE(where(*onTile), tileBefore) << "the mark on the tile stands still";
}

}  // namespace
}  // namespace farland
