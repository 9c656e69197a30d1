/*
 * Turns text keys into display text through the locale table, and gathers the rows of a loading
 * group in page order. ToLocales only forwards to GetLocaleMessage, which falls back to the key
 * itself.
 */
#include "data/tables/locale_text.h"

#include <algorithm>

#include "data/tables/groups/locale_table.h"
#include "data/tables/table_manager.h"
#include "support/strings.h"

namespace farland {

using namespace TBL;

std::string ToLocales(std::string_view key, bool useNewLineReplace) {
  return TableManager::GetLocaleMessage(key, useNewLineReplace);
}

std::string TableManager::GetLocaleMessage(std::string_view key, bool useNewLineReplace) {
  const auto text = GetLocale(key);
  if (!text) return std::string(key);
  // The table spells a line break as a backslash followed by n; those two characters become one
  // real newline.
  return useNewLineReplace ? Replace(text->Value, "\\n", "\n") : text->Value;
}

Checked<const FLM_Locale::Locale> TableManager::GetLocale(std::string_view key) {
  return FLM_Locale::RootObject::root().Locale.Find(key);
}

Rows<FLM_Locale::Loading> TableManager::GetLoading(std::string_view groupKey) {
  auto pages =
      FLM_Locale::RootObject::root().Loading.Where([&](const auto& row) { return row.GroupKeyId == groupKey; });
  // The sort is stable, so rows with the same TypePage keep their table order.
  std::ranges::stable_sort(pages, {}, [](const auto& page) { return page->TypePage; });
  return pages;
}

}  // namespace farland
