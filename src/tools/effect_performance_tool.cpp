/*
 * Fills a grid of cells around the tool's object with pooled effects or animated units, so that
 * their cost can be watched. The layout supplies the templates and inputs, and OnCreate turns the
 * effect templates into buttons that choose the current one. Each spawn command reads its sizes
 * from the inputs first, then walks the cells. Effects return to the pool after a fixed time,
 * units when the next unit grid is made.
 */
#include "tools/effect_performance_tool.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text_input.h"
#include "engine/canvas/toggle.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "engine/scene/random.h"
#include "foundation/master_pool.h"
#include "support/numeric.h"
#include "support/strings.h"
#include "world/effects/effect.h"

namespace farland {

FARLAND_KEPT_COMPONENT(EffectPerformanceTool, "a developer's tool, put by hand on a scene of one's own");
FARLAND_COMPONENT(EffectPerformanceToolBtn);

namespace {

// A missing attribute gives null, which the callers treat as an optional part; a key that is
// present goes through Template::Require.
TemplatePtr ReadTemplate(LayoutReader& layout, std::string_view attribute) {
  const std::optional<std::string> key = layout.Get(attribute);
  return key ? Template::Require(*key) : nullptr;
}

// Whole numbers only; anything else is 1, shown in the input too.
int32_t ReadSize(const std::string& text, const Ref<TextInput>& input) {
  if (const std::optional<int32_t> size = ParseNumber<int32_t>(text)) return *size;
  if (input) input->SetText("1");
  return 1;
}

}  // namespace

// Each axis is half open and centred on the position cut to a whole number: x = 10.7 with size 4
// covers 8, 9, 10 and 11. Halving drops the remainder, so size 5 covers the same four. A size of
// zero or less gives no cells.
std::vector<std::pair<int, int>> EffectPerformanceTool::Cells(Vec3 position, int32_t xSize, int32_t zSize) {
  const int x0 = TruncateToInt(position.x), z0 = TruncateToInt(position.z);
  std::vector<std::pair<int, int>> cells;
  for (int x = x0 - xSize / 2; x < x0 + xSize / 2; ++x) {
    for (int z = z0 - zSize / 2; z < z0 + zSize / 2; ++z) cells.emplace_back(x, z);
  }
  return cells;
}

void EffectPerformanceTool::Configure(LayoutReader& layout) {
  for (const std::string& key : layout.Get<std::vector<std::string>>("prefabs", {})) {
    Prefabs.push_back(Template::Require(key));
    // Names are pushed together with their templates, since OnCreate pairs the two lists by index.
    _PrefabNames.push_back(key);
  }
  PrefabButton = ReadTemplate(layout, "button");
  layout.Read("content", Content);
  UnitPrefab = ReadTemplate(layout, "unit");
  for (const std::string& key : layout.Get<std::vector<std::string>>("animations", {})) {
    // A controller that fails to load is left out, so the list holds no nulls.
    if (AnimatorControllerPtr controller = Resources::Load<AnimatorController>(key)) {
      animations.push_back(std::move(controller));
    }
  }
  layout.Read("x", inputfieldX);
  layout.Read("z", inputfieldZ);
  layout.Read("unitX", unitInputfieldX);
  layout.Read("unitZ", unitInputfieldZ);
}

void EffectPerformanceTool::OnCreate() {
  for (size_t i = 0; i < Prefabs.size(); ++i) {
    const TemplatePtr& prefab = Prefabs[i];
    // The first template is the choice until a button is clicked, and it is set even where no
    // buttons can be built.
    if (!TargetPrefab) TargetPrefab = prefab;
    if (!PrefabButton || !Content) continue;
    SceneObject& button = PrefabButton->Instantiate(Content.Get());
    if (const Ref<Text> label = button.GetInChildren<Text>(); label && i < _PrefabNames.size()) {
      label->SetText(_PrefabNames[i]);
    }
    if (const Ref<Button> click = button.Get<Button>()) {
      // The template is captured by value, because the loop's reference must not be relied on when
      // the click comes.
      click->Clicked.Subscribe(this, [this, prefab] { TargetPrefab = prefab; });
    }
    // Uses the entry component that the button template may already carry and adds one only if it
    // is absent, so a button has a single entry to hold its template.
    EffectPerformanceToolBtn& entry = button.Get<EffectPerformanceToolBtn>() ? *button.Get<EffectPerformanceToolBtn>()
                                                                             : button.Add<EffectPerformanceToolBtn>();
    entry.prefab = prefab;
    btns.emplace_back(&entry);
  }
}

void EffectPerformanceTool::Check(const std::string& x, const std::string& z) {
  xScale = ReadSize(x, inputfieldX);
  zScale = ReadSize(z, inputfieldZ);
}

void EffectPerformanceTool::CheckCharacter(const std::string& x, const std::string& z) {
  unitXScale = ReadSize(x, unitInputfieldX);
  unitZScale = ReadSize(z, unitInputfieldZ);
}

void EffectPerformanceTool::Place(const TemplatePtr& effect, int x, int z) {
  const Ref<SceneObject> instance = MasterPool::Spawn(effect, Vec3(static_cast<float>(x), 0, static_cast<float>(z)));
  // The pool may give nothing, and then there is nothing to time or recycle.
  if (!instance) return;
  // The tool, not the effect's own clock, decides when it goes.
  if (const Ref<EffectBase> life = instance->Get<EffectBase>()) life->DestroyComponent();
  // Each effect has its own timer, so grids made in quick succession overlap and expire
  // separately.
  StartRoutine(Recycle(instance, kEffectSeconds));
}

void EffectPerformanceTool::CreateEffectCount() {
  // Without an input the present size is passed as text and read back unchanged.
  Check(inputfieldX ? inputfieldX->GetText() : std::to_string(xScale),
        inputfieldZ ? inputfieldZ->GetText() : std::to_string(zScale));
  for (const auto& [x, z] : Cells(Object().Position(), xScale, zScale)) Place(TargetPrefab, x, z);
}

void EffectPerformanceTool::CreateRandomEffect() {
  Check(inputfieldX ? inputfieldX->GetText() : std::to_string(xScale),
        inputfieldZ ? inputfieldZ->GetText() : std::to_string(zScale));
  std::vector<TemplatePtr> candidates;
  for (const Ref<EffectPerformanceToolBtn>& button : btns) {
    // A button can be gone or have no toggle; either way its template isn't a candidate.
    const Ref<Toggle> marked = button ? button->Object().GetInChildren<Toggle>() : nullptr;
    if (marked && marked->IsOn()) candidates.push_back(button->prefab);
  }
  // With nothing marked no effect is made, and the current choice isn't used instead.
  if (candidates.empty()) return;
  for (const auto& [x, z] : Cells(Object().Position(), xScale, zScale)) {
    // Drawn anew for each cell, so marked effects mix within one grid; the upper bound is the
    // list's size and is itself not drawn.
    Place(candidates[Random().Range(0, static_cast<int>(candidates.size()))], x, z);
  }
}

void EffectPerformanceTool::SetUnit() {
  CheckCharacter(unitInputfieldX ? unitInputfieldX->GetText() : std::to_string(unitXScale),
                 unitInputfieldZ ? unitInputfieldZ->GetText() : std::to_string(unitZScale));
  // The old grid goes back to the pool before the new one is spawned, so units never pile up and
  // the pool can hand the same objects out again.
  for (const Ref<SceneObject>& unit : createdUnits) MasterPool::Recycle(unit);
  createdUnits.clear();
  // Comes after the old units are recycled, so a call that throws still leaves the grid empty.
  if (animations.empty()) throw std::logic_error("The unit grid needs an animation.");
  // The last controller is never chosen, unless it is the only one.
  const int choices = std::max(1, static_cast<int>(animations.size()) - 1);
  for (const auto& [x, z] : Cells(Object().Position(), unitXScale, unitZScale)) {
    // Half a unit is added to stand the unit in the middle of its cell: cell (8, 3) gives (8.5, 0,
    // 3.5). Effects stand on the corner instead.
    const Ref<SceneObject> unit = MasterPool::Spawn(UnitPrefab, Vec3(x + 0.5f, 0, z + 0.5f));
    if (!unit) continue;
    if (const Ref<Animator> animator = unit->GetInChildren<Animator>()) {
      // With four controllers the draw is among indices 0 to 2, with one it is always 0.
      animator->SetController(animations[Random().Range(0, choices)]);
    }
    createdUnits.push_back(unit);
  }
}

Routine EffectPerformanceTool::Recycle(Ref<SceneObject> v, double t) {
  // The reference is a parameter taken by value, so the routine keeps its own copy across the
  // wait.
  co_await Seconds(t);
  MasterPool::Recycle(v);
}

}  // namespace farland
