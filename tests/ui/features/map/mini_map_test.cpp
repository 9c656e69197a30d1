/*
 * Drives the minimap through real stages and checks its icons, its folding, the markers that move
 * on it and the quest marks of its NPCs. A test enters a stage, feeds the party, entity or quest
 * state that the map draws from, and reads back the sprites or positions under the map's layers.
 * The arrange data comes from files, so the tests that need their own write them before they load
 * the arranged units.
 */
#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/table_set.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "foundation/vector_xz.h"
#include "protocol/messages/party_records.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/world/map_fixture.h"
#include "ui/features/map/view/mini_map_followers.h"
#include "ui/features/map/view/mini_map_ui.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/quest/state/quest_manager.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MiniMapTest : public MapFixture {
 protected:
  MiniMapTest() {
    // Makes Ann the player's own character, which the party test relies on when it expects no
    // marker for her.
    UserInfo::MakeInstance().SelectCharName = "Ann";
    PartyManager::MakeInstance();
    ui.ShowXml("<Box><Include layout='ui/hud/minimap'/><Include layout='ui/hud/joystick'/></Box>");
  }

  // The minimap is loaded from the stage's table row after the stage itself, and one step lets the
  // UI take it up.
  void Enter(int stage) {
    LoadStage(stage);
    MiniMapHelper::LoadMiniMap(TableManager::GetStage(stage));
    ui.Step();
  }

  std::vector<std::string> Shown(std::string_view layer) {
    std::vector<std::string> sprites;
    for (SceneObject* icon : ui.Find("Map").Find(layer)->Children()) {
      // Each shown child of the layer must bear an image with a sprite, since both are used
      // unchecked.
      if (icon->ActiveSelf()) sprites.push_back(icon->Get<Image>()->GetSprite()->Name());
    }
    return sprites;
  }

  static void WriteArrange(std::string_view name, std::string_view json) {
    ASSERT_TRUE(WriteFileAtomically(MiniMapHelper::GetArrangeDataPath(name, ".json"), json));
  }
};

TEST_F(MiniMapTest, ShowsEachStageWithItsOwnIconsAndKeepsALockedOneFolded) {
  Enter(kTown);
  ui.Screenshot("minimap");
  EXPECT_EQ(ui.TextOf("MapName"), "Emberfall");
  EXPECT_THAT(Shown("Icons"), ::testing::IsSupersetOf({"portal_icon_fieldmove", "portal_icon_down"}));
  // The portal at (16.5, 0.5) lies up and to the right on screen, as it does in the field.
  const Vec2 portal = RectTransform::Of(*ui.Find("Icons").Children().back()).ScreenPosition() -
                      RectTransform::Of(ui.Find("Picture")).ScreenPosition();
  EXPECT_LT(glm::distance(portal, Vec2(56.6f, 60.1f)), 1);

  ui.Tap("FoldBtn");
  EXPECT_FALSE(ui.IsShown("Picture"));
  EXPECT_TRUE(ui.IsShown("MinimapOff"));
  // The town's map was folded by the tap above, yet entering the crypt shows the picture again.
  Enter(kCrypt);
  EXPECT_TRUE(ui.IsShown("Picture"));
  EXPECT_THAT(Shown("Icons"), ::testing::Not(::testing::Contains("portal_icon_fieldmove")));

  Enter(kPrison);
  ui.Tap("FoldBtn");
  // In the prison even a direct call to show the map must leave the picture hidden.
  MiniMapUI::Instance()->ActiveMiniMap(true);
  EXPECT_FALSE(ui.IsShown("Picture"));
}

TEST_F(MiniMapTest, ShowsOnlyOtherMembersWhoAreOnThisStage) {
  Enter(kTown);
  const auto report = [](std::string name, int stage) {
    const FarlandProtocol::PartyUpdatePartherInfoT info{.CharName = name, .MapIndex = stage};
    MiniMapUI::Instance()->UpdatePartyMemberPosition(*Packed(info));
  };
  int number = 0;
  // The numbers run from 1 in this order, so Bob is 2 and his marker is the sprite that ends in
  // 02.
  for (const char* name : {"Ann", "Bob", "Cid"}) {
    PartyManager::Instance()->AddPartyMemberInfo(
        Share(PartyMemberInfo{.MemberName = name, .Online = true, .Number = ++number}));
  }
  // Being online in the party is not enough: a member has no marker before a position is reported.
  EXPECT_THAT(Shown("Markers"), IsEmpty());

  // Ann is the player and Cid is on another stage, so of the three reports only Bob's gives a
  // marker.
  report("Ann", kTown);
  report("Bob", kTown);
  report("Cid", kField);
  EXPECT_THAT(Shown("Markers"), ElementsAre("common_icon_partynumber_02"));

  PartyManager::Instance()->DeletePartyMember("Bob");
  ui.Step();
  EXPECT_THAT(Shown("Markers"), IsEmpty());
}

TEST_F(MiniMapTest, ATimeBossThatIsGoneDoesNotHoldTheOthersStill) {
  Enter(kField);
  for (const char* layout : {"world/scene/effects", "world/scene/entities"}) Instantiate(layout);
  const GenerateNPCInfo record{.EntityId = 7, .UnitIndex = 20010, .Pos = VectorXZ::ToInt(2.5f, 0.5f), .Hp = 40};
  const Ref<Unit2D> boss = EntityManager::Instance()->CreateEntity(record).As<Unit2D>();
  MiniMapUI& miniMap = *MiniMapUI::Instance();
  // No entity 6 is created here, and its icon is added first, so the update meets the missing boss
  // before the one that exists. Adding 7 twice must still give a single icon.
  miniMap.AddMonsterIcon(6, Vec3(0));
  miniMap.AddMonsterIcon(7, Vec3(0));
  miniMap.AddMonsterIcon(7, Vec3(1));
  ui.Run(0.2);

  std::vector<Vec3> icons;
  for (SceneObject* marker : ui.Find("Markers").Children()) {
    if (marker->Get<MiniMapMonsterIcon>()) icons.push_back(marker->LocalPosition());
  }
  // The icon of 6 stays where it was added, while that of 7 has left both given positions for the
  // boss's own place on the map.
  EXPECT_THAT(icons, ElementsAre(Vec3(0), MiniMapHelper::ToMiniMap(boss->Position())));
}

TEST_F(MiniMapTest, ADamagedArrangeFileCostsOnlyItsOwnStage) {
  // The town's list is a number where an array belongs, so that file fails to load. The field's is
  // valid but repeats 7 and 3, and the result keeps the first of each in file order: 7, 3, 9.
  WriteArrange("map_town_arrange", R"({"npcSpawnDatas": 5})");
  WriteArrange("map_field_arrange", R"({"mapUsedNpcList": [7, 3, 7, 9, 3]})");
  ExpectLoggedError("map_town_arrange.json is malformed");

  MiniMapHelper::LoadArrangeUnits();
  Enter(kTown);

  EXPECT_TRUE(ui.IsShown("Picture"));
  EXPECT_THAT(MiniMapHelper::GetArrangedUnits(kTown), IsEmpty());
  EXPECT_THAT(MiniMapHelper::GetArrangedUnits(kField), ElementsAre(7, 3, 9));
  // The crypt's arrangement, which this test does not write, still loads after the town's has
  // failed.
  EXPECT_THAT(MiniMapHelper::GetStageArrangeUnit(20010), ElementsAre(kCrypt));
}

TEST_F(MiniMapTest, AnNpcBearsTheHighestOfItsQuestMarks) {
  using enum QuestMarkState;
  TableSet::Current().Load("FLM_Unit", R"({"Unit": [{"Index": 7, "IssueQuestIndex": [11, 12, 13]}, {"Index": 8}]})");
  TableSet::Current().Load("FLM_Quest", R"({"Quest": [
      {"Index": 10, "QuestType": "QuestType_Sub"},
      {"Index": 11, "QuestType": "QuestType_Sub", "IssueQuestIndex": [10]},
      {"Index": 12, "QuestType": "QuestType_Sub", "IssueQuestIndex": [10], "IssueLevel": 9},
      {"Index": 13, "QuestType": "QuestType_Story"},
      {"Index": 14, "QuestType": "QuestType_Sub", "ChallengeType": "ChallengeType_Talk", "UnitIndex": 8}]})");
  WriteArrange("map_town_arrange", R"({"mapUsedNpcList": [7, 8]})");
  WriteArrange("map_field_arrange", R"({"mapUsedNpcList": [8]})");
  SceneObject::Create("Character").Add<CharacterInfo>();
  QuestManager& quests = QuestManager::MakeInstance();
  // Quest 10 is done and rewarded, which opens 11 and meets that condition of 12, but 12 also asks
  // for level 9 and stays disabled. Quest 13 is completed with its reward still to come. Quest 14
  // is under way and asks for a talk with unit 8, so it counts as ready to complete there.
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 10, .CompletedState = true, .Reward = true}));
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 13, .CompletedState = true}));
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 14}));

  MiniMapHelper::LoadArrangeUnits();
  // The second run must replace the marks of the first. If it added to them, the list below would
  // hold more than its three states.
  for (int run = 0; run < 2; ++run) MiniMapHelper::AllCalculateQuestMarkMap();

  EXPECT_THAT(MiniMapHelper::GetQuestMarks(kTown)->front().questMarkStateList,
              ElementsAre(Sub_Receive, Disable, Story_Complete));
  // Of unit 7's three states the completed story quest wins, although it comes last in the list.
  EXPECT_EQ(MiniMapHelper::GetQuestMarkState(7, kTown), Story_Complete);
  EXPECT_EQ(MiniMapHelper::GetQuestMarkState(8, kTown), Sub_Complete);
  // Unit 8 is arranged on both stages, but its mark is expected in the town alone.
  EXPECT_EQ(MiniMapHelper::GetQuestMarkState(8, kField), None);
}

}  // namespace
}  // namespace farland
