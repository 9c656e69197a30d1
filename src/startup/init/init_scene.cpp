#include "startup/init/init_scene.h"

#include <algorithm>

#include "data/tables/localize_manager.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/scene/layout.h"
#include "engine/scene/scenes.h"
#include "platform/account/global_config.h"
#include "platform/phone/phone_services.h"
#include "platform/services/event_log.h"
#include "startup/scene_names.h"

namespace farland {

FARLAND_COMPONENT(InitScene);
FARLAND_COMPONENT(SceneChanger);

int InitScene::QualityLevelFor(int memoryMegabytes) {
  if (memoryMegabytes < 1500) return 0;
  return memoryMegabytes < 3000 ? 1 : 2;
}

void InitScene::OnCreate() {
  CBTGuestIDClear();
  const auto isServerMode = [](const std::string& argument) { return EqualsIgnoreCase(argument, "-serverMode"); };
  if (std::ranges::any_of(Device::Facts().CommandLine, isServerMode)) {
    Scenes::Load("Server");
    return;
  }
  LocalizeManager::RegisterLocales();
  DeviceFacts& device = Device::Facts();
  device.QualityLevel = QualityLevelFor(device.MemoryMegabytes);
  InitThaiCalendarCrashFix();
  device.KeepScreenOn = true;
  StartRoutine(WaitInit());
}

// The ids of the closed beta mean nothing to the live service, so each device forgets them once.
void InitScene::CBTGuestIDClear() {
  constexpr const char* kDone = "FarlandMRelease";
  if (Preferences::GetInt(kDone) != 0) return;
  GlobalConfig::SetLATEST_LOGIN_CHANNEL_METHOD(Channel::GUEST);
  GlobalConfig::SetGUEST_PID(kNullId);
  GlobalConfig::SetUSER_PID(kNullId);
  Preferences::SetInt(kDone, 1);
  Preferences::Save();
}

// DateTime knows only the Gregorian calendar, so the culture is all that there is to settle.
void InitScene::InitThaiCalendarCrashFix() {
  std::string& culture = Device::Facts().Culture;
  if (!culture.starts_with("ar")) culture = "en-US";
}

Routine InitScene::WaitInit() {
  if (Device::IsPhone()) {
    Phone().FacebookAppEvents->Initialize(EventLog::InitedFaceBook, EventLog::OnHideGame);
    Phone().GooglePlayGames->Activate({.IdToken = true, .ServerAuthCode = true, .DebugLog = true});
    co_await Until([] { return Phone().FacebookAppEvents->IsInitialized(); });
  } else {
    co_await NextFrame();
  }
  Scenes::Load(scene_names::kLogo);
}

void SceneChanger::OnCreate() { OnMessage<std::string>("OnEventUI_ChangeScene", OnEventUI_ChangeScene); }

void SceneChanger::OnEventUI_ChangeScene(const std::string& sceneName) { Scenes::Load(sceneName); }

}  // namespace farland
