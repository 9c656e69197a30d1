#include "platform/services/dynamic_link.h"

#include "engine/device/device.h"
#include "platform/phone/phone_services.h"

namespace farland {

std::string DynamicLink::UserInfoOf(const std::string& link) {
  const size_t scheme = link.find("://");
  if (scheme == std::string::npos) return "";
  const size_t start = scheme + 3;
  const size_t end = link.find_first_of("@/?#", start);
  return end != std::string::npos && link[end] == '@' ? link.substr(start, end - start) : "";
}

void DynamicLink::ServiceAwake() {
  if (Device::Platform() == PlatformKind::Windows) return;
  Phone().Push->LinkReceived.Subscribe(this, [this](const std::string& link) { OnDynamicLink(link); });
}

void DynamicLink::OnDynamicLink(const std::string& link) { onLinkOpened.Emit(link); }

}  // namespace farland
