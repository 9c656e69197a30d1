/*
 * Turns device, connection and platform facts into sprite names, store and channel values and file
 * paths. Each call reads the current state afresh and keeps nothing.
 */
#include "rules/device_rules.h"

#include "engine/device/device.h"
#include "foundation/patch_folder.h"
#include "net/client/network_client.h"
#include "platform/account/channel.h"
#include "platform/store/store_records.h"
#include "support/strings.h"

namespace farland {

std::string FLM_Extentions::GetBatterySpriteImage() {
  const DeviceFacts& facts = Device::Facts();
  if (facts.Charging) return "common_icon_battery_05";
  // A negative level shows the full icon; tested later, it would end as the emptiest one. A level
  // of 0.75 gives 03.
  if (facts.BatteryLevel >= 0.9f || facts.BatteryLevel < 0) return "common_icon_battery_04";
  if (facts.BatteryLevel >= 0.6f) return "common_icon_battery_03";
  return facts.BatteryLevel >= 0.2f ? "common_icon_battery_02" : "common_icon_battery_01";
}

std::string FLM_Extentions::GetNetworkLatency() {
  const Ref<NetworkClient> client = NetworkClient::Instance();
  if (!client || !client->IsConnected()) return "common_icon_ping_01";
  // Limits are inclusive: 100 gives 04, 300 gives 03 and 301 gives 02.
  if (client->pingLatency() <= 100) return "common_icon_ping_04";
  return client->pingLatency() <= 300 ? "common_icon_ping_03" : "common_icon_ping_02";
}

StoreType FLM_Extentions::ToStoreType(VessaConfigSetting::MarketType type) {
  if (type == VessaConfigSetting::MarketType::AppleGameCenter) return StoreType::AppStore;
  return type == VessaConfigSetting::MarketType::Onestore ? StoreType::Onetore : StoreType::GooglePlay;
}

std::string FLM_Extentions::ToChannelString(Channel eChannel) {
  if (eChannel == Channel::GPGS) return "GooglePlay";
  // A value outside the enumeration is named as Line.
  return EnumName(IsEnumDefined(eChannel) ? eChannel : Channel::Line);
}

std::filesystem::path FLM_Extentions::GetZoneDataPath(std::string_view zoneData, std::string_view ext) {
  // No dot is inserted, so `ext` must bring its own.
  return PatchFolder() / fmt::format("{}{}", zoneData, ext);
}

}  // namespace farland
