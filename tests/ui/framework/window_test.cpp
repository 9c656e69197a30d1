// What the window frame does around a window's own OnOpened and OnClosed.

#include "ui/framework/window.h"
#include "engine/scene/layout.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Notes what it finds when its hooks run.
template <int tag, UIType kind>
class Noting : public Window<Noting<tag, kind>, kind> {
  void OnOpened() override {
    Log().push_back(this->Object().Name() + " opened" + (this->_Base->ActiveSelf() ? " shown" : ""));
  }
  void OnClosed() override { Log().push_back(this->Object().Name() + " closed"); }
};
using Hero = Noting<0, UIType::LEFT>;
using Mail = Noting<1, UIType::FULL>;
using Guild = Noting<2, UIType::FULL>;
using Shop = Noting<3, UIType::RIGHT>;
using Buffs = Noting<4, UIType::NONE>;
FARLAND_COMPONENT(Hero);
FARLAND_COMPONENT(Mail);
FARLAND_COMPONENT(Guild);
FARLAND_COMPONENT(Shop);
FARLAND_COMPONENT(Buffs);
using Other = Noting<5, UIType::FULL>;
using Stranger = Noting<6, UIType::FULL>;
FARLAND_COMPONENT(Other);
FARLAND_COMPONENT(Stranger);

// What Base and its panel are as Base shows, and how often Base has hidden.
struct Watch {
  bool shown = false;
  float x = 0;
  int hidden = 0;
};
Watch& Watched() {
  static Watch watch;
  return watch;
}
class Watcher : public Window<Watcher> {
  void OnShown() override {
    Watched().shown = _Base->ActiveSelf();
    Watched().x = _Base->LocalPosition().x;
  }
  void OnHidden() override { ++Watched().hidden; }
};
FARLAND_COMPONENT(Watcher);

class WindowTest : public SampleUiTest {
 protected:
  WindowTest() {
    Log().clear();
    Watched() = {};
    // Joined in a different order from their turns.
    ui.ShowXml(R"(<Box component="BattleUIController">
                    <Box name="Darkness" active="false"/>
                    <Canvas name="Windows">
                      <Window name="Shop" component="Shop" closeAll="missions" style="right" title="Shop"/>
                      <Window name="Mail" component="Mail" closeAll="map" style="full" title="Mail"
                              topMenu="MenuBtnType_Mail"/>
                      <Window name="Guild" component="Guild" closeAll="fullScreen" style="full" title="Guild"/>
                      <Window name="Hero" component="Hero" closeAll="fullScreen" style="left" title="Hero"
                              close="HeroX"/>
                      <Window name="Buffs" component="Buffs" style="left" title="Buffs" close="BuffsX"/>
                      <Box name="Party"><MenuOpenCloseManager type="Left" slide="-80 0"/></Box>
                    </Canvas>
                    <Box name="Overlays"/>
                    <Include layout="ui/framework/popups"/>
                  </Box>)");
    ui.Run(0.1);
  }

  static void OpenParty() {
    SceneObject::FindAnywhere("Party")->Get<MenuOpenCloseManager>()->OpenMenu([] { Log().push_back("Party gone"); });
  }
};

TEST_F(WindowTest, OpensAfterItsLayerWithItsFrameShownAndClosesByItsButtonAndTheBackKey) {
  OpenParty();
  Hero::Instance()->Open();
  EXPECT_THAT(Log(), ElementsAre("Party gone", "Hero opened shown"));
  EXPECT_TRUE(MenuOpenCloseManager::AnyOpen(MenuOpenCloseManager::CloseType::Left));

  ui.Run(0.5);
  ui.Tap("HeroX");
  EXPECT_FALSE(Hero::IsOpen());
  EXPECT_TRUE(ui.IsShown("HeroX"));  // sliding out
  ui.Run(0.5);
  EXPECT_FALSE(ui.IsShown("HeroX"));

  Hero::Instance()->Open();
  ui.Run(0.5);
  ui.PressBack();
  ui.Run(0.5);
  EXPECT_THAT(Log(), ElementsAre("Party gone", "Hero opened shown", "Hero closed", "Hero opened shown", "Hero closed"));
  EXPECT_FALSE(ui.IsShown("HeroX"));
}

TEST_F(WindowTest, AFullWindowClearsTheOthersInTheTurnsOfTheirLayouts) {
  Guild::Instance()->Open();
  Hero::Instance()->Open();
  Shop::Instance()->Open();
  Log().clear();
  Mail::Instance()->Open();
  // The guild and the hero share a turn, and close in the order in which they joined.
  EXPECT_THAT(Log(), ElementsAre("Guild closed", "Hero closed", "Shop closed", "Mail opened shown"));
  EXPECT_TRUE(WindowBase::AnyOpen(UIType::FULL));
  EXPECT_FALSE(WindowBase::AnyOpen(UIType::LEFT));
  EXPECT_TRUE(BattleUIController::Instance()->CheckOpenAnotherMenu());

  Mail::Instance()->Open();  // again: its own turn closes it first
  EXPECT_THAT(Log(), ElementsAre("Guild closed", "Hero closed", "Shop closed", "Mail opened shown", "Mail closed",
                                 "Mail opened shown"));
  Mail::Instance()->Close();
  EXPECT_FALSE(BattleUIController::Instance()->CheckOpenAnotherMenu());
}

// A turn is a name of the close-all's list, and only a shared one takes a second member while the first lives.
TEST_F(WindowTest, AClaimOfAnUnknownTurnOrOfATurnThatAnotherHoldsIsRefusedWithItsFileAndLine) {
  using ::testing::AllOf;
  using ::testing::HasSubstr;
  using ::testing::ThrowsMessage;
  const auto show = [this](std::string_view xml) { return [this, xml] { ui.ShowXml(xml); }; };

  EXPECT_THAT(show("<Box>\n  <Window component=\"Other\" closeAll=\"map\" style=\"full\"/>\n</Box>"),
              ThrowsMessage<LayoutError>(AllOf(HasSubstr("test.xml:2"), HasSubstr("'map'"), HasSubstr("test.xml:5"))))
      << "the mail window of the fixture holds it, on line 5 of its layout";
  EXPECT_THAT(show("<Box>\n\n  <Window component=\"Stranger\" closeAll=\"attic\" style=\"full\"/>\n</Box>"),
              ThrowsMessage<LayoutError>(AllOf(HasSubstr("test.xml:3"), HasSubstr("'attic'"))));
  EXPECT_NO_THROW(ui.ShowXml(R"(<Window component="Other" closeAll="fullScreen" style="full"/>)"));

  // A claim ends with its member.
  Mail::Instance()->Object().DestroyNow();
  EXPECT_NO_THROW(ui.ShowXml(R"(<Window component="Stranger" closeAll="map" style="full"/>)"));
}

TEST_F(WindowTest, ASideWindowThatAnotherMenuDisplacesIsClosedAndHeldOpenOnlyAgainstClose) {
  Hero::Instance()->Open();
  Hero::Instance()->HoldOpen(true);
  Hero::Instance()->Close();
  EXPECT_TRUE(Hero::IsOpen());
  OpenParty();
  EXPECT_FALSE(Hero::IsOpen());
  EXPECT_FALSE(ui.IsShown("HeroX"));
  EXPECT_THAT(Log(), ElementsAre("Hero opened shown", "Hero closed"));
}

TEST_F(WindowTest, AWindowOfNoLayerLeavesTheLayersAndTheBackKeyAlone) {
  OpenParty();
  Buffs::Instance()->Open();  // it slides as a menu of its side, and so displaces the party
  ui.PressBack();
  EXPECT_TRUE(Buffs::IsOpen());
  ui.Tap("BuffsX");
  EXPECT_FALSE(Buffs::IsOpen());
  EXPECT_THAT(Log(), ElementsAre("Party gone", "Buffs opened shown", "Buffs closed"));
}

// Base shows before the panel starts to slide, at rest; it hides once the panel has slid out, or at once when another
// menu displaces it, and not at all when the window opens again while it slides out.
TEST_F(WindowTest, ShownAtRestBeforeTheSlideAndHiddenWhenItHasSlidOut) {
  ui.ShowXml(R"(<Window name="Watched" component="Watcher" style="right" title="Watched" close="WatchedX"/>)");
  ui.Run(0.1);
  Watcher& window = *Watcher::Instance();
  Watch& seen = Watched();
  for (int round = 0; round < 2; ++round) {
    window.Open();
    EXPECT_TRUE(seen.shown);
    EXPECT_FLOAT_EQ(seen.x, 0) << "round " << round << ": the panel stood away from its place";
    ui.Run(0.5);
    ui.Tap("WatchedX");
    EXPECT_EQ(seen.hidden, round) << "hidden before it has slid out";
    ui.Run(0.5);
    EXPECT_EQ(seen.hidden, round + 1);
  }
  window.Open();
  window.Close();
  window.Open();
  ui.Run(0.5);
  EXPECT_EQ(seen.hidden, 2) << "opened again while it slid out";
  Shop::Instance()->Open();
  EXPECT_EQ(seen.hidden, 3) << "displaced, it hides at once";
}

TEST_F(WindowTest, TheLayoutOffersTheTopMenuButton) {
  EXPECT_TRUE(TopMenuController::IsOffered(TBL::MenuBtnType_Mail));
  EXPECT_FALSE(TopMenuController::IsOffered(TBL::MenuBtnType_Guild));
}

}  // namespace
}  // namespace farland
