#pragma once

#include <functional>
#include <optional>

#include "data/state/item_info.h"

namespace farland::dismantle {

// The pieces that salvaging takes at once.
inline constexpr int MaxDecomposeSlot = 30;
// The automatic settings: keys 0-2 are tradeable items of grades 1-3, keys 3-5 the untradeable ones. They are also
// the character's settings for salvaging what it picks up.
inline constexpr int kSettingCount = 6;
constexpr int SettingKey(bool tradeable, int grade) { return (tradeable ? 0 : 3) + grade - 1; }

// Whether salvaging offers a piece of the bag: equipment that the bag shows and that breaks into something, neither
// worn nor locked.
bool Offered(const ItemInfo& item);

// Whether "add all" takes an offered piece, by the switch of its setting (none where the server sent none): a common
// piece unless switched off, one of grade 2 or 3 only when switched on, a better one never.
using SettingOf = std::function<std::optional<bool>(int key)>;
bool TakenByAll(const ItemInfo& item, const SettingOf& setting);

}  // namespace farland::dismantle
