#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/vessa_config_setting.h"

namespace farland {

enum class Channel : int32_t;
enum class StoreType : int8_t;

namespace FLM_Extentions {

// Sprite names of the common atlas.
std::string GetBatterySpriteImage();
std::string GetNetworkLatency();

StoreType ToStoreType(VessaConfigSetting::MarketType type);
std::string ToChannelString(Channel eChannel);
// Where the patcher keeps a map's zone file.
std::filesystem::path GetZoneDataPath(std::string_view zoneData, std::string_view ext);

}  // namespace FLM_Extentions
}  // namespace farland
