#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What tools need to know about table files without loading them into a game.

namespace farland {

// One flat object of constants, where every other file is an object of lists.
inline constexpr std::string_view kVarsFileName = "FLM_Vars";
// Stored once for each language, as "FLM_Locale_enUS".
inline constexpr std::string_view kLocaleFileName = "FLM_Locale";
inline constexpr std::string_view kDefaultLocale = "enUS";

// Every group's file name, without extension or language, in loading order. The constants are not a group.
const std::vector<std::string_view>& TableFileNames();

struct TableProblem {
  std::string list;           // Empty for the constants and for the file as a whole.
  std::optional<size_t> row;  // The position within the list, from 0.
  std::string message;

  // Such as: Item[3]: unknown field "Wieght"
  std::string ToString() const;
};

// Everything wrong with the JSON of a group or of the constants, where the game's own reader would forgive unknown
// names and convert between types. Empty when the table is sound.
std::vector<TableProblem> CheckTable(std::string_view fileName, std::string_view json);

}  // namespace farland
