#pragma once

#include <cstdint>
#include <optional>

#include "data/tables/table_fwd.h"
#include "support/checked_ptr.h"

namespace farland {

// Whether the character's level and class let it buy the product; a line tells the player why not.
bool MayBuy(const TBL::FLM_Shop::Shop& row);
// Whether the product summons forms or pets, one buy at a time, whose results the reels show rather than the rewards.
bool IsSummon(const TBL::FLM_Shop::Shop& row);

// What the buy popup of either shop is about: the product, the count chosen, and whether it is the guide's free buy.
struct CashBuySelection {
  // A click that the guide makes, or that the level and class allow. A product without its row takes none.
  static bool MayOpen(Checked<const TBL::FLM_Shop::Shop> product, bool guided);
  // The popup starts at one of the product. While the cash shop's guide runs, `tutorialBuy` says whether this is its
  // free buy, which is asked for first.
  void Select(Checked<const TBL::FLM_Shop::Shop> product, int32_t shopIndex, std::optional<bool> tutorialBuy);
  // The popup has closed.
  void Clear() { IsTutorialBuyOn = false; }

  // What is left of a limited product's maximum; the maximum itself without a record.
  int64_t Remaining() const;
  // A count at or above what is left of a limited product becomes what is left.
  void KeepWithinLimit();
  // The count buttons: `more` of the product, within what is left of it.
  void Add(int32_t more);
  // The count keypad's answer, at least 1; the keypad offers up to what is left, or 999 without a limit.
  void SetInput(int64_t count);
  int64_t KeypadMost() const;
  // The count, then for a limited product what is left of it.
  void CheckMaxCount(int32_t inputCount);
  int64_t Total() const { return int64_t{selectCount} * Cost(); }
  // Whether the player holds the total in the cost item; if not, a line names it (when its row exists).
  bool Affordable() const;
  // The cost item's row; none for a product paid through the phone's store.
  Checked<const TBL::FLM_Item::Item> CostItem() const;
  // Whether the popup asks for a count: a product paid with an in-game currency that is no summon.
  bool Counted() const;

  Checked<const TBL::FLM_Shop::Shop> shopItem;
  int32_t selectCount = 1;
  int32_t selectShopIndex = 1;
  bool IsTutorialBuyOn = false;

 private:
  int64_t Cost() const;
};

// The player's amount of a currency item; none for no item.
int64_t OwnedCurrency(uint32_t itemIndex);

}  // namespace farland
