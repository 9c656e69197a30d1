#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "app/wiring.h"
#include "engine/scene/layout.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "tests/driver/ui_driver.h"

namespace farland {

// Rows, widgets and windows shown by themselves: the engine wired to the game, over the sample game's content, tables
// and texts.
class SampleUiTest : public ::testing::Test {
 protected:
  SampleUiTest() {
    ConnectEngineToGame();
    InstallSampleContent();
    LoadSampleTables();
  }

  // A row of a layout built inactive, the original that a list copies.
  struct Original {
    std::shared_ptr<const Template> layout;
    SceneObject& row;
  };
  static Original BuildOriginal(std::string_view layout, SceneObject& parent) {
    auto found = Template::Require(layout);
    SceneObject& row = found->InstantiateInactive(&parent);
    return {std::move(found), row};
  }

  // A copy of the original, checked to draw as a row built afresh from its layout draws, each filled by `fill`. The
  // built row is gone again; the copy is the caller's, null where none was made.
  SceneObject* CopyDrawnAsBuilt(const Original& original, SceneObject& parent,
                                const std::function<void(SceneObject&)>& fill) {
    const auto draw = [&](SceneObject& row) {
      fill(row);
      ui.Step(5);
      return ui.Capture();
    };
    SceneObject& built = original.layout->Instantiate(&parent);
    const Bitmap expected = draw(built);
    built.DestroyNow();
    SceneObject* copy = original.row.CopyBuilt(&parent);
    if (copy) EXPECT_EQ(draw(*copy).pixels, expected.pixels);
    return copy;
  }

  UiDriver ui;
};

}  // namespace farland
