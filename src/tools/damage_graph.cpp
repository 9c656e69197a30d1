/*
 * Plots damage values as points of a line renderer, each new point one step to the right and
 * scaled by the largest value so far.
 */
#include "tools/damage_graph.h"

#include "engine/scene/layout.h"
#include "engine/scene/random.h"

namespace farland {

FARLAND_KEPT_COMPONENT(DamageGraph, "a developer's tool, put by hand on a scene of one's own");

void DamageGraph::OnCreate() {
  uiLine = Object().Get<LineRenderer>();
  if (!uiLine) uiLine = &Object().Add<LineRenderer>();
  uiLine->SetWidths(2, 2);
  for (int i = 0; i < 20; ++i) {
    v = Random().Range(0, 50);
    AddData({v});
  }
}

void DamageGraph::AddData(ExampleData data) {
  datas.push_back(data);
  // Calc must come before the height is taken, which divides by the maximum: after a 20, a 40
  // raises the maximum to 40 and lands at 300 × 40 / 40 = 300.
  Calc(data);
  c += static_cast<int32_t>(kStep);
  std::vector<Vec3> points = uiLine->Points();
  points.emplace_back(static_cast<float>(c), GetDataYPosition(static_cast<float>(data.damage)), 0);
  uiLine->SetPoints(std::move(points));
}

void DamageGraph::Calc(const ExampleData& data) {
  if (valueMin == 0 || valueMin > data.damage) valueMin = data.damage;
  if (valueMax == 0 || valueMax < data.damage) valueMax = data.damage;
}

}  // namespace farland
