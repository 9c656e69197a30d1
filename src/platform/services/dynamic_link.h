#pragma once

#include <string>

#include "engine/rx/subject.h"
#include "platform/services/service.h"

namespace farland {

// Tells of the deep links that are opened on the device; the developer's on-screen log writes them down.
class DynamicLink : public IService {
 public:
  void ServiceAwake() override;

  // The "user" of "scheme://user@host/path".
  static std::string UserInfoOf(const std::string& link);

  Subject<std::string> onLinkOpened;

 private:
  void OnDynamicLink(const std::string& link);
};

}  // namespace farland
