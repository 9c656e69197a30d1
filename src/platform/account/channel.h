#pragma once

#include <cstdint>
#include <string_view>

#include "support/enum_names.h"

namespace farland {

// How a player signs in; the web API's "channelType".
FARLAND_ENUM(Channel, int32_t, GUEST, GPGS, AppleGameCenter, Facebook, Kakao, Line);

// Stands for a missing id or token, on the wire and in the preferences.
inline constexpr char kNullId[] = "null";

inline bool IsNullId(std::string_view id) { return id.empty() || id == kNullId; }

}  // namespace farland
