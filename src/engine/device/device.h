#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/subject.h"
#include "support/enum_names.h"

namespace farland {

FARLAND_ENUM(PlatformKind, int32_t, Android, iOS, Windows, MacOS, Linux, WebGL);
FARLAND_ENUM(NetworkState, int32_t, Offline, Mobile, WiFi);

// What the game may know of the device. The defaults describe an ordinary phone and are the same on every machine.
struct DeviceFacts {
  PlatformKind Platform = PlatformKind::Android;
  std::vector<std::string> CommandLine;
  std::string AppVersion = "1.0.0";
  std::string AppIdentifier = "org.farland.client";

  std::string Id = "00000000000000000000000000000001";
  std::string Name = "Phone";
  std::string Model = "Generic";
  std::string OperatingSystem = "Android 12";
  std::string GraphicsApi = "OpenGL ES 3.2";
  std::string GraphicsDevice = "Generic";
  int MemoryMegabytes = 4096;
  int ProcessorCount = 8;

  std::string Language = "English";  // its name in English
  std::string Culture = "en-US";

  NetworkState Network = NetworkState::WiFi;
  float BatteryLevel = 1;  // 0 to 1, or -1 without a reading
  bool Charging = false;
  // Unset: whatever the data folder's disk has.
  std::optional<int64_t> FreeDiskBytes;

  // Set by the game, for whoever runs the loop.
  int TargetFrameRate = 60;
  int QualityLevel = 2;  // 0 to 2
  bool KeepScreenOn = false;
  std::string Clipboard;
};

class Device {
 public:
  // Assign to a fact to change it.
  static DeviceFacts& Facts();
  static PlatformKind Platform() { return Facts().Platform; }
  static bool IsPhone() { return Platform() == PlatformKind::Android || Platform() == PlatformKind::iOS; }

  // Takes the facts and the clipboard from this machine, keeps the battery reading fresh, and lets OpenUrl reach the
  // browser. The data folder, unless already set, is the user's. The platform kind is a setting and stays.
  static void UseHost(std::vector<std::string> commandLine);

  // Survives a restart. Until one is set it is a scratch folder that ends with the engine.
  static const std::filesystem::path& DataFolder();
  static void SetDataFolder(std::filesystem::path folder);
  static std::filesystem::path CacheFolder() { return DataFolder() / "cache"; }
  static int64_t FreeDiskBytes();

  static bool HasSwitch(std::string_view name);
  // The argument after the switch.
  static std::optional<std::string> SwitchValue(std::string_view name);

  static void Vibrate();
  static void OpenUrl(const std::string& url);
  static void CopyToClipboard(const std::string& text);
  static const Subject<>& Vibrated();
  static const Subject<std::string>& UrlOpened();
  static const Subject<std::string>& Copied();

 private:
  static bool _HasDataFolder();
};

}  // namespace farland
