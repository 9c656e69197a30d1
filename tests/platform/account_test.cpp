/*
 * Takes Account through guest and channel logins, restarts and refusals against the fixture's
 * server and the phone's sign-in providers. Login and Restart let pending work settle, and the
 * tests then compare what the account holds with what the server knows. A failed login has one
 * outcome, checked by ExpectBackAtTheChoice: no player, the channel back at guest, the choice
 * shown once and no waiting popup.
 */
#include "engine/device/device.h"
#include "platform/account/global_config.h"
#include "platform/phone/phone_services.h"
#include "tests/platform/platform_fixture.h"

namespace farland {
namespace {

using namespace ::testing;

class RefusingProvider : public DesktopSignInProvider {
 public:
  using DesktopSignInProvider::DesktopSignInProvider;
  void LogIn(Owner, const std::vector<std::string>&, Done done) override { done(false); }
  void LogOut(Owner, Done done) override { done(false); }
};

class AccountTest : public PlatformFixture {
 protected:
  AccountTest() {
    account.onRequireAccountShowUI.Subscribe(owner, [this] { ++choicesShown; });
    ServiceManager::Instance()->EventLog().onLogEvent.Subscribe(
        owner, [this](const std::string& name) { events.push_back(name); });
  }

  void Login(Channel channel) {
    channel == Channel::GUEST ? account.GuestLogin() : account.Login(channel);
    Settle();
  }
  void Restart() {
    // Drops the token held here, so a session that is valid after Init must have been restored by
    // Init.
    account.CurrentGameToken = kNullId;
    account.Init();
    Settle();
  }
  bool ServerKnowsSession() { return server.IsSignedIn(account.CurrentPID(), account.CurrentGameToken); }
  void ExpectBackAtTheChoice() {
    EXPECT_TRUE(account.IsPIDNull());
    EXPECT_FALSE(account.LoggedIn());
    EXPECT_EQ(account.CurrentChannel(), Channel::GUEST);
    // Sets the count back to 0, so that a test can check several failures one after another.
    EXPECT_EQ(std::exchange(choicesShown, 0), 1);
    EXPECT_FALSE(popup.IsWaiting());
  }

  GlobalPopup& popup = AddPopup();
  Account& account = ServiceManager::Instance()->Account();
  int choicesShown = 0;
  std::vector<std::string> events;
};

TEST_F(AccountTest, AGuestIsCreatedOnceAndComesBack) {
  Restart();
  EXPECT_TRUE(account.IsRequireShowAccountUI());
  EXPECT_THAT(Asked(), IsEmpty());

  Login(Channel::GUEST);
  const std::string guest = account.GuestPID();
  EXPECT_TRUE(ServerKnowsSession());
  Restart();
  EXPECT_TRUE(ServerKnowsSession());

  account.LogoutAll(Channel::Facebook);
  Settle();
  EXPECT_EQ(account.CurrentPID(), guest) << "outside the login scene a guest stays signed in";

  // Without a current player the restart leads to the choice, yet the guest login finds the same
  // guest again, and first_account_login stays at one entry for two logins.
  account.SetCurrentPID(kNullId);
  Restart();
  EXPECT_EQ(choicesShown, 1);
  Login(Channel::GUEST);
  EXPECT_EQ(account.CurrentPID(), guest);
  EXPECT_THAT(events, ElementsAre("first_account_login"));
  EXPECT_THAT(LoggedText(), Not(HasSubstr(account.CurrentGameToken)));
}

TEST_F(AccountTest, EachChannelLinksANewPlayerAndFindsItAgain) {
  std::set<std::string> players;
  for (const Channel channel : {Channel::GPGS, Channel::Facebook, Channel::Line}) {
    SCOPED_TRACE(EnumName(channel));
    Login(channel);
    const std::string player = account.CurrentPID();
    EXPECT_TRUE(players.insert(player).second);
    Restart();
    EXPECT_TRUE(ServerKnowsSession());

    // Empties the list, so that the next check sees the second login alone: an inquiry that finds
    // the player and a sign-in, with no new link.
    Asked();
    Login(channel);
    EXPECT_THAT(Asked(), ElementsAre("inquiry", "signIn"));
    EXPECT_EQ(account.CurrentPID(), player);
    EXPECT_EQ(account.CurrentChannel(), channel);
    EXPECT_EQ(GlobalConfig::LATEST_LOGIN_CHANNEL_METHOD(), channel);
    EXPECT_FALSE(popup.IsWaiting());
  }
  EXPECT_EQ(choicesShown, 0);
}

TEST_F(AccountTest, AnotherChannelAccountOnTheDeviceIsSignedOut) {
  Login(Channel::GPGS);
  // The id changes between login and restart, so the session is not resumed and the Google Play
  // Games account is signed out too.
  Device::Facts().Id = "another device";
  Restart();
  ExpectBackAtTheChoice();
  EXPECT_FALSE(Phone().GooglePlayGames->Current());
}

TEST_F(AccountTest, EveryRefusalLeadsBackToTheChoice) {
  // The refusals come from three places in turn: the provider itself, the server's connect, and
  // the inquiry that is asked before a sign-in.
  Phone().FacebookLogin = std::make_unique<RefusingProvider>(Channel::Facebook);
  Login(Channel::Facebook);
  ExpectBackAtTheChoice();

  server.Http().Replace("/api/v1/channel/connect", {.Body = R"({"code":400})"});
  Login(Channel::Line);
  ExpectBackAtTheChoice();
  EXPECT_TRUE(ui.Shows("could not be linked"));

  server.Http().Replace("/api/v1/channel/inquiry", {.Body = R"({"code":10000})"});
  Login(Channel::GPGS);
  ExpectBackAtTheChoice();
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(AccountTest, AFailedLineLogOutIsAnswered) {
  ExpectLoggedError("Line Logout Failed!");
  Phone().LineLogin = std::make_unique<RefusingProvider>(Channel::Line);
  // Puts the popup up first, so that the last check shows the refused log-out taking it down.
  popup.OnServerProgress(true);
  const Pending<bool> answer;
  account.Signers().at(Channel::Line)->SignOut(owner, answer);
  EXPECT_FALSE(Await(answer));
  EXPECT_FALSE(popup.IsWaiting());
}

}  // namespace
}  // namespace farland
