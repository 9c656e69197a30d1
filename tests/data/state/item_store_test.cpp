/*
 * Checks how item records enter, change and leave the bag, and what its observers are told on the
 * way. Records arrive through Create, Refresh or Apply under a sequence number, which later calls
 * use to find them again. Stacks are counted and kept in places, while currencies show their
 * amount through values of their own that settle once a frame, so those tests pass time before
 * they look. The last test puts the warehouse through a reset and a second list.
 */
#include <flatbuffers/flatbuffers.h>

#include <utility>
#include <variant>

#include "data/state/item_manager.h"
#include "data/state/storage_manager.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

constexpr int32_t kZen = 1, kPotion = 2, kSword = 3, kScroll = 4, kOtherScroll = 5, kUnknown = 99;

class ItemStoreTest : public StoreTest {
 protected:
  ItemStoreTest() {
    // Of the two scroll items in the table, this setting picks the one whose amount ReturnScroll
    // shows.
    Table("FLM_Vars", R"({"SleepMode_ReturnScroll": 4})");
    Table("FLM_Item", R"({"Item": [
        {"Index": 1, "ItemType": "ItemType_Zen"},
        {"Index": 2, "IsViewInventory": true},
        {"Index": 3, "IsViewInventory": true, "ItemType": "ItemType_Weapon_Sword"},
        {"Index": 4, "IsViewInventory": true, "ItemType": "ItemType_ReturnScroll"},
        {"Index": 5, "IsViewInventory": true, "ItemType": "ItemType_ReturnScroll"}]})");
  }

  static Shared<ItemInfo> Item(int64_t seq, int32_t index, int64_t amount) {
    return Share(ItemInfo{.ItemSeq = seq, .ItemIndex = index, .ItemAmount = amount});
  }

  ItemManager& items = Make<ItemManager>();
};

TEST_F(ItemStoreTest, AnEmptiedStackIsAnnouncedThenRemovedThenUncounted) {
  EXPECT_EQ(items.Create(10, kPotion, 5, 0, 0), 5);
  // A known sequence number updates its stack: the amount is the new total, so 8 over 5 returns a
  // change of 3, and the level 9 given here is not taken over.
  EXPECT_EQ(items.Create(10, kPotion, 8, 9, 1), 3);
  EXPECT_EQ(items.GetItemLv(10), 0);

  std::string events;
  // The three observers append to one string, so it records their order as well as their values.
  // The second Delete finds nothing and must add nothing.
  items.ItemSubject().Subscribe(&engine,
                                [&](const auto& item) { events += fmt::format("{} ", item->ChangeItemAmount); });
  items.ItemInfoDictionary().Removed.Subscribe(&engine, [&] { events += "removed "; });
  items.ItemCount().Changed().Subscribe(&engine, [&](int32_t count) { events += fmt::format("count {}", count); });
  items.Delete(10);
  items.Delete(10);

  EXPECT_EQ(events, "-8 removed count 0");
  EXPECT_THROW((void)items.GetItem(10)->ItemAmount, AbsentError);
}

TEST_F(ItemStoreTest, AnObserverThatDeletesTheItemDoesNotUncountItTwice) {
  items.Create(10, kPotion, 1, 0, 0);
  items.Create(11, kSword, 1, 0, 0);
  bool deleted = false;
  // The flag is set before the nested Delete, whose own announcement would otherwise recurse. The
  // inner call removes the item while the outer one is still announcing it, so the outer must not
  // lower the count again: 2 becomes 1, not 0.
  items.ItemSubject().Subscribe(&engine, [&] {
    if (!std::exchange(deleted, true)) items.Delete(10);
  });
  items.Delete(10);
  EXPECT_EQ(items.ItemCount().Get(), 1);
}

TEST_F(ItemStoreTest, CurrenciesShowOnlyTheLastAmountOfAFrame) {
  std::vector<int64_t> seen;
  items.Zen().Changed().Subscribe(&engine, [&](int64_t zen) { seen.push_back(zen); });
  items.Create(1, kZen, 100, 0, 0);
  // 100 and 250 fall within the same frame, so the observer gets only 250. Both scroll stacks are
  // also made before the pass, and only the 3 of the configured scroll shows.
  items.ChangeAmount(1, 250);
  items.Create(2, kScroll, 3, 0, 0);
  items.Create(3, kOtherScroll, 40, 0, 0);
  Pass(1);
  EXPECT_EQ(items.ReturnScroll().Get(), 3);

  items.Delete(1);
  items.Delete(2);
  Pass(1);
  EXPECT_EQ(seen, (std::vector<int64_t>{250, 0}));
  EXPECT_TRUE(items.GetItem(TBL::ItemType_Zen));
  EXPECT_EQ(items.ReturnScroll().Get(), 0);
}

TEST_F(ItemStoreTest, QueriesLookAtOneStackInPlaceOrder) {
  items.Create(1, kSword, 1, 0, 0);
  items.Create(2, kPotion, 3, 0, 0);
  items.Create(3, kPotion, 9, 0, 1);
  items.Delete(1);
  items.Create(4, kPotion, 4, 0, 0);  // Takes the sword's place.

  // The places now hold 4, 3 and 9 potions. The count is that of the first stack, 4, not the sum
  // of 16, and so a wanted 5 is met only when the last argument lets HasItem look further.
  EXPECT_EQ(items.GetItemCountByIndex(kPotion), 4);
  EXPECT_FALSE(items.HasItem(kPotion, 5, false));
  EXPECT_TRUE(items.HasItem(kPotion, 5, true));
  // 4 and 3 are usable; the stack of 9 was created locked and is left out.
  EXPECT_EQ(items.GetItemUseableTotal(kPotion, 0), 7);
  EXPECT_EQ(items.GetItemUseable(kPotion, 0, 1, {items.GetItem(4)}), items.GetItem(2));
  // Once stack 2 is worn, nothing is left to use: 4 is excluded by the caller and 3 is locked.
  items.EquipItem(2, TBL::EquipType{1});
  EXPECT_FALSE(items.GetItemUseable(kPotion, 0, 1, {items.GetItem(4)}));
}

TEST_F(ItemStoreTest, ARefreshDropsWhatIsUnlistedAndMayBeRepeated) {
  items.Create(1, kPotion, 7, 0, 0);
  items.Create(2, kZen, 50, 0, 0);
  const std::vector listed = {Item(3, kPotion, 2), Item(4, kSword, 1)};
  items.Refresh(listed);
  // The same shared records are handed over twice, which must neither double the stacks nor remove
  // them. The unlisted currency keeps its record, at amount 0, and is not among the 2 counted.
  items.Refresh(listed);
  EXPECT_EQ(items.ItemCount().Get(), 2);
  EXPECT_EQ(items.GetItemCountByIndex(kPotion), 2);
  EXPECT_EQ(items.GetItem(2)->ItemAmount, 0);

  items.Delete(4);
  // The list still holds the handle of item 4, yet refreshing from it must not bring the deleted
  // sword back.
  items.Refresh(listed);
  EXPECT_FALSE(items.GetItem(4));
  EXPECT_EQ(items.ItemCount().Get(), 1);
}

TEST_F(ItemStoreTest, DelayedChangesWait) {
  items.Create(1, kSword, 1, 4, 0);
  // Each delay ends between two whole seconds, so it falls inside a pass and not on its edge: the
  // level changes during the second pass, and the amount of 0 removes the sword during the third.
  items.EnchantItemDelay(1, 5, 1.5f);
  items.ChangeAmountDelay(1, 0, 2.5f);
  Pass(1);
  EXPECT_EQ(items.GetItemLv(1), 4);
  Pass(1);
  EXPECT_EQ(items.GetItemLv(1), 5);
  Pass(1);
  EXPECT_FALSE(items.GetItem(1));
}

// The view of a record as an answer carries it.
template <class Native>
const typename Native::TableType& Received(flatbuffers::FlatBufferBuilder& builder, const Native& record) {
  // The returned reference points into the builder's buffer, so the builder must outlive it and
  // not be reused meanwhile.
  builder.Finish(Native::TableType::Pack(builder, &record));
  return *flatbuffers::GetRoot<typename Native::TableType>(builder.GetBufferPointer());
}

TEST_F(ItemStoreTest, AnswersReachTheBagByTheirKind) {
  using Stack = std::pair<UpdateItemInfoT, ItemAnswer>;
  struct Case {
    const char* name;
    bool held;  // the bag holds five of the case's sword, at level 2
    std::variant<Stack, ServerItemInfoT> record;
    int64_t change;
    int64_t amount;  // -1 when the bag no longer holds it
    int32_t level;
    bool putOn;
  };
  // The added count of 99 disagrees with the total on purpose: a held 5 must become 3, a change of
  // -2, whatever the added count says. The lock of 1 likewise must not reach the bag.
  const UpdateItemInfoT stack{.ItemIndex = kSword, .ItemAddCount = 99, .ItemTotCount = 3};
  const ServerItemInfoT given{.ItemIndex = kSword, .ItemLevel = 4, .ItemCount = 3, .ItemLock = 1};
  const Case cases[] = {
      {"a used stack takes its total", true, Stack{stack, ItemAnswer::Update}, -2, 3, 2, false},
      {"a used stack that is not held is ignored", false, Stack{stack, ItemAnswer::Update}, 0, -1, 0, false},
      {"a used-up stack leaves", true, Stack{{.ItemIndex = kSword}, ItemAnswer::Update}, -5, -1, 0, false},
      {"a gained stack is added bare", false, Stack{stack, ItemAnswer::Gain}, 3, 3, 0, true},
      {"a gained stack that is held takes its total", true, Stack{stack, ItemAnswer::Gain}, -2, 3, 2, false},
      {"a given item comes at its level, unlocked", false, given, 3, 3, 4, true},
      {"a given item that is held keeps its level", true, given, -2, 3, 2, false},
  };
  int64_t seq = 100;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ++seq;
    if (test.held) items.Create(seq, kSword, 5, 2, 0);
    int putOn = 0;
    // Subscribed after the held sword is created, so only what the answer itself causes is
    // counted.
    const Subscription watch = items.ItemAutoEquipSubject().Subscribe(&engine, [&] { ++putOn; });

    flatbuffers::FlatBufferBuilder builder;
    const int64_t change = std::visit(
        [&](auto record) {
          // The record is a copy, so it can take this round's sequence number while the case table
          // stays const.
          if constexpr (std::is_same_v<decltype(record), ServerItemInfoT>) {
            record.ItemSeq = seq;
            return items.Apply(Received(builder, record));
          } else {
            record.first.ItemSeq = seq;
            return items.Apply(Received(builder, record.first), record.second);
          }
        },
        test.record);
    // The handler refers to putOn, which ends with this round of the loop.
    watch.Cancel();

    EXPECT_EQ(change, test.change);
    const auto item = items.GetItem(seq);
    EXPECT_EQ(item ? item->ItemAmount : -1, test.amount);
    EXPECT_EQ(item ? item->ItemLevel : 0, test.level);
    EXPECT_EQ(item ? item->ItemLock : 0, 0);
    EXPECT_EQ(putOn, test.putOn ? 1 : 0);
  }
}

TEST_F(ItemStoreTest, WhatIsWornIsToldByTheRecords) {
  items.Create(1, kSword, 1, 3, 0);
  items.Create(2, kSword, 1, 7, 0);
  items.Create(3, kPotion, 4, 0, 0);
  const TBL::ItemType swords[] = {TBL::ItemType_Weapon_Sword}, none[] = {TBL::ItemType_None, TBL::ItemType_Zen};
  EXPECT_TRUE(items.HasEquipItemTypes(none)) << "every place is empty";
  // The ring place is filled first, yet the search by index below finds the weapon's sword of
  // level 3, so the order of equipping does not matter.
  items.EquipItem(2, TBL::EquipType_Slots_Ring2);
  items.EquipItem(1, TBL::EquipType_Slots_Weapon);

  EXPECT_EQ(items.GetEquippedItem(TBL::EquipType_Slots_Weapon), items.GetItem(1));
  EXPECT_FALSE(items.GetEquippedItem(TBL::EquipType_Slots_None)) << "an unworn potion is at no place";
  EXPECT_EQ(items.GetEquippedItemByIndex(kSword)->ItemLevel, 3) << "the places are searched in their order";
  EXPECT_FALSE(items.GetEquippedItemByIndex(kPotion));
  EXPECT_TRUE(items.HasEquipItemTypes(swords));
  items.EquipItem(1, TBL::EquipType_Slots_None);
  items.EquipItem(2, TBL::EquipType_Slots_None);
  EXPECT_FALSE(items.HasEquipItemTypes(swords));
}

// The server tells only of the piece put on; the one that made room comes off after it, in that order.
TEST_F(ItemStoreTest, APiecePutOnTakesTheWornOneOffAfterIt) {
  items.Create(1, kSword, 1, 0, 0);
  items.Create(2, kSword, 1, 0, 0);
  items.EquipItem(1, TBL::EquipType_Slots_Weapon);
  std::vector<std::pair<int64_t, TBL::EquipType>> told;
  items.ItemSubject().Subscribe(
      &engine, [&](const Shared<ItemInfo>& item) { told.emplace_back(item->ItemSeq, item->ItemEquipType); });
  items.EquipItem(2, TBL::EquipType_Slots_Weapon);
  EXPECT_EQ(told, (std::vector<std::pair<int64_t, TBL::EquipType>>{{2, TBL::EquipType_Slots_Weapon},
                                                                   {1, TBL::EquipType_Slots_None}}));
  EXPECT_EQ(items.GetEquippedItem(TBL::EquipType_Slots_Weapon), items.GetItem(2));
  told.clear();
  items.EquipItem(2, TBL::EquipType_Slots_Weapon);
  EXPECT_EQ(told.size(), 1u) << "putting on what is worn takes nothing off";
  told.clear();
  // Here the constant serves as a sequence number that no item has, not as an item index.
  items.EquipItem(kUnknown, TBL::EquipType_Slots_Weapon);
  EXPECT_TRUE(told.empty()) << "a piece that the bag does not hold took the worn one off";
  EXPECT_EQ(items.GetEquippedItem(TBL::EquipType_Slots_Weapon), items.GetItem(2));
}

TEST_F(ItemStoreTest, TheWarehouseStartsAfreshWithEachList) {
  auto& warehouse = Make<StorageManager>();
  warehouse.Create(1, kZen, 900, 0, 0);
  warehouse.Create(2, kPotion, 3, 0, 0);
  Pass(1);
  const auto stillShown = warehouse.GetItem(1);
  EXPECT_EQ(warehouse.Zen().Get(), 900);

  warehouse.ResetManager();
  warehouse.Create(2, kPotion, 3, 0, 0);
  warehouse.Create(3, kUnknown, 1, 0, 0);
  // The old handle outlives the reset, but writing to its record must no longer reach the
  // warehouse's Zen, which stays at 0. The item without a row can still be fetched, though only
  // the potion is counted.
  stillShown->ItemAmount = 901;
  Pass(1);
  EXPECT_EQ(warehouse.Zen().Get(), 0);
  EXPECT_EQ(warehouse.ItemCount().Get(), 1);
  EXPECT_TRUE(warehouse.GetItem(3));
}

}  // namespace
}  // namespace farland
