#pragma once

#include <cstdint>

namespace farland::solo {

// Why an ability runs: a skill's hit, or a buff or link that fired it. Periodic firings pass Invoke too.
enum class ExecuteType : int32_t { Skill = 0, Invoke = 1, InvokeTick = 2 };

}  // namespace farland::solo
