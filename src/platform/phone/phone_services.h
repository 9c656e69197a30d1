#pragma once

#include <functional>
#include <memory>

#include "engine/scene/engine.h"
#include "platform/phone/device_store.h"
#include "platform/phone/messaging.h"
#include "platform/phone/sign_in_provider.h"
#include "platform/phone/web_view.h"

namespace farland {

// The services that only a phone has. Each starts as its desktop stand-in; a port or a test puts its own in place
// before the first use.
struct PhoneServices {
  std::unique_ptr<SignInProvider> GooglePlayGames = std::make_unique<DesktopSignInProvider>(Channel::GPGS);
  std::unique_ptr<SignInProvider> FacebookLogin = std::make_unique<DesktopSignInProvider>(Channel::Facebook);
  std::unique_ptr<SignInProvider> LineLogin = std::make_unique<DesktopSignInProvider>(Channel::Line);
  std::unique_ptr<DeviceStore> Store = std::make_unique<DesktopStore>();
  std::unique_ptr<Messaging> Push = std::make_unique<DesktopMessaging>();
  std::unique_ptr<Analytics> PlatformAnalytics = std::make_unique<DesktopAnalytics>("Analytics");
  std::unique_ptr<Analytics> FacebookAppEvents = std::make_unique<DesktopAnalytics>("App events");
  std::function<std::unique_ptr<WebView>()> MakeWebView = [] { return std::make_unique<DesktopWebView>(); };
};

inline PhoneServices& Phone() { return EngineLocal<PhoneServices>(); }

}  // namespace farland
