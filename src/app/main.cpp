/*
 * Starts the program: main deals with a call for help, and otherwise Play sets up the window,
 * device, resources, settings, tables and sound, shows the first screen and stays in the
 * application's loop. The command line reaches the other parts through Device, so it has to be
 * handed over before anything asks for a switch.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/wiring.h"
#include "data/tables/table_manager.h"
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
  // For /opt/farland/bin/farland this gives /opt/farland/content/builtin, whatever the working
  // directory is.
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content" / "builtin";
}

void ShowFirstScreen() {
  if (Device::HasSwitch("--gallery")) {
    // The gallery goes around StartGame, so it runs without the hooks, managers and session stores
    // made there.
    Instantiate("ui/gallery", &Canvas::Create("Gallery").Object());
  } else {
    StartGame();
  }
}

constexpr const char* kUsage = R"(Usage: farland [switches]
Plays Farland in a window.

  --settings FILE    the settings to play with (hosts, ports, options)
  --data FOLDER      where the game keeps its downloads and preferences
  --resources FOLDER the built-in resources, when they are not beside the program
  --gallery          shows the gallery of controls in place of the game
  --help             prints this and exits
)";

bool AsksForHelp(const std::vector<std::string>& commandLine) {
  return std::ranges::any_of(commandLine, [](const std::string& word) { return word == "--help" || word == "-h"; });
}

void Play(std::vector<std::string> commandLine) {
  Application application({.title = "Farland"});
  // BuiltInFolder on the next line already asks Device for a switch.
  Device::UseHost(std::move(commandLine));
  Resources::SetBuiltInFolder(BuiltInFolder());
  Settings::Initialize();
  TableManager::CheckDeveloperTables();
  OpenAudioDevice();

  ShowFirstScreen();
  application.Run();
}

}  // namespace
}  // namespace farland

int main(int argc, char** argv) {
  // Checked before Play opens a window, so the usage text needs no display.
  if (farland::AsksForHelp({argv, argv + argc})) {
    std::fputs(farland::kUsage, stdout);
    return EXIT_SUCCESS;
  }
  return farland::Guarded("Farland", [&] { farland::Play({argv, argv + argc}); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}
