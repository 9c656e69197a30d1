#pragma once

#include <functional>

#include "engine/scene/ref.h"

namespace farland {

// What a full-screen window clears before it shows: every member, in the order of their turns (the layout's
// `closeAll`), and in the order of joining within a turn.
class CloseAll {
 public:
  // `close` is called whether or not the member is open, and may itself open and close windows.
  static void Join(Owner member, int turn, std::function<void()> close);
  static void Run();
};

}  // namespace farland
