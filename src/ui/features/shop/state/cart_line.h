#pragma once

#include <cstdint>

#include "data/state/item_info.h"

namespace farland {

// A line of the shop's cart: a stack of the bag or the warehouse to sell, store or take out, its count the units to
// move; or a product to buy, which holds the bought item's index as its sequence, and the product and one unit's cost.
struct CartLine : ReceiveItemInfo {
  int32_t ShopIndex = 0;
  int32_t Cost = 0;
  int32_t CostItem = 0;

  bool operator==(const CartLine&) const = default;
};

// Which way the warehouse's cart moves: into the warehouse, out of it, or neither yet.
enum class CartDirection { None = -1, Storing = 0, TakingOut = 1 };

// Why the cart took nothing: its lines are full, the character could carry no more, or a bound that says nothing (a
// product sold out or beyond its limit, what the warehouse refuses).
enum class CartRefusal { None, Full, TooHeavy, Quiet };

}  // namespace farland
