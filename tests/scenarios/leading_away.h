#pragma once

#include <string_view>

namespace farland {

// Even an empty message of one of these is an order to leave the scene or the field.
inline bool LeadsAway(std::string_view name) {
  for (const std::string_view word : {"DISCONNECT", "LOGIN", "MOVE_SERVER", "LEAVE_PVP", "COMPLETED_PVP", "FIELD_INFO",
                                      "CHARACTER_LIST", "CHARACTERLIST"}) {
    if (name.find(word) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace farland
