// The sandbox's answers to the developers' balance panel.

#include <gtest/gtest.h>

#include "protocol/messages/balance.h"
#include "protocol/messages/field.h"
#include "protocol/messages/field_unit.h"
#include "sandbox/field/staging.h"
#include "tests/harness/paths.h"
#include "tests/sandbox/lockstep.h"
#include "tests/scenarios/other_player.h"

namespace farland {
namespace {

using sandbox::Staging;

constexpr int kFighter = 10001, kSlime = 20001;
constexpr int kTown = 1001, kTestGrounds = 2102;
constexpr uint32_t kFury = 1151;

class SandboxBalanceTest : public testing::Test {
 protected:
  // Moves the character before she enters the world, so the chosen map is the first one she sees
  // and no change of map has to be played through.
  void Enter(int32_t stage) {
    Staging(sandbox.World(), ann.Character()).MoveToMap(stage);
    ann.EnterWorld();
  }
  // Counts on the map where Ann stands now, looked up afresh at each call, and leaves out units of
  // other kinds.
  int Summoned() {
    const auto& npcs = Staging(sandbox.World(), ann.Character()).Here().npcs;
    return static_cast<int>(std::ranges::count(npcs, kSlime, &sandbox::Actor::unitIndex));
  }

  // The order matters: each member is built from those above it, and they are destroyed in
  // reverse, so Ann goes before the sandbox she is connected to.
  UiDriver ui;
  Sandbox sandbox{{.content = BuildFolder() / "content"}};
  Lockstep lockstep{sandbox};
  OtherPlayer ann{ui, sandbox, kFighter, "Anna"};
};

TEST_F(SandboxBalanceTest, KeepsTheSwitchesOfEachCharacter) {
  Enter(kTestGrounds);
  ann.Send(CTS_BALANCE_LOAD_SETTING_REQT{});
  const STC_BALANCE_LOAD_SETTING_ACKT fresh = ann.Await<STC_BALANCE_LOAD_SETTING_ACK>();
  EXPECT_FALSE(fresh.Undead || fresh.Movable || fresh.Attackable || fresh.Resurrection || fresh.NoMana ||
               fresh.SkillSuccess);

  ann.Send(CTS_BALANCE_SAVE_SETTING_REQT{.Undead = true, .NoMana = true, .SkillSuccess = true});
  ann.Await<STC_BALANCE_SAVE_SETTING_ACK>();
  ann.Send(CTS_BALANCE_LOAD_SETTING_REQT{});
  ann.Await<STC_BALANCE_LOAD_SETTING_ACK>();
  // The answer from before the save is still among those received, so the last one is taken.
  const STC_BALANCE_LOAD_SETTING_ACKT saved = ann.Received<STC_BALANCE_LOAD_SETTING_ACK>().back();
  EXPECT_TRUE(saved.Undead && saved.NoMana && saved.SkillSuccess);
  EXPECT_FALSE(saved.Movable || saved.Attackable || saved.Resurrection);
}

TEST_F(SandboxBalanceTest, SummonsAndRemovesOnTheTestGroundsOnly) {
  Enter(kTestGrounds);
  EXPECT_EQ(Summoned(), 0) << "the grounds have no monsters of their own";
  ann.Send(CTS_BALANCE_CREATE_NPC_REQT{.Index = kSlime, .Count = 3, .NearPlayer = true});
  // The three requests differ in what they may bring: 3 slimes, a count cut from 32000 to 30, and
  // none for an index that names no unit, which makes 33.
  ann.Send(CTS_BALANCE_CREATE_NPC_REQT{.Index = kSlime, .Count = 32000, .NearPlayer = false});
  ann.Send(CTS_BALANCE_CREATE_NPC_REQT{.Index = 999999, .Count = 1, .NearPlayer = true});
  ui.Run(0.3, 0.1);
  EXPECT_EQ(Summoned(), 3 + 30) << "a count beyond the cap brings the cap";
  EXPECT_FALSE(ann.Received<STC_ENTER_FIELD_BRC>().empty()) << "the client sees them arrive";

  // The first unit must be a summoned one, as the map was empty before.
  const int32_t one = Staging(sandbox.World(), ann.Character()).Here().npcs.front().id;
  ann.Send(CTS_BALANCE_DELETE_NPC_REQT{.ObjID = one});
  ui.Run(0.3, 0.1);
  EXPECT_EQ(Summoned(), 32);
  // An id of -1 removes all that are left, here 32; the buff request below takes -1 in the same
  // sense.
  ann.Send(CTS_BALANCE_DELETE_NPC_REQT{.ObjID = -1});
  ui.Run(0.3, 0.1);
  EXPECT_EQ(Summoned(), 0);
  EXPECT_FALSE(ann.Received<STC_LEAVE_FIELD_BRC>().empty()) << "and leave";

  const Staging stage(sandbox.World(), ann.Character());
  stage.GrantBuff(kFury);
  ASSERT_FALSE(stage.Self().buffs.empty());
  ann.Send(CTS_BALANCE_DELETE_BUFF_REQT{.BuffIndex = -1});
  ui.Run(0.3, 0.1);
  EXPECT_TRUE(stage.Self().buffs.empty());
}

TEST_F(SandboxBalanceTest, IgnoresSummonsElsewhere) {
  Enter(kTown);
  // The town has units of its own, so the whole number is compared: neither the summons nor the
  // removal of everything may change it.
  const std::size_t before = Staging(sandbox.World(), ann.Character()).Here().npcs.size();
  ann.Send(CTS_BALANCE_CREATE_NPC_REQT{.Index = kSlime, .Count = 3, .NearPlayer = true});
  ann.Send(CTS_BALANCE_DELETE_NPC_REQT{.ObjID = -1});
  ui.Run(0.3, 0.1);
  EXPECT_EQ(Staging(sandbox.World(), ann.Character()).Here().npcs.size(), before);
}

}  // namespace
}  // namespace farland
