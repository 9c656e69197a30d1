#include <cstdlib>
#include <filesystem>

#include "app/wiring.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "engine/window/application.h"
#include "foundation/settings.h"
#include "support/log.h"

namespace farland {
namespace {

namespace fs = std::filesystem;

// The packer leaves the built-in resources beside the folder of the executables.
fs::path BuiltInFolder() {
  if (const std::optional<std::string> folder = Device::SwitchValue("--resources")) return *folder;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content" / "builtin";
}

void ShowFirstScreen() {
  if (Device::HasSwitch("--gallery")) {
    Instantiate("ui/gallery", &Canvas::Create("Gallery").Object());
  } else {
    StartGame();
  }
}

void Play(std::vector<std::string> commandLine) {
  Application application({.title = "Farland"});
  Device::UseHost(std::move(commandLine));
  if (const std::optional<std::string> folder = Device::SwitchValue("--data")) Device::SetDataFolder(*folder);
  Resources::SetBuiltInFolder(BuiltInFolder());
  Settings::Initialize();
  OpenAudioDevice();

  ShowFirstScreen();
  application.Run();
}

}  // namespace
}  // namespace farland

int main(int argc, char** argv) {
  return farland::Guarded("Farland", [&] { farland::Play({argv, argv + argc}); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}
