#pragma once

#include <cstdint>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/enum_names.h"
#include "ui/features/items/view/item_tooltip_elements.h"
#include "ui/framework/bound_list.h"

namespace farland {

// The lines that the simple card and the full panel have in common. The attribute `location` says which one it is.
class ItemSheet : public Component {
 public:
  FARLAND_NESTED_ENUM(Location, int32_t, Left, Right, Center);

  ItemSheet();

  void Configure(LayoutReader& reader) override;

  Location location = Location::Center;

 protected:
  void ShowFacts(const TBL::FLM_Item::Item& item, int32_t itemLv, int64_t count);
  void ShowComment(const TBL::FLM_Item::Item& item, bool shown);
  // A sequence of -1 is no held item.
  void ShowTradeLimit(int64_t itemSeq, bool searchWarehouse);
  void ShowNoItem();
  // A value stands in a line of its own, its parent, which shows and hides with it.
  static void ShowLine(Text& value, bool shown, std::string text);

  Control<Toggle> ToggleLock;

 private:
  void ShowNeedLevel(const TBL::FLM_Item::Item& item);
  void ShowStats(const TBL::FLM_Item::Item& item, int32_t itemLv);
  void ShowCoolTime(const TBL::FLM_Item::Item& item);
  void ShowWeight(const TBL::FLM_Item::Item& item, int64_t count);

  Control<Text> Text_ItemName, Text_ItemType, Text_NeedLevel, Text_CoolTime, Text_Weight, Text_Comment, Text_Gain,
      Text_TradeLimit;
  Control<Image> _Icon;
  Controls<Toggle> Parent_Class;
  BoundList<ItemTooltipStatusElement> statusList{this, "Stats", ItemTooltipStatusElement::kLayout};
};

}  // namespace farland
