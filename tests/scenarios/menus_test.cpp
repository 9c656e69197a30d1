#include <map>
#include <string>

#include "data/tables/groups/quest_table.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "tests/scenarios/scenario.h"
#include "ui/features/chat/view/friend_ui.h"
#include "ui/features/events/state/mail_manager.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

constexpr int32_t kPotion = 11010101;

// A store offers its news once, when it is made or later, and the badge of its button follows it.
TEST_F(Scenario, TheMenuBadgesFollowTheStoresThatOfferThem) {
  PlayAs(kFighter);
  TopMenuController& menu = *TopMenuController::Instance();
  TopMenuController::Offer(menu, TBL::MenuBtnType_Mail, [] {});
  TopMenuController::Offer(menu, TBL::MenuBtnType_Trade, [] {});
  // The mails that wait after a login are read.
  MailManager::Instance()->NewMail.Set(false);
  ui.Step();
  EXPECT_FALSE(ui.IsShown("ExtendNew"));
  MailManager::Instance()->NewMail.Set(true);
  EXPECT_TRUE(ui.IsShown("ExtendNew"));
  MailManager::Instance()->NewMail.Set(false);
  EXPECT_FALSE(ui.IsShown("ExtendNew"));

  Observable<bool> trades{true};
  TopMenuController::OfferBadge(menu, TBL::MenuBtnType_Trade, trades);
  EXPECT_TRUE(ui.IsShown("ExtendNew"));
  trades.Set(false);
  EXPECT_FALSE(ui.IsShown("ExtendNew"));

  // The quest store's marks stand on the quest button.
  QuestManager& quests = *QuestManager::Instance();
  quests.IsAlramMission.Set(true);
  EXPECT_TRUE(ui.IsShown("QuestAlarm"));
  quests.IsAlramMission.Set(false);
  EXPECT_FALSE(ui.IsShown("QuestAlarm"));
  quests.IsNewSuccessUI.Set(true);
  EXPECT_TRUE(ui.IsShown("QuestSuccessNew"));
}

TEST_F(Scenario, TheMenuListsWhatWindowsOffer) {
  PlayAs(kFighter);
  TopMenuController& menu = *TopMenuController::Instance();
  std::string opened;
  ui.Tap("ExtendBtn");
  ui.Run(0.5);
  EXPECT_TRUE(ui.Shows("Dungeons"));  // The special dungeon window offers itself.
  TopMenuController::Offer(menu, TBL::MenuBtnType_Dungeon, [&] { opened += "dungeons "; });
  TopMenuController::Offer(menu, TBL::MenuBtnType_Shop, [&] { opened += "shop "; });
  menu.CheckNewEvent(TBL::MenuBtnType_Dungeon, true);
  ui.Step();
  ui.Screenshot("top_menu");
  // A choice folds the menu, also for a side panel that leaves the map in view.
  ui.TapText("Dungeons");
  ui.WaitForHidden("ExtendMenu");
  ui.Tap("ShopBtn");
  ui.WaitForText("This opens at level 16.");
  EXPECT_EQ(opened, "dungeons ");
  ui.Tap("ExtendBtn");
  ui.Run(0.5);
  ui.TapText("Friends");
  ui.WaitForHidden("ExtendMenu");
  EXPECT_TRUE(FriendUI::IsOpen());
  ui.PressBack();
  ui.WaitUntil([] { return !FriendUI::IsOpen(); });

  // Displaced by another window, it can be unfolded again.
  ui.Tap("ExtendBtn");
  ui.Run(0.5);
  BattleUIController::Instance()->OpenUIProcess(UIType::RIGHT);
  EXPECT_FALSE(ui.IsShown("ExtendMenu"));
  EXPECT_TRUE(ui.IsShown("ExtendNew"));
  ui.Tap("ExtendBtn");
  ui.PressBack();
  ui.WaitForHidden("ExtendMenu");

  // A quest's display would close after two seconds; the one that replaces it must not.
  RewardDisplayer& rewards = *RewardDisplayer::Instance();
  TBL::FLM_Quest::Quest quest;
  quest.RewardExp = 10;
  rewards.CallQuestRewardDisplayerList(quest);
  ui.Run(1);
  bool closed = false;
  rewards.AddReceiveItemList(std::vector<ReceiveItemInfo>{{0, kPotion, 0, 3}, {0, kPotion, 5, 1}, {0, kPotion, 0, 2}});
  rewards.CallRewardDisplayerList([&](bool) { closed = true; });
  ui.Run(3);
  EXPECT_EQ(ui.FindAll("RewardSlot").size(), 2u);
  EXPECT_EQ(ui.TextOf("RewardDisplay/Rewards").front(), '5');
  ui.Screenshot("rewards");
  ui.TapAt({640, 100});
  ui.WaitUntil([&] { return closed; });
  EXPECT_FALSE(rewards.Opened());

  // Nor may the folding of the last one close the next.
  const auto display = [&] {
    rewards.AddReceiveItemList(std::vector<ReceiveItemInfo>{{0, kPotion, 0, 1}});
    rewards.CallRewardDisplayerList([](bool) {});
  };
  display();
  ui.Run(1);
  ui.TapAt({640, 100});
  ui.Step();
  display();
  ui.Run(3);
  EXPECT_TRUE(rewards.Opened());
  ui.TapAt({640, 100});
  ui.WaitUntil([&] { return !rewards.Opened(); });

  BattleUIController::Instance()->PlayLevelEffect(2, 1);
  ui.Run(0.8);
  EXPECT_EQ(ui.TextOf("LevelBanner"), "Level Up 2");
  ui.Screenshot("level_up");
}

// Every label of the unfolded menu is set at one size, whole within its button, under a picture of its own.
TEST_F(Scenario, TheMenuLabelsShareOneSizeAndFitTheirButtons) {
  PlayAs(kFighter);
  ui.Tap("ExtendBtn");
  ui.Run(0.5);
  const auto buttons = ui.FindAll("ExtendMenu/SelectBtn");
  ASSERT_GE(buttons.size(), 12u);
  std::optional<float> size;
  std::map<const Sprite*, std::string> pictures;
  for (const auto& button : buttons) {
    Text& label = *button->GetInChildren<Text>();
    RectTransform& rect = label.Transform();
    SCOPED_TRACE(label.PlainText());
    const SpritePtr& picture = button->Get<Button>()->Icon().GetSprite();
    ASSERT_TRUE(picture);
    const auto [same, added] = pictures.emplace(picture.get(), label.PlainText());
    EXPECT_TRUE(added) << "the picture of " << same->second;
    EXPECT_LE(label.PreferredWidth(), rect.Size().x - rect.Rules().Padding.Total().x);
    EXPECT_FALSE(label.IsTruncated());
    EXPECT_EQ(label.FontSize(), size.value_or(label.FontSize()));
    size = label.FontSize();
  }
  ui.Screenshot("top_menu_labels");
}

// "Tap to continue", and the tap with it, comes 0.15 s for each reward after the opening, once every reward shows; it
// holds for the whole popup, its rewards too, and the list still scrolls.
TEST_F(Scenario, TheRewardsCloseOnATapAnywhereOnceTheHintShows) {
  PlayAs(kFighter);
  RewardDisplayer& rewards = *RewardDisplayer::Instance();
  bool closed = false;
  const auto display = [&](int32_t count) {
    std::vector<ReceiveItemInfo> items;
    for (int32_t level = 0; level < count; ++level) items.push_back({0, kPotion, level, 1});
    closed = false;
    rewards.CallRewardDisplayerList(items, [&](bool) { closed = true; });
  };
  const auto cells = [&] { return ui.FindAll("RewardDisplay/RewardSlot"); };

  display(3);
  ui.Run(0.1);
  ui.TapAt({640, 100});
  ui.Run(0.1);
  EXPECT_TRUE(rewards.Opened()) << "a tap before the hint closes nothing";
  const double opened = Clock::Now() - 0.2;
  ui.WaitForShown("RewardDisplay/Hint");
  EXPECT_NEAR(Clock::Now() - opened, 0.45, 0.05);
  ASSERT_EQ(cells().size(), 3u) << "the hint came before the rewards, over an empty list";
  ui.TapAt(RectTransform::Of(*cells()[1]).VisibleRect().Center());
  ui.WaitUntil([&] { return closed; }, "a tap on a reward to close the popup");

  display(10);
  ui.WaitForShown("RewardDisplay/Hint");
  const ScrollView& list = ui.Get<ScrollView>("RewardDisplay/Rewards");
  ui.Drag(*cells()[5], {-300, 0});
  ui.Run(0.5);
  EXPECT_GT(list.Position().x, 100);
  EXPECT_TRUE(rewards.Opened()) << "a drag of the list scrolls it and leaves the popup open";
  ui.Screenshot("rewards_scrolled");
  ui.TapAt(RectTransform::Of(*cells()[6]).VisibleRect().Center());
  ui.WaitUntil([&] { return closed; }, "a tap on a reward to close the popup");
}

// A display that replaces one whose title effect is on its way, as the title lands, shows that effect alone, and each
// display gives its effect back as it closes.
TEST_F(Scenario, TheRewardsTitleEffectIsKeptOnceAndGivenBackWhenADisplayReplacesAnother) {
  PlayAs(kFighter);
  RewardDisplayer& rewards = *RewardDisplayer::Instance();
  const std::vector<ReceiveItemInfo> items{{0, kPotion, 0, 1}};
  SceneObject& display = ui.Find("RewardDisplay");
  SceneObject& title = *display.Find("Top");
  const SceneObject& holder = *display.Find("TitleEffect");
  const auto effects = [&holder] { return holder.Children().size(); };
  const auto close = [&] {
    rewards.OnClick_CloseBtn();
    ui.WaitUntil([&] { return !rewards.Opened(); }, "the rewards to close");
  };

  rewards.CallRewardDisplayerList(items);
  for (int frame = 0; frame < 50 && title.LocalPosition() != Vec3(0); ++frame) ui.Step();
  ASSERT_EQ(title.LocalPosition(), Vec3(0)) << "the title did not land";
  ASSERT_EQ(effects(), 0U) << "the title's effect comes a frame after it lands";
  // The replacing display, and the next one: each shows one effect and gives it back as it closes.
  for (const char* display : {"the replacing display", "the next display"}) {
    rewards.CallRewardDisplayerList(items);
    ui.WaitForShown("RewardDisplay/Hint");
    ui.Run(0.3);
    EXPECT_EQ(effects(), 1U) << display << " shows its own effect alone";
    close();
    EXPECT_EQ(effects(), 0U) << "an effect left under the title after " << display << " closed";
  }
}

}  // namespace
}  // namespace farland
