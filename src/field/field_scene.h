#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/tables/table_fwd.h"
#include "engine/physics/physics.h"
#include "engine/scene/ref.h"
#include "support/checked_ptr.h"

namespace farland {

class Unit2D;

// Small questions and chores about the present map. Each copes with a scene that lacks the object concerned.
namespace FieldScene {

// Absent for a map that the tables do not know.
Checked<const TBL::FLM_Stage::Stage> Stage();
// Whether a darkness buff darkens the screen; the world's interface offers the answer, and without it it is light.
bool IsDark();
void OfferDarkness(Owner owner, std::function<bool()> dark);
bool IsTowerMode();
// False without a graph.
bool IsBlocked(Vec3 point);
// What lies under a point of the screen.
std::optional<RayHit> Pick(Vec2 screenPoint);

void StopPathGuide();
// The minimap of the map, with what its window and the quest helper show of it, as the map is first shown. The app
// offers how at its start.
void LoadMiniMap(Checked<const TBL::FLM_Stage::Stage> stage);
void OfferMiniMapLoad(std::function<void(Checked<const TBL::FLM_Stage::Stage> stage)> load);
void HideTouchMarker();
// Attached to the unit.
void ShowEffect(const std::string& effectName, Unit2D& unit);
// The own unit takes the form's look, with the item's effect. False when there is no own unit.
bool ApplyOwnForm(int32_t itemIndex, int32_t polyIndex);

}  // namespace FieldScene
}  // namespace farland
