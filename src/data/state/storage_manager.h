#pragma once

#include <cstdint>

#include "data/state/item_store.h"
#include "foundation/singleton.h"

namespace farland {

// The account's warehouse.
class StorageManager : public SingletonClassWithoutDontDestroy<StorageManager>, public ItemStore {
 public:
  using ItemStore::Create;
  // Adds an item, or only sets the amount of a known one. Returns the amount gained.
  int64_t Create(int64_t itemSeq, int32_t itemIndex, int64_t itemAmount, int32_t itemLevel, int32_t itemLock,
                 DateTime tradeLimitTime = {});

  // Empties the store, ready for a full list.
  void ResetManager() { RemoveAll(); }

 private:
  void OnFrame() override { SampleCurrencies(); }
};

}  // namespace farland
