/*
 * Runs the market's buy tab: category and word searches send requests, and their answers fill
 * _Rows, which the recycling list draws through TradeShopBuyItemView cells. The cells hand their
 * clicks back through Owner, so a click on a group, a level or a listing leads to the next request
 * or to the buy window. SetSearchStep is the hinge: each search answer calls it, and it brings the
 * sort menu, the class filter and the back button into line with the rows. _SelectBuyTap,
 * _SelectBuySubTap, _SearchItemIndex, _SearchItemLv and _Page remember where the player is, so
 * refresh, back, sorting and paging can repeat or undo a request. Setup has to run before rows can
 * show.
 */
#include "ui/features/shop/view/trade_shop_buy.h"

#include <algorithm>
#include <string_view>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/trade_shop_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text_input.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "protocol/messages/trade_shop.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "support/enum_names.h"
#include "support/strings.h"
#include "support/utf16.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/trade_shop_ui.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/recycling_list.h"
#include "world/map/battle_scene_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

using TBL::TradeTabTypeMain;
using TBL::TradeTabTypeSub;

// LockRefresh keeps the refresh button off for this long after a refresh or a re-sorted listing
// request.
constexpr double kRefreshLockSeconds = 5;
// The end of the list, as a share of its length.
constexpr float kPageAt = 0.01f;

// Null means no title is known, and SettingView then leaves the text alone. TradeTabType_Main_Max
// is not a bound here: it stands for the all-items category that ShowMainCategories puts first.
const char* MainTitleKey(TradeTabTypeMain type) {
  switch (type) {
    case TBL::TradeTabType_Main_Weapon: return "TabType_Weapon";
    case TBL::TradeTabType_Main_Armor: return "TabType_Armor";
    case TBL::TradeTabType_Main_Accessory: return "TabType_Accessory";
    case TBL::TradeTabType_Main_Etc: return "Producion_UI_006";
    case TBL::TradeTabType_Main_Max: return "TradeShop_UI_006";
    default: return nullptr;
  }
}

// Most sub-categories are named as the item type they hold.
std::string SubLabelKey(TradeTabTypeSub type) {
  // An empty result means there is no key: SettingSubView then keeps its title, and SetBackBtn
  // falls back to the enum's own name. The keys spelled out below are the ones that the prefix
  // swap in the default case would not produce.
  switch (type) {
    case TBL::TradeTabType_Sub_None:
    case TBL::TradeTabType_Sub_Max: return {};
    case TBL::TradeTabType_Sub_Accessory_Belt: return "TabType_Accessory_Belt";
    case TBL::TradeTabType_Sub_Accessory_Earring: return "TabType_Accessory_Earring";
    case TBL::TradeTabType_Sub_PolyMaterial: return "ItemType_PolyMaterial_Weapon";
    case TBL::TradeTabType_Sub_Etc: return "TabType_Etc";
    // Only the prefix changes, so a name of the form TradeTabType_Sub_X becomes ItemType_X.
    // SelectSubSubTap uses the same swap to get from a sub-category to an item type.
    default: return Replace(EnumName(type), "TradeTabType_Sub", "ItemType");
  }
}

// An unknown item counts as not equipment. OnStep1 and OnClick_BackBtn therefore look the item up
// first, or a missing row would be handled like an item without levels.
bool IsEquipment(int32_t itemIndex) {
  const auto row = TableManager::GetItem(itemIndex);
  return row && row->ItemUseType == TBL::ItemUseType_Equip;
}

TradeShopUI& Frame() { return *TradeShopUI::Instance(); }

// The market's money is itself an item: the balance is how many the player holds of the item named
// by TradeShop_Sell_Goods_Id. The icon and CurrencyName read the same setting, so the three agree.
int64_t MarketMoney() {
  return ItemManager::Instance()->GetItemCountByIndex(
      static_cast<int32_t>(TableManager::Vars()->TradeShop_Sell_Goods_Id));
}

std::string CurrencyName() {
  const auto row = TableManager::GetItem(TableManager::Vars()->TradeShop_Sell_Goods_Id);
  return row ? ToLocales(row->NameLocale) : std::string();
}

}  // namespace

FARLAND_COMPONENT(TradeShopPriceIcon);
FARLAND_COMPONENT(TradeShopSubcategoryView);
FARLAND_COMPONENT(TradeShopBuyItemView);
FARLAND_COMPONENT(TradeShopBuy);

// Without an item row for the currency, the image keeps whatever its layout gave it.
void TradeShopPriceIcon::OnStart() {
  if (const auto row = TableManager::GetItem(TableManager::Vars()->TradeShop_Sell_Goods_Id))
    VessaAddressableManager::SetImageSprite(Object().Get<Image>(), "atlas_item", row->IconImgName);
}

void TradeShopSubcategoryView::SettingView(TradeTabTypeMain type) {
  if (const char* key = MainTitleKey(type)) _Title->SetText(ToLocales(key));
}

void TradeShopSubcategoryView::SettingSubView(TradeTabTypeSub type) {
  if (const std::string key = SubLabelKey(type); !key.empty()) _Title->SetText(ToLocales(key));
}

void TradeShopSubcategoryView::OnSelect(bool value) {
  _Selected->SetActive(value);
  // The unmarked title stays readable on the dark theme.
  _Title->SetColor(value ? Color{1, 1, 1, 1} : Color{0.66f, 0.66f, 0.72f, 1});
}

std::unique_ptr<Component> TradeShopBuyItemView::MakeCopy() const { return std::make_unique<TradeShopBuyItemView>(); }

// Exactly one panel is on for steps 1 to 3; another value turns all three off.
void TradeShopBuyItemView::SetStep(int step) {
  _Step1Obj->SetActive(step == 1);
  _Step2Obj->SetActive(step == 2);
  _Step3Obj->SetActive(step == 3);
}

// A cell shows many entries in turn, so every text is set each time.
void TradeShopBuyItemView::SettingView(const TradeShopBuyEntry& entry) {
  // Kept before the item lookup, because the click handlers act on _entry and must not be left
  // with the entry that the cell showed earlier.
  _entry = entry;
  SetStep(entry.Step);
  const auto row = TableManager::GetItem(entry.ItemIndex);
  if (!row) return;
  // Only a listing has an amount of its own to show on the slot; groups and levels show a single
  // item.
  _ItemSlot->Show(entry.ItemIndex, entry.ItemLv, entry.Step == 3 ? entry.ItemCount : 1);
  _ItemName->SetText(Helpers::GetItemName(row, entry.ItemLv));
  const std::string count = ToLocales("Common_84", entry.SellCount);
  switch (entry.Step) {
    case 1:
      _Step1SellCount->SetText(count);
      _Step1TopPrice->SetText(Helpers::DrawFloatNumber(entry.MaxPrice, 2));
      _Step1BottomPrice->SetText(Helpers::DrawFloatNumber(entry.MinPrice, 2));
      break;
    case 2:
      _Step2SellCount->SetText(count);
      _Step2TopPrice->SetText(Helpers::DrawFloatNumber(entry.MaxPrice, 2));
      _Step2BottomPrice->SetText(Helpers::DrawFloatNumber(entry.MinPrice, 2));
      break;
    case 3: {
      // Both cost texts are filled below, and this choice decides which of the two panels is seen.
      const bool equipment = row->ItemUseType == TBL::ItemUseType_Equip;
      _EquipItemObj->SetActive(equipment);
      _NoEquipItemObj->SetActive(!equipment);
      _Step3Cost_Equip->SetText(Helpers::DrawNumber(entry.NeedCost));
      _Step3Cost_NoEquip->SetText(Helpers::DrawNumber(entry.NeedCost));
      // The cast comes before the division, so a cost of 100 for 3 items gives 33.33 and not 33. A
      // count of 0 is raised to 1, which avoids dividing by zero.
      _Step3Cost_NoEquipPerOne->SetText(
          Helpers::DrawFloatNumber(static_cast<double>(entry.NeedCost) / std::max(entry.ItemCount, 1), 2));
      break;
    }
    default: break;
  }
}

// Owner is set when Setup's list callback fills the cell; until then a click does nothing.
void TradeShopBuyItemView::OnClick_Step1Btn() {
  if (Owner) Owner->OnStep1(_entry);
}

void TradeShopBuyItemView::OnClick_Step2Btn() {
  // A level opens its listings from the first page, replacing the rows of the level step.
  if (Owner) Owner->ReqTradeShopItemStep3(_entry.ItemIndex, _entry.ItemLv, true);
}

void TradeShopBuyItemView::OnClick_Step3Btn() {
  if (Owner) Owner->OpenBuyWindow(_entry);
}

void TradeShopBuyItemView::OnClick_HelpBtn() {
  if (const auto tooltips = ItemTooltipUIController::Instance())
    tooltips->OpenItemTooltipCenter(_entry.ItemIndex, _entry.ItemLv, -1, false);
}

void TradeShopBuy::Setup() {
  // The list asks for the shown rows, those that pass the class filter, and not for all that were
  // loaded. A cell is handed out again for other indexes, so its owner and entry are set on each
  // fill.
  _BuyItemListContent->Initialize({[this] { return _Rows.ShownCount(); },
                                   [this](SceneObject& cell, int index) {
                                     auto& view = *cell.Get<TradeShopBuyItemView>();
                                     view.Owner = this;
                                     view.SettingView(_Rows.ShownAt(index));
                                   }});
  _ScrollRectBuy->Scrolled.Subscribe(this, [this](Vec2 position) { OnDragScroll(position.y); });
  _ScrollRectBuy->DragEnded.Subscribe(this, [this] { OnEndDrag(); });
  _SortDropdownMenu->Changed.Subscribe(this, [this](int option) { SelectSortTap(option); });
  _ClassFilterDropdown->Changed.Subscribe(this, [this](int option) { SelectClassTap(option); });
  // The dropdown's open state is watched as a value, and ClassDropDownExtend redraws the control
  // from it.
  Watch(
      this, [this] { return _ClassFilterDropdown->IsOpen(); },
      [this](bool expanded) { ClassDropDownExtend(expanded); });
  _BuySubcategoryViewList.Tapped.Subscribe(this, [this](TradeTabTypeMain category) { SelectSubTap(category); });
  _BuySubSubcategoryViewList.Tapped.Subscribe(this, [this](TradeTabTypeSub category) { SelectSubSubTap(category); });
  // Fills the options and preselects the player's class; the filter itself runs later, when a step
  // 1 answer reaches SetSortMenu.
  MakeClassFilterDropdown();
}

// Drops the rows and the buy window but keeps the category, step and search text. ClearSearch is
// separate for that reason.
void TradeShopBuy::Clear() {
  CloseBuyWindow();
  ClearBuyItemGroupList();
}

void TradeShopBuy::ShowRows(bool emptyMessage) {
  _BuyItemListContent->RefreshData();
  // Counts rows after filtering, so a class filter that hides every loaded row also brings up the
  // empty message.
  if (emptyMessage) ShowEmpty(_Rows.ShownCount() == 0);
}

void TradeShopBuy::ShowEmpty(bool empty) { _EmptyBuyItemMsg->SetActive(empty); }

void TradeShopBuy::ShowRefusal(ErrorCode code, bool silentAbnormal) {
  // The recent listings pass true here, so abnormal data in a list that the player did not
  // explicitly ask for raises no message.
  if (silentAbnormal && code == ErrorCode::TradeShop_AbnormalData) return;
  // The namespace is needed: inside the class the plain name finds this member and hides the free
  // function.
  farland::ShowRefusal(code);
}

void TradeShopBuy::Reorder() {
  // Option 1 is the "▼" entry of the sort menu, option 0 the "▲" one.
  _Rows.Sort(_SelectSortTapIndex == 1);
  _BuyItemListContent->RefreshData();
}

// --- Categories ---

void TradeShopBuy::ShowMainCategories() {
  // The buttons are built once; later visits reuse them and only their marks change.
  if (!_BuySubcategoryViewList.Empty()) return;
  std::vector<TradeTabTypeMain> categories{TBL::TradeTabType_Main_Max};
  for (const auto& row : TBL::FLM_TradeShop::RootObject::root().ShopViewItemType) {
    // Several table rows share a main tab, one per sub-category. Keeping the first sight of each
    // preserves table order: main tabs A, A, B give all-items, A, B.
    if (std::ranges::find(categories, row.MainTab) == categories.end()) categories.push_back(row.MainTab);
  }
  _BuySubcategoryViewList.Show(categories);
}

// The tab opens on what its default category shows, asked for afresh even when that category is the one selected: the
// list left from before may be the listings of one item, which a purchase may have emptied.
void TradeShopBuy::MakeBuySubCategory(TradeTabTypeMain defaultTapType) {
  ShowMainCategories();
  // With no item searched, OnDragScroll asks for no further pages until an item is chosen.
  _SearchItemIndex = 0;
  // Forgetting the selection keeps SelectSubTap from treating the default category as a second
  // tap, which for all-items would return without a request.
  _SelectBuyTap = TBL::TradeTabTypeMain{};
  SelectSubTap(defaultTapType);
}

void TradeShopBuy::SelectSubTapOnly(TradeTabTypeMain tapType) {
  // Buttons and Items() run in parallel, so the index of a button gives its category. An index
  // without a button is skipped.
  for (int index = 0; index < _BuySubcategoryViewList.Count(); ++index) {
    if (const auto row = _BuySubcategoryViewList.RowAt(index))
      row->OnSelect(_BuySubcategoryViewList.Items()[index] == tapType);
  }
}

void TradeShopBuy::ClearBuySubSubList() {
  // The page goes back to 0 along with the sub-categories, since leaving them or opening them
  // again starts a new place in the list.
  _Page = 0;
  _BuySubSubcategoryViewList.Clear();
  _BuySubSubCategory->SetActive(false);
}

void TradeShopBuy::ClearBuyItemGroupList() {
  _Rows.Clear();
  // _Rows is emptied first because the list reads its count from there while it reloads.
  _BuyItemListContent->ReloadData();
  _ScrollRectBuy->ScrollToStart();
}

void TradeShopBuy::ClearSearch() { _InputFieldSearch->SetText(""); }

std::string TradeShopBuy::SearchText() const { return _InputFieldSearch->GetText(); }

// Lengths count as the input field counts them.
bool TradeShopBuy::SearchTextShort(size_t least) const {
  // At least one character is asked for even if the table's minimum is 0, so an empty field is
  // always short. Counting UTF-16 units and not bytes makes a character of three UTF-8 bytes, such
  // as "▲", count as 1.
  return static_cast<size_t>(Utf16Length(SearchText())) < std::max<size_t>(least, 1);
}

void TradeShopBuy::RunWordOrRecent() {
  // The length is tested here first because OnClick_SearchBtn answers a short word with a message,
  // which would be out of place when the player only changed category.
  if (SearchTextShort(TableManager::Vars()->TradeShop_Search_TextMinCnt)) {
    ReqLastTradeShopItem();
  } else {
    OnClick_SearchBtn();
  }
}

void TradeShopBuy::SelectSubTap(TradeTabTypeMain tapType) {
  // A second tap on a category with its sub-categories open turns it off and returns to all-items.
  // If a sub-category was picked meanwhile, SelectSubSubTap has hidden them, so the same tap falls
  // through and opens them again.
  if (tapType == _SelectBuyTap && (_BuySubSubCategory->ActiveSelf() || tapType == TBL::TradeTabType_Main_Max)) {
    if (tapType == TBL::TradeTabType_Main_Max) return;
    IsLastBuyItemStep = false;
    _SelectBuyTap = TBL::TradeTabType_Main_Max;
    ClearBuySubSubList();
    SelectSubTapOnly(_SelectBuyTap);
    // A visible back button means that the rows belong to the category being left, so they are
    // replaced. When it is hidden, opening the category had requested nothing and the rows already
    // are the all-items ones.
    if (_BackBtn->Object().ActiveSelf()) RunWordOrRecent();
    return;
  }
  IsLastBuyItemStep = false;
  ClearBuySubSubList();
  _SelectBuyTap = tapType;
  if (tapType == TBL::TradeTabType_Main_Max) {
    RunWordOrRecent();
  } else {
    // ClearBuySubSubList has just hidden this panel. Opening a main category sends no request: the
    // present rows stay until a sub-category is tapped.
    _BuySubSubCategory->SetActive(true);
    std::vector<TradeTabTypeSub> categories;
    for (const auto& row : TBL::FLM_TradeShop::RootObject::root().ShopViewItemType) {
      if (row.MainTab == tapType) categories.push_back(row.SubTab);
    }
    _BuySubSubcategoryViewList.Show(categories);
  }
  SelectSubTapOnly(tapType);
}

// Inside a sub-category a word searches only its own item type, as typed.
void TradeShopBuy::SelectSubSubTap(TradeTabTypeSub tapType) {
  ClearBuySubSubList();
  // The old rows go before the request is sent, so they do not stand under the new category while
  // the answer is awaited.
  ClearBuyItemGroupList();
  _SelectBuySubTap = tapType;
  // A word of one character is ignored here and the whole sub-category is asked for instead.
  if (SearchTextShort(2)) {
    ReqTradeShopItemStep1(_SelectBuyTap, tapType);
    return;
  }
  const auto type = ParseEnum<TBL::ItemType>(Replace(EnumName(tapType), "TradeTabType_Sub", "ItemType"));
  if (!type) return;
  const std::string word = SearchText();
  std::vector<int32_t> indexes;
  for (const auto& row : TBL::FLM_Item::RootObject::root().Item) {
    if (row.ItemType == *type && ToLocales(row.NameLocale).find(word) != std::string::npos)
      indexes.push_back(static_cast<int32_t>(row.Index));
  }
  ReqTradeShopItemSearch(std::move(indexes));
}

void TradeShopBuy::OpenOnItem(int32_t itemIndex) {
  ClearBuySubSubList();
  // The buttons must exist before SelectSubTapOnly can mark one, and this may be the first thing
  // opened on the tab.
  ShowMainCategories();
  const auto item = TableManager::GetItem(itemIndex);
  if (!item) return;
  const auto category = TableManager::GetTradeShopByItemType(item->ItemType);
  if (!category) return;
  // Set directly and not through SelectSubTap, which would open the sub-categories or search all
  // items. The back button needs both fields to return from the item to its category.
  _SelectBuyTap = category->MainTab;
  _SelectBuySubTap = category->SubTab;
  SelectSubTapOnly(_SelectBuyTap);
  // Equipment goes straight to the item's levels. Other items have no level step, so their
  // sub-category's groups are shown, in which the item is one row.
  if (item->ItemUseType == TBL::ItemUseType_Equip) {
    ReqTradeShopItemStep2(itemIndex);
  } else {
    ReqTradeShopItemStep1(category->MainTab, category->SubTab);
  }
}

// --- Searches ---

void TradeShopBuy::OnClick_SearchBtn() {
  if (SearchTextShort(TableManager::Vars()->TradeShop_Search_TextMinCnt)) {
    ShowMessage("TradeShop_UI_005");
    return;
  }
  // Both sides are lowered, so "SWORD" finds "Sword"; the search inside a sub-category compares
  // without this. The request carries the matching item indexes and not the word, so matching
  // depends on the names in the player's language.
  const std::string word = ToLower(SearchText());
  std::vector<int32_t> indexes;
  for (const auto& row : TBL::FLM_Item::RootObject::root().Item) {
    if (ToLower(ToLocales(row.NameLocale)).find(word) != std::string::npos)
      indexes.push_back(static_cast<int32_t>(row.Index));
  }
  ReqTradeShopItemSearch(std::move(indexes));
}

// Answered with item groups or with listings; both are taken.
void TradeShopBuy::ReqLastTradeShopItem() {
  // Taken down again in the ended callback below, which is common to the outcomes.
  ShowSimpleServerProgress(true);
  ShopManager::Instance()->ReqRecentListings(this, {.groups =
                                                        [this](const STC_TRADE_SHOP_SEARCH_1_ALL_ACK& ack) {
                                                          // The step comes before Reorder because a change of
                                                          // step resets the sort choice, and the rows are then
                                                          // sorted by the choice that the menu shows.
                                                          SetSearchStep(1);
                                                          _Rows.Clear();
                                                          for (const auto& info : ack.SearchResult())
                                                            _Rows.Add(TradeShopBuyEntry::Group(info));
                                                          Reorder();
                                                          ShowEmpty(_Rows.Count() == 0);
                                                          // The step came before these rows: the class filter
                                                          // that it applied is applied to them now.
                                                          SelectClassTap(_ClassFilterDropdown->Value());
                                                        },
                                                    .listings =
                                                        [this](const STC_TRADE_SHOP_SEARCH_1_ALL_PLAN_B_ACK& ack) {
                                                          // Marks the rows as listings. A further page still
                                                          // needs a searched item, so recent listings reached
                                                          // with _SearchItemIndex at 0 do not page.
                                                          IsLastBuyItemStep = true;
                                                          SetSearchStep(3);
                                                          _Rows.Clear();
                                                          for (const auto& info : ack.SearchResult())
                                                            _Rows.Add(TradeShopBuyEntry::Listing(info));
                                                          Reorder();
                                                          ShowEmpty(_Rows.Count() == 0);
                                                        },
                                                    .refused = [this](ErrorCode code) { ShowRefusal(code, true); },
                                                    .ended =
                                                        [] {
                                                          // This callback captures nothing from the tab and
                                                          // reaches the frame through its instance.
                                                          ShowSimpleServerProgress(false);
                                                          Frame().EndLastListReq();
                                                        }});
}

void TradeShopBuy::ReqTradeShopItemSearch(std::vector<int32_t> itemIndexList) {
  Request(this, CTS_TRADE_SHOP_SEARCH_1_WORD_REQT{.ItemIndex = std::move(itemIndexList)})
      .OnAck([this](const STC_TRADE_SHOP_SEARCH_1_WORD_ACK& ack) {
        _Rows.Clear();
        for (const auto& info : ack.SearchResult()) _Rows.Add(TradeShopBuyEntry::Group(info));
        Reorder();
        const bool empty = _Rows.Count() < 1;
        After(this, 0.1, [this, empty] { ShowEmpty(empty); });
        // Comes after the rows are in, because step 1 also reapplies the class filter through
        // SetSortMenu.
        SetSearchStep(1);
      })
      .OnNak([this](ErrorCode code) { ShowRefusal(code); });
}

void TradeShopBuy::ReqTradeShopItemStep1(TradeTabTypeMain mainTap, TradeTabTypeSub subTab) {
  Request(this, CTS_TRADE_SHOP_SEARCH_1_TAB_REQT{.MainTab = static_cast<int32_t>(mainTap),
                                                 .SubTab = static_cast<int32_t>(subTab)})
      .OnAck([this](const STC_TRADE_SHOP_SEARCH_1_TAB_ACK& ack) {
        _Rows.Clear();
        for (const auto& info : ack.SearchResult()) _Rows.Add(TradeShopBuyEntry::Group(info));
        Reorder();
        ShowEmpty(_Rows.Count() == 0);
        SetSearchStep(1);
      })
      .OnNak([this](ErrorCode code) { ShowRefusal(code); });
}

void TradeShopBuy::ReqTradeShopItemStep2(int32_t itemIndex) {
  // Remembered before the answer, since SetBackBtn takes the label from this item and refresh
  // repeats the request with it.
  _SearchItemIndex = itemIndex;
  Request(this, CTS_TRADE_SHOP_SEARCH_2_REQT{.ItemIndex = itemIndex})
      .OnAck([this](const STC_TRADE_SHOP_SEARCH_2_ACK& ack) {
        _Rows.Clear();
        // The item index comes once, on the answer itself, and is passed to every level entry so
        // that its row can look up the item.
        for (const auto& info : ack.SearchResult()) _Rows.Add(TradeShopBuyEntry::Level(ack.ItemIndex(), info));
        Reorder();
        ShowEmpty(_Rows.Count() == 0);
        SetSearchStep(2);
      })
      .OnNak([this](ErrorCode code) { ShowRefusal(code); });
}

// The page that is asked for becomes the list's page only once the request is sent.
void TradeShopBuy::ReqTradeShopItemStep3(int32_t itemIndex, int32_t itemLv, bool isFirst) {
  ShopManager& shops = *ShopManager::Instance();
  const int page = isFirst ? 0 : _Page;
  // Leaving before the fields below change keeps the item, level and page describing the request
  // that is still running.
  if (shops.MarketListInFlight()) return;
  _SearchItemIndex = itemIndex;
  _SearchItemLv = itemLv;
  _Page = page;
  ShowSimpleServerProgress(true);
  // The page travels as its low eight bits in a signed byte: page 5 goes out as 5, page 200 as
  // -56, which is the same bit pattern.
  shops.ReqListingPage(CTS_TRADE_SHOP_SEARCH_3_REQT{.SortType = _SortType,
                                                    .Page = static_cast<int8_t>(page & 0xFF),
                                                    .ItemIndex = itemIndex,
                                                    .ItemLevel = static_cast<int8_t>(itemLv)},
                       this,
                       {.shown =
                            [this, isFirst](const STC_TRADE_SHOP_SEARCH_3_ACK& ack) {
                              // A first page replaces the rows; a further page is added to them,
                              // and Reorder then sorts old and new together.
                              if (isFirst) _Rows.Clear();
                              IsLastBuyItemStep = true;
                              for (const auto& info : ack.SearchResult()) _Rows.Add(TradeShopBuyEntry::Listing(info));
                              Reorder();
                              const bool empty = ack.SearchResult().size() == 0;
                              // Only an empty first page means that there are no listings. The
                              // test must come before _Page is reset below, or an empty later page
                              // would put the empty message over rows already listed.
                              if (_Page == 0) ShowEmpty(empty);
                              // An empty page is the end of the listings. If pages 0 and 1 had
                              // rows and page 2 has none, the rows stay, the flag turns off and
                              // ReqTradeShopItemStep3Add stops asking.
                              if (empty) {
                                IsLastBuyItemStep = false;
                                _Page = 0;
                              }
                              SetSearchStep(3);
                              ShowSimpleServerProgress(false);
                              PageAnswered();
                            },
                        .refused =
                            [this](ErrorCode code) {
                              ShowRefusal(code);
                              ShowSimpleServerProgress(false);
                              PageAnswered();
                            },
                        .failed =
                            [this] {
                              // Progress is taken down and the paging turn ended here too, as on
                              // an answer or a refusal; otherwise a failed request could block
                              // further pages.
                              ShowSimpleServerProgress(false);
                              PageAnswered();
                            }});
}

// A drag asks for one page at most, and ends its turn when it is let go. The wheel makes no drag: its turn ends with
// the answer, so the list's end asks again.
void TradeShopBuy::PageAnswered() {
  if (!_ScrollRectBuy->IsDragging()) EndAddingBuyItemList();
}

// One further page per drag; a page that cannot be asked for now is asked for by the next drag.
void TradeShopBuy::ReqTradeShopItemStep3Add() {
  if (!IsLastBuyItemStep || _IsAddingBuyItem || _EmptyBuyItemMsg->ActiveSelf() ||
      ShopManager::Instance()->MarketListInFlight())
    return;
  // Set before the request, because scrolling goes on reporting positions near the end during the
  // same drag and each would ask for another page.
  _IsAddingBuyItem = true;
  const int previous = _Page;
  // Raised first, because ReqTradeShopItemStep3 reads _Page when it is not asked for a first page.
  _Page = previous + 1;
  ReqTradeShopItemStep3(_SearchItemIndex, _SearchItemLv, false);
  // Nothing in flight means that no request is pending, so the step forward is undone: from page 2
  // it went to 3 and returns to 2, and the next try asks for 3 again without leaving a gap.
  if (!ShopManager::Instance()->MarketListInFlight()) _Page = previous;
}

void TradeShopBuy::OnDragScroll(float verticalPosition) {
  // The position falls towards 0 at the end of the list. Group and level steps have no pages,
  // hence the test for step 3.
  if (_SearchStep == 3 && _SearchItemIndex > 0 && verticalPosition <= kPageAt) ReqTradeShopItemStep3Add();
}

void TradeShopBuy::OnStep1(const TradeShopBuyEntry& entry) {
  if (!TableManager::GetItem(entry.ItemIndex)) return;
  if (IsEquipment(entry.ItemIndex)) {
    ReqTradeShopItemStep2(entry.ItemIndex);
  } else {
    // Items other than equipment skip the level step and are listed at level 0.
    ReqTradeShopItemStep3(entry.ItemIndex, 0, true);
  }
}

// --- Steps, the back button and sorting ---

void TradeShopBuy::SetSearchStep(int step) {
  // A new step starts with the first sort option, while a refresh of the same step keeps the
  // player's choice. This precedes SetSortMenu, which displays the index.
  if (step != _SearchStep) _SelectSortTapIndex = 0;
  _SearchStep = step;
  SetSortMenu(step);
  SetBackBtn(step);
}

void TradeShopBuy::SetBackBtn(int step) {
  // The all-items category has nothing above it, so it gets no back button at any step.
  const bool all = _SelectBuyTap == TBL::TradeTabType_Main_Max;
  const auto item = TableManager::GetItem(_SearchItemIndex);
  bool back = false;
  std::string label;
  if (step == 1 && !all) {
    back = true;
    const std::string key = SubLabelKey(_SelectBuySubTap);
    label = ToLocales(key.empty() ? EnumName(_SelectBuySubTap) : key);
  } else if (step == 2 && !all) {
    back = true;
    // Level 0 gives the name for the item as a whole; step 3 below uses the level that was
    // searched.
    if (item) label = Helpers::GetItemName(item, 0);
  } else if (step == 3 && !all && item) {
    back = true;
    label = Helpers::GetItemName(item, _SearchItemLv);
  }
  _BackBtn->Object().SetActive(back);
  _BuyItemListBtn->SetActive(!back);
  // An empty label leaves the button's earlier text in place.
  if (!label.empty()) _BackBtn->SetText(label);
}

void TradeShopBuy::OnClick_BackBtn() {
  // Stops paging for the listings being left, before the request that replaces them is answered.
  IsLastBuyItemStep = false;
  _Page = 0;
  switch (_SearchStep) {
    case 3:
      if (!TableManager::GetItem(_SearchItemIndex)) return;
      // Mirrors the way in: equipment goes back from listings to levels to groups, other items
      // from listings straight to groups.
      if (IsEquipment(_SearchItemIndex)) {
        ReqTradeShopItemStep2(_SearchItemIndex);
      } else {
        ReqTradeShopItemStep1(_SelectBuyTap, _SelectBuySubTap);
      }
      break;
    case 2: ReqTradeShopItemStep1(_SelectBuyTap, _SelectBuySubTap); break;
    case 1:
      // Cleared before returning to all-items, so that the recent listings are not paged as if
      // they belonged to the last item.
      _SearchItemIndex = 0;
      SelectSubTap(TBL::TradeTabType_Main_Max);
      break;
    default: break;
  }
}

void TradeShopBuy::SetSortMenu(int step) {
  _SortDropdownMenu->ClearOptions();
  const char* label = step == 3   ? "TradeShop_UI_019"
                      : step == 2 ? "TradeShop_UI_009"
                      : step == 1 ? "TradeShop_UI_008"
                                  : nullptr;
  _ClassFilterDropdown->Object().SetActive(step == 1);
  // Rows just loaded have to pass the class already chosen in the dropdown; the filter is offered
  // only for groups.
  if (step == 1) SelectClassTap(_ClassFilterDropdown->Value());
  if (label) {
    const std::string text = ToLocales(label);
    _SortDropdownMenu->AddOption(text + " ▲");
    _SortDropdownMenu->AddOption(text + " ▼");
    _SortBtn->SetText(text);
  }
  // Set silently because a change event would run SelectSortTap, which at step 3 requests the
  // listings again, and their answer leads back here.
  _SortDropdownMenu->SetValueSilently(_SelectSortTapIndex);
  _SortBtn->SetIcon(_SelectSortTapIndex == 1 ? "arrow-down-bold" : "arrow-up-bold");
}

void TradeShopBuy::OnClick_SortBtn() {
  _SelectSortTapIndex = _SelectSortTapIndex == 1 ? 0 : 1;
  _SortType = _SelectSortTapIndex == 1 ? TradeShopSearch3Type::SellPriceHigh : TradeShopSearch3Type::SellPriceLow;
  _SortBtn->SetIcon(_SelectSortTapIndex == 1 ? "arrow-down-bold" : "arrow-up-bold");
  _SortDropdownMenu->SetValueSilently(_SelectSortTapIndex);
  Reorder();
  // The loaded rows are already reordered locally. During the lock that is all a click does, so
  // quick toggling does not send a request each time.
  if (_IsRefreshLock || _SearchStep != 3) return;
  ListAgainInNewOrder();
}

void TradeShopBuy::SelectSortTap(int option) {
  _SelectSortTapIndex = option;
  _SortType = option == 1 ? TradeShopSearch3Type::SellPriceHigh : TradeShopSearch3Type::SellPriceLow;
  _SortBtn->SetIcon(option == 1 ? "arrow-down-bold" : "arrow-up-bold");
  Reorder();
  if (_SearchStep != 3) return;
  // Unlike the sort button, a pick from the menu asks for the listings again even while the
  // refresh is locked.
  _IsRefreshLock = false;
  ListAgainInNewOrder();
}

// The first page of the same listings in the new order, locking the refresh as a refresh does. (The refresh itself
// would take the all-items tab back to the recent listings, and a word search back to its item groups.)
void TradeShopBuy::ListAgainInNewOrder() {
  // A pending unlock has to go first: with one second left on it, it would end the new five-second
  // lock after that one second.
  _RefreshUnlock.Cancel();
  _Page = 0;
  LockRefresh();
  ReqTradeShopItemStep3(_SearchItemIndex, _SearchItemLv, true);
}

// --- The class filter ---

void TradeShopBuy::MakeClassFilterDropdown() {
  _ClassFilterDropdown->ClearOptions();
  _ClassFilterDropdown->AddOption(ToLocales("PVPHistory_8"));
  _ClassFilterDropdown->AddOption(ToLocales("TabType_SkillCommon"));
  // Options 0 and 1 are everything and common items, so classes start at 2. Rows that cannot be
  // created take no number: the third creatable class is option 4. If none matches the player's
  // character, own stays 0 and everything is shown.
  int own = 0, option = 2;
  for (const auto& row : TBL::FLM_Unit::RootObject::root().CharacterCreate) {
    if (!row.IsCreate) continue;
    _ClassFilterDropdown->AddOption(ToLocales(row.ClassName));
    if (std::cmp_equal(row.UnitIndex, UserInfo::Instance()->SelectCharType)) own = option;
    ++option;
  }
  _ClassFilterDropdown->SetValueSilently(own);
}

// The open list lights its control.
void TradeShopBuy::ClassDropDownExtend(bool expanded) {
  _ClassFilterDropdown->Object().GetOrAdd<Image>().SetLook(expanded ? "button-open" : "button");
}

void TradeShopBuy::SelectClassTap(int option) {
  if (option <= 0) {
    _Rows.ShowAll();
    ShowRows(true);
    return;
  }
  // The class of the option's row, found by the row's own unit.
  TBL::ClassType wanted = TBL::ClassType_None;
  // The dropdown holds labels and no units, and skipped rows make the option differ from the row
  // number, so the row is found again by its localized class name.
  if (option >= 2) {
    const std::string label = _ClassFilterDropdown->Options()[option].Label;
    for (const auto& row : TBL::FLM_Unit::RootObject::root().CharacterCreate) {
      if (row.IsCreate && ToLocales(row.ClassName) == label)
        wanted = TableManager::GetClassTypeByUnitIndex(row.UnitIndex);
    }
  }
  _Rows.Filter([&](const TradeShopBuyEntry& entry) -> std::optional<bool> {
    const auto item = TableManager::GetItem(entry.ItemIndex);
    if (!item) return std::nullopt;
    // Common means that each of the six classes can wear the item; one class flag missing is
    // enough to fail.
    if (option == 1)
      return item->IsEquipFighter && item->IsEquipDancer && item->IsEquipDoctor && item->IsEquipGunner &&
             item->IsEquipPolice && item->IsEquipEngineer;
    switch (wanted) {
      // Reached when no creatable row carried the label; no entry matches then.
      case TBL::ClassType_None: return false;
      case TBL::ClassType_Fighter: return item->IsEquipFighter;
      case TBL::ClassType_Dancer: return item->IsEquipDancer;
      case TBL::ClassType_Doctor: return item->IsEquipDoctor;
      case TBL::ClassType_Gunner: return item->IsEquipGunner;
      case TBL::ClassType_Police: return item->IsEquipPolice;
      case TBL::ClassType_Engineer: return item->IsEquipEngineer;
      default: return std::nullopt;
    }
  });
  ShowRows(true);
}

// --- Refreshing ---

// The refresh asks for the first page again, so nothing is skipped or shown twice.
void TradeShopBuy::OnClick_RefreshBtn() {
  if (_IsRefreshLock) return;
  // Locked before the branches, so a word search or the recent listings hold the button as well.
  LockRefresh();
  if (_SelectBuyTap == TBL::TradeTabType_Main_Max) {
    if (SearchTextShort(2)) {
      ReqLastTradeShopItem();
    } else {
      OnClick_SearchBtn();
    }
    return;
  }
  if (_SelectBuySubTap == TradeTabTypeSub{}) return;
  const TradeTabTypeSub sub = _SelectBuySubTap;
  switch (_SearchStep) {
    // Repeats the request of the step on show, with the item and level remembered from it.
    case 3: ReqTradeShopItemStep3(_SearchItemIndex, _SearchItemLv, true); break;
    case 2: ReqTradeShopItemStep2(_SearchItemIndex); break;
    case 1: ReqTradeShopItemStep1(_SelectBuyTap, sub); break;
    default: break;
  }
  // Cleared after the request is made, so the list stands empty until the answer fills it; the
  // page is back at 0, matching the first page asked for.
  ClearBuySubSubList();
  ClearBuyItemGroupList();
  _SelectBuySubTap = sub;
}

void TradeShopBuy::LockRefresh() {
  _IsRefreshLock = true;
  _RefreshBtn->SetInteractable(false);
  // The handle is kept so that ListAgainInNewOrder can cancel this unlock and start the time
  // again.
  _RefreshUnlock = After(this, kRefreshLockSeconds, [this] { OffRefreshLock(); });
}

void TradeShopBuy::OffRefreshLock() {
  _IsRefreshLock = false;
  _RefreshBtn->SetInteractable(true);
}

// --- Buying ---

void TradeShopBuy::OpenBuyWindow(const TradeShopBuyEntry& entry) {
  // The buy button passes no entry, so the listing's number and cost are kept here for
  // OnClick_BuyBtn.
  _SelectBuyItemTableSeq = entry.TradeTableSeq;
  _SelectBuyItemNeedCost = entry.NeedCost;
  if (const auto row = TableManager::GetItem(entry.ItemIndex))
    _BuyItemWindowName->SetText(
        ToLocales("TradeShop_UI_030", Helpers::GetItemName(row, entry.ItemLv), entry.ItemCount));
  // Only a balance below the cost gets the warning colour: 100 held against a cost of 100 is
  // enough. The window opens either way, and OnClick_BuyBtn does the refusing.
  _BuyItemCost->SetColor(MarketMoney() < entry.NeedCost ? Color{200 / 255.f, 30 / 255.f, 0, 1}
                                                        : Color{190 / 255.f, 160 / 255.f, 40 / 255.f, 1});
  _BuyItemCost->SetText(Helpers::DrawNumber(entry.NeedCost));
  SoundManager::PlayUISound("sfx_ui_open_popup", "sfx_ui_open_popup");
  _BuyWindow->SetActive(true);
}

void TradeShopBuy::OnClick_BuyBtn() {
  // The balance is read again on the click, because it can have changed since the window opened.
  if (MarketMoney() < _SelectBuyItemNeedCost) {
    ShowMessage("Item_NotEnough", CurrencyName());
    return;
  }
  ReqTradeShopBuy(_SelectBuyItemTableSeq);
}

// The player's own listing stays; any other refusal means the listing is gone.
void TradeShopBuy::ReqTradeShopBuy(int64_t tradeTableSeq) {
  // The listing is removed by its number and not by its place, since the rows may be sorted or
  // reloaded before the answer comes. The callbacks hold copies of this lambda because they run
  // after the method has returned.
  const auto drop = [this, tradeTableSeq] {
    _Rows.DeleteListing(tradeTableSeq);
    _BuyItemListContent->RefreshData();
  };
  ShopManager::Instance()->ReqTradeBuy(tradeTableSeq, this,
                                       {.shown =
                                            [this, drop](const STC_TRADE_SHOP_ITEM_BUY_ACK&) {
                                              drop();
                                              CloseBuyWindow();
                                              // After a purchase the frame moves on to its
                                              // calculate tab.
                                              Frame().ShowCalculateTab();
                                            },
                                        .refused =
                                            [this, drop](ErrorCode code) {
                                              // Buying one's own listing is refused while the
                                              // listing is still on sale, so this branch leaves
                                              // the row.
                                              if (code == ErrorCode::eFailure_TradeShop_BuyFailMyItem) {
                                                PopupController::Instance()->OnYesWindow(true, RefusalText(code));
                                              } else {
                                                farland::ShowRefusal(code);
                                                drop();
                                              }
                                              CloseBuyWindow();
                                            },
                                        .failed =
                                            [this, drop] {
                                              // A failed request also removes the row here,
                                              // although no refusal was received.
                                              drop();
                                              CloseBuyWindow();
                                            }});
}

void TradeShopBuy::CloseBuyWindow() {
  // Clear and the purchase callbacks call this whether or not the window is open, so the sound
  // depends on its state, read before it is switched off.
  if (_BuyWindow->ActiveSelf()) SoundManager::PlayUISound("sfx_ui_close_popup", "sfx_ui_close_popup");
  _BuyWindow->SetActive(false);
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltipRight();
}

}  // namespace farland
