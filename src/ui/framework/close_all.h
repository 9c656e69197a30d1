#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/ref.h"

namespace farland {

struct LayoutNode;

// What a full-screen window clears before it shows: every member, in the order of the turns that
// `ui/framework/close_all` names, and in the order of joining within a shared turn. A layout claims a turn by its name
// (`closeAll="map"`).
class CloseAll {
 public:
  // The place of the turn named `turn`, claimed for `member` by the element `node`. Throws LayoutError with the
  // element's file and line for a name that the turns lack, or for a turn that is not shared and that another live
  // member holds.
  static int Claim(std::string_view turn, Owner member, const LayoutNode& node);
  // The same for a member that no layout names; the error names the turn alone.
  static int Claim(std::string_view turn, Owner member);

  // `close` is called whether or not the member is open, and may itself open and close windows.
  static void Join(Owner member, int place, std::function<void()> close);
  static void Run();
};

}  // namespace farland
