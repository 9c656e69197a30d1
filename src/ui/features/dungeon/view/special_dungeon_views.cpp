/*
 * Helpers for the dungeon views that write colours, texts and cost options straight into the
 * widgets passed in and keep no state of their own. Cost icons may arrive after FillCostDropdown
 * has returned.
 */
#include "ui/features/dungeon/view/special_dungeon_views.h"

#include <memory>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/text.h"
#include "engine/scene/ref.h"
#include "rules/number_texts.h"

namespace farland {

void SpecialDungeonViews::SetPeriodColor(Text& text, bool enterable, bool locked) {
  constexpr Color kGreyText = Color::Bytes(102, 102, 102), kRedText = Color::Bytes(220, 30, 0),
                  kWhiteText = Color::Bytes(255, 255, 255);
  // A lock outranks the hours: locked and enterable together still give grey.
  text.SetColor(locked ? kGreyText : enterable ? kWhiteText : kRedText);
}

void SpecialDungeonViews::SetRemainText(uint32_t index, Text& remainTimeText) {
  if (SpecialDungeonHelper::IsInDungeon(index)) remainTimeText.SetText(ToLocales("StageDungeon_UI_010"));
}

std::optional<DungeonCost> SpecialDungeonViews::FillCostDropdown(Dropdown& dropdown,
                                                                 std::span<const std::string> costs) {
  std::optional<DungeonCost> first;
  for (size_t position = 0; position < costs.size(); ++position) {
    const auto cost = SpecialDungeonHelper::ParseCost(costs[position]);
    if (!cost || cost->ItemIndex == 0) {
      // An unusable cost still takes an empty option, so in a dropdown that started empty option 2
      // stays costs[2] even when costs[1] cannot be read.
      dropdown.AddOption("");
      continue;
    }
    const std::string label = Helpers::DrawNumber(cost->Amount);
    dropdown.AddOption(label);
    // If the first cost is unusable the result is empty, even when later ones are good.
    if (position == 0) first = cost;
    const auto item = TableManager::GetItem(cost->ItemIndex);
    if (!item) continue;
    // The atlas may still be loading: the icon joins its option, unless the options were refilled meanwhile.
    auto picture = std::make_shared<DropdownOption>();
    // The callback shares ownership of picture, since the loader itself gets only a raw pointer.
    VessaAddressableManager::SetDropDownSprite(
        picture.get(), "atlas_item", item->IconImgName, [target = Ref<Dropdown>(dropdown), picture, position, label] {
          if (!target || position >= target->Options().size() || target->Options()[position].Label != label) return;
          target->SetOptionPicture(position, picture->Picture);
        });
  }
  return first;
}

}  // namespace farland
