/*
 * Checks how settings are layered and validated, and what is built on them: where secrets may be
 * sent, which zone is current, and how preferences are encrypted. Settings::Initialize lays the
 * file named on the command line over the built-in ones, and Set then changes single values at run
 * time. The preference tests work out the encrypted text themselves and place it through
 * Preferences, beneath SafePlayerPrefs, to stand for older or damaged data.
 */
#include "foundation/settings.h"

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "foundation/safe_player_prefs.h"
#include "foundation/secret_transport.h"
#include "foundation/vessa_config_setting.h"
#include "support/crypto.h"
#include "tests/foundation/foundation_test.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

using SettingsTest = FoundationTest;

TEST_F(SettingsTest, TheOverlayWinsMemberByMember) {
  Write("settings/device.json", R"({"platform": "iOS", "appVersion": "2.0"})");
  // The overlay holds sections by name, while a built-in file is one section named after the file.
  // platform comes from here and appVersion from the built-in file, so a section is merged and not
  // replaced.
  Write("mine.json", R"({"device": {"platform": "Linux"}})");
  Device::Facts().CommandLine = {"farland", "--settings", folder / "mine.json"};
  Settings::Initialize();
  EXPECT_EQ(Device::Platform(), PlatformKind::Linux);
  EXPECT_EQ(Device::Facts().AppVersion, "2.0");

  Settings::Set("device.extra.depth", 3);
  EXPECT_EQ(Settings::Get<int>("device.extra.depth"), 3);
  EXPECT_EQ(Settings::Get<std::string>("device.platform"), "Linux");
  EXPECT_EQ(Settings::Get("absent.section", 7), 7);

  Write("mine.json", "{broken");
  EXPECT_THROW(Settings::Initialize(), std::runtime_error);
}

// Each stops the start with one line, before a wrong value can become a host or an empty scene.
TEST_F(SettingsTest, ASettingOfTheWrongKindStopsTheStartNamingIt) {
  Device::Facts().CommandLine = {"farland", "--settings", folder / "mine.json"};
  Write("mine.json", R"({"preferences": {"key": "short"}})");
  EXPECT_THAT([] { Settings::Initialize(); },
              testing::ThrowsMessage<std::runtime_error>(
                  "The setting preferences.key must be a text of 16, 24 or 32 characters"));

  // An empty line marks a value that must pass; the other texts are the beginnings of the
  // messages. The refused values include an address with a port but no scheme, a list with a
  // number in it, a port above 65535 and a password of five characters, although an empty one
  // passes.
  const struct {
    const char* path;
    Json value;
    const char* line;
  } cases[] = {
      {"preferences.key", "0123456789abcdef", ""},
      {"SDKConfiguration.sdk_url", 42,
       "The setting SDKConfiguration.sdk_url must be empty, or an address that starts with http:// or https://"},
      {"log.address", "127.0.0.1:8101", "The setting log.address must be empty, or an address"},
      {"lookups.addressEchoes", {"http://a", 3}, "The setting lookups.addressEchoes must be a list"},
      {"legacy_socket.port", 70000, "The setting legacy_socket.port must be a whole number"},
      {"assets.PASSWORD", "12345", "The setting assets.PASSWORD must be empty, or a text of"},
      {"assets.PASSWORD", "", ""},
  };
  for (const auto& [path, value, line] : cases) {
    SCOPED_TRACE(path + (" " + value.dump()));
    // The first case clears the key when it is done, so each round puts a valid one back;
    // otherwise Validate could report the key and not the setting under test.
    Settings::Set("preferences.key", "0123456789abcdef");
    Settings::Set(path, value);
    if (*line) {
      EXPECT_THAT([] { Settings::Validate(); }, testing::ThrowsMessage<std::runtime_error>(testing::StartsWith(line)));
    } else {
      EXPECT_NO_THROW(Settings::Validate());
    }
    Settings::Set(path, nullptr);
  }
}

TEST_F(SettingsTest, SecretsGoOverHttpsOrStayOnThisMachine) {
  // plain marks http addresses outside this machine, which pass only while network.allowPlainHttp
  // is set. The whole host is compared, so 127.0.0.1.example.org is not local, and the scheme is
  // matched without regard to case. Another scheme, or none, is refused under both values, even
  // for 127.0.0.1.
  const struct {
    const char* url;
    bool plain;
    bool allowed;
  } cases[] = {
      {"https://api.example.org/v1", false, true},
      {"HTTPS://api.example.org", false, true},
      {"http://127.0.0.1:8101/api", false, true},
      {"http://localhost/api", false, true},
      {"http://[::1]:80/", false, true},
      {"http://api.example.org/v1?token=1", true, false},
      {"http://127.0.0.1.example.org/", true, false},
      {"http://user@10.0.0.1/", true, false},
      {"ftp://127.0.0.1/", false, false},
      {"api.example.org", false, false},
  };
  for (const bool allowPlain : {false, true}) {
    Settings::Set("network.allowPlainHttp", allowPlain);
    for (const auto& [url, plain, allowed] : cases) {
      EXPECT_EQ(MayCarrySecret(url), allowed || (plain && allowPlain)) << url << " " << allowPlain;
    }
  }
  EXPECT_EQ(HostOf("http://user:pw@host.example:81/path?token=secret"), "host.example");
}

TEST_F(SettingsTest, TheZoneComesFromTheDownloadedListOrTheBuiltInTable) {
  Write("settings/SDKConfiguration.json", R"({"zoneManageType": "CDN", "sdk_url": "patch", "market": "Onestore",
    "configuredZone": [{"alias": "B"}, {"alias": "A", "cdn_uri": "first", "_config": {"data_version": 3}},
                       {"alias": "A", "cdn_uri": "second"}]})");
  Device::Facts().AppVersion = "1.2.0";
  VessaConfigSetting& config = VessaConfigSetting::Instance();
  EXPECT_EQ(config.GetCurrentGameVersion(), "1.2.0.0");
  EXPECT_EQ(config.GetCurrentViewURL("enUS", 1), "");
  EXPECT_EQ(config.FindCurrentCDNURL(), "patch");

  // A zone needs both the app version and the market to match: the first entry has the wrong
  // version, the second the wrong market, so the third is current and its data_version 7 becomes
  // the last part of the game version.
  config.SetZonesFromCDN({{.version = "1.1.0", .market = "Onestore"},
                          {.version = "1.2.0", .market = "GooglePlay"},
                          {.version = "1.2.0", .market = "Onestore", .sdk_uri = "sdk/", .data_version = 7}});
  EXPECT_EQ(config.GetCurrentGameVersion(), "1.2.0.7");
  EXPECT_EQ(config.GetCurrentViewURL("enUS", UINT32_MAX), "sdk/v1/notice/view?type=en&n_type=event&seq=4294967295");

  // held keeps its zone readable after the list is replaced. The new entry, 1.1.0, does not match
  // the app version, so it is merely the default zone.
  const auto held = config.GetCurrentZone();
  config.SetZonesFromCDN({{.version = "1.1.0", .market = "Onestore"}});
  EXPECT_EQ(held->data_version, 7);
  EXPECT_FALSE(config.GetCurrentZone());
  EXPECT_EQ(config.GetCurrentDefaultZone()->version, "1.1.0");

  // Two configured zones share this alias, and the first in the list wins.
  config.SetZone("A");
  EXPECT_EQ(config.FindCurrentCDNURL(), "first");
  EXPECT_EQ(config.GetCurrentGameVersion(), "1.2.0.3");
}

TEST_F(SettingsTest, TheSdkGetsItsMembersInOrder) {
  // Compared as text, so the order of the members counts too.
  EXPECT_EQ(VessaConfigSetting::Instance().ToJson(),
            R"({"Zone":"","GameCode":"","GameTitle":"","Market":"GooglePlay","UseLog":false,"HttpTimeOutSec":15,)"
            R"("MaxGameLogDataCount":50,"SendGameLogDataIntervalMin":1,"UseFacebook":false,"UseKakao":false,)"
            R"("UseNaver":false})");
}

TEST_F(SettingsTest, PreferencesAreStoredUnderTheConfiguredKey) {
  const std::string key(32, 'k');
  Settings::Set("preferences.key", key);
  // ECB takes no initial vector, so equal text and key give equal output. That lets an encrypted
  // name serve for lookup, and lets the test work out the entry for itself.
  const auto stored = [&](std::string_view text) { return ToBase64(AesEcbEncrypt(text, key)); };
  SafePlayerPrefs::SetBool("Agreed", true);
  EXPECT_EQ(Preferences::GetString(stored("Agreed")), stored("True"));
  EXPECT_FALSE(Preferences::HasKey("Agreed"));
  EXPECT_TRUE(SafePlayerPrefs::GetBool("Agreed"));

  SafePlayerPrefs::SetInt64("", 1LL << 32);
  EXPECT_EQ(SafePlayerPrefs::GetInt64(""), 1LL << 32);
  // 2^32 does not fit an int, so the default comes back and not the low 32 bits, which are 0.
  EXPECT_EQ(SafePlayerPrefs::GetInt("", -5), -5);
  // Names are case-sensitive, and a default is returned as given, without being deciphered.
  EXPECT_EQ(SafePlayerPrefs::GetString("agreed", "not Base64!"), "not Base64!");
}

// A new key must not cost a device its guest account.
TEST_F(SettingsTest, ANewKeyTakesOverWhatThePreviousKeyWrote) {
  const std::string previous(32, 'p');
  const std::string present(32, 'n');
  const auto stored = [](std::string_view text, const std::string& key) { return ToBase64(AesEcbEncrypt(text, key)); };
  Preferences::SetString(stored("GuestPID", previous), stored("g-1234", previous));
  Preferences::SetString(stored("Language", present), stored("thTH", present));
  Preferences::SetInt("FIRST_LOGIN", 1);
  Settings::Set("preferences.key", present);
  Settings::Set("preferences.previousKey", previous);

  EXPECT_EQ(SafePlayerPrefs::GetString("GuestPID"), "g-1234");
  EXPECT_EQ(SafePlayerPrefs::GetString("Language"), "thTH");
  EXPECT_FALSE(Preferences::HasKey(stored("GuestPID", previous)));
  EXPECT_EQ(Preferences::GetInt("FIRST_LOGIN"), 1);
}

// An old entry whose name happens to decipher under the new key too (valid padding by chance, once in 256) is still
// the old key's, since its value does not.
TEST_F(SettingsTest, ANewKeyTakesOverAnEntryWhoseNameAloneReadsUnderIt) {
  const std::string previous(32, 'p');
  const std::string present(32, 'n');
  const auto stored = [](std::string_view text, const std::string& key) { return ToBase64(AesEcbEncrypt(text, key)); };
  std::string name;
  for (int i = 0; i < 100'000 && name.empty(); ++i) {
    const std::string candidate = "GuestPID." + std::to_string(i);
    // Fixed keys make the search repeatable, and at one hit in 256 a hundred thousand tries leave
    // practically no chance of finding none. The value does not depend on the candidate, so the
    // second half of the condition has the same result each time.
    if (TryDecipherPreference(stored(candidate, previous), present) &&
        !TryDecipherPreference(stored("g-1234", previous), present)) {
      name = candidate;
    }
  }
  ASSERT_FALSE(name.empty()) << "no name of that kind";
  Preferences::SetString(stored(name, previous), stored("g-1234", previous));
  Settings::Set("preferences.key", present);
  Settings::Set("preferences.previousKey", previous);

  EXPECT_EQ(SafePlayerPrefs::GetString(name), "g-1234");
}

// One damaged entry must not stop the start: it reads as absent, and the next write stores it afresh.
TEST_F(SettingsTest, AnUnreadablePreferenceReadsAsItsDefault) {
  const std::string key(32, 'k');
  Settings::Set("preferences.key", key);
  const std::string name = ToBase64(AesEcbEncrypt("AgreementUI.Processed", key));
  std::string flipped = ToBase64(AesEcbEncrypt("True", key));
  // Swaps in another valid Base64 letter, so decoding still works and it is the decryption that
  // must fail. "True" fills one padded block of 16 bytes, or 22 letters and two equals signs, so
  // these positions carry data.
  for (const size_t at : {2, 5, 9, 13}) flipped[at] = flipped[at] == 'A' ? 'B' : 'A';
  const struct {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"not Base64", [&] { Preferences::SetString(name, "damaged!"); }},
      {"four characters changed", [&] { Preferences::SetString(name, flipped); }},
      {"under another key",
       [&] { Preferences::SetString(name, ToBase64(AesEcbEncrypt("True", std::string(32, 'o')))); }},
      {"a number", [&] { Preferences::SetInt(name, 1); }},
  };
  for (const auto& [what, damage] : cases) {
    SCOPED_TRACE(what);
    damage();
    EXPECT_TRUE(SafePlayerPrefs::GetBool("AgreementUI.Processed", true));
    EXPECT_FALSE(SafePlayerPrefs::HasKey("AgreementUI.Processed"));
    EXPECT_EQ(SafePlayerPrefs::GetString("AgreementUI.Processed", "default"), "default");
    // Writes false and then reads with a default of true, so the result can only come from the new
    // entry; the next case damages that one in turn.
    SafePlayerPrefs::SetBool("AgreementUI.Processed", false);
    EXPECT_FALSE(SafePlayerPrefs::GetBool("AgreementUI.Processed", true));
  }
  EXPECT_THAT(LoggedText(), testing::HasSubstr("\"AgreementUI.Processed\" cannot be read"));
}

}  // namespace
}  // namespace farland
