/*
 * Decides which chat lines each tab shows, from options kept in the preferences for each
 * character. Values are loaded for a tab, copied into that tab's record, and TapOptionCheck then
 * answers from the list of records. The preference keys carry the selected character's name, so
 * that name has to be set before anything is loaded or saved.
 */
#include "ui/features/chat/state/chatting_tap_option.h"

#include "data/state/user_info.h"
#include "engine/device/preferences.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

class TapOptionTest : public StoreTest {
 protected:
  TapOptionTest() { UserInfo::MakeInstance().SelectCharName = "Hero"; }

  // Builds one record for each tab that has options. With nothing stored for the character, the
  // loaded values are the defaults.
  static std::vector<ChattingTapOption> Fresh() {
    std::vector<ChattingTapOption> options;
    for (const TBL::ChattingType tab : kOptionTabs) {
      options.push_back({.tapType = tab});
      CopyInto(options.back(), LoadTapOptionValues(tab));
    }
    return options;
  }
};

TEST_F(TapOptionTest, AFreshCharacterSeesTheDefaultLines) {
  const auto options = Fresh();
  const auto shows = [&](TBL::ChattingType tab, TBL::ChattingType line) { return TapOptionCheck(options, tab, line); };
  using enum TBL::ChattingType;
  for (const auto line : {ChattingType_Normal, ChattingType_World, ChattingType_Whisper, ChattingType_Party,
                          ChattingType_Team, ChattingType_Guild, ChattingType_GuildAlly, ChattingType_SystemGetItem,
                          ChattingType_SystemWorld_Item, ChattingType_SystemFriendLogin}) {
    EXPECT_TRUE(shows(ChattingType_Normal, line)) << EnumName(line);
  }
  EXPECT_FALSE(shows(ChattingType_Normal, ChattingType_SystemExp));
  EXPECT_FALSE(shows(ChattingType_Normal, ChattingType_SystemTip));
  EXPECT_TRUE(shows(ChattingType_World, ChattingType_SystemGetItem));
  EXPECT_FALSE(shows(ChattingType_World, ChattingType_Normal));
  // Notices go everywhere; kinds that no option names, only to the System box.
  for (const TBL::ChattingType tab : kOptionTabs) {
    EXPECT_TRUE(shows(tab, ChattingType_SystemNotice));
    EXPECT_EQ(shows(tab, ChattingType_SystemWorld_Poly), tab == ChattingType_SystemWorld);
  }
  // A tab without a record takes only what the System box would.
  EXPECT_FALSE(TapOptionCheck({}, ChattingType_Normal, ChattingType_Normal));
}

TEST_F(TapOptionTest, ATabsOwnChannelStaysOnAndOptionsAreKeptPerCharacter) {
  // Both options are stored as off, but only the item option at 7 obeys; the tab's own channel at
  // 0 loads as on regardless.
  Preferences::SetInt("_Hero.ChatTapOption_ChattingType_World_World", 0);
  Preferences::SetInt("_Hero.ChatTapOption_ChattingType_World_ItemGet", 0);
  TapOptionValues world = LoadTapOptionValues(TBL::ChattingType_World);
  EXPECT_TRUE(world[0]);
  EXPECT_FALSE(world[7]);

  TapOptionValues party = LoadTapOptionValues(TBL::ChattingType_Party);
  party[8] = true;
  SaveTapOptionValues(TBL::ChattingType_Party, party);
  EXPECT_TRUE(LoadTapOptionValues(TBL::ChattingType_Party)[8]);
  // Changing the name changes the keys, so the option just saved for Hero is not seen here and the
  // default, off, comes back.
  UserInfo::Instance()->SelectCharName = "Other";
  EXPECT_FALSE(LoadTapOptionValues(TBL::ChattingType_Party)[8]);

  // The System tab's tips may be switched off, though its box stays locked on the panel.
  Preferences::SetInt("_Other.ChatTapOption_ChattingType_SystemWorld_EtcTip", 0);
  // Locking and loading are separate: the lock list marks this option as fixed, yet loading does
  // not force it on and returns the stored 0.
  EXPECT_FALSE(LoadTapOptionValues(TBL::ChattingType_SystemWorld).back());
  EXPECT_TRUE(LockedTapOption(TBL::ChattingType_SystemWorld).back());
}

}  // namespace
}  // namespace farland
