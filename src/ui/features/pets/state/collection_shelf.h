#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/shared_record.h"

namespace farland {

// Filters of a collection list: a grade (1 to 6, 0 for all) and ownership.
enum class SelectHaveTap { All, Have, NotHave, HaveOneMore, Max };

// An entry of a collection list: a form or a pet with its row's grade and order, how many the player holds less the
// copies lent to the fusion's slots, its level (forms only), and whether the list's filters show it.
struct ShelfEntry {
  int32_t index = 0;
  int32_t grade = 0;
  int32_t order = 0;
  int32_t count = 0;
  int32_t level = 0;
  bool shown = true;
  // New since the player last looked.
  bool marked = false;
  // The list shows the spares only, for the fusion: the levels hide.
  bool sparesOnly = false;
};

// The name that places a cell in the grid, which orders its cells by name as text, highest first: "1_" for an entry
// held, "0_" for one not held, then the row's order. So "1_9" stands above "1_10".
std::string ShelfName(bool owned, int32_t order);

// The entries of a collection window, in its two orders: the list's (the row's order, highest first), which the first
// selection and the fusion's automatic fill follow, and the grid's, by the entries' names. The fusion borrows copies
// from the entries and gives them back here, so that the counts outlive the cells that show them.
class CollectionShelf {
 public:
  struct Record {
    int32_t index = 0;
    int32_t count = 0;
    int32_t level = 0;
  };
  struct Place {
    int32_t grade = 0;
    int32_t order = 0;
  };
  // The grade and order of an index's row, none for an index without one (it gets no entry).
  using PlaceOf = std::function<std::optional<Place>(int32_t index)>;

  explicit CollectionShelf(PlaceOf placeOf) : _PlaceOf(std::move(placeOf)) {}

  // The player's records, from the last to the first: an index named twice is one entry, in the place of its last
  // record, with the count of its first.
  void Fill(const std::vector<Record>& records);
  // A record for an entry that is listed sets its count; one for a new entry puts it last in both orders. The entry,
  // and whether it is new; none for an index without a row.
  std::pair<Shared<ShelfEntry>, bool> Add(const Record& record);
  // A fusion's result: one more of its entry, or a new entry of one.
  std::pair<Shared<ShelfEntry>, bool> Gain(int32_t index);
  void SetLevel(int32_t index, int32_t level);
  void MarkNew(int32_t index);
  void ClearMarks();
  void Clear();

  const std::vector<Shared<ShelfEntry>>& Listed() const { return _Listed; }
  const std::vector<Shared<ShelfEntry>>& OnScreen() const { return _OnScreen; }
  Shared<ShelfEntry> Find(int32_t index) const;
  // The grid ordered by the names again, as the entries now stand.
  void Resort();

  // Shows the entries of a grade (0 for all) that pass the ownership filter.
  void Filter(int32_t grade, SelectHaveTap have);
  // A copy goes into a fusion slot: a shown entry of that index holds one less, and leaves the list with no spare.
  void Lend(int32_t index);
  // The copy comes back: its entry shows again when the grade tab (0 for all) allows.
  void GiveBack(int32_t index, int32_t gradeTab);

  // The first shown entry held, in the list's order; else the first shown; else none.
  Shared<ShelfEntry> FirstChoice() const;
  // The entries that fill a fusion's `needed` slots, in slot order; empty when no run of shown entries holds enough.
  std::vector<Shared<ShelfEntry>> FusionPicks(size_t needed) const;
  // The same over (count, grade) in the list's order, by position: the first start whose run of neighbours of its
  // grade holds enough spares, each giving all but the one kept.
  static std::vector<size_t> FusionPicks(const std::vector<std::pair<int32_t, int32_t>>& shown, size_t needed);

 private:
  PlaceOf _PlaceOf;
  std::vector<Shared<ShelfEntry>> _Listed;
  std::vector<Shared<ShelfEntry>> _OnScreen;
};

}  // namespace farland
