#pragma once

#include <utility>

#include "engine/rx/observable_map.h"
#include "support/shared_record.h"

namespace farland {

template <class Key, class Record>
using RecordDictionary = ObservableMap<Key, Shared<Record>>;

// Shared records by key. A stored record keeps its identity, so a row that shows it sees every later update.
template <class Key, class Record>
class RecordStore : public RecordDictionary<Key, Record> {
 public:
  // A stored record was changed in place.
  Subject<Shared<Record>> Updated;

  // Adds `record` itself, or calls `merge(stored, record)` and announces the stored one.
  template <class Merge>
  void Upsert(Key key, Shared<Record> record, Merge merge) {
    const Shared<Record> stored = this->ValueOr(key);
    if (!stored) {
      this->Add(std::move(key), std::move(record));
      return;
    }
    // From a copy: callers may pass the stored record itself.
    merge(*stored, Record(*record));
    Updated.Emit(stored);
  }
  void Upsert(Key key, Shared<Record> record) {
    Upsert(std::move(key), std::move(record), [](Record& stored, const Record& update) { stored = update; });
  }

  // For keys that the server hands out, among which a negative one means "none".
  Shared<Record> GetUnlessNegative(Key key) const { return key < 0 ? nullptr : this->ValueOr(key); }
};

}  // namespace farland
