/*
 * Draws the cart that ShopManager holds and turns taps and buttons into commands on it. The places
 * keep no list of their own: a command changes the store, the store reports its lines, and Refresh
 * redraws the places, the price and the weight gauge. ShopCart itself remembers only how many
 * places are filled and the slide in progress, which together move the strip. SetShopType fits the
 * buttons, the marks and the currency icon to the kind of trade.
 */
#include "ui/features/shop/view/shop_cart.h"

#include <fmt/format.h>
#include <algorithm>
#include <ranges>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/progress_bar.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/widgets.h"
#include "engine/tween/transform_tweens.h"
#include "rules/classifications.h"
#include "rules/number_texts.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/item_count_calculator.h"
#include "ui/framework/layout_components.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

// Cuts trailing zeros: 0.125 becomes "12.50" and then "12.5%", 0.5 becomes "50.00", "50." and then
// "50%". Two decimals are always printed, so the loop stops at the point at the latest and never
// eats the zeros of a whole number such as 100.
std::string Percent(float ratio) {
  std::string text = fmt::format("{:.2f}", ratio * 100);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + "%";
}

ShopManager& Shop() { return *ShopManager::Instance(); }

}  // namespace

FARLAND_COMPONENT(CartSlot);
FARLAND_COMPONENT(ShopCart);

void TellCartRefusal(CartRefusal refusal) {
  if (refusal == CartRefusal::Full) ShowMessage("SystemMsgType_ShopBuyMax");
  if (refusal == CartRefusal::TooHeavy) ShowMessage("SystemMsg_Weight_Full");
}

void CartSlot::SettingView(int place) {
  // InitItemSlot runs once per slot, the first time it is shown; later refreshes skip it.
  if (!std::exchange(_Prepared, true)) InitItemSlot();
  const auto& lines = Shop().CartLines().Get();
  // Places past the last line become empty frames. SubIndex is reset by hand so that a slot does
  // not keep the shop index of the line it showed before.
  if (place >= std::ssize(lines)) {
    ClearSlot();
    SubIndex = 0;
    return;
  }
  const CartLine& line = lines[place];
  SetItemSlot(line.ItemSeq, line.ItemLevel, line.ItemIndex, line.ItemCount, TBL::EquipType_Slots_None, line.Cost,
              line.CostItem);
  SubIndex = line.ShopIndex;
  SetSelected(place == Shop().SelectSlot().Get());
}

void ShopCart::Setup() {
  // The rows are bound once, to bare positions. Later refreshes look up the store's line at that
  // position, so the list need not be bound again when the cart changes.
  _Places.Show(std::views::iota(0, ShopManager::_MaxSelectSlot));
  _Places.View().Get<UICustomGridLayout>()->SetDirty(true);
  _Places.Tapped.Subscribe(this, [this](int place) { ShopCartClick(place); });
  Shop().CartLines().Changed().Subscribe(this, [this](const std::vector<CartLine>& lines) {
    Refresh();
    // A line that comes or goes moves the strip, the last one taken out too; a change of an amount leaves it where it
    // is. An emptied cart then slides back quicker, from wherever the strip stands.
    if (std::exchange(_FilledPlaces, lines.size()) != lines.size()) CheckSlotGridPos();
  });
  Shop().CartCleared.Subscribe(this, [this] { ScrollRectInit(); });
  // Selecting a line changes neither price nor weight, so only the places are redrawn.
  Shop().SelectSlot().Changed().Subscribe(this, [this](int) { _Places.Refresh(); });
  _BuyWeight50->SetText(ToLocales("Shop_04"));
  _BuyWeight80->SetText(ToLocales("Shop_05"));
  // A buy-back or a loot changes the bag without the cart: the gauge follows the bag too.
  ItemManager::Instance()->WeightRatio().Subscribe(this, [this](float) { UpdateWeight(); });
  UpdateWeight();
}

// The first tap on a line selects it, a tap on the selected line takes it out.
void ShopCart::ShopCartClick(int place) {
  if (Shop().SelectSlot().Get() != place) {
    Shop().SelectCartLine(place);
  } else {
    Shop().DeleteCartItem(place);
  }
}

void ShopCart::SetShopType(TBL::ShopType type, int32_t goodsItemIndex) {
  // The store learns the mode first, because SetDirection and Refresh below ask it for the
  // direction, the total and the weights.
  Shop().SetCartMode(type);
  const bool selling = FLM_Extentions::IsSellShop(type);
  const bool storage = type == TBL::ShopType_Storage;
  _BuyWeight50->SetActive(!selling && !storage);
  _BuyWeight80->SetActive(!selling && !storage);
  _SellMax->SetActive(selling || storage);
  _BuyInput->SetActive(storage);
  _ModeImage->SetActive(storage);
  if (storage) SetDirection(CartDirection::Storing);
  // Both marks are set here too, as SetDirection returns early if the store already has that
  // direction, and is not called at all outside the warehouse.
  _StorgeModeEffect->SetActive(storage);
  _InventoryModeEffect->SetActive(false);
  // Null both when no currency is given and when its row is not found; the branches below tell the
  // two apart by the index. In the second case the icon is left as it is.
  const auto goods = goodsItemIndex < 1 ? nullptr : TableManager::GetItem(goodsItemIndex);
  // Without a currency of the window's own (the warehouse) the fee is paid in zen.
  if (goodsItemIndex < 1) {
    if (const auto zen = TableManager::GetItem(TableManager::Vars()->SellItem_RewardZenId))
      VessaAddressableManager::SetImageSprite(_GoodsImage, "atlas_item", zen->IconImgName);
  } else if (goods) {
    VessaAddressableManager::SetImageSprite(_GoodsImage, "atlas_item", goods->IconImgName);
  }
  Refresh();
}

void ShopCart::SetDirection(CartDirection direction) {
  // The store's check of the cart runs only on a real change of direction.
  if (direction == Shop().CartDirectionNow()) return;
  Shop().CheckCartStorageType(direction);
  _ModeText->SetText(ToLocales(direction != CartDirection::Storing ? "Storage_UI_006" : "Storage_UI_005"));
  _StorgeModeEffect->SetActive(direction == CartDirection::Storing);
  _InventoryModeEffect->SetActive(direction != CartDirection::Storing);
}

void ShopCart::Refresh() {
  _Places.Refresh();
  UpdatePrice();
  UpdateWeight();
}

// Relies on the CartLines handler having stored the new count already. Going from 6 lines to 7
// slides the strip to -125, going back to 6 returns it to 0.
void ShopCart::CheckSlotGridPos() { SlideStrip(_FilledPlaces < 7 ? 0.f : -125.f, 0.5f); }

void ShopCart::ScrollRectInit() { SlideStrip(0, 0.25f); }

void ShopCart::SlideStrip(float x, float seconds) {
  // The running slide has to end first, or two tweens would pull the same content towards
  // different targets.
  _Slide.Kill();
  _Slide = MoveLocalTo(_CartItems->Content(), Vec3(x, 0, 0), seconds);
}

void ShopCart::UpdatePrice() { _GoodsPrice->SetText(Helpers::DrawNumber(Shop().CartTotal())); }

void ShopCart::UpdateWeight() {
  const int32_t capacity = Shop().CarryCapacity();
  const auto load = static_cast<float>(ItemManager::Instance()->GetItemWeight() + Shop().GetCartWeight());
  // A capacity of 0 or less counts as no load, which avoids the division.
  const float ratio = capacity > 0 ? load / static_cast<float>(capacity) : 0.f;
  // Only the bar is clamped; the text keeps the true ratio. A load of 150 on a capacity of 100
  // shows a full bar and "150%".
  _WeightGauge->SetValue(std::clamp(ratio, 0.f, 1.f));
  const float fill = _WeightGauge->Value();
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  // The table holds percentages, hence the 0.01. The levels are tested from the lower up: were
  // they 50 and 80, a fill of 0.45 would be white, 0.7 green and 0.9 red, the last two with a line
  // naming the penalty.
  if (fill <= static_cast<float>(vars.DeBuff_Weight_Lv1_Per) * 0.01f) {
    _WeightGauge->SetBarColor(Color{1, 1, 1, 1});
    _WeightText->SetText(Percent(ratio));
  } else if (fill <= static_cast<float>(vars.DeBuff_Weight_Lv2_Per) * 0.01f) {
    _WeightGauge->SetBarColor(Color{0, 1, 0, 1});
    _WeightText->SetText(Percent(ratio) + "\n" + ToLocales("BuffOptionType_DisableRecovery"));
  } else {
    _WeightGauge->SetBarColor(Color{1, 0, 0, 1});
    _WeightText->SetText(Percent(ratio) + "\n" + ToLocales("BuffOptionType_DisableAtk"));
  }
}

void ShopCart::Step(int64_t step) { TellCartRefusal(Shop().StepCartLine(step)); }

// Both fill buttons take their target from the same table levels that set the gauge's colours, not
// from the numbers in their names.
void ShopCart::OnClick_BuyWeight50() { Shop().FillCartLine(TableManager::Vars()->DeBuff_Weight_Lv1_Per); }
void ShopCart::OnClick_BuyWeight80() { Shop().FillCartLine(TableManager::Vars()->DeBuff_Weight_Lv2_Per); }

void ShopCart::OnClick_BuyInput() {
  if (Shop().CartMode() != TBL::ShopType_Storage) return;
  // With nothing selected the amount is 0 and the keypad does not open.
  const int64_t most = Shop().SelectedStackAmount().value_or(0);
  const auto keypad = ItemCountCalculator::Instance();
  if (most <= 0 || !keypad) return;
  keypad->CallCalculator(
      this,
      [](int64_t count) {
        // An answer of 0 leaves the line as it was rather than emptying it.
        if (count >= 1) Shop().SetCartLineAmount(count);
      },
      most, 0);
}

void ShopCart::OnClick_SellMax() {
  // Used for selling and for the warehouse alike; without a selected stack nothing changes.
  if (const auto most = Shop().SelectedStackAmount()) Shop().SetCartLineAmount(*most);
}

}  // namespace farland
