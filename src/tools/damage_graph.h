#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"

namespace farland {

// A line graph of values of T, one point per value, drawn by a line renderer on the graph's object. A derived graph
// decides how a value enters it.
template <class T>
class GraphBase : public Component {
 public:
  static constexpr float kWidth = 700;

  float GetWidth() const { return Object().LocalPosition().x; }
  const std::vector<T>& Datas() const { return datas; }
  int32_t ValueMin() const { return valueMin; }
  void ValueMin(int32_t value) { valueMin = value; }
  int32_t ValueMax() const { return valueMax; }
  void ValueMax(int32_t value) { valueMax = value; }
  // However many are asked for, 50 are kept.
  int32_t MaxCacheData() const { return 50; }
  void MaxCacheData(int32_t count) { maxCacheData = count; }

  // Not finite while no largest value is known.
  float GetDataYPosition(float value) const { return maxHeight * (value / static_cast<float>(valueMax)); }
  // Where the first equal value stands; a value that is not there gives a place left of the graph.
  float GetDataXPosition(const T& value) const {
    const auto found = std::find(datas.begin(), datas.end(), value);
    const float position = found == datas.end() ? -1 : static_cast<float>(found - datas.begin());
    return kWidth / static_cast<float>(datas.size()) * position;
  }

  virtual void AddData(T data) = 0;
  virtual void Calc(const T& data) = 0;

 protected:
  Ref<LineRenderer> uiLine;
  float maxHeight = 300;
  std::vector<T> datas;
  int32_t valueMin = 0;  // 0: none yet
  int32_t valueMax = 0;
  int32_t maxCacheData = 0;
};

struct ExampleData {
  int32_t damage = 0;
  bool operator==(const ExampleData&) const = default;
};

// Damage values, 25 units apart to the right. It starts with 20 random ones, for a developer to look at.
class DamageGraph : public GraphBase<ExampleData> {
 public:
  static constexpr float kStep = 25;

  void AddData(ExampleData data) override;
  void Calc(const ExampleData& data) override;
  int32_t LastX() const { return c; }

 protected:
  void OnCreate() override;

 private:
  int32_t v = 25;
  int32_t c = 0;
};

}  // namespace farland
