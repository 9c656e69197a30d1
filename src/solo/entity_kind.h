#pragma once

#include <cstdint>

namespace farland::solo {

// What a solo entity stands for.
enum class EEntityKind : int32_t { None = 0, Pc = 1, Npc = 2, Item = 3 };

}  // namespace farland::solo
