#include <gmock/gmock.h>

#include "net/transport/format.h"
#include "protocol/messages/battle_play.h"
#include "solo/battle_nodes.h"
#include "solo/sector.h"
#include "solo/sector_manager.h"
#include "solo/tiny_net_processor.h"
#include "tests/data/state/store_test.h"

namespace farland::solo {
namespace {

// A processor that was never given a map: only its tick runs.
class ProcessorTickTest : public StoreTest {
 protected:
  ProcessorTickTest() {
    processor.SetSectorManager(std::make_unique<SectorManager>(16));
    sector = processor.GetSectorManager()->GetSector({});
  }

  // The tick empties every event list, so an attack left in one tells whether it ran.
  bool TickRan(float frame) {
    sector->AddAttackData(1, 2, 0, 0, 100, 1, 10, 0, 5);
    processor.RunBattleServer(frame);
    const bool ran = sector->GetAttackDataListCount() == 0;
    sector->ClearAttackDataList();
    return ran;
  }

  BattleNodeBuilder nodes;
  tiny_net_processor& processor = Make<tiny_net_processor>();
  Sector* sector = nullptr;
};

TEST_F(ProcessorTickTest, TimeGathersToTicksOfATenthWithTheRestCarriedOver) {
  std::vector<bool> ticks;
  for (int frame = 0; frame < 8; ++frame) ticks.push_back(TickRan(0.03f));
  // 0.12 s after the fourth frame, 0.02 s carried, so the next comes three frames later (0.11 s).
  EXPECT_THAT(ticks, ::testing::ElementsAre(false, false, false, true, false, false, true, false));
}

TEST_F(ProcessorTickTest, ALongFrameRunsOneTickAndTheDebtIsPaidAFrameAtATime) {
  std::vector<bool> ticks{TickRan(1.0f)};
  for (int frame = 0; frame < 10; ++frame) ticks.push_back(TickRan(0.02f));
  // 1.0 s, then 0.9 s + 0.02 s a frame: a tick in every frame until less than 0.1 s is owed.
  EXPECT_EQ(std::ranges::count(ticks, true), 11);
  ticks.clear();
  for (int frame = 0; frame < 6; ++frame) ticks.push_back(TickRan(0.02f));
  EXPECT_LE(std::ranges::count(ticks, true), 2);
}

TEST_F(ProcessorTickTest, RequestsPassUntilADungeonIsRunning) {
  const Packet packet = Helper::BUILD(CTS_NEW_USE_SKILL_REQT{.TargetID = 3, .SkillIndex = 1001});
  // This processor was never initialised.
  EXPECT_FALSE(tiny_net_processor::DoDispatch(*packet));
  processor.Object().DestroyNow();
  EXPECT_FALSE(tiny_net_processor::IsOn());
  EXPECT_FALSE(tiny_net_processor::DoDispatch(*packet));
}

}  // namespace
}  // namespace farland::solo
