/*
 * Holds the device's facts, folders and notices in one state for each engine. Requests such as
 * Vibrate or OpenUrl only emit a notice, and whoever subscribed does the work. The data folder is
 * made on first use unless one was set before.
 */
#include "engine/device/device.h"

#include "engine/scene/engine.h"
#include "support/crypto.h"

namespace farland {
namespace {

namespace fs = std::filesystem;

struct DeviceState {
  DeviceFacts facts;
  fs::path dataFolder;
  fs::path scratchFolder;
  Subject<> vibrated;
  Subject<std::string> urlOpened;
  Subject<std::string> copied;

  ~DeviceState() {
    std::error_code ignored;
    // Only a folder that DataFolder() made up is deleted; one given to SetDataFolder stays.
    if (!scratchFolder.empty()) fs::remove_all(scratchFolder, ignored);
  }
};

DeviceState& State() { return EngineLocal<DeviceState>(); }

}  // namespace

DeviceFacts& Device::Facts() { return State().facts; }

bool Device::_HasDataFolder() { return !State().dataFolder.empty(); }

const fs::path& Device::DataFolder() {
  DeviceState& state = State();
  if (!_HasDataFolder()) {
    // The random part keeps engines that run side by side out of each other's data.
    state.scratchFolder = fs::temp_directory_path() / ("farland-" + ToHex(SecureRandomBytes(8)));
    SetDataFolder(state.scratchFolder);
  }
  return state.dataFolder;
}

void Device::SetDataFolder(fs::path folder) {
  std::error_code ignored;  // whoever writes there reports the failure
  fs::create_directories(folder, ignored);
  State().dataFolder = std::move(folder);
}

int64_t Device::FreeDiskBytes() {
  if (Facts().FreeDiskBytes) return *Facts().FreeDiskBytes;
  std::error_code error;
  const fs::space_info space = fs::space(DataFolder(), error);
  // A failed query counts as a full disk.
  return error ? 0 : static_cast<int64_t>(space.available);
}

bool Device::HasSwitch(std::string_view name) {
  const std::vector<std::string>& arguments = Facts().CommandLine;
  return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
}

std::optional<std::string> Device::SwitchValue(std::string_view name) {
  const std::vector<std::string>& arguments = Facts().CommandLine;
  // A switch that comes last has no value: {"--data", "x"} gives "x", {"--data"} gives nothing.
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == name) return arguments[i + 1];
  }
  return std::nullopt;
}

void Device::Vibrate() { State().vibrated.Emit(); }
void Device::OpenUrl(const std::string& url) { State().urlOpened.Emit(url); }

void Device::CopyToClipboard(const std::string& text) {
  // The fact is set before the notice, so a listener already reads the new text there.
  Facts().Clipboard = text;
  State().copied.Emit(text);
}

const Subject<>& Device::Vibrated() { return State().vibrated; }
const Subject<std::string>& Device::UrlOpened() { return State().urlOpened; }
const Subject<std::string>& Device::Copied() { return State().copied; }

}  // namespace farland
