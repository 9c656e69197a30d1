/*
 * Sets up the engine, sample content, tables, network client and field scene before each test, so
 * that a test only has to pick a map with LoadStage or add objects with Place.
 */
#pragma once

#include "app/wiring.h"
#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "net/client/network_client.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "tests/driver/ui_driver.h"

namespace farland {

// The sample maps under the world's cameras, without a server and without a field controller.
class MapFixture : public ::testing::Test {
 protected:
  static constexpr int kTown = 1001, kField = 1002, kCrypt = 1003, kPrison = 9001;

  MapFixture() {
    ConnectEngineToGame();
    InstallSampleContent();
    LoadSampleTables();
    NetworkClient::MakeInstance();
    Instantiate("world/scene/field");
  }

  void LoadStage(int index) {
    // The index has to be set before the controller is placed, since nothing else tells it which
    // map to load.
    NetworkClient::Instance()->MapIndex = index;
    Place("<Object component='BattleMapController'/>");
    ui.Step(6);
  }

  static SceneObject& Place(std::string xml) { return Template::Decode(std::move(xml), "test")->Instantiate(); }

  UiDriver ui;
};

}  // namespace farland
