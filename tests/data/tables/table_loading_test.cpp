/*
 * Loads tables from files on disk: packed ones in a temporary built-in folder, downloads in the
 * patch folder that win over them, and a developer folder from the command line that replaces
 * both. The fixture writes a minimal file for every table before each test, so a test touches just
 * the files it is about. Errors that a load should log are announced before the call that logs
 * them. Later tests cover language changes, text formatting, story files and animation times.
 */
#include <gmock/gmock.h>

#include "data/tables/groups/locale_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/localization.h"
#include "data/tables/localize_manager.h"
#include "data/tables/table_catalogue.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_set.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "foundation/patch_folder.h"
#include "foundation/string_compression.h"
#include "support/compression.h"
#include "support/crypto.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

using testing::ElementsAre;

std::string Packed(std::string_view json) { return TBL::TableAbstract::Compress(json); }
// Doubled braces are fmt's escape for single ones: ItemFile(2) packs {"Item": [{"Index": 2}]}.
std::string ItemFile(int index) { return Packed(fmt::format(R"({{"Item": [{{"Index": {}}}]}})", index)); }
std::string TextFile(std::string_view hello) {
  return Packed(fmt::format(R"({{"Locale": [{{"KeyId": "Hello", "Value": "{}"}}]}})", hello));
}

// A failed ASSERT returns from this helper alone, so the test is marked as failed but carries on.
void Write(const std::filesystem::path& path, std::string_view bytes) { ASSERT_TRUE(WriteFileAtomically(path, bytes)); }

// Every file is built in: item 1, pet 1, one text, and little else.
class TableLoadingTest : public testing::Test {
 protected:
  TableLoadingTest() {
    // The members are built before this body runs, so the engine already exists when the folder is
    // set.
    Resources::SetBuiltInFolder(_BuiltIn.Path());
    // Every table gets an empty file first, because a missing one stops the load. The writes after
    // this replace a few of them with real rows.
    for (const std::string_view name : TableFileNames()) Write(BuiltIn(name), Packed("{}"));
    Write(BuiltIn("FLM_Vars"), Packed(R"({"Dmg_Min": 1})"));
    Write(BuiltIn("FLM_Item"), ItemFile(1));
    Write(BuiltIn("FLM_Pet"), Packed(R"({"Pet": [{"Index": 1}]})"));
    Write(BuiltIn("FLM_Locale_enUS"), TextFile("built in"));
    Write(_BuiltIn / "Prefab/LocalizeManager.json", R"({"languageList": [
        {"languageCode": "enUS", "display": "English", "isDefault": true, "isUsed": true},
        {"languageCode": "koKR", "display": "Korean", "systemLanguage": "Korean"},
        {"languageCode": "thTH", "display": "Thai", "systemLanguage": "Thai", "isUsed": true}]})");
  }

  std::filesystem::path BuiltIn(std::string_view name) const { return _BuiltIn / fmt::format("Table/{}.bytes", name); }
  // Downloads lie directly in the patch folder, while the built-in copies lie under Table/.
  static std::filesystem::path Patched(std::string_view name) { return PatchFolder() / fmt::format("{}.bytes", name); }

  // Declared before the engine and therefore destroyed after it, so the files exist for as long as
  // the engine does.
  TempFolder _BuiltIn;
  Engine _Engine;
};

TEST_F(TableLoadingTest, ADownloadedFileWinsOverTheBuiltInOneAndIsReadOnce) {
  // The download begins with a UTF-8 byte order mark, which has to be skipped before the text is
  // unpacked.
  Write(Patched("FLM_Item"), "\xEF\xBB\xBF" + ItemFile(2));
  ASSERT_TRUE(TableManager::LoadTable());
  EXPECT_TRUE(TableManager::GetItem(2));
  EXPECT_TRUE(TableManager::GetPet(1));

  Write(Patched("FLM_Item"), ItemFile(3));
  // Item 2 is already in memory, so this load does not look at the new file, and item 3 appears
  // only after ReloadTable.
  TableManager::LoadTable(true);
  EXPECT_FALSE(TableManager::GetItem(3));
  EXPECT_TRUE(TableManager::ReloadTable("FLM_Item"));
  EXPECT_TRUE(TableManager::GetItem(3));
  // A name that belongs to no table counts as success.
  EXPECT_TRUE(TableManager::ReloadTable("FLM_Unheard"));
}

TEST_F(TableLoadingTest, TheDeveloperFolderShutsOutTheOtherPlaces) {
  const TempFolder folder;
  // The option is in capitals here and in mixed case in the next test, since its case does not
  // matter.
  Device::Facts().CommandLine = {"farland", "-TABLEDATAPATH", folder.Path()};
  Write(folder / "FLM_Item.bytes", ItemFile(9));
  // A .json file is accepted in place of a .bytes file, and its content is packed all the same.
  Write(folder / "FLM_Vars.json", Packed(R"({"Dmg_Min": 9})"));
  TableManager::LoadTableFromExtern("FLM_Item");
  EXPECT_TRUE(TableManager::GetItem(9));
  EXPECT_EQ(TableManager::Vars()->Dmg_Min, 9);
  // The built-in folder does have FLM_Pet, but with a developer folder set there is no falling
  // back to it.
  EXPECT_THROW(TableManager::LoadTableFromExtern("FLM_Pet"), TableError);
}

// The developer's folder is all there is: a table that it lacks or that does not read stops the start.
TEST_F(TableLoadingTest, TheDeveloperFolderMustHoldEveryTableWhole) {
  const TempFolder folder;
  Device::Facts().CommandLine = {"farland", "-tableDataPath", folder.Path()};
  for (const std::string_view name : TableFileNames()) Write(folder / fmt::format("{}.bytes", name), Packed("{}"));
  Write(folder / "FLM_Locale_enUS.bytes", TextFile("developer"));
  Write(folder / "FLM_Vars.json", Packed(R"({"Dmg_Min": 9})"));
  EXPECT_NO_THROW(TableManager::CheckDeveloperTables());

  const std::string item = ItemFile(2);
  // Half of the packed text is a file that exists but cannot be unpacked, which is reported
  // differently from one that is absent.
  Write(folder / "FLM_Item.bytes", item.substr(0, item.size() / 2));
  EXPECT_THAT([] { TableManager::CheckDeveloperTables(); },
              testing::ThrowsMessage<TableError>(testing::AllOf(testing::HasSubstr("-tableDataPath: "),
                                                                testing::HasSubstr("FLM_Item.bytes is damaged"))));
  std::filesystem::remove(folder / "FLM_Item.bytes");
  EXPECT_THAT([] { TableManager::CheckDeveloperTables(); },
              testing::ThrowsMessage<TableError>(testing::HasSubstr("FLM_Item.bytes is missing")));
}

TEST_F(TableLoadingTest, AMissingFileStopsTheLoadAndTheNextOneResumes) {
  std::filesystem::remove(BuiltIn("FLM_Skill"));
  ExpectLoggedError("File[FLM_Skill] doesn't exist");
  ExpectLoggedError("Cannot Load Table => FLM_Skill");
  EXPECT_FALSE(TableManager::LoadTable());
  EXPECT_FALSE(TableManager::isLoaded());
  // Tables load in a fixed order that stops at the gap: items come before FLM_Skill and are there,
  // pets come after it and are not.
  EXPECT_TRUE(TableManager::GetItem(1));
  EXPECT_FALSE(TableManager::GetPet(1));

  // A download fills the gap as well as a built-in file would, and the next load goes on to the
  // pets.
  Write(Patched("FLM_Skill"), Packed("{}"));
  EXPECT_TRUE(TableManager::LoadTable());
  EXPECT_TRUE(TableManager::GetPet(1));
}

TEST_F(TableLoadingTest, ADamagedBuiltInGroupFailsTheLoadButTheRestArrives) {
  Write(BuiltIn("FLM_Item"), "damaged");
  ExpectLoggedError("FLM_Item");
  // Unlike a missing file, a damaged one does not end the load. The result is false, but the
  // tables after it are still read.
  EXPECT_FALSE(TableManager::LoadTable());
  EXPECT_TRUE(TableManager::GetPet(1));
}

// A damaged download is never used: it goes, so that the next patch finds it missing and fetches it again.
TEST_F(TableLoadingTest, ADamagedDownloadGivesWayToTheBuiltInTableUntilTheNextPatch) {
  ASSERT_TRUE(TableManager::LoadTable());
  ExpectLoggedError("FLM_Item.bytes cannot be loaded");
  ExpectLoggedError("FLM_Vars.bytes cannot be loaded");
  ExpectLoggedError("FLM_Locale_enUS.bytes cannot be loaded");
  AllowLoggedError("FLM_Item: ");
  AllowLoggedError("FLM_Locale_enUS: ");
  const std::string sound = ItemFile(2);
  // Four kinds of damage: an empty file, text that is not base64, a packed file without its last 8
  // characters, and a file that unpacks to JSON with values of the wrong type.
  for (const std::string& file : {std::string(), std::string("not base64!"), sound.substr(0, sound.size() - 8),
                                  Packed(R"({"Item": 3, "Locale": 3, "Dmg_Min": []})")}) {
    for (const char* name : {"FLM_Item", "FLM_Vars", "FLM_Locale_enUS"}) Write(Patched(name), file);
    EXPECT_TRUE(TableManager::ReloadTable("FLM_Item"));
    EXPECT_TRUE(TableManager::ReloadTable("FLM_Vars"));
    // Texts are already loaded by now, so the second argument is needed to have the damaged locale
    // file read at all.
    EXPECT_TRUE(TableManager::LoadTable(false, true));
    EXPECT_TRUE(TableManager::GetItem(1));
    EXPECT_EQ(TableManager::Vars()->Dmg_Min, 1);
    EXPECT_EQ(ToLocales("Hello"), "built in");
    // Each round must delete its own downloads, as the built-in values alone would not show that
    // the damaged files are gone.
    for (const char* name : {"FLM_Item", "FLM_Vars", "FLM_Locale_enUS"})
      EXPECT_FALSE(std::filesystem::exists(Patched(name)));
  }
}

TEST(TableFileTest, RefusesAFileThatInflatesPastTheLimit) {
  // The text is one space over the limit but packs into very little, so the limit has to hold for
  // the inflated size and not for the file's size.
  const std::string bomb = Compress(std::string(TBL::TableAbstract::kMaxJsonSize + 1, ' '), Compression::Zlib, 1);
  EXPECT_THROW(TBL::TableAbstract::Decompress(ToBase64(bomb)), TableError);
}

TEST_F(TableLoadingTest, TheLoginTextsStayUntilTheLocaleIsForced) {
  Write(Patched("FLM_Locale_enUS"), TextFile("patched"));
  // This call takes the built-in text although a download exists. The plain load after it leaves
  // that text alone, and only the forced one brings in the download.
  TableManager::LoadLocaleTable(false, false, true);
  TableManager::LoadTable();
  EXPECT_EQ(ToLocales("Hello"), "built in");
  TableManager::LoadTable(false, true);
  EXPECT_EQ(ToLocales("Hello"), "patched");
}

TEST_F(TableLoadingTest, AChangeOfLanguageReloadsBeforeItNotifies) {
  Write(BuiltIn("FLM_Locale_thTH"), TextFile("สวัสดี"));
  Device::Facts().Language = "Korean";  // Known, but not offered.
  LocalizeManager::RegisterLocales();
  EXPECT_THAT(Localization::supportedLocales(), ElementsAre("enUS", "thTH"));
  // The device's language is not on offer, so the entry marked isDefault is used.
  EXPECT_EQ(LocalizeManager::GetCurLanguageText(), "English");
  TableManager::LoadTable();

  std::vector<std::string> seen;
  // The subscriber notes the text at the moment of the notice. A notice sent before the reload
  // would record the previous language's text.
  Localization::Changed().Subscribe(&_Engine, [&] { seen.push_back(ToLocales("Hello")); });
  Localization::RegisterLocale("frFR", false);  // Has no file.
  // Five changes give three notices. The first is already in Thai, so koKR, which is not offered,
  // gave none.
  for (const char* locale : {"koKR", "thTH", "thTH", "frFR", "enUS"}) {
    Localization::SetCurrentLocale(locale, TableManager::ReloadTableForLocaleChanged);
  }
  EXPECT_THAT(seen, ElementsAre("สวัสดี", "สวัสดี", "built in"));
}

TEST_F(TableLoadingTest, TextsAreFormattedAfterTheirLineBreaks) {
  TableSet::Current().Load("FLM_Locale", R"({"Locale": [{"KeyId": "Got", "Value": "{0}\\n{1:N0}"}], "Loading": [
      {"GroupKeyId": "g", "TypePage": 2, "ImgFileName": "c"}, {"GroupKeyId": "g", "TypePage": 1, "ImgFileName": "a"},
      {"GroupKeyId": "G"}, {"GroupKeyId": "g", "TypePage": 1, "ImgFileName": "b"}]})");
  // The row's value holds a backslash and an n, which become a line break before the arguments go
  // in. The same two characters within an argument therefore stay as they are.
  EXPECT_EQ(ToLocales("Got", "a\\nb", 1200), "a\\nb\n1,200");
  // With false the backslash and n of the value are kept.
  EXPECT_EQ(ToLocales("Got", false, 1, 2), "1\\n2");
  // A key without a row serves as its own format, whereas GetLocaleMessageWithParam hands such a
  // key back unformatted.
  EXPECT_EQ(ToLocales("No {0}", 5), "No 5");
  EXPECT_EQ(TableManager::GetLocaleMessageWithParam("No {0}", 5), "No {0}");

  std::string pages;
  // Pages come by TypePage, and equal ones keep their file order: a and b are on page 1, c on page
  // 2. Group "G" is left out, as case counts.
  for (const auto page : TableManager::GetLoading("g")) pages += page->ImgFileName;
  EXPECT_EQ(pages, "abc");
}

TEST_F(TableLoadingTest, AStoryNameCannotLeaveItsFolder) {
  Write(Patched("Story_enUS"), "Once");
  // This file really exists one level up, so the empty answer below is due to the name and not to
  // a missing file.
  Write(Patched("../Secret"), "secret");
  EXPECT_EQ(TableManager::LoadMainQuestDesTable("Story_enUS", false), "Once");
  EXPECT_EQ(TableManager::LoadMainQuestDesTable("../Secret", true), "");
}

TEST_F(TableLoadingTest, AnimationTimesAreFoundInLowerCaseAndSurviveDamage) {
  Write(_BuiltIn / "unitanievent.bytes",
        StringCompressionHelper::Compress(R"([{"name": "wolf", "attack": {"eventTime": 0.25}}])"));
  TableManager::LoadTable();
  // Bad data throws and leaves the times loaded before it in place, which the checks below rely
  // on.
  EXPECT_THROW(TableManager::ProcessLoadAniData("AAAA"), std::runtime_error);

  const TBL::FLM_Resource::Ani wolf{.AniControllerFileName = "Wolf"};
  // The controller is called "Wolf" but its times are stored under "wolf", so the name is put in
  // lower case for the search.
  const AnimationEventTimes times = TableManager::GetUnitAniTimes(&wolf);
  EXPECT_EQ(times.attack.eventTime, 0.25f);
  // The file gives only attack.eventTime, so this and the skill's time are the defaults of their
  // fields.
  EXPECT_EQ(times.attack.clipLength, 1.0f);
  EXPECT_EQ(times.skill.eventTime, 0.63f);
  EXPECT_EQ(TableManager::GetUnitAniTimes(nullptr).name, "");
}

}  // namespace
}  // namespace farland
