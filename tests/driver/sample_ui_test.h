#pragma once

#include <gtest/gtest.h>

#include "app/wiring.h"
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

  UiDriver ui;
};

}  // namespace farland
