#pragma once

#include "sandbox/game/account.h"
#include "sandbox/game/inventory.h"

namespace farland::sandbox {

// The account's warehouse, shared by its characters.
struct Warehouse {
  Inventory items;
};

inline Inventory& WarehouseOf(Account& account) { return account.Get<Warehouse>().items; }

}  // namespace farland::sandbox
