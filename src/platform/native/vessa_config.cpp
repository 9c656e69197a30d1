#include "platform/native/vessa_config.h"

#include "foundation/vessa_config_setting.h"
#include "platform/native/native_sdk.h"

namespace farland {

void VessaConfig::SetZone(const std::string& zone) { CallNative("vessa_config_set_zone", zone); }

void VessaConfig::SetCustomURL(const std::string& url) { CallNative("vessa_config_set_custom_sdk_url", url); }

void VessaConfig::SetCustomBillingURL(const std::string& url) {
  CallNative("vessa_config_set_custom_billing_sdk_url", url);
}

void VessaConfig::FollowConfiguredZone(Owner owner) {
  VessaConfigSetting::Instance().ZoneConfigured.Subscribe(std::move(owner), [](const VessaZoneConfig& zone) {
    SetCustomURL(zone.sdk_uri);
    SetCustomBillingURL(zone.billing_uri);
  });
}

}  // namespace farland
