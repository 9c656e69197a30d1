#include "assets/vessa_addressable_downloader.h"
#include "assets/vessa_bundle_downloader.h"
#include "assets/vessa_bundle_util.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/localization.h"
#include "data/tables/table_manager.h"
#include "engine/device/device.h"
#include "engine/http/http.h"
#include "engine/resources/resources.h"
#include "foundation/patch_folder.h"
#include "foundation/settings.h"
#include "platform/services/service_manager.h"
#include "sandbox/web/patch_server.h"
#include "support/crypto.h"
#include "support/files.h"
#include "support/json.h"
#include "tests/content/packed_content.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using enum VessaBundleError;

const std::string kWolf = "/Android/wolf";
const std::string kZoneList = "/data/1/zone/ZoneHashData.txt";

class PatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_THAT(content.Pack({{"bundles/wolf.txt", "howl"},
                              {"tables/Item/a.json", R"({"Item": [{"Index": 1}]})"},
                              {"texts/a.json", R"({"Hi": "Hello"})"},
                              {"maps/town_zone.json", "{}"},
                              {"maps/town_arrange.json", "[]"},
                              {"patch/whitelist.json", "{}"},
                              {"patch/message.json", R"({"messages": [{"language": "enUS",
                                   "server_check_msg": "Back soon", "version_expired": "Too old"}]})"}}),
                testing::IsEmpty());
    Restart();
  }

  void Restart() {
    engine.emplace();
    Device::SetDataFolder(data.Path());
    Resources::SetBuiltInFolder(content.Output("builtin"));
    Settings::Set("SDKConfiguration", {{"zoneManageType", "CDN"}, {"sdk_url", server.Url() + "/"}});
    Localization::RegisterLocale("enUS", true);
  }

  void RunUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the patch never got there");
      Http::WaitForAnswer(2ms);
      engine->Tick(0.02);
    }
  }

  void StartPatch() {
    outcome.reset();
    reports.clear();
    VessaBundleDownloader::Instance()->Download(
        *engine, [this](const DownloadProgress& progress) { reports.push_back(progress); },
        [this](const VessaBundleResult& result, int32_t count, int64_t) {
          outcome = result;
          downloaded = count;
        });
  }

  VessaBundleResult Patch() {
    StartPatch();
    RunUntil([this] { return outcome.has_value(); });
    return *outcome;
  }

  // By hash; the local list is left out, as its order is that of the downloads.
  static FileSet Contents(const fs::path& folder) {
    FileSet files;
    for (const std::string& path : ListFiles(folder)) files[path] = VessaBundleUtil::GetHashKey(folder / path);
    files.erase("version.json");
    return files;
  }
  FileSet Complete() const { return Contents(content.Output("installed")); }

  void InstallAll() {
    fs::create_directories(PatchFolder());
    fs::copy(content.Output("installed"), PatchFolder());
  }

  PackedContent content;
  PatchServer server{content.Output("patch")};
  TempFolder data;
  std::optional<Engine> engine;
  std::optional<VessaBundleResult> outcome;
  std::vector<DownloadProgress> reports;
  int32_t downloaded = -1;
};

TEST_F(PatcherTest, TheFirstPatchFetchesEverythingAndTheSecondNothing) {
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(Contents(PatchFolder()), Complete());
  EXPECT_EQ(downloaded, std::ssize(Complete()));
  EXPECT_TRUE(VessaBundleDownloader::Instance()->recordPatchTime);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().nowFileCount, reports.back().totalFileCount);
  EXPECT_EQ(reports.back().progressTotal, 1);
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1].progressTotal, reports[i].progressTotal);

  Restart();
  server.Http().TakeRequests();
  EXPECT_EQ(Patch().error, Success);
  EXPECT_FALSE(VessaBundleDownloader::Instance()->recordPatchTime);
  std::vector<std::string> targets;
  for (const WebRequest& request : server.Http().TakeRequests()) targets.push_back(request.Target);
  EXPECT_THAT(targets,
              testing::ElementsAre(testing::MatchesRegex(R"(//versions\.json\?p=[0-9]{17})"), "//message.json",
                                   testing::StartsWith("/Android/version.json?p="), "/data/1/table/TableHashData.txt",
                                   "/data/1/arrange/ArrangeHashData.txt", kZoneList));
}

TEST_F(PatcherTest, ChangedTablesAloneAreFetchedAndReloaded) {
  InstallAll();
  ASSERT_TRUE(TableManager::LoadTable());
  server.Publish("/data/1/table/FLM_Item.bytes", TBL::TableAbstract::Compress(R"({"Item": [{"Index": 2}]})"));
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(downloaded, 1);
  EXPECT_TRUE(TBL::FLM_Item::RootObject::root().Item.Find(2));

  int refreshes = 0;
  Localization::Changed().Subscribe(*engine, [&] { ++refreshes; });
  server.Publish("/data/1/table/FLM_Locale_enUS.bytes",
                 TBL::TableAbstract::Compress(R"({"Locale": [{"KeyId": "Hi", "Value": "Hail"}]})"));
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(ToLocales("Hi"), "Hail");
  EXPECT_EQ(refreshes, 1);
}

// The device's list alone says nothing of what is still on its disk.
TEST_F(PatcherTest, AFileThatIsMissingCutShortOrDamagedInPlaceIsFetchedAgain) {
  InstallAll();
  fs::remove(PatchFolder() / "wolf.bundle");
  fs::remove(PatchFolder() / "town_zone.json");
  fs::resize_file(PatchFolder() / "FLM_Item.bytes", 3);
  ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "town_arrange.json", "[ ]  "));
  // Bytes flipped in the middle of the manifest bundle keep its size.
  std::string manifest = *ReadFile(PatchFolder() / "Android.bundle");
  for (size_t i = manifest.size() / 2; i < manifest.size() / 2 + 8; ++i) manifest[i] = static_cast<char>(~manifest[i]);
  ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "Android.bundle", manifest));
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(downloaded, 5);
  EXPECT_EQ(Contents(PatchFolder()), Complete());

  // A link, even to a true copy, is not a file that the folder holds.
  TempFolder elsewhere;
  fs::copy_file(PatchFolder() / "wolf.bundle", elsewhere / "wolf.bundle");
  fs::remove(PatchFolder() / "wolf.bundle");
  fs::create_symlink(elsewhere / "wolf.bundle", PatchFolder() / "wolf.bundle");
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(downloaded, 1);
  EXPECT_FALSE(fs::is_symlink(PatchFolder() / "wolf.bundle"));
  EXPECT_EQ(Contents(PatchFolder()), Complete());
}

TEST_F(PatcherTest, WhatAKillLeftHalfWrittenIsRemovedAtStart) {
  InstallAll();
  // Of the device's list, written aside and renamed, and of a download on its way; and a folder at such a name, where
  // no download could ever be made.
  ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "version.json.x7Yq2Z", "[{"));
  ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "town_zone.json.partial", "{"));
  ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "wolf.bundle.partial" / "in the way" / "deep.partial", "x"));
  ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "version.json.keep", "mine"));
  ASSERT_TRUE(VessaBundleDownloader::Instance());
  EXPECT_FALSE(fs::exists(PatchFolder() / "version.json.x7Yq2Z"));
  EXPECT_FALSE(fs::exists(PatchFolder() / "town_zone.json.partial"));
  EXPECT_FALSE(fs::exists(PatchFolder() / "wolf.bundle.partial"));
  EXPECT_TRUE(fs::exists(PatchFolder() / "version.json.keep")) << "not a name that a write uses";
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(downloaded, 0);
}

// Another copy of the game patching the same folder is left to it: its downloads under way are not swept away, and
// this one says so rather than write the same files at once. Once it is done, what it installed is not fetched again.
TEST_F(PatcherTest, AFolderThatAnotherCopyIsPatchingIsLeftToIt) {
  std::optional<FileLock> other = FileLock::TryLock(PatchFolder().string() + ".lock");
  ASSERT_TRUE(other);
  ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "wolf.bundle.partial", "on its way"));
  Restart();
  ASSERT_TRUE(VessaBundleDownloader::Instance());
  EXPECT_EQ(ReadFile(PatchFolder() / "wolf.bundle.partial"), "on its way");
  server.Http().TakeRequests();
  EXPECT_EQ(Patch().error, FolderInUse);
  std::optional<VessaBundleResult> previewed;
  VessaBundleDownloader::Instance()->LoadPreview(
      *engine, [&](int32_t, int64_t, const VessaBundleResult& result) { previewed = result; });
  RunUntil([&] { return previewed.has_value(); });
  EXPECT_EQ(previewed->error, FolderInUse);
  EXPECT_THAT(server.Http().TakeRequests(), testing::IsEmpty());

  fs::remove(PatchFolder() / "wolf.bundle.partial");
  InstallAll();
  other.reset();
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(downloaded, 0);
  EXPECT_EQ(Contents(PatchFolder()), Complete());
}

// A file's time grows with what comes of it, not with the size that its list gives: one listed at a byte that comes
// at the slowest rate or faster is waited for, one that comes slower is given up on.
TEST_F(PatcherTest, AFilesTimeGrowsWithWhatComesOfItNotWithItsListedSize) {
  InstallAll();
  Settings::Set("assets.patchListSeconds", 1);
  Settings::Set("assets.patchSlowestBytesPerSecond", 1000);
  AllowLoggedError("DownloadAndSaveAssetOnDisk Error");
  const std::string wolf(9000, 'w');
  Json list = ParseJson(ReadFile(content.Output("patch/Android/version.json")).value()).value();
  for (Json& entry : list) {
    if (entry["fileName"] == "wolf") entry = {{"fileName", "wolf"}, {"hash", ToHex(Sha256(wolf))}, {"size", 1}};
  }
  server.Http().Replace("/Android/version.json", {.Body = list.dump()});
  server.Http().Replace(kWolf, {.Body = wolf});

  server.Http().Trickle(kWolf, 300);
  const VessaBundleResult slow = Patch();
  EXPECT_EQ(slow.error, NetworkError);
  EXPECT_EQ(slow.failure, HttpFailure::Timeout);

  server.Http().Trickle(kWolf, 4000);
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(ReadFile(PatchFolder() / "wolf.bundle"), wolf);
}

// Each is given up on once it runs past its time, however steadily a byte a second comes.
TEST_F(PatcherTest, AServerThatTricklesIsGivenUpOnAsTooSlow) {
  InstallAll();
  server.Publish(kWolf, std::string(200, 'w'));
  Settings::Set("assets.patchListSeconds", 1);
  AllowLoggedError("DownloadAndSaveAssetOnDisk Error");
  for (const std::string& path :
       {std::string("/versions.json"), std::string("/Android/version.json"), kZoneList, kWolf}) {
    SCOPED_TRACE(path);
    server.Http().Trickle(path);
    const VessaBundleResult result = Patch();
    server.Http().Restore(path);
    EXPECT_EQ(result.error, NetworkError);
    EXPECT_EQ(result.failure, HttpFailure::Timeout);
  }
}

TEST_F(PatcherTest, TheZoneDecidesWhoMayPlay) {
  InstallAll();
  server.Http().Replace("/ip", {.Body = "11.2.3.45"});
  ServiceManager::Instance()->Account().SetGuestPID("tester");
  Settings::Set("lookups.addressEchoes", Json::array({server.Url() + "/ip"}));

  const Json open = {{"version", "1.0.0"}, {"market", "GooglePlay"}, {"server_maintenance", false}, {"expired", false}};
  const struct {
    Json zone;
    std::string whiteList;
    VessaBundleError error;
    std::string text;
  } cases[] = {
      {{{"server_maintenance", true}}, "not JSON", ServerMaintenance, "Back soon"},
      {{{"server_maintenance", true}},
       R"({"ip_addresses": ["1.2.3.4", "11.2.3.4", ""]})",
       ServerMaintenance,
       "Back soon"},
      {{{"server_maintenance", true}}, R"({"playerIDs": [""]})", ServerMaintenance, "Back soon"},
      {{{"server_maintenance", true}}, R"({"ip_addresses": ["11.2"]})", Success, ""},
      {{{"server_maintenance", true}, {"expired", true}}, R"({"ip_addresses": ["11.2"]})", ExpiredVersion, "Too old"},
      {{{"server_maintenance", true}}, R"({"playerIDs": ["tester"]})", Success, ""},
      {{{"version", "2.0.0"}}, "{}", ExpiredVersion, "Too old"},
      {{{"market", "Steam"}},
       "{}",
       CannotFoundVersion,
       "[TEMP] Cannot found version : Version[1.0.0] Market[GooglePlay]"},
  };
  for (const auto& [zone, whiteList, error, text] : cases) {
    SCOPED_TRACE(zone.dump() + whiteList);
    server.UpdateZone(open);
    server.UpdateZone(zone);
    server.Http().Replace("/whitelist.json", {.Body = whiteList});
    const VessaBundleResult result = Patch();
    EXPECT_EQ(result.error, error);
    EXPECT_EQ(result.errorString, text);
    EXPECT_EQ(result.market_url, error == ExpiredVersion ? server.Url() + "/store" : "");
  }
}

// Each is held in memory whole, so it is refused as soon as it passes what its kind may weigh: here half of it comes
// at once, and then nothing until the server is told to give up.
TEST_F(PatcherTest, AnAnswerTooLongForItsKindIsRefusedAtOnce) {
  InstallAll();
  const std::pair<std::string, int64_t> answers[] = {{"/versions.json", kPatchAnswerMostBytes},
                                                     {"/message.json", kPatchAnswerMostBytes},
                                                     {"/Android/version.json", kPatchListMostBytes},
                                                     {kZoneList, kPatchListMostBytes}};
  for (const auto& [path, most] : answers) {
    SCOPED_TRACE(path);
    server.Http().Replace(path, {.Body = std::string(most * 3 / 2, ' ')});
    server.Http().Stall(path);
    const VessaBundleResult result = Patch();
    server.Http().Restore(path);
    EXPECT_EQ(result.error, NetworkError);
    EXPECT_EQ(result.failure, HttpFailure::TooLarge);
  }
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(downloaded, 0);
}

// Sizes that no file can have wrapped when summed or doubled, and asked for a few megabytes or nothing. The list is
// refused, and nothing is fetched.
TEST_F(PatcherTest, AListWhoseSizesCannotBeRealIsRefusedBeforeAnythingIsFetched) {
  const Json served = ParseJson(ReadFile(content.Output("patch/Android/version.json")).value()).value();
  const auto listing = [&](int count, const Json& size) {
    Json list = served;
    for (int i = 0; i < count; ++i)
      list.push_back({{"fileName", fmt::format("huge{}", i)}, {"hash", "00"}, {"size", size}});
    return list.dump();
  };
  const std::pair<int, Json> cases[] = {{4, int64_t{1} << 62},
                                        {1, std::numeric_limits<int64_t>::max()},
                                        {1, std::numeric_limits<uint64_t>::max()},
                                        {1, 1e30},
                                        {4, int64_t{1} << 49}};
  for (const auto& [count, size] : cases) {
    SCOPED_TRACE(fmt::format("{} of {}", count, size.dump()));
    server.Http().Replace("/Android/version.json", {.Body = listing(count, size)});
    server.Http().TakeRequests();
    const VessaBundleResult result = Patch();
    EXPECT_EQ(result.error, ImpossibleSize);
    EXPECT_EQ(downloaded, 0);
    for (const WebRequest& request : server.Http().TakeRequests()) {
      EXPECT_THAT(request.Path, testing::AnyOf("/versions.json", "/message.json", "/whitelist.json",
                                               "/Android/version.json", testing::EndsWith("HashData.txt")));
    }
  }
}

// A listed size does not fit 32 bits: it is counted whole, where it decides what is stale and what a download weighs.
TEST_F(PatcherTest, AFileOfFourGigabytesIsCountedWhole) {
  InstallAll();
  constexpr int64_t kFourGigabytes = int64_t{1} << 32;
  Json list = ParseJson(ReadFile(content.Output("patch/Android/version.json")).value()).value();
  for (Json& entry : list) {
    if (entry["fileName"] == "wolf") entry["size"] = kFourGigabytes;
  }
  server.Http().Replace("/Android/version.json", {.Body = list.dump()});
  std::optional<int64_t> size;
  VessaBundleDownloader::Instance()->LoadPreview(*engine, [&](int32_t count, int64_t bytes, const VessaBundleResult&) {
    EXPECT_EQ(count, 1);
    size = bytes;
  });
  RunUntil([&] { return size.has_value(); });
  EXPECT_EQ(*size, kFourGigabytes);
  EXPECT_EQ(VessaBundleDownloader::Instance()->GetAllFileSizeBytes(), kFourGigabytes);
  EXPECT_EQ(VessaBundleDownloader::Instance()->GetAllFileSizeMb(), 4096);
}

// The hash says which file it is, whatever size the list gives, under half its real size too: it is installed once,
// under what the list says of it, and fetched again only once the disk no longer holds it whole.
TEST_F(PatcherTest, AFileWhoseListGivesAnotherSizeIsInstalledOnce) {
  const Json served = ParseJson(ReadFile(content.Output("patch/Android/version.json")).value()).value();
  // Its entry, or nothing: a list without one fails the test rather than end it.
  const auto wolfOf = [](const Json& list) -> const Json* {
    if (!list.is_array()) return nullptr;
    const auto wolf =
        std::ranges::find_if(list, [](const Json& entry) { return JsonMember(entry, "fileName") == "wolf"; });
    return wolf == list.end() ? nullptr : &*wolf;
  };
  ASSERT_TRUE(wolfOf(served)) << "the served list names no wolf";
  const int64_t real = JsonAs<int64_t>(JsonMember(*wolfOf(served), "size"));
  ASSERT_GT(real, 3);
  for (const int64_t listed : {2 * real, real - 1, real / 3, int64_t{1}}) {
    SCOPED_TRACE(listed);
    fs::remove_all(PatchFolder());
    Restart();
    Json list = served;
    for (Json& entry : list) {
      if (entry["fileName"] == "wolf") entry["size"] = listed;
    }
    server.Http().Replace("/Android/version.json", {.Body = list.dump()});
    EXPECT_EQ(Patch().error, Success);
    EXPECT_EQ(Contents(PatchFolder()), Complete());
    const Json recorded = ParseJson(ReadFile(PatchFolder() / "version.json").value_or("")).value_or(Json());
    ASSERT_TRUE(wolfOf(recorded)) << "the device's list names no wolf: " << recorded.dump();
    EXPECT_EQ(JsonMember(*wolfOf(recorded), "size"), listed);
    EXPECT_EQ(JsonMember(*wolfOf(recorded), "hash"), JsonMember(*wolfOf(list), "hash"));

    Restart();
    server.Http().TakeRequests();
    EXPECT_EQ(Patch().error, Success);
    EXPECT_EQ(downloaded, 0);

    fs::resize_file(PatchFolder() / "wolf.bundle", real / 2);
    EXPECT_EQ(Patch().error, Success);
    EXPECT_EQ(downloaded, 1);
    fs::remove(PatchFolder() / "wolf.bundle");
    EXPECT_EQ(Patch().error, Success);
    EXPECT_EQ(downloaded, 1);
    EXPECT_EQ(Contents(PatchFolder()), Complete());
  }
}

// A bundle list that cannot be had stops the preview there; one that reads as no list lets the data lists be fetched,
// though they add nothing.
TEST_F(PatcherTest, OnlyABundleListThatIsNotAnsweredStopsBeforeTheDataLists) {
  const auto dataLists = [&] {
    return std::ranges::count_if(server.Http().TakeRequests(),
                                 [](const WebRequest& request) { return request.Path.starts_with("/data/1/"); });
  };
  for (const auto& [answer, error, lists] :
       {std::tuple{WebAnswer{.Status = 503}, NetworkError, 0}, {WebAnswer{.Body = "null"}, FileNotExist, 3}}) {
    SCOPED_TRACE(answer.Body);
    server.Http().Replace("/Android/version.json", answer);
    server.Http().TakeRequests();
    EXPECT_EQ(Patch().error, error);
    EXPECT_EQ(downloaded, 0);
    EXPECT_EQ(dataLists(), lists);
  }
}

TEST_F(PatcherTest, APatchKilledMidwayIsCompletedWithoutFetchingAnythingTwice) {
  server.Http().Stall(kWolf);
  StartPatch();
  RunUntil(
      [this] { return !reports.empty() && reports.back().nowFile == "wolf" && reports.back().nowFileDownloadedBytes; });
  const DownloadProgress last = reports.back();
  Restart();
  EXPECT_FALSE(fs::exists(PatchFolder() / "wolf.bundle"));

  server.Http().Restore(kWolf);
  // A real kill has no time to tidy up.
  ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "wolf.bundle.partial", "half"));
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(downloaded, last.totalFileCount - last.nowFileCount + 1);
  EXPECT_EQ(Contents(PatchFolder()), Complete());
}

TEST_F(PatcherTest, EveryFailureHasItsErrorAndLeavesTheGoodFilesAlone) {
  InstallAll();
  server.Publish(kWolf, "a newer wolf");
  AllowLoggedError("DownloadAndSaveAssetOnDisk Error");
  const struct {
    std::string path;
    WebAnswer answer;
    VessaBundleError error;
  } cases[] = {
      {kWolf, {200, "a newer calf"}, CheckHashFailed},
      {kWolf, {200, std::string(4 << 20, 'x')}, CheckHashFailed},
      {"/Android/version.json", {200, R"([{"fileName": "wolf", "size": 12}])"}, CheckHashFailed},
      {"/Android/version.json", {200, R"([{"fileName": "wolf", "hash": "", "size": 12}])"}, CheckHashFailed},
      {kWolf, {404, "gone"}, NetworkError},
      {"/versions.json", {200, R"({"versions": [)"}, JsonParsingFail},
      {"/message.json", {500}, NetworkError},
      {"/Android/version.json", {200, "null"}, FileNotExist},
      {"/data/1/table/TableHashData.txt", {404}, NetworkError},
      {kZoneList, {200, "<html>"}, JsonParsingFail},
      {kZoneList, {200, R"([{"fileName": "../table/../../../message"}])"}, JsonParsingFail},
      {kZoneList, {200, R"([{"fileName": "/message"}])"}, JsonParsingFail},
  };
  for (const auto& [path, answer, error] : cases) {
    SCOPED_TRACE(path + " " + answer.Body);
    server.Http().Replace(path, answer);
    const VessaBundleResult result = Patch();
    server.Http().Restore(path);
    EXPECT_EQ(result.error, error);
    EXPECT_EQ(result.responseCode, error == NetworkError ? answer.Status : 0);
    EXPECT_EQ(Contents(PatchFolder()), Complete());
  }

  // An endless body is cut off where it would no longer fit the disk, which no file that can be kept passes.
  Device::Facts().FreeDiskBytes = 1 << 20;
  server.Http().Replace(kWolf, {200, std::string(4 << 20, 'x')});
  EXPECT_EQ(Patch().error, DiskFull);
  for (const DownloadProgress& report : reports) EXPECT_LE(report.nowFileDownloadedBytes, 1 << 20);
  server.Http().Restore(kWolf);
  Device::Facts().FreeDiskBytes.reset();
  EXPECT_EQ(Contents(PatchFolder()), Complete());

  // A file that cannot be made, where the download goes or where it is installed, says which and why: the disk has
  // room enough.
  for (const std::string name : {"wolf.bundle.partial", "wolf.bundle"}) {
    SCOPED_TRACE(name);
    const std::string kept = *ReadFile(PatchFolder() / "wolf.bundle");
    fs::remove(PatchFolder() / name);
    fs::create_directories(PatchFolder() / name / "in the way");
    const VessaBundleResult result = Patch();
    EXPECT_EQ(result.error, FileNotWritable);
    EXPECT_THAT(result.errorString, testing::StartsWith(name + ": "));
    fs::remove_all(PatchFolder() / name);
    ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "wolf.bundle", kept));
    EXPECT_EQ(Contents(PatchFolder()), Complete());
  }

  // A link planted where the download goes is replaced, never written through.
  TempFolder elsewhere;
  ASSERT_TRUE(WriteFileAtomically(elsewhere / "precious", "precious"));
  fs::create_symlink(elsewhere / "precious", PatchFolder() / "wolf.bundle.partial");
  EXPECT_EQ(Patch().error, Success);
  EXPECT_EQ(ReadFile(elsewhere / "precious"), "precious");
  EXPECT_FALSE(fs::is_symlink(PatchFolder() / "wolf.bundle"));
  EXPECT_EQ(ReadFile(PatchFolder() / "wolf.bundle"), "a newer wolf");
}

TEST_F(PatcherTest, TheDataFileDownloaderJudgesFilesByTheirContents) {
  for (const char* list : {"table/TableHashData.txt", "arrange/ArrangeHashData.txt", "zone/ZoneHashData.txt"}) {
    server.Http().Replace(std::string("/data/") + list, {.Body = *ReadFile(content.Output("patch/data/1") / list)});
  }
  server.Http().Replace("/data/zone/town_zone.json", {.Body = "{}"});
  InstallAll();
  ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "town_zone.json", "edited"));

  const Ref<VessaAddressableDownloader> downloader = VessaAddressableDownloader::Instance();
  downloader->LoadPreview("data", [&](int64_t size, const VessaAddressableResult&) {
    EXPECT_EQ(size, 2);
    downloader->DownloadExtraFromWWW({}, [this](const VessaAddressableResult& result) { outcome = result; });
  });
  RunUntil([this] { return outcome.has_value(); });
  EXPECT_EQ(outcome->error, Success);
  EXPECT_EQ(Contents(PatchFolder()), Complete());
}

}  // namespace
}  // namespace farland
