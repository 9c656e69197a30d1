/*
 * Shows a dropdown of resources with their costs and hands the chosen pair to the caller's
 * callback. CallResourceInputer keeps the items and costs as two parallel lists, and SelectOption
 * reads both at the chosen position and decides whether Ok can be pressed. Both buttons end in
 * Close, which drops the callback, so one call gets at most one answer.
 */
#include "ui/features/items/view/resource_inputer.h"

#include <fmt/format.h>

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"
#include "platform/back_button_manager.h"
#include "rules/number_texts.h"
#include "ui/features/items/view/slot_face.h"

namespace farland {

void ResourceOptionIcon::SettingView(int32_t itemIndex) {
  if (const auto row = TableManager::GetItem(itemIndex)) {
    VessaAddressableManager::SetImageSprite(Object().Get<Image>(), kItemAtlas, row->IconImgName);
  }
}

SpritePtr ResourceOptionIcon::Icon() const { return Object().Get<Image>()->GetSprite(); }

void ResourceInputer::OnStart() {
  _Base->SetActive(false);
  _SelectDropdownMenu->Listen(this, [this](int index) { SelectOption(index); });
}

bool ResourceInputer::Opened() const { return _Base->ActiveSelf(); }

void ResourceInputer::CallResourceInputer(Owner target, Answer answer, std::string titleStr,
                                          std::vector<int32_t> itemIndexList, std::vector<int64_t> itemValue) {
  // Both lists are read with the same index, so their lengths must match, and the first option is
  // selected without a further check for empty lists.
  if (Opened() || itemIndexList.size() != itemValue.size() || itemIndexList.empty()) return;
  _TitleText->SetText(std::move(titleStr));
  MemoryItemIndexList = std::move(itemIndexList);
  MemoryItemValue = std::move(itemValue);
  _Target = std::move(target);
  _Answer = std::move(answer);
  // The icon rows must exist before the loop, where each option takes its picture from the row at
  // its own position.
  _OptionIcons.Show(MemoryItemIndexList);
  _SelectDropdownMenu->ClearOptions();

  for (size_t i = 0; i < MemoryItemIndexList.size(); ++i) {
    const auto row = TableManager::GetItem(MemoryItemIndexList[i]);
    // The count alone would leave the player guessing which of two alike icons is which.
    std::string label = Helpers::DrawNumber(MemoryItemValue[i]);
    // An item without a table row is listed with its bare number.
    if (row) label = fmt::format("{} ×{}", ToLocales(row->NameLocale), label);
    _SelectDropdownMenu->AddOption(std::move(label), _OptionIcons.RowAt(static_cast<int>(i))->Icon());
  }
  // The value is set without telling the listener, and SelectOption is then called directly. This
  // way the first option is taken up exactly once, even if the dropdown already stood at 0.
  _SelectDropdownMenu->SetValueSilently(0);
  SelectOption(0);
  _Base->SetActive(true);
  BackButtonManager::Instance()->Add(this, &ResourceInputer::OnClick_Cancel);
}

void ResourceInputer::SelectOption(int index) {
  // The comparison helper handles the signed index against the unsigned size.
  if (index < 0 || std::cmp_greater_equal(index, MemoryItemIndexList.size())) return;
  _SelectResourceValue = {MemoryItemIndexList[index], MemoryItemValue[index]};
  // Item index 0 can be chosen but not confirmed.
  if (_SelectResourceValue.SelectResourceItemIndex == 0) return _Ok->SetInteractable(false);

  const int64_t held = ItemManager::Instance()->GetItemCountByIndex(_SelectResourceValue.SelectResourceItemIndex);
  if (const auto row = TableManager::GetItem(_SelectResourceValue.SelectResourceItemIndex)) {
    VessaAddressableManager::SetImageSprite(&*_HaveResourceIcon, kItemAtlas, row->IconImgName);
  }
  // Holding exactly the cost is enough: for a cost of 500, a stock of 499 shows red and blocks Ok,
  // and 500 shows white.
  const bool enough = held >= _SelectResourceValue.SelectResourceCount;
  _HaveResource->SetText(Helpers::DrawNumber(held));
  _HaveResource->SetColor(enough ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1});
  _Ok->SetInteractable(enough);
}

void ResourceInputer::OnClick_Ok() {
  // Callback, target state and choice are taken out first because Close empties the first two. The
  // answer runs last, when the window is already shut, so the callback may open it again;
  // CallResourceInputer ignores calls while it is shown.
  const Answer answer = std::exchange(_Answer, {});
  const bool alive = static_cast<bool>(_Target);
  const SelectResource chosen = _SelectResourceValue;
  Close();
  if (alive && answer) answer(chosen);
}

void ResourceInputer::Close() {
  // The component stays active while the window is shut, so its entry would spend the next press.
  if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(this);
  _OptionIcons.Clear();
  _Base->SetActive(false);
  // Dropping the callback also releases whatever it captured.
  _Answer = {};
  _Target = {};
}

FARLAND_COMPONENT(ResourceOptionIcon);
FARLAND_COMPONENT(ResourceInputer);

}  // namespace farland
