#pragma once

#include <string>

#include "data/tables/locale_text.h"
#include "data/tables/table_text.h"

namespace farland {

// A line of a row of the loading table, where the key "0" means no text.
inline std::string TipText(const std::string& key) { return IsNoneText(key) ? std::string() : ToLocales(key); }

}  // namespace farland
