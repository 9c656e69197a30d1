/*
 * Keeps one entry per form or pet and hands the same shared entries to two lists, _Listed and
 * _OnScreen, which differ only in order. A change to an entry's count, level or mark therefore
 * shows in both at once, while the grid's order stays as it was until Resort. Filter decides what
 * is shown; Lend and GiveBack then adjust counts and visibility as the fusion's slots fill and
 * empty. The choices for selection and fusion read those adjusted values.
 */
#include "ui/features/pets/state/collection_shelf.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

namespace farland {
namespace {

// The count is the one left after lending, so an entry held twice with one copy in a slot fails
// HaveOneMore.
bool Passes(SelectHaveTap have, int32_t count) {
  switch (have) {
    case SelectHaveTap::Have: return count > 0;
    case SelectHaveTap::NotHave: return count < 1;
    case SelectHaveTap::HaveOneMore: return count > 1;
    default: return true;
  }
}

void SortByName(std::vector<Shared<ShelfEntry>>& entries) {
  std::ranges::stable_sort(entries, std::greater{},
                           [](const Shared<ShelfEntry>& entry) { return ShelfName(entry->count >= 1, entry->order); });
}

}  // namespace

std::string ShelfName(bool owned, int32_t order) { return fmt::format("{}_{}", owned ? 1 : 0, order); }

void CollectionShelf::Clear() {
  _Listed.clear();
  _OnScreen.clear();
}

void CollectionShelf::Fill(const std::vector<Record>& records) {
  Clear();
  // Add updates only the count of a listed entry. Records (5, count 2, level 1) and later (5,
  // count 3, level 4) give one entry with count 2 and level 4.
  for (const Record& record : std::views::reverse(records)) Add(record);
  SortByName(_OnScreen);
  std::ranges::stable_sort(_Listed, std::greater{}, &ShelfEntry::order);
}

std::pair<Shared<ShelfEntry>, bool> CollectionShelf::Add(const Record& record) {
  if (const Shared<ShelfEntry> listed = Find(record.index)) {
    listed->count = record.count;
    return {listed, false};
  }
  // Looked up only for a new entry; a listed one keeps the grade and order it got at first.
  const std::optional<Place> place = _PlaceOf(record.index);
  if (!place) return {nullptr, false};
  const Shared<ShelfEntry> entry = Share(ShelfEntry{.index = record.index,
                                                    .grade = place->grade,
                                                    .order = place->order,
                                                    .count = record.count,
                                                    .level = record.level});
  _Listed.push_back(entry);
  _OnScreen.push_back(entry);
  return {entry, true};
}

std::pair<Shared<ShelfEntry>, bool> CollectionShelf::Gain(int32_t index) {
  if (const Shared<ShelfEntry> listed = index >= 0 ? Find(index) : nullptr) {
    // Raised here because Add would set the count to 1 instead of adding one.
    ++listed->count;
    return {listed, false};
  }
  return Add({.index = index, .count = 1});
}

void CollectionShelf::SetLevel(int32_t index, int32_t level) {
  if (const Shared<ShelfEntry> listed = Find(index)) listed->level = level;
}

void CollectionShelf::MarkNew(int32_t index) {
  if (const Shared<ShelfEntry> listed = Find(index)) listed->marked = true;
}

void CollectionShelf::ClearMarks() {
  for (const Shared<ShelfEntry>& entry : _Listed) entry->marked = false;
}

Shared<ShelfEntry> CollectionShelf::Find(int32_t index) const {
  const auto found = std::ranges::find(_Listed, index, [](const Shared<ShelfEntry>& entry) { return entry->index; });
  return found != _Listed.end() ? *found : nullptr;
}

void CollectionShelf::Resort() { SortByName(_OnScreen); }

void CollectionShelf::Filter(int32_t grade, SelectHaveTap have) {
  for (const Shared<ShelfEntry>& entry : _Listed) {
    entry->shown = (grade == 0 || entry->grade == grade) && Passes(have, entry->count);
    entry->sparesOnly = have == SelectHaveTap::HaveOneMore;
  }
}

void CollectionShelf::Lend(int32_t index) {
  const Shared<ShelfEntry> entry = Find(index);
  if (!entry || !entry->shown) return;
  // From a count of 3, the first loan leaves 2 and the entry shown, the second leaves 1 and hides
  // it, and a third is refused above.
  --entry->count;
  if (entry->count <= 1) entry->shown = false;
}

void CollectionShelf::GiveBack(int32_t index, int32_t gradeTab) {
  const Shared<ShelfEntry> entry = Find(index);
  if (!entry) return;
  ++entry->count;
  entry->shown = gradeTab == 0 || gradeTab == entry->grade;
}

Shared<ShelfEntry> CollectionShelf::FirstChoice() const {
  // Two passes, so that a held entry further down wins over an unheld one above it.
  const auto held = std::ranges::find_if(_Listed, [](const auto& entry) { return entry->shown && entry->count != 0; });
  if (held != _Listed.end()) return *held;
  const auto shown = std::ranges::find_if(_Listed, [](const auto& entry) { return entry->shown; });
  return shown != _Listed.end() ? *shown : nullptr;
}

std::vector<Shared<ShelfEntry>> CollectionShelf::FusionPicks(size_t needed) const {
  std::vector<Shared<ShelfEntry>> shown;
  std::vector<std::pair<int32_t, int32_t>> spares;
  for (const Shared<ShelfEntry>& entry : _Listed) {
    if (!entry->shown) continue;
    shown.push_back(entry);
    spares.emplace_back(entry->count, entry->grade);
  }
  std::vector<Shared<ShelfEntry>> picks;
  // The positions count the shown entries only, so they index `shown` and not _Listed.
  for (const size_t at : FusionPicks(spares, needed)) picks.push_back(shown[at]);
  return picks;
}

std::vector<size_t> CollectionShelf::FusionPicks(const std::vector<std::pair<int32_t, int32_t>>& shown, size_t needed) {
  // For (3, grade 4), (2, grade 4) and 3 needed, start 0 gives two copies and its neighbour one:
  // {0, 0, 1}. For (2, 4), (1, 4), (4, 4), start 0 breaks off at the entry without a spare, and
  // start 2 gives {2, 2, 2}.
  for (size_t start = 0; start < shown.size(); ++start) {
    const auto [count, grade] = shown[start];
    // Skipping these also keeps `spares - 1` at 1 or more in the cast below.
    if (count <= 1) continue;
    std::vector<size_t> picks;
    for (size_t next = start; picks.size() < needed && next < shown.size(); ++next) {
      const auto [spares, nextGrade] = shown[next];
      if (next > start && (nextGrade != grade || spares <= 1)) break;
      picks.insert(picks.end(), std::min(static_cast<size_t>(spares - 1), needed - picks.size()), next);
    }
    if (picks.size() == needed) return picks;
  }
  return {};
}

}  // namespace farland
