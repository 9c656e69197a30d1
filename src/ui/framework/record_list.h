#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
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

namespace farland {

namespace record_list {

// The record that a row shows: the T of its `SettingView(Shared<T>)`.
template <class Method>
struct RowRecord;
template <class Row, class Argument>
struct RowRecord<void (Row::*)(Argument)> {
  using type = typename std::remove_cvref_t<Argument>::element_type;
};

}  // namespace record_list

// The rows of a ScrollView, one for each record of a store that passes a filter, kept in step with the store: a new
// record gets a row at the end, a removed one loses its row, and an update shows again in its row (or moves it in or
// out, as the filter now says). A row is a component of the row layout with `SettingView(Shared<T>)`, and may have
// `ShowSelected(bool)`; a tap on the first Button of the row's layout selects its record.
//   RecordList<MailRow> _Mails{this, "Mails", "ui/mail/row"};
//   _Mails.Show(MailManager::Instance()->MailDataDictionary(), [](const MailDataInfo& mail) { return !mail.Read; });
//   _Mails.Selected.Subscribe(this, [this](const Shared<MailDataInfo>& mail) { ... });
// When the layout puts a <RecyclingList cell="…"/> in the ScrollView, that list's cells show the records instead, so
// that a long list makes only a screenful of rows. Rows are made in the owner's layout; the list follows its store
// until the next Show or Clear, and the subscriptions end with the owner.
template <class Row>
class RecordList {
 public:
  using Record = typename record_list::RowRecord<decltype(&Row::SettingView)>::type;
  using Filter = std::function<bool(const Record&)>;

  RecordList(Component* owner, std::string view, std::string rowLayout)
      : _Owner(owner), _View(owner, std::move(view)), _RowLayout(std::move(rowLayout)) {}
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;

  // The store's records that pass `filter` (all without one), in the store's order.
  template <class Key>
  void Show(const RecordDictionary<Key, Record>& store, Filter filter = {}) {
    Clear();
    _Filter = std::move(filter);
    for (const Shared<Record>& record : store.Values()) {
      if (Passes(*record)) _Records.push_back(record);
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
  void Show(const RecordStore<Key, Record>& store, Filter filter = {}) {
    Show(static_cast<const RecordDictionary<Key, Record>&>(store), std::move(filter));
    Follow(store.Updated.Subscribe(_Owner, [this](const Shared<Record>& record) { Update(record); }));
  }
  // Empties the list and stops following its store.
  void Clear() {
    for (const Subscription& subscription : std::exchange(_Following, {})) subscription.Cancel();
    _Filter = {};
    Drop();
  }

  int Count() const { return static_cast<int>(_Records.size()); }
  bool Empty() const { return _Records.empty(); }
  const std::vector<Shared<Record>>& Records() const { return _Records; }
  // The row that shows the record now; none for a record that is not listed or, when cells recycle, not in view.
  Ref<Row> RowOf(const Shared<Record>& record) const {
    for (const Cell& cell : _Cells) {
      if (cell.Index >= 0 && cell.Index < Count() && _Records[cell.Index] == record) return cell.Shown;
    }
    return nullptr;
  }

  // A listed record, or none. It is dropped when its record leaves the list.
  const Shared<Record>& Selection() const { return _Selection; }
  void Select(Shared<Record> record) {
    if (record && std::ranges::find(_Records, record) == _Records.end()) record = nullptr;
    _Selection = std::move(record);
    for (const Cell& cell : _Cells) MarkSelection(cell);
    Selected.Emit(_Selection);
  }

  // A row was tapped; its record is then selected.
  Subject<Shared<Record>> Tapped;
  // Select was called, or the selected record left: the selection, or none.
  Subject<Shared<Record>> Selected;
  // How many records are listed, after every change; each Show tells it afresh.
  const Observable<int>& Listed() const { return _Listed; }

 private:
  struct Cell {
    Ref<SceneObject> Object;
    Ref<Row> Shown;
    int Index = -1;
  };

  bool Passes(const Record& record) const { return !_Filter || _Filter(record); }
  void Follow(Subscription subscription) { _Following.push_back(std::move(subscription)); }

  RecyclingList* Recycler() const { return _View->Object().Peek<RecyclingList>(); }

  void Insert(const Shared<Record>& record) {
    if (!Passes(*record) || std::ranges::find(_Records, record) != _Records.end()) return;
    _Records.push_back(record);
    if (RecyclingList* recycler = Recycler()) {
      recycler->ReloadData();
    } else {
      ShowIn(AddRow(), Count() - 1);
    }
    _Listed.Set(Count());
  }

  void Erase(const Shared<Record>& record) {
    const auto found = std::ranges::find(_Records, record);
    if (found == _Records.end()) return;
    const int index = static_cast<int>(found - _Records.begin());
    _Records.erase(found);
    if (RecyclingList* recycler = Recycler()) {
      recycler->ReloadData();
    } else {
      if (_Cells[index].Object) _Cells[index].Object->Destroy();
      _Cells.erase(_Cells.begin() + index);
      for (int later = index; later < static_cast<int>(_Cells.size()); ++later) _Cells[later].Index = later;
    }
    if (_Selection == record) Select(nullptr);
    _Listed.Set(Count());
  }

  void Update(const Shared<Record>& record) {
    const bool listed = std::ranges::find(_Records, record) != _Records.end();
    if (listed != Passes(*record)) return listed ? Erase(record) : Insert(record);
    for (Cell& cell : _Cells) {
      if (cell.Index >= 0 && cell.Index < Count() && _Records[cell.Index] == record) ShowIn(cell, cell.Index);
    }
  }

  // Forgets every record, as the store has.
  void Drop() {
    const bool selected = static_cast<bool>(_Selection);
    _Records.clear();
    _Selection = nullptr;
    Rebuild();
    if (selected) Selected.Emit(nullptr);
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
      for (int index = 0; index < Count(); ++index) ShowIn(AddRow(), index);
    }
    _Listed.SetAndNotify(Count());
  }

  Cell& AddRow() {
    SceneObject& object = Instantiate(_RowLayout, &_View->Content());
    return Adopt(object);
  }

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
    if (const Ref<Button> button = object.GetInChildren<Button>()) {
      button->Clicked.Subscribe(cell.Shown.Get(), [this, shown = cell.Shown] { Tap(shown); });
    }
    return cell;
  }

  void ShowIn(Cell& cell, int index) {
    cell.Index = index;
    cell.Shown->SettingView(_Records[index]);
    MarkSelection(cell);
  }

  void MarkSelection(const Cell& cell) const {
    if constexpr (requires(Row& row) { row.ShowSelected(true); }) {
      if (cell.Shown && cell.Index >= 0 && cell.Index < Count()) {
        cell.Shown->ShowSelected(_Selection && _Records[cell.Index] == _Selection);
      }
    }
  }

  void Tap(const Ref<Row>& shown) {
    for (const Cell& cell : _Cells) {
      if (cell.Shown != shown || cell.Index < 0 || cell.Index >= Count()) continue;
      const Shared<Record> record = _Records[cell.Index];
      Tapped.Emit(record);
      return Select(record);
    }
  }

  Component* _Owner;
  Control<ScrollView> _View;
  std::string _RowLayout;
  Filter _Filter;
  std::vector<Shared<Record>> _Records;
  // Without recycling, cell i shows record i.
  std::vector<Cell> _Cells;
  Shared<Record> _Selection;
  std::vector<Subscription> _Following;
  Observable<int> _Listed;
  bool _Recycling = false;
};

}  // namespace farland
