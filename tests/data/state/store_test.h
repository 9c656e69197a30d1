#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "data/tables/table_set.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace farland {

// A running engine without a screen, whose tables hold only the rows that a test gives them.
class StoreTest : public testing::Test {
 protected:
  explicit StoreTest(const EngineOptions& options = {}) : engine(options) { Table("FLM_Vars", "{}"); }

  static void Table(std::string_view fileName, std::string_view json) { TableSet::Current().Load(fileName, json); }

  template <class T>
  static T& Make() {
    return SceneObject::Create("Store").Add<T>();
  }

  void Pass(int seconds) {
    for (int frame = 0; frame < seconds * 4; ++frame) engine.Tick(0.25);
  }

  Engine engine;
};

}  // namespace farland
