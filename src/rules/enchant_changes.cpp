/*
 * Compares an item at two enchant levels and lists the differences as display text. Three ability
 * sets are filled from the item table, for the bare item and both levels, and each shown value is
 * the distance from the bare one. The invoked ability's chance is worked out separately and comes
 * last.
 */
#include "rules/enchant_changes.h"

#include <fmt/format.h>

#include "data/state/ability_data.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "support/enum_names.h"
#include "support/text_format.h"

namespace farland {
namespace {

// The chance of an item's invoked ability at a level, in percent.
float InvocationRate(const TBL::FLM_ApplyAbility::Ability& ability, int32_t level) {
  // The table counts in thousandths of a percent: 5000 plus 500 per level gives 6.5 at level 3.
  return static_cast<float>(ability.InvokSuccessPer + ability.InvokSuccessPerValue * level) * 0.001f;
}

std::string StatValue(int32_t value, bool percent) { return fmt::format("{}{}", value, percent ? "%" : ""); }

}  // namespace

bool HasEnchantRow(const TBL::FLM_Item::Item& row, int64_t level) {
  // The sum is made in 64 bits so that it cannot wrap.
  return static_cast<bool>(TableManager::GetEnchant(int64_t{row.MainEnchantIndex} + level));
}

std::vector<EnchantChange> EnchantChanges(const TBL::FLM_Item::Item& row, int32_t from, int32_t to,
                                          std::optional<int32_t> invokedLevel) {
  std::vector<EnchantChange> changes;
  AblilityData base, before, after;
  base.SetDataFromItemTable(row.Index, 0);
  before.SetDataFromItemTable(row.Index, from);
  after.SetDataFromItemTable(row.Index, to);
  for (int type = 0; type < AblilityData::kTypeCount; ++type) {
    const auto ability = static_cast<TBL::AbilityType>(type);
    const auto view = TableManager::GetSystemItemToolTipView(ability);
    // Skips abilities that the tooltip table hides or lacks, and those that stay equal or fall.
    if (!view || !view->IsView || after.Get(ability) - before.Get(ability) < 1) continue;
    // With 10 bare, 13 before and 15 after, the line reads 3 and 5.
    changes.push_back({ToLocales(EnumName(ability)), StatValue(before.Get(ability) - base.Get(ability), view->IsPer),
                       StatValue(after.Get(ability) - base.Get(ability), view->IsPer)});
  }
  if (row.ApplyAbilityIndex == 0 || !invokedLevel) return changes;
  if (const auto invoked = TableManager::GetApplyAbility(row.ApplyAbilityIndex)) {
    const float a = InvocationRate(*invoked, *invokedLevel), b = InvocationRate(*invoked, *invokedLevel + 1);
    // Both rates come from the same formula, so they are equal when a level adds nothing.
    if (a != b) changes.push_back({ToLocales("Common_118"), FormatNumber(a) + "%", FormatNumber(b) + "%"});
  }
  return changes;
}

}  // namespace farland
