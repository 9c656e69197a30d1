#pragma once

#include <string>

#include "engine/scene/ref.h"

namespace farland {

// Hands the zone and its addresses to the native SDK.
class VessaConfig {
 public:
  static void SetZone(const std::string& zone);
  static void SetCustomURL(const std::string& url);
  static void SetCustomBillingURL(const std::string& url);

  // Hands over the addresses whenever the configuration announces its zone.
  static void FollowConfiguredZone(Owner owner);
};

}  // namespace farland
