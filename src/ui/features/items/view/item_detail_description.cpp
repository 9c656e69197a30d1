/*
 * Lists where an item comes from, one row per source, split over tabs by the kind of source. Init
 * gathers the sources once into _Sources, and ShowTab filters that list for the chosen tab. A
 * tab's position is compared with the numeric value of ItemSource::Kind, so the order of the
 * toggles in the layout and the order of the enum must agree.
 */
#include "ui/features/items/view/item_detail_description.h"
#include "ui/features/items/view/craft_ui.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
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

void ItemDetailDescriptionSlot::SettingView(const ItemSource& source) {
  _Source = source;
  // Blanks everything first, because each kind fills just some of the fields. ShowItem alone turns
  // the icon background on again, so a monster or shop row shows none.
  ItemBgImage->SetActive(false);
  for (const auto* text : {&ItemNameText, &TitleText, &ExplainText}) (*text)->SetText({});
  switch (source.kind) {
    case ItemSource::Kind::Monster: return InitMonster(source.index);
    case ItemSource::Kind::Shop: return InitShop(source.index);
    case ItemSource::Kind::Box: return InitItem(source.index);
    case ItemSource::Kind::Craft: return InitCraft(source.index);
    case ItemSource::Kind::Etc: return InitEtc(source.text);
  }
}

void ItemDetailDescriptionSlot::InitMonster(int32_t unitIndex) {
  // A unit without a row leaves the title blank, but its maps are still looked up.
  if (const auto unit = TableManager::GetUnit(unitIndex)) TitleText->SetText(ToLocales(unit->Name));
  ShowWhereabouts(unitIndex);
}

void ItemDetailDescriptionSlot::InitShop(int32_t unitIndex) {
  if (const auto shop = TableManager::GetUnitShopSetting(unitIndex)) TitleText->SetText(ToLocales(shop->ShopName));
  ShowWhereabouts(unitIndex);
}

void ItemDetailDescriptionSlot::InitEtc(const std::string& title) { TitleText->SetText(ToLocales(title)); }

void ItemDetailDescriptionSlot::ShowItem(int32_t itemIndex) {
  const auto item = TableManager::GetItem(itemIndex);
  // An unknown item leaves the row blank, as SettingView prepared it.
  if (!item) return;
  ItemBgImage->SetActive(true);
  ItemNameText->SetText(Helpers::GetItemName(item));
  VessaAddressableManager::SetImageSprite(ItemImage, kItemAtlas, item->IconImgName);
}

// Of several maps, the last is named.
void ItemDetailDescriptionSlot::ShowWhereabouts(int32_t unitIndex) {
  for (const auto mapIndex : MiniMapHelper::GetStageArrangeUnit(static_cast<uint32_t>(unitIndex))) {
    const auto stage = TableManager::GetStage(mapIndex);
    // A skipped map does not overwrite the text: with maps A, B and a QA test map in that order, B
    // stays. If no map passes, the text remains blank.
    if (!stage || stage->ModeType == TBL::ModeType_QaTest || stage->ModeType == TBL::ModeType_BossCompetition) continue;
    ExplainText->SetText(ToLocales(stage->Locale));
  }
}

void ItemDetailDescriptionSlot::OnClick_Btn() {
  // Rows of other kinds ignore the tap. For a recipe, the index is the same item that InitCraft
  // shows in the row.
  if (_Source.kind != ItemSource::Kind::Craft || _Source.index <= 0) return;
  if (const auto craft = CraftUI::Instance()) craft->FindCraftItem(_Source.index);
}

void ItemDetailDescription::Init(int32_t itemIndex) {
  ViewPortContents.Clear();
  ItemIndex = itemIndex;
  const auto item = TableManager::GetItem(itemIndex);
  if (!item) return;
  ItemNameText->SetText(ToLocales("DropInfo_UI_001", Helpers::GetItemName(item)));
  _Sources = ItemSourcesOf(itemIndex);

  // The first tab that lists anything is in front.
  const auto tabs = _Tabs->Toggles();
  // Stays -1 while no tab has a source. If only tabs 1 and 3 have some, it ends as 1, since later
  // tabs no longer change it.
  int first = -1;
  for (int tab = 0; tab < std::ssize(tabs); ++tab) {
    const bool any =
        std::ranges::any_of(_Sources, [tab](const ItemSource& source) { return static_cast<int>(source.kind) == tab; });
    tabs[tab]->SetActive(any);
    if (any && first < 0) first = tab;
  }
  NoticeText->SetActive(first < 0);
  // With no sources at all, -1 is raised to 0, so a valid tab is selected beneath the notice.
  _Tabs->Select(std::max(first, 0));
  // Called directly, so that the list is filled even if Select reports no change.
  ShowTab(std::max(first, 0));
}

void ItemDetailDescription::ShowTab(int tab) {
  ViewPortContents.Show(_Sources, [tab](const ItemSource& source) { return static_cast<int>(source.kind) == tab; });
  // The tabs share one scroll view, which would otherwise keep the previous tab's offset.
  ViewPortContents.View().Get<ScrollView>()->ScrollToStart();
}

FARLAND_COMPONENT(ItemDetailDescriptionSlot);
FARLAND_COMPONENT(ItemDetailDescription);

}  // namespace farland
