/*
 * Pins down how the sector manager cuts the world into cells and how sectors gather battle events
 * for those who can see them. Sectors are created on demand by GetSector and linked with the
 * neighbours that already exist; events are added to one sector, read out for a whole view area by
 * the Make calls and cleared through the manager. Order is part of the contract here, as neighbour
 * and event lists are compared element by element.
 */
#include <gmock/gmock.h>

#include "foundation/vector_xz.h"
#include "protocol/messages/combat_records.h"
#include "solo/sector.h"
#include "solo/sector_manager.h"
#include "tests/data/state/store_test.h"

namespace farland::solo {
namespace {

using ::testing::ElementsAre;

constexpr int32_t kSingleMode = 16, kTowerMode = 12;

// Reduces sectors to their cell coordinates, in list order, so that tests can check links without
// comparing pointers.
std::vector<std::tuple<int, int, int>> Keys(const std::vector<Sector*>& sectors) {
  std::vector<std::tuple<int, int, int>> keys;
  for (const Sector* sector : sectors) keys.emplace_back(sector->Key.P, sector->Key.Q, sector->Key.R);
  return keys;
}

TEST(SectorGridTest, PositionsFallIntoCellsByFloor) {
  const SectorManager sectors(kSingleMode);
  struct Case {
    float x, y;
    int p, q;
  };
  // Cells are 20 wide and rounded down, not towards zero: -0.5 / 20 is -0.025 and falls into cell
  // -1. Cutting towards zero would put it into cell 0 and make that cell twice as wide as the
  // others.
  for (const Case& c : {Case{20.f, 0, 1, 0}, Case{19.99f, 0, 0, 0}, Case{-20.f, 0, -1, 0}, Case{-20.01f, 0, -2, 0},
                        Case{-0.5f, 0, -1, 0}, Case{0, 25, 0, 1}}) {
    const SectorKey key = sectors.PosToKey({c.x, c.y, 0});
    EXPECT_EQ(key.P, c.p) << c.x;
    EXPECT_EQ(key.Q, c.q) << c.y;
    // X is the low edge of the cell, so cell -2 starts at -40.
    EXPECT_EQ(key.X, 20 * c.p);
  }
}

TEST(SectorGridTest, AnEntityKeepsItsSectorWithinTheBorder) {
  // Size 20 with a border of 3: the cell itself spans 0 to 20, yet an entity keeps it from -3 to
  // 23, both ends included. The slack keeps one that walks along an edge from changing sector at
  // every step.
  const SectorKey key(20, 3, 0, 0, 0);
  for (const float x : {23.f, -3.f, 10.f}) EXPECT_TRUE(key.IsInSector({x, 0, 5})) << x;
  for (const float x : {23.01f, -3.01f, 65.f}) EXPECT_FALSE(key.IsInSector({x, 0, 5})) << x;
  // The border holds for height as well as for x.
  EXPECT_FALSE(key.IsInSector({5, 23.5f, 5}));
  // Keys are the same cell whatever their size.
  EXPECT_TRUE(SectorKey(20, 3, 1, 2, 3) == SectorKey(-1, -1, 1, 2, 3));
}

TEST(SectorGridTest, ATowerMapIsOneSectorWithoutNeighbours) {
  SectorManager sectors(kTowerMode);
  Sector* one = sectors.GetSector({-500, 0, 300});
  EXPECT_EQ(sectors.GetSector({900, 40, -900}), one);
  // The key accepts positions far outside any ordinary cell, so an entity on such a map has no
  // reason to change sector.
  EXPECT_TRUE(one->Key.IsInSector({10000, 0, 10000}));
  EXPECT_TRUE(one->Neighbors().empty());
  EXPECT_EQ(sectors.Sectors().size(), 1u);
}

TEST(SectorGridTest, NewSectorsLinkWithTheirExistingNeighboursBothWays) {
  SectorManager sectors(kSingleMode);
  // Columns 5, 25 and 45 give cells 0, 1 and 2, so the middle one touches both others and the
  // outer two don't touch.
  Sector* a = sectors.GetSector({5, 0, 5});
  Sector* b = sectors.GetSector({25, 0, 5});
  Sector* c = sectors.GetSector({45, 0, 5});
  EXPECT_EQ(sectors.GetSector({6, 0, 6}), a);
  EXPECT_EQ(sectors.Sectors().size(), 3u);
  EXPECT_THAT(Keys(a->Neighbors()), ElementsAre(std::tuple{1, 0, 0}));
  EXPECT_THAT(Keys(b->Neighbors()), ElementsAre(std::tuple{0, 0, 0}, std::tuple{2, 0, 0}));
  EXPECT_THAT(Keys(c->Neighbors()), ElementsAre(std::tuple{1, 0, 0}));
  // A sector counts as its own neighbour in this question, although the Neighbors list leaves it
  // out.
  EXPECT_TRUE(a->IsNeighbor(a));
  EXPECT_FALSE(a->IsNeighbor(c));
  EXPECT_FALSE(a->IsNeighbor(nullptr));

  // Scanned z outermost, then y, then x.
  Sector* d = sectors.GetSector({5, 0, 25});
  // Diagonal cells are linked too: the new one at (0, 0, 1) touches (1, 0, 0), but not (2, 0, 0),
  // two columns away.
  EXPECT_THAT(Keys(d->Neighbors()), ElementsAre(std::tuple{0, 0, 0}, std::tuple{1, 0, 0}));
  EXPECT_THAT(Keys(a->Neighbors()), ElementsAre(std::tuple{1, 0, 0}, std::tuple{0, 0, 1}));
}

class SectorEventsTest : public StoreTest {
 protected:
  // Declared ahead of the manager and so destroyed after it, which lets sectors hand their pooled
  // events back to a builder that still exists.
  BattleNodeBuilder nodes;
  SectorManager sectors{kSingleMode};
};

TEST_F(SectorEventsTest, AttackDamageIsCutToItsWireField) {
  Sector& sector = *sectors.GetSector({});
  for (const int32_t damage : {-5, 1, 65535, 70000}) sector.AddAttackData(1, 2, 1.5f, 2.5f, 100, 1, 50, 3, damage);
  std::vector<Boxed<NewAttackInfoT>> list;
  sector.MakeAttackData(list);
  std::vector<int> damages;
  for (const auto& attack : list) damages.push_back(attack->DamageHP);
  // Damage is held to 0 through 65535. Cutting 70000 to sixteen bits instead would report 4464.
  EXPECT_THAT(damages, ElementsAre(0, 1, 65535, 65535));
  EXPECT_EQ(list[0]->Pos, VectorXZ::ToInt(1.5f, 2.5f));
}

TEST_F(SectorEventsTest, AViewAreaCountsAndSendsItsNeighboursEventsAfterItsOwn) {
  Sector& a = *sectors.GetSector({5, 0, 5});
  Sector& b = *sectors.GetSector({25, 0, 5});
  Sector& far = *sectors.GetSector({65, 0, 5});
  b.AddDeathData(7, 1, 70000, 0);
  b.AddDeathData(8, 1, 0, 0);
  // Added last but read first, because a sector lists its own events before those of its
  // neighbours.
  a.AddDeathData(9, 1, -3, 2);
  far.AddDeathData(10, 1, 0, 0);
  // One of its own and two from the next cell; the sector at column 65 is cell 3 and out of view.
  EXPECT_EQ(a.GetDeathDataCount(), 3);
  std::vector<Boxed<DeathUserInfoT>> list;
  a.MakeDeathData(list);
  std::vector<int> ids;
  for (const auto& death : list) ids.push_back(death->EntityId);
  EXPECT_THAT(ids, ElementsAre(9, 7, 8));
  // This field is cut to its low sixteen bits and not held at a maximum: 70000 becomes 4464.
  EXPECT_EQ(list[1]->Tend, static_cast<int16_t>(70000 & 0xFFFF));

  sectors.ClearDeathDataList();
  EXPECT_EQ(a.GetDeathDataCount(), 0);
  EXPECT_EQ(far.GetDeathDataCount(), 0);
}

TEST_F(SectorEventsTest, SkillHitsDropTheHarmDelayAndSaturateTheirDamage) {
  Pooled<SkillHitData> hit = nodes.Allocate_SkillHitData();
  hit->Capture(3, 1901, 0);
  for (const auto& [type, change, mp] : {std::tuple{4, 70000, 65536}, {0, 0, 5}, {2, -20, 1}}) {
    Pooled<SkillHitUserData> user = nodes.Allocate_SkillHitUserData();
    user->Capture(5, type, 0, change, 0, 40, mp);
    hit->SkillHitUserDataList.push_back(std::move(user));
  }
  Sector& sector = *sectors.GetSector({});
  // The sector takes over the hit with its targets, and the local handle is empty from here on.
  sector.AddSkillHitInfo(std::move(hit));
  std::vector<Boxed<NewSkillHitInfoT>> list;
  sector.MakeSkillHitData(list);
  ASSERT_EQ(list.size(), 1u);
  const auto& users = list[0]->HitUserInfos;
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[0]->DamageType, 3);  // critical, without the delay
  EXPECT_EQ(users[0]->DamageHP, 65535);
  // Mp keeps only its low sixteen bits, so 65536 arrives as 0, while the damage beside it stops at
  // 65535.
  EXPECT_EQ(users[0]->Mp, 0);
  EXPECT_EQ(users[1]->DamageType, 0);
  EXPECT_EQ(users[2]->DamageType, 1);
  // A negative change isn't raised to 0 as attack damage is; it travels as its bit pattern, 65516.
  EXPECT_EQ(users[2]->DamageHP, static_cast<uint16_t>(-20));
}

TEST_F(SectorEventsTest, ClearingAHitFreesItsTargets) {
  MemPoolBase* users = nullptr;
  {
    Pooled<SkillHitData> hit = nodes.Allocate_SkillHitData();
    for (int i = 0; i < 3; ++i) {
      hit->SkillHitUserDataList.push_back(nodes.Allocate_SkillHitUserData());
      // The pool is reached through a node taken from it, and the pointer is kept to count free
      // nodes after the targets have moved on.
      users = hit->SkillHitUserDataList.back()->SourceFactory();
    }
    // Count gives the nodes still free, so three targets in use lower it by three.
    EXPECT_EQ(users->Count(), BattleNodeBuilder::s_maxSkillHitUserCount - 3);
    sectors.GetSector({})->AddSkillHitInfo(std::move(hit));
  }
  // Clearing must return the targets along with the hit that holds them; otherwise each battle
  // would drain the pool a little.
  sectors.ClearSkillHitDataList();
  EXPECT_EQ(users->Count(), BattleNodeBuilder::s_maxSkillHitUserCount);
  // A fresh attack says nothing happened yet.
  EXPECT_EQ(nodes.Allocate_AttackData()->DmgType, AttackData::kNone);
}

}  // namespace
}  // namespace farland::solo
