#pragma once

namespace farland::scene_names {

inline constexpr const char* kInit = "Init";
inline constexpr const char* kLogo = "Logo";
inline constexpr const char* kLogin = "Login";
inline constexpr const char* kSelectCharacter = "SelectCharacter";
// The one scene of the world. Each map is added to it.
inline constexpr const char* kWorld = "Dungeon";

}  // namespace farland::scene_names
