/*
 * Shows short-lived hints beside the element that asks for them. Both text bubbles take one path:
 * Show sets the text, places the panel above the caller, moves it into a surrounding list and
 * restarts the timer that hides it. Item cards are drawn elsewhere: a feature hands over two
 * functions through OfferItemCards, and until then requests for a card do nothing. The long-press
 * ring shares the placement above the caller, but times and hides itself.
 */
#include "ui/framework/tooltip_manager.h"

#include <algorithm>
#include <optional>

#include "data/state/ability_data.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/scene/layout.h"
#include "field/buff_tooltips.h"
#include "foundation/debug.h"
#include "foundation/offered.h"
#include "rules/item_texts.h"

namespace farland {
namespace {

constexpr float kAutoHideTime = 1.5f;
constexpr Vec2 kJustAbove{0, 5};

// The offset is in canvas units and is scaled to screen units here. Half the panel's height is
// added because the panel is placed by its middle: with a height of 40, an offset of 5 and a scale
// of 2, it goes 50 above the caller's top edge, which leaves a gap of 10.
void ShowAbove(SceneObject& tooltip, RectTransform& caller, Vec2 offset) {
  tooltip.SetActive(true);
  RectTransform& panel = RectTransform::Of(tooltip);
  const Rect below = caller.ScreenRect();
  offset.y += panel.Size().y / 2;
  panel.MoveTo(Vec2(below.Center().x, below.Max().y) + offset * Canvas::Scale());
  panel.KeepOnScreen(0);
}

// The view of the list that holds the caller, if one does.
std::optional<Rect> ListAround(SceneObject& caller) {
  // The search starts at the parent, so a caller that is itself a scroll view does not count, and
  // the nearest list wins.
  for (SceneObject* object = caller.Parent(); object; object = object->Parent()) {
    if (object->Peek<ScrollView>()) return RectTransform::Of(*object).ScreenRect();
  }
  return std::nullopt;
}

// A bubble over a cell of a list stays within the list where it can, so that it hides nothing that heads the list,
// such as its tabs: below the cell where above would leave the list and below would not, and moved along into it.
void KeepWithinList(RectTransform& panel, RectTransform& caller) {
  const std::optional<Rect> list = ListAround(caller.Object());
  if (!list) return;
  const Rect at = panel.ScreenRect(), cell = caller.ScreenRect();
  const float gap = kJustAbove.y * Canvas::Scale();
  // Screen y grows upwards: for a cell at y 100, a gap of 5 and a height of 40, this starts at 55
  // and ends at 95.
  const Rect under{at.x, cell.y - gap - at.height, at.width, at.height};
  Vec2 move(0);
  if (at.Max().y > list->Max().y && under.y >= list->y) move.y = under.y - at.y;
  // A panel wider than the list is not moved sideways, since std::clamp needs its lower bound not
  // to exceed the upper. In a list from x 100 to 400, a panel 80 wide at 350 moves to 320.
  if (at.width <= list->width) move.x = std::clamp(at.x, list->x, list->Max().x - at.width) - at.x;
  if (move != Vec2(0)) panel.MoveTo(panel.ScreenPosition() + move);
  panel.KeepOnScreen(0);
}

// Shows only once the press has outlasted a tap, and is gone just before the long press fires.
class TooltipProgress : public Component {
  static constexpr float delay = 0.1f;
  static constexpr float requireTimer = 0.5f;

  void OnEnable() override {
    downTimer = 0;
    _ProgressImg->SetFillAmount(0);
  }

  void OnFrame() override {
    downTimer += Clock::Delta();
    // The ratio is 0 at 0.1 and 0.5 at 0.3; it passes 0.9 just after 0.46, where the ring switches
    // itself off.
    _ProgressImg->SetFillAmount((downTimer - delay) / (requireTimer - delay));
    if (_ProgressImg->FillAmount() > 0.9f) SetActive(false);
  }

  Control<Image> _ProgressImg{this, "Ring"};
  float downTimer = 0;
};

struct OfferedItemCards : Offered<TooltipManager::ItemCards> {};

}  // namespace

FARLAND_COMPONENT(TooltipManager);
FARLAND_COMPONENT(TooltipProgress);

TooltipManager::Bubble::Bubble(Component* owner, const std::string& name)
    : Panel(owner, name), Label(owner, name + "/Hint") {}

TooltipManager::TooltipManager()
    : _tooltipShortText(this, "ShortText"),
      _tooltipDynamicText(this, "DynamicText"),
      _buffSimpleTooltip(this, "BuffSimpleTooltip") {}

void TooltipManager::ShowTooltip_ShortText(SceneObject& caller, std::string text) {
  Show(_tooltipShortText, caller, std::move(text), kJustAbove);
}

void TooltipManager::ShowTooltip_DynamicText(SceneObject& caller, std::string text, float offSetX, float offSetY) {
  Show(_tooltipDynamicText, caller, std::move(text), {offSetX, offSetY});
}

void TooltipManager::Show(Bubble& bubble, SceneObject& caller, std::string text, Vec2 offset) {
  const Ref<RectTransform> element = caller.Get<RectTransform>();
  if (!element) {
    // A bubble that is already up stays as it was, with its timer still running.
    return Debug::LogErrorFormat("[TooltipManager] ShowTooltip_{0} : caller is not an element: {1} ({2})",
                                 bubble.Panel->Name(), caller.Name(), text);
  }
  bubble.Label->SetText(std::move(text));
  ShowAbove(*bubble.Panel, *element, offset);
  KeepWithinList(RectTransform::Of(*bubble.Panel), *element);
  // Asking again while the bubble is up starts its time afresh; the old timer would otherwise cut
  // the new text short.
  bubble.AutoHide.Cancel();
  bubble.AutoHide = After(this, kAutoHideTime, [&bubble] { Hide(bubble); });
}

void TooltipManager::Hide(Bubble& bubble) {
  bubble.AutoHide.Cancel();
  bubble.Panel->SetActive(false);
}

void TooltipManager::ShowItemNameTooltip(SceneObject& caller, int32_t itemIndex, int32_t itemLv) {
  if (const auto item = TableManager::GetItem(itemIndex))
    ShowTooltip_ShortText(caller, Helpers::GetItemName(item, itemLv));
}

void TooltipManager::OfferItemCards(Owner cards, ItemCards show) {
  EngineLocal<OfferedItemCards>().Set(std::move(cards), std::move(show));
}

void TooltipManager::ShowTooltip_SimpleItemTooltip(bool open, bool left, Ref<BaseItemSlot> slot) {
  // The item feature's card stays shut while the tutorial leads.
  if (const auto* cards = EngineLocal<OfferedItemCards>().Get()) cards->ShowSlot(left, open ? slot : nullptr);
}

void TooltipManager::ShowTooltip_SimpleItemTooltip(bool open, bool left, int32_t itemindex, int32_t itemLv,
                                                   int64_t itemSeq) {
  const auto* cards = EngineLocal<OfferedItemCards>().Get();
  if (!cards) return;
  // Hiding comes first for either value of open, so closing needs no more than this call. An index
  // below 1 counts as no item.
  cards->ShowSlot(left, nullptr);
  if (open && itemindex >= 1) cards->ShowItem(left, itemindex, itemLv, itemSeq);
}

// addEnchant is read as the value with enchanting included, not as the increase: 100 and 120 give
// "100" and a green " (20)". A base of 0 or less is left out, and so is a gain that is not
// positive.
std::string TooltipManager::MakeItemDataString(const std::string& title, const AblilityData& baseData,
                                               const AblilityData& addEnchant, TBL::AbilityType type) {
  const int32_t base = std::max(baseData.Get(type), 0);
  const int32_t gain = addEnchant.Get(type) - base;
  std::string line = Replace(title, "AbilityType_", "") + " : ";
  if (base > 0) line += std::to_string(base);
  if (gain > 0) line += fmt::format("<color=#00FF00>{}({})</color>", base > 0 ? " " : "", gain);
  return line;
}

void TooltipManager::ShowLongTouchProgressObject(SceneObject& held) {
  const auto self = Instance();
  const auto element = held.Get<RectTransform>();
  if (self && element) ShowAbove(*self->_tooltipProgress, *element, kJustAbove);
}

void TooltipManager::HideLongTouchProgress() {
  if (const auto self = Instance()) self->_tooltipProgress->SetActive(false);
}

void TooltipManager::ShowBuffToolTip(uint32_t buffIndex) { _buffSimpleTooltip->SettingData(buffIndex); }

void TooltipManager::OffBuffToolTip() { _buffSimpleTooltip->SetActive(false); }

// The emptiness test comes first, because the position is read from the first touch.
bool TooltipManager::IsOnUI() { return !Input::Touches().empty() && IsPointerOverUi(Input::Touches()[0].position); }

}  // namespace farland
