#include "platform/desktop/vessa_web_view.h"

#include "engine/device/device.h"
#include "engine/scene/layout.h"

namespace farland::VessaDesktop {

FARLAND_COMPONENT(VessaWebView);

void VessaWebView::OpenView(std::string pageTitle, const std::string& address, std::function<void()> closed) {
  title->SetText(std::move(pageTitle));
  SetActive(true);
  mDelegateClosed = std::move(closed);
  ShowProgress(true);
  Device::OpenUrl(address);
}

void VessaWebView::ShowProgress(bool flag) {
  if (progress) progress->SetActive(flag);
}

void VessaWebView::CloseView() {
  SetActive(false);
  if (const auto closed = std::exchange(mDelegateClosed, nullptr)) closed();
}

}  // namespace farland::VessaDesktop
