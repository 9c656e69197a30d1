#pragma once

#include <string>

#include "platform/services/service.h"

namespace farland {

// Writes the deep links that are opened on the device to the on-screen log.
class DynamicLink : public IService {
 public:
  void ServiceAwake() override;

 private:
  static void OnDynamicLink(const std::string& link);
};

}  // namespace farland
