#include "ui/features/items/view/item_detail_description.h"
#include "ui/features/items/view/craft_ui.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/production_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/item_texts.h"
#include "ui/features/items/view/slot_face.h"
#include "ui/features/map/view/mini_map_helper.h"

namespace farland {

void ItemDetailDescriptionSlot::ClearSlot() {
  type = Source::Empty;
  selectIndex = -1;
  ItemBgImage->SetActive(false);
  for (const auto* text : {&ItemNameText, &TitleText, &ExplainText}) (*text)->SetText({});
}

void ItemDetailDescriptionSlot::InitMonster(int32_t unitIndex) {
  ClearSlot();
  const auto unit = TableManager::GetUnit(unitIndex);
  if (!unit) return;
  type = Source::Monster;
  TitleText->SetText(ToLocales(unit->Name));
  ShowWhereabouts(unitIndex);
}

void ItemDetailDescriptionSlot::InitShop(int32_t unitIndex) {
  ClearSlot();
  const auto shop = TableManager::GetUnitShopSetting(unitIndex);
  if (!shop) return;
  type = Source::Shop;
  TitleText->SetText(ToLocales(shop->ShopName));
  ShowWhereabouts(unitIndex);
}

void ItemDetailDescriptionSlot::InitEtc(const std::string& title) {
  ClearSlot();
  type = Source::Etc;
  TitleText->SetText(ToLocales(title));
}

void ItemDetailDescriptionSlot::ShowItem(Source source, int32_t itemIndex) {
  ClearSlot();
  const auto item = TableManager::GetItem(itemIndex);
  if (!item) return;
  type = source;
  selectIndex = itemIndex;
  ItemBgImage->SetActive(true);
  ItemNameText->SetText(Helpers::GetItemName(item));
  VessaAddressableManager::SetImageSprite(ItemImage, kItemAtlas, item->IconImgName);
}

// Of several maps, the last is named.
void ItemDetailDescriptionSlot::ShowWhereabouts(int32_t unitIndex) {
  for (const auto mapIndex : MiniMapHelper::GetStageArrangeUnit(static_cast<uint32_t>(unitIndex))) {
    const auto stage = TableManager::GetStage(mapIndex);
    if (!stage || stage->ModeType == TBL::ModeType_QaTest || stage->ModeType == TBL::ModeType_BossCompetition) continue;
    ExplainText->SetText(ToLocales(stage->Locale));
  }
}

void ItemDetailDescriptionSlot::OnClick_Btn() {
  if (type != Source::Craft || selectIndex <= 0) return;
  if (const auto craft = CraftUI::Instance()) craft->FindCraftItem(selectIndex);
}

void ItemDetailDescription::Init(int32_t itemIndex) {
  for (const auto& row : std::exchange(ItemSlots, {})) row->Object().DestroyNow();
  ItemIndex = itemIndex;
  const auto item = TableManager::GetItem(itemIndex);
  if (!item) return;
  ItemNameText->SetText(ToLocales("DropInfo_UI_001", Helpers::GetItemName(item)));

  for (const int32_t unit : TableManager::GetItemDropUnitList(itemIndex)) AddRow().InitMonster(unit);
  for (const int32_t box : TableManager::GetItemUseList(itemIndex)) AddRow().InitItem(box);
  for (const int32_t merchant : TableManager::GetItemShopList(itemIndex)) AddRow().InitShop(merchant);
  for (const int32_t recipe : TableManager::GetItemCraftList(itemIndex)) {
    for (const uint32_t result : TableManager::GetNormalRandomProductionRewardAll(recipe)) {
      AddRow().InitCraft(static_cast<int32_t>(result));
    }
  }
  for (const std::string& key : item->DropInfoEtc) {
    if (key == "0") break;
    AddRow().InitEtc(key);
  }
  if (TableManager::GetNormalProduction(itemIndex)) AddRow().InitEtc("DropInfo_Production");

  const auto tabs = _Tabs->Toggles();
  int first = -1;
  for (int tab = 0; tab < std::ssize(tabs); ++tab) {
    const bool any =
        std::ranges::any_of(ItemSlots, [tab](const auto& row) { return static_cast<int>(row->type) == tab; });
    tabs[tab]->SetActive(any);
    if (any && first < 0) first = tab;
  }
  NoticeText->SetActive(first < 0);
  _Tabs->Select(std::max(first, 0));
  ShowTab(std::max(first, 0));
}

ItemDetailDescriptionSlot& ItemDetailDescription::AddRow() {
  return *ItemSlots.emplace_back(
      Instantiate<ItemDetailDescriptionSlot>("ui/items/source_row", &ViewPortContents->Content()));
}

void ItemDetailDescription::ShowTab(int tab) {
  for (const auto& row : ItemSlots) row->SetActive(static_cast<int>(row->type) == tab);
  ViewPortContents->ScrollToStart();
}

FARLAND_COMPONENT(ItemDetailDescriptionSlot);
FARLAND_COMPONENT(ItemDetailDescription);

}  // namespace farland
