#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/state/record_store.h"
#include "engine/canvas/button.h"
#include "engine/canvas/scroll_view.h"
#include "engine/rx/observable.h"
#include "engine/scene/control.h"
#include "engine/scene/layout.h"
#include "support/absent_error.h"
#include "ui/framework/recycling_list.h"
#include "ui/framework/row_copies.h"

namespace farland {

namespace bound_list {

// What a row shows: the argument of its `SettingView(Item)` or `SettingView(Item, int index)`, as stored.
template <class Method>
struct RowItem;
template <class Row, class Argument>
struct RowItem<void (Row::*)(Argument)> {
  using type = std::remove_cvref_t<Argument>;
};
template <class Row, class Argument>
struct RowItem<void (Row::*)(Argument, int)> {
  using type = std::remove_cvref_t<Argument>;
};

template <class T>
struct SharedRecord {
  static constexpr bool value = false;
  using type = T;
};
template <class T>
struct SharedRecord<Shared<T>> {
  static constexpr bool value = true;
  using type = T;
};

template <class T>
concept Dictionary = requires(const T& map) {
  map.Added;
  map.Values();
};

}  // namespace bound_list

// The rows of a ScrollView (or of any other object: a row, a grid), one for each item of what it is given, in that
// order: a store's records, table rows, an answer's records, a counted grid. A row is a component of the row layout
// with `SettingView(Item)` (or `SettingView(Item, int index)`), and may have `ShowSelected(bool)`; a tap on the first
// Button of the row's layout selects its item, or, for a row that tells its own taps (an item slot's `OnClickEvent`),
// each tap that it tells. What it shows it keeps in step with:
//   _Mails.Show(MailManager::Instance()->MailDataDictionary(), [](const MailDataInfo& mail) { return !mail.Read; });
//       a store of shared records, record by record: an added one gets a row at the end, a removed one loses its
//       row, and one updated in place shows again (or moves in or out, as the filter now says);
//   _Rewards.Show(Tables::Instance()->GetRewardRows(group));  any range, shown until the next Show;
//   _Slots.Show(shop.Products());  an Observable<std::vector<Item>>, shown again at each change;
//   _Ranks.Show(store.RanksChanged, [&store] { return store.Ranks(); });  what a read gives, again at each notice;
//   _Entries.Show(entries.Changed, [&entries] { return entries.Shown(); }, entries.Touched);  the same for shared
//       records whose rows stay with them through each notice, a row shown again only for a record touched;
//   _Entries.Add(entry);  one more item after those of a range, as items arrive.
// When the layout puts a <RecyclingList cell="…"/> in the ScrollView, that list's cells show the items instead, so
// that a long list makes only a screenful of rows. Rows are made in the owner's layout, as copies of one built from the
// row layout where that can be copied (RowCopies); the list follows what it was
// given until the next Show or Clear, and the subscriptions end with the owner.
// A row whose SettingView is overloaded names its item: BoundList<Row, Item>.
template <class Row, class ItemType = typename bound_list::RowItem<decltype(&Row::SettingView)>::type>
class BoundList {
 public:
  using Item = ItemType;
  // Rows of shared records are kept in step with their store record by record, and an item is known by its record.
  static constexpr bool kRecords = bound_list::SharedRecord<Item>::value;
  using Record = typename bound_list::SharedRecord<Item>::type;
  using Filter = std::function<bool(const Record&)>;
  // The selection: the record (empty for none) for rows of shared records, else the item's address (null for none),
  // good until the list changes.
  using Selected_t = std::conditional_t<kRecords, Item, const Item*>;

  // An owner whose own layout names the rows' layout leaves it out here and sets it when it reads its attributes.
  // With kOptional a layout may lack the view: the list then holds its items and makes no rows.
  BoundList(Component* owner, std::string view, std::string rowLayout = {}, Presence presence = Presence::Required)
      : _Owner(owner), _View(owner, std::move(view), presence), _RowLayout(std::move(rowLayout)) {}
  BoundList(const BoundList&) = delete;
  BoundList& operator=(const BoundList&) = delete;

  // The store's records that pass `filter` (all without one), in the store's order, followed record by record.
  template <class Key>
    requires kRecords
  void Show(const RecordDictionary<Key, Record>& store, Filter filter = {}) {
    Show(store, store.Values(), std::move(filter));
  }
  // The same, starting from `records` of the store, in their order (an order of the owner's, such as the bag's
  // slots): those that pass are shown, and the store is followed from there.
  template <class Key, std::ranges::input_range Records>
    requires kRecords && std::convertible_to<std::ranges::range_reference_t<Records>, Item>
  void Show(const RecordDictionary<Key, Record>& store, Records&& records, Filter filter) {
    Clear();
    _Filter = std::move(filter);
    for (const Shared<Record>& record : records) {
      if (Passes(record) && IndexOf(record) < 0) _Items.push_back(record);
    }
    Follow(store.Added.Subscribe(_Owner, [this](const Key&, const Shared<Record>& record) { Insert(record); }));
    Follow(store.Removed.Subscribe(_Owner, [this](const Key&, const Shared<Record>& record) { Erase(record); }));
    Follow(store.Replaced.Subscribe(_Owner, [this](const Key&, const Shared<Record>& old, const Shared<Record>& now) {
      Erase(old);
      Insert(now);
    }));
    Follow(store.Cleared.Subscribe(_Owner, [this] { Drop(); }));
    Rebuild();
  }
  // The same, and a record that the store updates in place is shown again.
  template <class Key>
    requires kRecords
  void Show(const RecordStore<Key, Record>& store, Filter filter = {}) {
    Show(static_cast<const RecordDictionary<Key, Record>&>(store), std::move(filter));
    Follow(store.Updated.Subscribe(_Owner, [this](const Shared<Record>& record) { Update(record); }));
  }

  // The items of any range that pass `filter`, as they are now.
  template <std::ranges::input_range Range>
    requires(!bound_list::Dictionary<std::remove_cvref_t<Range>> &&
             std::convertible_to<std::ranges::range_reference_t<Range>, Item>)
  void Show(Range&& items, Filter filter = {}) {
    Clear();
    _Filter = std::move(filter);
    Take(std::forward<Range>(items));
    Rebuild();
  }
  // An observable list of items, shown now and again at each change.
  void Show(const Observable<std::vector<Item>>& items, Filter filter = {}) {
    Clear();
    _Filter = std::move(filter);
    Take(items.Get());
    Follow(items.Changed().Subscribe(_Owner, [this](const std::vector<Item>& now) { Refill(now); }));
    Rebuild();
  }
  // What `read` gives, now and again each time `changed` tells.
  template <class Read, class... Args>
    requires std::ranges::input_range<std::invoke_result_t<Read&>>
  void Show(const Subject<Args...>& changed, Read read, Filter filter = {}) {
    Clear();
    _Filter = std::move(filter);
    Take(read());
    Follow(changed.Subscribe(_Owner, [this, read = std::move(read)]() mutable { Refill(read()); }));
    Rebuild();
  }

  // The same for items known by identity, whose owner tells which of them changed: at each notice of `changed` a row
  // keeps its object while its item stays listed, and moves with it; only an item new to the list gets a row made,
  // and one that left loses its row. A kept row shows its item again when `touched` names the item. So a change of
  // one item costs one row, and a row's own motion (a glow, an effect) goes on through the changes of others.
  template <class Read>
    requires kRecords && std::ranges::input_range<std::invoke_result_t<Read&>>
  void Show(const Subject<>& changed, Read read, const Subject<Item>& touched) {
    Clear();
    Take(read());
    Follow(changed.Subscribe(_Owner, [this, read = std::move(read)]() mutable { Reconcile(read()); }));
    Follow(touched.Subscribe(_Owner, [this](const Item& item) { ShowAgain(item); }));
    Rebuild();
  }

  // One more item after the others, for a list that grows as its items arrive: it gets a row of its own if it passes
  // the filter (a record once), and the rows already made stay as they are.
  void Add(Item item) {
    if constexpr (kRecords) {
      Insert(item);
    } else if (Passes(item)) {
      _Items.push_back(std::move(item));
      ShowAdded();
    }
  }

  // Orders the items stably by `before`, for a list that the player sorts: each row moves with its item, and so does
  // the selection. Items that come later join at the end, as before.
  template <class Before>
  void Sort(Before before) {
    std::vector<int> order(_Items.size());
    for (int index = 0; index < Count(); ++index) order[index] = index;
    std::ranges::stable_sort(order, [&](int x, int y) { return before(_Items[x], _Items[y]); });
    std::vector<Item> items;
    for (const int index : order) items.push_back(std::move(_Items[index]));
    _Items = std::move(items);
    if (_Selected >= 0) _Selected = static_cast<int>(std::ranges::find(order, _Selected) - order.begin());
    if (RecyclingList* recycler = Recycler()) return recycler->ReloadData();
    if (!HasView()) return;
    std::vector<Cell> cells;
    for (const int index : order) {
      Cell& cell = cells.emplace_back(_Cells[index]);
      cell.Index = static_cast<int>(cells.size()) - 1;
      if (cell.Object) cell.Object->MoveToLast();
    }
    _Cells = std::move(cells);
  }

  // For a list whose owner decides what a tap selects: its taps then only tell `Tapped`.
  void SelectOnTap(bool value) { _SelectOnTap = value; }

  // The layout of the rows made from now on.
  void SetRowLayout(std::string rowLayout) { _RowLayout = std::move(rowLayout); }

  // Empties the list and stops following what it was given.
  void Clear() {
    for (const Subscription& subscription : std::exchange(_Following, {})) subscription.Cancel();
    _Filter = {};
    Drop();
  }
  // Shows every listed item again in its row, for what the rows show of the world around their items.
  void Refresh() {
    for (Cell& cell : _Cells) {
      if (Listed(cell)) ShowIn(cell, cell.Index);
    }
  }

  // The object that holds the rows (a ScrollView, a grid), for what the owner does with it as a whole.
  SceneObject& View() const { return *_View; }
  // Whether the owner's layout has the view; only an optional one can lack it.
  bool HasView() const { return static_cast<bool>(_View); }
  int Count() const { return static_cast<int>(_Items.size()); }
  bool Empty() const { return _Items.empty(); }
  const std::vector<Item>& Items() const { return _Items; }
  // The row that shows the item at `index` now; none for an index out of the list or, when cells recycle, not in
  // view.
  Ref<Row> RowAt(int index) const {
    for (const Cell& cell : _Cells) {
      if (Listed(cell) && cell.Index == index) return cell.Shown;
    }
    return nullptr;
  }
  Ref<Row> RowOf(const Item& item) const
    requires kRecords
  {
    return RowAt(IndexOf(item));
  }
  // The row of the first item for which `matches` holds, as RowAt finds it; none when no item does.
  template <class Matches>
  Ref<Row> RowWhere(Matches matches) const {
    const auto found = std::ranges::find_if(_Items, matches);
    return found == _Items.end() ? nullptr : RowAt(static_cast<int>(found - _Items.begin()));
  }
  // The rows of the listed items in their order; with recycled cells, those in view.
  std::vector<Ref<Row>> Rows() const {
    std::vector<Ref<Row>> rows;
    for (int index = 0; index < Count(); ++index) {
      if (Ref<Row> row = RowAt(index)) rows.push_back(std::move(row));
    }
    return rows;
  }

  Selected_t Selection() const {
    if constexpr (kRecords) {
      return _Selected >= 0 ? _Items[_Selected] : Item{};
    } else {
      return _Selected >= 0 ? &_Items[_Selected] : nullptr;
    }
  }
  // The place of the selection in the list, or -1.
  int SelectedIndex() const { return _Selected; }
  // Selects a listed item, or none for an index out of the list.
  void SelectAt(int index) {
    _Selected = index >= 0 && index < Count() ? index : -1;
    for (const Cell& cell : _Cells) MarkSelection(cell);
    Selected.Emit(Selection());
  }
  // Selects a listed record; one that is not listed selects none.
  void Select(const Item& record)
    requires kRecords
  {
    SelectAt(IndexOf(record));
  }

  // A row was tapped; its item is then selected.
  Subject<Item> Tapped;
  // The selection changed, or the selected item left the list: the selection, or none.
  Subject<Selected_t> Selected;
  // How many items are listed, after every change; each Show tells it afresh.
  const Observable<int>& Listed() const { return _Listed; }

 private:
  struct Cell {
    Ref<SceneObject> Object;
    Ref<Row> Shown;
    int Index = -1;
  };

  bool Passes(const Item& item) const {
    if (!_Filter) return true;
    if constexpr (kRecords) {
      return _Filter(*item);
    } else {
      return _Filter(item);
    }
  }
  bool Listed(const Cell& cell) const { return cell.Shown && cell.Index >= 0 && cell.Index < Count(); }
  int IndexOf(const Item& record) const
    requires kRecords
  {
    const auto found = std::ranges::find(_Items, record);
    return record && found != _Items.end() ? static_cast<int>(found - _Items.begin()) : -1;
  }
  void Follow(Subscription subscription) { _Following.push_back(std::move(subscription)); }

  template <class Range>
  void Take(Range&& items) {
    for (auto&& item : items) {
      Item taken(std::forward<decltype(item)>(item));
      if (Passes(taken)) _Items.push_back(std::move(taken));
    }
  }
  // A source told its items afresh: the selection stays with its item where the new items hold it (by record, or by
  // value for items that compare), and is dropped otherwise.
  template <class Range>
  void Refill(Range&& items) {
    std::optional<Item> selected;
    if (_Selected >= 0) selected = _Items[_Selected];
    _Items.clear();
    Take(std::forward<Range>(items));
    _Selected = -1;
    if constexpr (std::equality_comparable<Item>) {
      if (selected) {
        const auto found = std::ranges::find(_Items, *selected);
        if (found != _Items.end()) _Selected = static_cast<int>(found - _Items.begin());
      }
    }
    Rebuild();
    if (selected && _Selected < 0) Selected.Emit(Selection());
  }

  // A source told its items afresh, for a list that keeps its rows (the Show with `touched`): the rows of the items
  // still listed stay and take their new places, and only new items are shown.
  template <class Range>
  void Reconcile(Range&& items)
    requires kRecords
  {
    const Item selected = _Selected >= 0 ? _Items[_Selected] : Item{};
    std::vector<Item> before = std::exchange(_Items, {});
    Take(std::forward<Range>(items));
    _Selected = selected ? IndexOf(selected) : -1;
    if (RecyclingList* recycler = Recycler()) {
      recycler->ReloadData();
    } else if (HasView()) {
      KeepCells(before);
    }
    _Listed.SetAndNotify(Count());
    if (selected && _Selected < 0) Selected.Emit(Selection());
  }

  // Cell i shows item i again, with the cells of the items that `before` listed too kept as they are.
  void KeepCells(const std::vector<Item>& before) {
    std::unordered_map<const Record*, int> was;
    for (int index = 0; index < static_cast<int>(before.size()); ++index) was.emplace(before[index].get(), index);
    std::vector<Cell> old = std::exchange(_Cells, {});
    std::vector<int> made;
    std::vector<Cell> cells;
    cells.reserve(_Items.size());
    bool inOrder = true;
    int lastKept = -1;
    for (int index = 0; index < Count(); ++index) {
      const auto found = was.find(_Items[index].get());
      const int at = found == was.end() ? -1 : found->second;
      if (at >= 0 && at < static_cast<int>(old.size()) && old[at].Object) {
        inOrder = inOrder && at > lastKept && made.empty();
        lastKept = at;
        cells.push_back(std::exchange(old[at], {}));
      } else {
        // Made at the end of the parent's rows, and shown once every cell has its place.
        cells.push_back(AddRow());
        _Cells.clear();  // where AddRow filed it; the cells are laid out anew here
        made.push_back(index);
      }
      cells.back().Index = index;
    }
    for (const Cell& gone : old) {
      if (gone.Object) gone.Object->Destroy();
    }
    _Cells = std::move(cells);
    if (!inOrder) {
      for (const Cell& cell : _Cells) cell.Object->MoveToLast();
    }
    for (const int index : made) ShowIn(_Cells[index], index);
  }

  void ShowAgain(const Item& item)
    requires kRecords
  {
    const int index = IndexOf(item);
    if (index < 0) return;
    for (Cell& cell : _Cells) {
      if (Listed(cell) && cell.Index == index) ShowIn(cell, index);
    }
  }

  RecyclingList* Recycler() const { return _View ? _View->Peek<RecyclingList>() : nullptr; }
  // The rows stand in a ScrollView's content, or right below any other object.
  SceneObject& Parent() const {
    if (ScrollView* scroll = _View->Peek<ScrollView>()) return scroll->Content();
    return *_View;
  }

  void Insert(const Item& record) {
    if (!Passes(record) || IndexOf(record) >= 0) return;
    _Items.push_back(record);
    ShowAdded();
  }

  // The last item joined the list.
  void ShowAdded() {
    if (RecyclingList* recycler = Recycler()) {
      recycler->ReloadData();
    } else if (HasView()) {
      ShowIn(AddRow(), Count() - 1);
    }
    _Listed.Set(Count());
  }

  void Erase(const Item& record) {
    const int index = IndexOf(record);
    if (index < 0) return;
    _Items.erase(_Items.begin() + index);
    if (RecyclingList* recycler = Recycler()) {
      recycler->ReloadData();
    } else if (HasView()) {
      if (_Cells[index].Object) _Cells[index].Object->Destroy();
      _Cells.erase(_Cells.begin() + index);
      for (int later = index; later < static_cast<int>(_Cells.size()); ++later) _Cells[later].Index = later;
    }
    if (_Selected == index) {
      SelectAt(-1);
    } else if (_Selected > index) {
      --_Selected;
    }
    _Listed.Set(Count());
  }

  void Update(const Item& record) {
    const int index = IndexOf(record);
    if ((index >= 0) != Passes(record)) return index >= 0 ? Erase(record) : Insert(record);
    for (Cell& cell : _Cells) {
      if (Listed(cell) && cell.Index == index) ShowIn(cell, index);
    }
  }

  // Forgets every item.
  void Drop() {
    const bool selected = _Selected >= 0;
    _Items.clear();
    _Selected = -1;
    Rebuild();
    if (selected) Selected.Emit(Selection());
  }

  void Rebuild() {
    if (RecyclingList* recycler = Recycler(); recycler && std::exchange(_Recycling, true)) {
      recycler->ReloadData();
    } else if (recycler) {
      recycler->Initialize({.GetItemCount = [this] { return Count(); },
                            .SetCell = [this](SceneObject& cell, int index) { ShowIn(CellOf(cell), index); }});
    } else {
      for (const Cell& cell : std::exchange(_Cells, {})) {
        if (cell.Object) cell.Object->Destroy();
      }
      if (HasView()) {
        for (int index = 0; index < Count(); ++index) ShowIn(AddRow(), index);
      }
    }
    _Listed.SetAndNotify(Count());
  }

  Cell& AddRow() { return Adopt(RowCopies::Make(Template::Require(_RowLayout), Parent())); }

  // The cell record of a pooled object, made when the list first meets it.
  Cell& CellOf(SceneObject& object) {
    std::erase_if(_Cells, [](const Cell& cell) { return !cell.Object; });
    for (Cell& cell : _Cells) {
      if (cell.Object.Get() == &object) return cell;
    }
    return Adopt(object);
  }

  Cell& Adopt(SceneObject& object) {
    Cell& cell = _Cells.emplace_back(Cell{.Object = &object, .Shown = object.GetInChildren<Row>()});
    if (!cell.Shown) throw AbsentError("a row of '" + _RowLayout + "' lacks its component");
    if constexpr (requires(Row& row) { row.OnClickEvent; }) {
      cell.Shown->OnClickEvent.Subscribe(cell.Shown.Get(), [this, shown = cell.Shown] { Tap(shown); });
    } else if (const Ref<Button> button = object.GetInChildren<Button>()) {
      button->Clicked.Subscribe(cell.Shown.Get(), [this, shown = cell.Shown] { Tap(shown); });
    }
    return cell;
  }

  void ShowIn(Cell& cell, int index) {
    cell.Index = index;
    if constexpr (requires(Row& row, const Item& item) { row.SettingView(item, index); }) {
      cell.Shown->SettingView(_Items[index], index);
    } else {
      cell.Shown->SettingView(_Items[index]);
    }
    MarkSelection(cell);
  }

  void MarkSelection(const Cell& cell) const {
    if constexpr (requires(Row& row) { row.ShowSelected(true); }) {
      if (Listed(cell)) cell.Shown->ShowSelected(cell.Index == _Selected);
    }
  }

  void Tap(const Ref<Row>& shown) {
    for (const Cell& cell : _Cells) {
      if (cell.Shown != shown || !Listed(cell)) continue;
      const int index = cell.Index;
      Tapped.Emit(Item(_Items[index]));
      if (_SelectOnTap) SelectAt(index);
      return;
    }
  }

  Component* _Owner;
  Control<SceneObject> _View;
  std::string _RowLayout;
  Filter _Filter;
  std::vector<Item> _Items;
  // Without recycling, cell i shows item i.
  std::vector<Cell> _Cells;
  int _Selected = -1;
  std::vector<Subscription> _Following;
  Observable<int> _Listed;
  bool _Recycling = false;
  bool _SelectOnTap = true;
};

}  // namespace farland
