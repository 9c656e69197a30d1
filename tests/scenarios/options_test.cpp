#include "ui/features/options/view/option_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "data/state/option_manager.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "platform/services/service_manager.h"
#include "sandbox/messages/quests.h"
#include "tests/harness/paths.h"
#include "tests/scenarios/scenario.h"
#include "ui/features/options/view/power_saving_mode_ui.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

OptionManager& Options() { return *OptionManager::Instance(); }

// Two runs of the client on one phone, against one sandbox.
class OptionScenario : public ::testing::Test {
 protected:
  std::unique_ptr<GameDriver> Run(bool firstRun) {
    auto ui = std::make_unique<GameDriver>(sandbox, PhoneSetup{.dataFolder = phone.Path()});
    ui->LaunchToTitle();
    if (firstRun) {
      const std::string playerId = ui->SignInAsGuest();
      sandbox::FinishMainQuests(sandbox.World(),
                                sandbox.World().CreateCharacter(sandbox.World().AccountOf(playerId), kFighter, "Anna"));
    }
    ui->GoToCharacters();
    ui->EnterAs("Anna");
    return ui;
  }

  static void OpenOptions(GameDriver& ui) {
    if (ui.IsShown("ExtendBtn")) ui.Tap("ExtendBtn");
    ui.TapText("Options");
    ui.WaitForShown("OptionTabs");
  }

  static bool IsOn(GameDriver& ui, std::string_view toggle) { return ui.Get<Toggle>(toggle).IsOn(); }

  // Every tab on offer opens a page with something written on it, and each pair of choices there shows one of the two.
  static void ExpectEveryTabShowsAPage(GameDriver& ui) {
    SceneObject& tabs = ui.Find("OptionTabs");
    for (SceneObject* tab : tabs.Children()) {
      if (!tab->ActiveInHierarchy() || !tab->Peek<Toggle>()) continue;
      ui.Tap(*tab);
      int texts = 0;
      int unchosen = 0;
      for (SceneObject* part : tabs.Parent()->Children()) {
        if (part == &tabs || !part->ActiveInHierarchy()) continue;
        for (const Ref<Text>& text : part->GetAllInChildren<Text>()) {
          texts += text->Object().ActiveInHierarchy() && !text->GetText().empty();
        }
        for (const Ref<ToggleGroup>& group : part->GetAllInChildren<ToggleGroup>()) {
          unchosen += group->Object().ActiveInHierarchy() && group->SelectedIndex() < 0;
        }
      }
      EXPECT_GT(texts, 0) << tab->Name();
      EXPECT_EQ(unchosen, 0) << tab->Name();
    }
  }

  Sandbox sandbox{{.content = BuildFolder() / "content"}};
  TempFolder phone;
};

TEST_F(OptionScenario, EveryPageKeepsWhatThePlayerChoseAndNothingElse) {
  {
    auto run = Run(true);
    GameDriver& ui = *run;
    OpenOptions(ui);
    ui.Screenshot("options_auto");
    ui.Tap("AutoDistance120");
    EXPECT_EQ(Options().autoOption.autoDistance, 3);

    ui.Tap("TogglGetItem");
    // The pick-up stops at the weight penalties of the constants table; its chips name them.
    const TBL::FLM_Vars& vars = *TableManager::Vars();
    EXPECT_EQ(ui.TextOf("Weight49"), fmt::format("{}% weight", vars.DeBuff_Weight_Lv1_Per));
    EXPECT_EQ(ui.TextOf("Weight79"), fmt::format("{}% weight", vars.DeBuff_Weight_Lv2_Per));
    ui.Tap("ScrollItemToggle");
    EXPECT_EQ(Options().itemOption.scrollItem, 0);

    // The search page saves at once.
    ui.Tap("TogglGetSearch");
    ui.Tap("ToggleDistanceSearch");
    EXPECT_NE(Preferences::GetString(OptionManager::SEARCH_OPTION).find("\"searchType\":1"), std::string::npos);

    ui.Tap("TogglControl");
    ui.Screenshot("options_control");
    ui.Tap("VirtualPadOff");
    EXPECT_FALSE(ui.IsShown("Joystick"));
    ui.Slide("HpLimitSlider", 0.4f);
    EXPECT_EQ(Options().controlOption.hpPercent, 40);
    EXPECT_EQ(ui.TextOf("HpLimitPercent"), "40%");

    ui.Tap("ToggleEnvironment");
    ui.Screenshot("options_environment");
    ui.Slide("BgmSlider", 0.705f);
    const float slider = ui.Get<Slider>("BgmSlider").Value();
    EXPECT_EQ(Options().environmentOption.bgm, static_cast<int>(slider * 100));
    EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), slider);
    ui.Tap("Frame15");
    EXPECT_EQ(Device::Facts().TargetFrameRate, 15);

    ui.Tap("ToggleOutput");
    ui.Screenshot("options_output");
    ui.Tap("DropItemOff");

    ui.Tap("ToggleNotice");
    ui.Choose("WeightSoundSetting", 2);
    EXPECT_EQ(Options().noticeOption.weight_sound_type, 2);
    ui.Tap("ReceivePushOff");
    EXPECT_EQ(Options().noticeOption.push_on, 0);
    ui.Screenshot("options_notice");
    // The backdrop's embers drift behind the page's solid panel: none shows through it, though one may pass behind
    // its rounded corners.
    SceneObject& embers = ui.Find("Option/BgEffectParent");
    for (int moment = 0; moment < 4; ++moment, ui.Run(0.8)) {
      EXPECT_EQ(DrawnWithin(ui, embers, SolidPartOf(ui.Find("NoticeBase"))), 0) << moment;
    }
    // An open list turns its dropdown's arrow up.
    ui.Tap("HPVibeSetting");
    ui.Screenshot("options_dropdown_open");
    ui.Get<Dropdown>("HPVibeSetting").Close();
    ExpectEveryTabShowsAPage(ui);
    ui.Tap("CloseBtn");
  }

  auto run = Run(false);
  GameDriver& ui = *run;
  EXPECT_EQ(Options().autoOption.autoDistance, 3);
  EXPECT_EQ(Options().itemOption.scrollItem, 0);
  EXPECT_EQ(Options().searchOption.searchType, 1);
  EXPECT_EQ(Options().itemOption.itemOrder, 1);
  EXPECT_EQ(Device::Facts().TargetFrameRate, 15);
  EXPECT_FALSE(ui.IsShown("Joystick"));
  EXPECT_EQ(Options().noticeOption.weight_sound_type, 2);

  // A value that no toggle has shows the last one, and showing it writes nothing back.
  Options().autoOption.autoDistance = 7;
  OpenOptions(ui);
  EXPECT_TRUE(IsOn(ui, "AutoDistance120"));
  ui.Tap("TogglControl");
  EXPECT_TRUE(IsOn(ui, "VirtualPadOff"));
  EXPECT_EQ(ui.TextOf("HpLimitPercent"), "40%");
  ui.Tap("ToggleNotice");
  EXPECT_TRUE(IsOn(ui, "ReceivePushOff"));
  ui.Tap("CloseBtn");
  EXPECT_EQ(Options().autoOption.autoDistance, 7);
  EXPECT_EQ(Options().controlOption.hpPercent, 40);
  EXPECT_EQ(Options().outputOption.dropItemName, 0);
  EXPECT_NE(Preferences::GetString(OptionManager::AUTO_OPTION).find("\"autoDistance\":7"), std::string::npos);

  // The right-hand menu opens the window on the search page, whatever was shown last.
  ui.TapWhenReady("BtnSearchOption");
  ui.WaitForShown("SearchPage");
  EXPECT_TRUE(IsOn(ui, "ToggleDistanceSearch"));
  EXPECT_FALSE(ui.IsShown("NoticePage"));
}

TEST_F(OptionScenario, TheAccountPageRedeemsCouponsAndLinksTheGuest) {
  auto run = Run(true);
  GameDriver& ui = *run;
  OpenOptions(ui);
  ui.Tap("ToggleAccount");
  EXPECT_EQ(ui.TextOf("ChracterNick"), "Anna");

  ui.Tap("CouponBtn");
  ui.WaitForText("Enter a coupon code.");
  ui.Type("CouponInput", "FARLAND-WELCOME-AND-A-LONG-TAIL");
  EXPECT_EQ(ui.Get<TextInput>("CouponInput").GetText(), "FARLAND-WELCOME-AND-A-LO");
  ui.Get<TextInput>("CouponInput").SetText("FARLAND-WELCOME");
  ui.Tap("CouponBtn");
  ui.WaitForText("The coupon was redeemed.");
  ui.Tap("CouponBtn");
  ui.WaitForText("That coupon has already been used.");
  ui.Screenshot("options_account");

  // A guest links its account: the stand-in's sign-in finds no player behind the channel, so it joins this one.
  EXPECT_FALSE(ui.IsShown("Channel_2"));
  ui.Tap("Channel_1");
  ui.Tap("GlobalYes");
  ui.WaitForText("Your account is now linked.");
  EXPECT_EQ(ServiceManager::Instance()->Account().CurrentChannel(), Channel::GPGS);
  EXPECT_TRUE(ui.Get<Button>("Channel_1").Interactable());
  EXPECT_FALSE(ui.Get<Button>("Channel_3").Interactable());
}

TEST_F(OptionScenario, PowerSavingComesWhenIdleAndASwipeBringsTheGameBack) {
  auto run = Run(true);
  GameDriver& ui = *run;
  OpenOptions(ui);
  ui.Tap("ToggleEnvironment");
  ui.Tap("Time1");
  ui.Tap("CloseBtn");
  EXPECT_EQ(Options().environmentOption.energy, 1);

  // Idle for the first of the table's times; a touch of the field counts afresh.
  const double idle = TableManager::Vars()->SleepMode_SleepModeTime_1;
  ui.Run(idle - 2, 0.3);
  ui.TapAt({200, 300});
  const double touched = Clock::Now();
  ui.Run(4, 0.3);
  EXPECT_FALSE(PowerSavingModeUI::IsOn());
  ui.Run(idle - 6, 0.3);
  EXPECT_FALSE(PowerSavingModeUI::IsOn());
  ui.Run(4, 0.3);
  EXPECT_GT(Clock::Now(), touched + idle);
  ASSERT_TRUE(PowerSavingModeUI::IsOn());
  EXPECT_EQ(Device::Facts().TargetFrameRate, PowerSavingModeUI::POWER_SAVING_FRAME_RATE);
  EXPECT_EQ(SoundManager::GetMusicVolume(), 0);
  EXPECT_EQ(ui.TextOf("Text_ProgressBar_HP"), "206/206");
  EXPECT_EQ(ui.TextOf("PowerSaving/ZenText"), "0");
  EXPECT_EQ(ui.TextOf("PowerSaving/PotionPercent"), fmt::format("{}%", Options().controlOption.hpPercent));
  ui.Screenshot("power_saving");
  // The state effects glow above the middle, behind the clock, the hidden ones too; the loot flashes sit in the middle.
  const SceneObject& screen = PowerSavingModeUI::Instance()->Object();
  for (const char* area : {"NormalEffect", "PvpEffect", "CloseEffect"}) {
    const auto holder = screen.Find(area);
    ASSERT_EQ(holder->ChildCount(), 1) << area;
    EXPECT_EQ(holder->Child(0).LocalPosition(), Vec3(0, 69, 0.01f)) << area;
  }
  EXPECT_EQ(screen.Find("GetEffect_2")->Child(0).LocalPosition(), Vec3(0, 0, 0.01f));

  // A swipe shorter than the gesture's reach is a tap; the potion slider's own drag stays on the screen.
  ui.Slide("Slider_UsePosition", 50);
  ui.Run(2);
  EXPECT_TRUE(PowerSavingModeUI::IsOn());
  EXPECT_EQ(Options().controlOption.hpPercent, 50);
  EXPECT_EQ(ui.TextOf("PowerSaving/PotionPercent"), "50%");

  // Coming back while the screen still closes shows it again, and the close under way then hides it.
  ui.DragBetween({200, 300}, {900, 300});
  ASSERT_TRUE(ui.IsShown("PowerSaving/CloseEffect"));
  PowerSavingModeUI::Instance()->ShowPowerSavingMode(true);
  EXPECT_TRUE(PowerSavingModeUI::IsOn());
  EXPECT_TRUE(ui.IsShown("PowerSaving/NormalEffect"));
  EXPECT_FALSE(ui.IsShown("PowerSaving/CloseEffect"));
  ui.Run(2);
  EXPECT_FALSE(PowerSavingModeUI::IsOn());
  EXPECT_EQ(Device::Facts().TargetFrameRate, Options().environmentOption.frame);
  ui.Tap("PowerSavingBtn");
  ASSERT_TRUE(PowerSavingModeUI::IsOn());

  // A flick, up a frame after it went down, is a swipe too; the second the screen takes to give way shows it was heard.
  Input::InjectTouchDown(0, {200, 300});
  ui.Step();
  Input::InjectTouchUp(0, {420, 300});
  ui.Step();
  ui.Run(0.3);
  EXPECT_TRUE(PowerSavingModeUI::IsOn());
  EXPECT_TRUE(ui.IsShown("PowerSaving/CloseEffect"));
  EXPECT_FALSE(ui.IsShown("PowerSaving/NormalEffect"));
  ui.Screenshot("power_saving_closing");
  ui.Run(1.7);
  EXPECT_FALSE(PowerSavingModeUI::IsOn());
  EXPECT_EQ(Device::Facts().TargetFrameRate, Options().environmentOption.frame);
  EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), Options().environmentOption.bgm * 0.01f);

  // The battery button needs no idle time; a touch in the field restarts the count.
  ui.Tap("PowerSavingBtn");
  EXPECT_TRUE(PowerSavingModeUI::IsOn());
  ui.DragBetween({200, 300}, {200, 600});
  ui.Run(2);
  EXPECT_FALSE(PowerSavingModeUI::IsOn());
}

}  // namespace
}  // namespace farland
