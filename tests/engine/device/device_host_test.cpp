#include "engine/device/device.h"

#include "engine/scene/engine.h"
#include "support/files.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

// Two data folders on one desk are two phones: each keeps the id it was given, and the player's switch names the
// folder before that id is read.
TEST(DeviceHostTest, EachDataFolderKeepsItsOwnInstallationId) {
  const TempFolder first, second;
  const auto idIn = [](const TempFolder& folder) {
    Engine engine;
    Device::UseHost({"farland", "--data", folder.Path().string()});
    EXPECT_EQ(Device::DataFolder(), folder.Path());
    return Device::Facts().Id;
  };
  const std::string id = idIn(first);
  EXPECT_EQ(ReadFile(first / "device_id").value_or(""), id);
  EXPECT_NE(idIn(second), id);
  EXPECT_EQ(idIn(first), id);
}

}  // namespace
}  // namespace farland
