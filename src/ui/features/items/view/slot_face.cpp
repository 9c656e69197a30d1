/*
 * Keeps the amount, level and grade of an item slot and draws the parts they share. Each setter
 * stores its value and then calls a virtual hook, through which the derived slot decides what to
 * show, usually with the Show helpers here.
 */
#include "ui/features/items/view/slot_face.h"

#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "rules/number_texts.h"

namespace farland {

void SlotFace::SetAmount(int64_t amount) {
  _Amount = std::max<int64_t>(amount, 0);
  ChangeAmount();
}

void SlotFace::SetLV(int32_t level) {
  _LV = level;
  ChangeLevel();
}

void SlotFace::SetGrade(int32_t grade) {
  _Grade = grade;
  ChangeGrade();
}

bool SlotFace::OnLongPress(const PointerEvent&) {
  LongPointerDown();
  return true;
}

void SlotFace::ShowIcon(const std::string& atlasName, const std::string& spriteName) {
  VessaAddressableManager::SetImageSprite(image, atlasName, spriteName);
}

void SlotFace::ShowLevel(bool shown) {
  if (!levelText) return;
  levelText->SetActive(shown);
  // The number is the stored level, so _LV must be set before this is called.
  levelText->SetText(shown ? "+" + std::to_string(_LV) : "");
}

void SlotFace::ShowAmount(bool shown) {
  if (!amountText) return;
  amountText->SetActive(shown);
  amountText->SetText(Helpers::ChangeMoney(_Amount));
}

void SlotFace::ShowNeed(const std::string& amount, bool have) {
  constexpr float kDim = 100 / 255.0f;
  // This runs the ChangeAmount hook, which may write the amount text itself, so the text of the
  // cost has to be set after it.
  SetAmount(1);
  image->SetColor(have ? normalColor : Color{kDim, kDim, kDim, 1});
  // Without an amount text, the dimmed icon alone tells that the player has too little.
  if (!amountText) return;
  amountText->SetColor(have ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1});
  amountText->SetText(amount);
  amountText->SetActive(true);
}

void SlotFace::ShowMark(const Ref<SceneObject>& mark, bool shown) {
  if (mark) mark->SetActive(shown);
}

}  // namespace farland
