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
#include "support/log.h"

namespace farland {

FARLAND_COMPONENT(InitScene);
FARLAND_KEPT_COMPONENT(SceneChanger, "for a scene that binds it to an interface event; the game's scenes bind none");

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

namespace {

// Another type gives each fallback back.
bool HoldsInt(const std::string& key) { return Preferences::GetInt(key, 0) == Preferences::GetInt(key, 1); }

}  // namespace

// The ids of the closed beta mean nothing to the live service, so each device forgets them once: on the first start
// that finds no marker. A marker that is there but unreadable, or that a damaged file may have lost, tells of a later
// start, whose guest would be stranded without a word; its ids stay, and the marker is written afresh.
void InitScene::CBTGuestIDClear() {
  constexpr const char* kDone = "FarlandMRelease";
  if (HoldsInt(kDone) && Preferences::GetInt(kDone) != 0) return;
  if (!HoldsInt(kDone) && (Preferences::HasKey(kDone) || Preferences::WasDamaged())) {
    LogError("The preference {} is unreadable; the stored sign-in is kept", kDone);
  } else {
    if (!IsNullId(GlobalConfig::GUEST_PID()) || !IsNullId(GlobalConfig::USER_PID())) {
      LogWarning("The sign-in stored before {} is forgotten", kDone);
    }
    GlobalConfig::SetLATEST_LOGIN_CHANNEL_METHOD(Channel::GUEST);
    GlobalConfig::SetGUEST_PID(kNullId);
    GlobalConfig::SetUSER_PID(kNullId);
  }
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
