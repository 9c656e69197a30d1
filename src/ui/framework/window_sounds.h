/*
 * Gives popup windows shared names for their open and close sounds.
 */
#pragma once

namespace farland {

inline constexpr const char* kOpenPopupSound = "sfx_ui_open_popup";
inline constexpr const char* kClosePopupSound = "sfx_ui_close_popup";

}  // namespace farland
