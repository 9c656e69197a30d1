#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/control.h"

namespace farland {

class Button;
class Image;
class ScrollView;
class Text;
class ToggleGroup;

// One source of an item. A row whose table row is missing stays empty and belongs to no tab.
class ItemDetailDescriptionSlot : public Component {
 public:
  // In the order of the tabs.
  enum class Source { Empty = -1, Monster, Box, Shop, Craft, Etc };

  void InitMonster(int32_t unitIndex);
  void InitItem(int32_t itemIndex) { ShowItem(Source::Box, itemIndex); }
  void InitShop(int32_t unitIndex);
  void InitCraft(int32_t itemIndex) { ShowItem(Source::Craft, itemIndex); }
  void InitEtc(const std::string& title);
  void ClearSlot();

  Source type = Source::Empty;

 private:
  void ShowItem(Source source, int32_t itemIndex);
  void ShowWhereabouts(int32_t unitIndex);
  void OnClick_Btn();

  int32_t selectIndex = -1;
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
  ItemDetailDescriptionSlot& AddRow();
  void ShowTab(int tab);
  void OnClick_BtnClose() { SetActive(false); }

  std::vector<Ref<ItemDetailDescriptionSlot>> ItemSlots;
  Control<ScrollView> ViewPortContents{this, "Sources"};
  Control<Text> ItemNameText{this, "Heading"};
  Control<SceneObject> NoticeText{this, "NoticeText"};
  Control<ToggleGroup> _Tabs{this, "SourceTabs", &ItemDetailDescription::ShowTab};
  Control<Button> BtnClose{this, "BtnClose", &ItemDetailDescription::OnClick_BtnClose};
};

}  // namespace farland
