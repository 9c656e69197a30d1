#include "platform/services/dynamic_link.h"

#include "engine/device/device.h"
#include "platform/phone/phone_services.h"
#include "tools/debug_panels.h"

namespace farland {
namespace {

// The "user" of "scheme://user@host/path".
std::string UserInfoOf(const std::string& link) {
  const size_t scheme = link.find("://");
  if (scheme == std::string::npos) return "";
  const size_t start = scheme + 3;
  const size_t end = link.find_first_of("@/?#", start);
  return end != std::string::npos && link[end] == '@' ? link.substr(start, end - start) : "";
}

}  // namespace

void DynamicLink::ServiceAwake() {
  if (Device::Platform() != PlatformKind::Windows) Phone().Push->LinkReceived.Subscribe(this, &OnDynamicLink);
}

void DynamicLink::OnDynamicLink(const std::string& link) {
  const Ref<UILog> screen = UILog::Instance();
  if (!screen) return;
  screen->Log("DynamicLink", "OriginalString : " + link);
  screen->Log("DynamicLink", "UserInfo : " + UserInfoOf(link));
}

}  // namespace farland
