/*
 * Builds a count from key presses, kept as text in _CountMemory, and hands it over in one of two
 * ways. The key handlers change the text through SetEntry, which also shows it, and then call
 * OnEdited. The pop-up pad leaves OnEdited empty and answers on OK, while the pad inside a window
 * answers from there through UpdateValue. CallCalculator or InitCalculator has to set the bounds,
 * target and answer first.
 */
#include "ui/framework/item_count_calculator.h"

#include "engine/canvas/button.h"
#include "engine/canvas/text_input.h"
#include "engine/input/input.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "platform/back_button_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr const char* kEmptyEntry = "0";

}  // namespace

FARLAND_COMPONENT(ItemCountCalculator);
FARLAND_COMPONENT(SingleItemCountCalculator);

CountKeypad::CountKeypad()
    : _Max(this, "Max", &CountKeypad::OnClick_Max),
      _Back(this, "Back", &CountKeypad::OnClick_Back),
      _Minus(this, "Minus", &CountKeypad::OnClick_Minus),
      _Plus(this, "Plus", &CountKeypad::OnClick_Plus),
      _Count(this, "Count", kOptional) {}

// The keys are found by name, Key0 to Key9, and each listener holds its own copy of the digit.
void CountKeypad::Configure(LayoutReader&) {
  for (int digit = 0; digit <= 9; ++digit) {
    Object().Find("Key" + std::to_string(digit))->Get<Button>()->Listen(this, [this, digit] { OnClick_Digit(digit); });
  }
}

std::optional<int64_t> CountKeypad::Entry() const { return ParseNumber<int64_t>(_CountMemory); }

void CountKeypad::SetEntry(std::string entry) {
  _CountMemory = std::move(entry);
  Show(_CountMemory);
}

void CountKeypad::Show(const std::string& text) {
  if (_Count) _Count->SetText(text);
}

void CountKeypad::Deliver(int64_t count) const {
  // A copy, since the answer may give the keypad another.
  if (const Answer answer = _Answer; answer && _Target) answer(count);
}

// A lone 0 is replaced by the digit, not followed by it. With a maximum of 50, the keys 4 and 7
// give 47, and a further 1 makes 471, which is cut to 50. A number too long for int64_t becomes
// the maximum too.
void CountKeypad::OnClick_Digit(int digit) {
  const bool empty = _CountMemory == kEmptyEntry;
  if (empty && digit == 0) return;
  const auto typed = ParseNumber<int64_t>((empty ? "" : _CountMemory) + std::to_string(digit));
  SetEntry(std::to_string(std::min(typed.value_or(MaxItemCount), MaxItemCount)));
  OnEdited();
}

// The last digit turns into 0 and not into empty text, which would not parse: 47, 4, 0.
void CountKeypad::OnClick_Back() {
  SetEntry(_CountMemory.size() > 1 ? _CountMemory.substr(0, _CountMemory.size() - 1) : kEmptyEntry);
  OnEdited();
}

void CountKeypad::OnClick_Max() {
  if (!_Max->Interactable()) return;
  SetEntry(std::to_string(MaxItemCount));
  OnEdited();
}

// An entry that is already below the minimum stays as it is: with a minimum of 1, an untouched 0
// remains 0.
void CountKeypad::OnClick_Minus() {
  const int64_t count = Entry().value_or(MinItemCount);
  SetEntry(std::to_string(count > MinItemCount ? count - 1 : count));
  OnEdited();
}

void CountKeypad::OnClick_Plus() {
  const int64_t count = Entry().value_or(MaxItemCount);
  SetEntry(std::to_string(count < MaxItemCount ? count + 1 : count));
  OnEdited();
}

void CountKeypad::ReadKeyboard() {
  // The keys belong to a focused text field; reading them here as well would apply them a second
  // time.
  if (TextInput::FocusedInput()) return;
  for (int digit = 0; digit <= 9; ++digit) {
    if (Input::WasReleased(Key{'0' + digit})) OnClick_Digit(digit);
  }
  if (Input::WasReleased(Key{'+'})) OnClick_Plus();
  if (Input::WasReleased(Key{'-'})) OnClick_Minus();
  if (Input::WasReleased(Key::Backspace)) OnClick_Back();
}

ItemCountCalculator::ItemCountCalculator()
    : _Ok(this, "Ok", &ItemCountCalculator::OnClick_Ok),
      _Cancel(this, "Cancel", &ItemCountCalculator::Close),
      _Close(this, "Close", &ItemCountCalculator::Close) {}

void ItemCountCalculator::CallCalculator(Owner target, Answer answer, int64_t maxCount, int64_t minCount) {
  if (Opened()) return;
  _Target = std::move(target);
  _Answer = std::move(answer);
  MaxItemCount = maxCount;
  MinItemCount = minCount;
  SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
  SetEntry(kEmptyEntry);
  _Base->SetActive(true);
  BackButtonManager::Instance()->Add(this, &ItemCountCalculator::Close);
  Publish(QuestionShown{});
}

void ItemCountCalculator::Close() {
  if (Opened()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  // The component stays active while the pad is shut, so its entry would spend the next press.
  if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(this);
  SetEntry(kEmptyEntry);
  MaxItemCount = 1;
  MinItemCount = 0;
  _Target = nullptr;
  _Answer = nullptr;
  _Base->SetActive(false);
}

// It closes first, so that the answer may ask for another count.
void ItemCountCalculator::OnClick_Ok() {
  // The count and the answer are read before Close, which resets the entry and clears both _Target
  // and _Answer.
  const int64_t count = Entry().value_or(0);
  const Answer answer = _Target ? _Answer : nullptr;
  Close();
  if (answer) answer(count);
}

void ItemCountCalculator::OnLateFrame() {
  if (!Opened()) return;
  // Keys come first, so a digit released in the same frame as Enter still counts towards the
  // answer.
  ReadKeyboard();
  if (Input::WasReleased(Key::Back)) return Close();
  if (Input::WasReleased(Key::Enter)) OnClick_Ok();
}

SingleItemCountCalculator::SingleItemCountCalculator() : _InputField(this, "Input") {}

void SingleItemCountCalculator::OnCreate() {
  _InputField->EditEnded.Subscribe(this, [this](const std::string& text) {
    // An emptied field changes nothing, and the former entry stays in _CountMemory.
    if (text.empty()) return;
    _CountMemory = text;
    UpdateValue();
  });
}

void SingleItemCountCalculator::InitCalculator(Owner target, Answer answer, int64_t nowCount, int64_t minCount,
                                               int64_t maxCount, bool maxBlock) {
  _Max->SetInteractable(!maxBlock);
  _Target = std::move(target);
  _Answer = std::move(answer);
  MinItemCount = minCount;
  MaxItemCount = maxCount;
  // Set directly, because SetEntry would show 0 in place of `nowCount`.
  _CountMemory = kEmptyEntry;
  Show(std::to_string(nowCount));
}

void SingleItemCountCalculator::Show(const std::string& text) {
  CountKeypad::Show(text);
  _InputField->SetTextSilently(text);
}

// With bounds of 2 and 50, an entry of 80 is rewritten to 50 and delivered. An entry of 1 stays on
// show but is not delivered, so that it can still grow into 12.
void SingleItemCountCalculator::UpdateValue() {
  const std::optional<int64_t> count = Entry();
  if (!count) return;
  if (*count > MaxItemCount) {
    SetEntry(std::to_string(MaxItemCount));
    Deliver(MaxItemCount);
  } else if (*count >= MinItemCount) {
    Deliver(*count);
  }
}

}  // namespace farland
