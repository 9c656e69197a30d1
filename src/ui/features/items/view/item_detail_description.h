#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/items/state/item_sources.h"
#include "ui/framework/bound_list.h"

namespace farland {

// One source of an item: ui/items/source_row.
class ItemDetailDescriptionSlot : public Component {
 public:
  void SettingView(const ItemSource& source);

 private:
  // The monster that drops it, the box that holds it, the merchant that sells it, what a recipe that takes it makes,
  // or another source's text.
  void InitMonster(int32_t unitIndex);
  void InitItem(int32_t itemIndex) { ShowItem(itemIndex); }
  void InitShop(int32_t unitIndex);
  void InitCraft(int32_t itemIndex) { ShowItem(itemIndex); }
  void InitEtc(const std::string& title);
  void ShowItem(int32_t itemIndex);
  void ShowWhereabouts(int32_t unitIndex);
  void OnClick_Btn();

  ItemSource _Source;
  Control<Text> ItemNameText{this, "ItemNameText"};
  Control<Text> TitleText{this, "TitleText"};
  Control<Text> ExplainText{this, "ExplainText"};
  Control<Image> ItemImage{this, "ItemImage"};
  Control<SceneObject> ItemBgImage{this, "ItemBgImage"};
  Control<Button> ClickBtn{this, "ClickBtn", &ItemDetailDescriptionSlot::OnClick_Btn};
};

// Where an item is to be had, with one tab for each kind of source.
class ItemDetailDescription : public Component {
 public:
  void Init(int32_t itemIndex);

  int32_t ItemIndex = -1;

 private:
  void ShowTab(int tab);
  void OnClick_BtnClose() { SetActive(false); }

  std::vector<ItemSource> _Sources;
  BoundList<ItemDetailDescriptionSlot> ViewPortContents{this, "Sources", "ui/items/source_row"};
  Control<Text> ItemNameText{this, "Heading"};
  Control<SceneObject> NoticeText{this, "NoticeText"};
  Control<ToggleGroup> _Tabs{this, "SourceTabs", &ItemDetailDescription::ShowTab};
  Control<Button> BtnClose{this, "BtnClose", &ItemDetailDescription::OnClick_BtnClose};
};

}  // namespace farland
