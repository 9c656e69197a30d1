/*
 * Checks a text face that animates by swapping the label's string, and a small lookup of NPCs by
 * number. The face is watched by ticking the engine in fixed steps and noting each change of the
 * label, which shows that a new expression waits until the running cycle is over.
 */
#include "tools/cute_fake.h"

#include <gtest/gtest.h>

#include "engine/canvas/text.h"
#include "tools/npc_database.h"

namespace farland {
namespace {

class CuteFakeTest : public testing::Test {
 protected:
  // In frames of 0.02 s: each text the label showed, once for each time it came up.
  std::vector<std::string> Watch(double seconds) {
    std::vector<std::string> shown;
    for (int i = 0; i < std::lround(seconds / 0.02); ++i) {
      engine.Tick(0.02);
      // A text is noted only when it differs from the one before, so a frame held over several
      // ticks counts once, yet the same text may return later in the list.
      if (shown.empty() || shown.back() != label.GetText()) shown.push_back(label.GetText());
    }
    return shown;
  }

  // Members are built in this order: the engine must exist before the object is created, and the
  // object before its label.
  Engine engine;
  SceneObject& object = SceneObject::Create("Face");
  Text& label = object.Add<Text>();
};

TEST_F(CuteFakeTest, CyclesItsFramesAndChangesExpressionAtTheEndOfACycle) {
  CuteFake& face = object.Add<CuteFake>();
  ASSERT_EQ(face.anims3.size(), 39u);
  EXPECT_EQ(face.anims3[8], "(<color=red>'</color>  ㅅ<color=red>'</color>)");
  EXPECT_EQ(face.anims3[13], "(<color=red><size=45>'</size></color>  ㅅ<color=red><size=45>'</size></color>)");
  EXPECT_EQ(face.anims3[38], "(<color=red><size=37>'</size></color>  ㅅ<color=red><size=37>'</size></color>)");
  EXPECT_EQ(face.anims2[2], "(<color=blue>'</color>  ㅅ<color=blue>'</color>)");
  EXPECT_EQ(label.GetText(), "('ㅅ')") << "the first frame shows at once";

  // Idle's last frame equals its first, so a cycle shows as the three in the middle and back.
  face.Change();
  // The mode changes at once, while the frames on show still belong to Idle until its cycle ends.
  EXPECT_EQ(face.CurrentMode(), CuteFake::Mode::Troll);
  const std::vector<std::string> idle = Watch(0.45);
  EXPECT_EQ(idle, (std::vector<std::string>{"('ㅅ')", "(lㅅl)", "(│ㅅ│)", "(lㅅl)", "('ㅅ')"}));
  const std::vector<std::string> troll = Watch(0.5);
  ASSERT_EQ(troll.size(), 6u);
  EXPECT_EQ(troll[0], "('ㅅ')") << "the change waited for the end of the cycle";
  // The first entry is what was left of Idle, and the other five are the new expression's frames
  // in order.
  EXPECT_EQ(std::vector(troll.begin() + 1, troll.end()), face.anims2);
  EXPECT_EQ(face.play, face.anims2);

  face.Change();
  face.Change();
  EXPECT_EQ(face.CurrentMode(), CuteFake::Mode::Idle) << "three changes come back to Idle";
}

TEST(NpcDatabase, FindsTheFirstNpcOfANumberAndSharesIt) {
  NpcDatabase database;
  for (const auto& [number, respawn] : {std::pair{7, 30}, {8, 10}, {7, 99}}) {
    auto npc = std::make_shared<Npc>();
    npc->Number(number);
    npc->RespawnTime(respawn);
    database.npcs.push_back(npc);
  }
  // Number 7 is stored twice, with respawn times 30 and 99, and the earlier entry wins.
  EXPECT_EQ(database.GetNpcReference(7)->RespawnTime(), 30);
  // Comparing shared pointers compares addresses, so this proves it is the same object and not an
  // equal one.
  EXPECT_EQ(database.GetNpc(7), database.npcs[0]);
  EXPECT_EQ(database.GetNpcCopy(7), database.GetNpcReference(7)) << "no copy is made";
  EXPECT_EQ(database.GetNpc(9), nullptr);
  EXPECT_EQ(database.GetNpcCopy(9), nullptr);
}

}  // namespace
}  // namespace farland
