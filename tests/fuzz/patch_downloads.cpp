// The two patchers fetch the patch server's lists of bundles and data files and then each file that the device lacks,
// which they keep only when its body has the listed hash. Whatever the lists and the files answer (statuses, bodies,
// sizes and hashes that lie, files that cannot be written where the lists put them), the patch ends in a result, no
// partial download is left behind, every file in the patch folder holds a body that its list gave the hash of, the
// device's list records only files that it holds as recorded, and a patch that succeeds holds every listed file. The
// bundle patcher's preview, which the patch screen asks for before it patches, counts every listed file and its bytes
// (a size below zero counting none) and writes nothing, and its patch reports its progress against those counts, file
// by file.
//
// The input is one byte of choice (the bundle patcher's patch, its fetch during play, the data-file patcher, or the
// bundle patcher's preview), then each of the four lists (bundles, tables, arrangements, zones): a status, a body of
// any bytes, or up to three entries, each with its name, its file's body, what the list says of the hash and the size,
// and the status of the file.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "assets/patch_gate.h"
#include "assets/vessa_addressable_downloader.h"
#include "assets/vessa_bundle_downloader.h"
#include "assets/vessa_bundle_util.h"
#include "data/tables/localization.h"
#include "engine/device/device.h"
#include "engine/http/http.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "foundation/patch_folder.h"
#include "foundation/settings.h"
#include "sandbox/web/patch_server.h"
#include "support/crypto.h"
#include "support/files.h"
#include "support/json.h"
#include "support/strings.h"
#include "tests/fuzz/web_in_process.h"
#include "tests/harness/paths.h"

namespace {

using namespace farland;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

enum class Patcher : uint8_t { Bundles, BundlesAgain, DataFiles, Preview, kMaxValue = Preview };

constexpr int kMostEntries = 3;
constexpr size_t kLongestBody = 2048;
constexpr int kMostFrames = 20000;

// Where a list and its files lie on the server, and with which extension on the device.
struct ListPlace {
  std::string list;
  std::string folder;  // of its files, with a closing '/'
  std::string_view extension;
};

std::vector<ListPlace> PlacesFor(Patcher patcher) {
  const std::string platform = "/" + VessaBundleUtil::GetPlatformName() + "/";
  std::vector<ListPlace> places{{platform + std::string(kVersionFileName), platform, ""}};
  // The data-file patcher leaves the data version out.
  const std::string data = patcher == Patcher::DataFiles ? "/data/" : "/data/1/";
  for (const PatchDataKind* kind : kPatchDataKinds) {
    const std::string folder = data + std::string(kind->Folder) + "/";
    places.push_back({folder + std::string(kind->List), folder, kind->Extension});
  }
  return places;
}

// A list's answer as the input gives it; the files whose names it lists, by their name on the device.
struct Served {
  std::map<std::string, WebAnswer> answers;  // by path
  std::multimap<std::string, std::string> listedHashes;
  std::set<std::string> listedFiles;
  std::set<std::string> listedNames;  // as the lists name them
  int32_t listedCount = 0;
  int64_t listedBytes = 0;
  bool listsSound = true;  // each list an array of names that a patch may use
};

std::string HashAs(FuzzedDataProvider& input, const std::string& body) {
  const std::string hash = ToHex(Sha256(body));
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: return hash;
    case 1: return ToUpper(hash);
    case 2: return "";
  }
  return input.ConsumeRandomLengthString(80);
}

int64_t SizeAs(FuzzedDataProvider& input, const std::string& body) {
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: return std::ssize(body);
    case 1: return 0;
  }
  return input.ConsumeIntegral<int64_t>();
}

void Serve(FuzzedDataProvider& input, const ListPlace& place, Served& served) {
  const std::string_view kept = place.extension.empty() ? kBundleExtension : place.extension;
  std::string list;
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      served.answers[place.list] = {.Status = input.ConsumeIntegralInRange(100, 599)};
      served.listsSound = false;
      return;
    case 1: list = input.ConsumeRandomLengthString(400); break;
    default: {
      Json entries = Json::array();
      for (int count = input.ConsumeIntegralInRange(0, kMostEntries); count > 0; --count) {
        const std::string name = input.ConsumeBool() ? fmt::format("file{}", input.ConsumeIntegralInRange(0, 3))
                                                     : input.ConsumeRandomLengthString(24);
        const std::string body = input.ConsumeRandomLengthString(kLongestBody);
        entries.push_back({{"fileName", name}, {"hash", HashAs(input, body)}, {"size", SizeAs(input, body)}});
        const int status = input.ConsumeBool() ? 200 : input.ConsumeIntegralInRange(100, 599);
        served.answers[place.folder + name + std::string(place.extension)] = {
            .Status = status, .Body = body, .ContentType = "application/octet-stream"};
      }
      list = WriteJson(entries);
    }
  }
  served.answers[place.list] = {.Body = list};
  const std::optional<std::vector<BundleFileInfo>> files = ParseFileList(list);
  if (!files) served.listsSound = false;
  for (const BundleFileInfo& file : files.value_or(std::vector<BundleFileInfo>())) {
    const std::string local = file.fileName + std::string(kept);
    served.listedHashes.emplace(local, ToLower(file.hash));
    served.listedFiles.insert(local);
    served.listedNames.insert(file.fileName);
    ++served.listedCount;
    served.listedBytes += std::max<int64_t>(file.size, 0);
    if (!IsSafeRelativePath(file.fileName) || file.size > kPatchMostBytes) served.listsSound = false;
  }
}

struct Patch {
  TempFolder data;
  std::optional<Engine> engine;
  PatchServer server{data / "served"};
  Scope life;

  Patch() { server.Http().Replace("/message.json", {.Body = "{}"}); }

  // A client started afresh for each input, as the zone lists of every patch check stay for the client's life.
  void Start() {
    engine.reset();
    engine.emplace();
    web_in_process::Serve(&life, server.Http());
    Device::SetDataFolder(data.Path());
    Resources::SetBuiltInFolder(BuildFolder() / "content" / "builtin");
    Settings::Set("SDKConfiguration", {{"zoneManageType", "CDN"}, {"sdk_url", server.Url() + "/"}});
    Localization::RegisterLocale("enUS", true);
  }

  template <class Condition>
  void RunUntil(Condition&& condition) {
    for (int frame = 0; !condition(); ++frame) {
      if (frame > kMostFrames) std::abort();  // the patch hangs
      Http::WaitForAnswer(2ms);
      engine->Tick(0.02);
    }
  }

  // As the patch screen asks before it patches, and reads the size in megabytes.
  bool Preview(const Served& served) {
    VessaBundleDownloader& patch = *VessaBundleDownloader::Instance();
    std::optional<bool> succeeded;
    int answers = 0;
    patch.LoadPreview(*engine, [&](int32_t count, int64_t bytes, const VessaBundleResult& result) {
      ++answers;
      succeeded = !result.Failed();
      if (*succeeded && (count != served.listedCount || bytes != served.listedBytes)) std::abort();
    });
    RunUntil([&] { return succeeded.has_value(); });
    engine->Tick(0.02);
    if (answers != 1) std::abort();
    if (*succeeded && (patch.GetAllFileSizeBytes() != served.listedBytes ||
                       patch.GetAllFileSizeMb() != VessaBundleEx::ToMegaBytes(served.listedBytes))) {
      std::abort();
    }
    return *succeeded;
  }

  // What the screen shows of a download: the file among how many, and the share of all the bytes.
  struct Progress {
    const Served& served;
    int32_t file = 0;  // the last reported

    void Report(const DownloadProgress& now) {
      if (now.totalFileCount != served.listedCount || now.totalFileTotalBytes != served.listedBytes) std::abort();
      if (!served.listedNames.contains(now.nowFile)) std::abort();
      // The same file, or the next once the last is in.
      if (now.nowFileCount != file && now.nowFileCount != file + 1) std::abort();
      if (now.nowFileCount < 1 || now.nowFileCount > now.totalFileCount) std::abort();
      file = now.nowFileCount;
      const float share = now.totalFileTotalBytes > 0
                              ? static_cast<float>(now.totalFileDownloadedBytes) / now.totalFileTotalBytes
                              : 1.f;
      if (now.progressTotal != share || !std::isfinite(now.progressNowFile)) std::abort();
    }
  };

  bool Run(Patcher patcher, const Served& served) {
    std::optional<bool> succeeded;
    switch (patcher) {
      case Patcher::Bundles: {
        Progress progress{.served = served};
        VessaBundleDownloader::Instance()->Download(
            *engine, [&](const DownloadProgress& now) { progress.Report(now); },
            [&](const VessaBundleResult& result, int32_t count, int64_t) {
              succeeded = !result.Failed();
              // Every listed file, each reported at least once it was in.
              if (*succeeded && (count != served.listedCount || progress.file != count)) std::abort();
            });
        RunUntil([&] { return succeeded.has_value(); });
        return *succeeded;
      }
      case Patcher::BundlesAgain:
        // During play, after the start's check has found the zone.
        RunRoutine(*engine, RoutineFrom([&]() -> Routine {
          PatchGate gate(PatchGate::Kind::Bundles, "Fuzz");
          gate.SetDownloadURL(server.Url());
          co_await gate.Check();
          succeeded = !(co_await VessaBundleDownloader::Instance()->FetchBundlesAgain()).Failed();
        }));
        break;
      case Patcher::DataFiles: {
        VessaAddressableDownloader& patch = *VessaAddressableDownloader::Instance();
        std::optional<bool> previewed;
        patch.LoadPreview("fuzz", [&](int64_t, const VessaAddressableResult& result) { previewed = !result.Failed(); });
        RunUntil([&] { return previewed.has_value(); });
        if (!*previewed) return false;
        patch.DownloadExtraFromWWW({}, [&](const VessaAddressableResult& result) { succeeded = !result.Failed(); });
        break;
      }
      case Patcher::Preview: return Preview(served);
    }
    RunUntil([&] { return succeeded.has_value(); });
    return *succeeded;
  }
};

Patch* patch = nullptr;  // lives as long as the process

// What the patch folder holds, each file by its hash.
std::map<std::string, std::string> Held() {
  std::map<std::string, std::string> held;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(PatchFolder())) {
    if (!entry.is_directory()) {
      held[fs::relative(entry.path(), PatchFolder())] = VessaBundleUtil::GetHashKey(entry.path());
    }
  }
  return held;
}

void Check(const Served& served, bool succeeded, bool recorded) {
  std::map<std::string, std::string> held = Held();
  const auto record = held.find(std::string(kVersionFileName));
  if (record != held.end()) {
    held.erase(record);
    for (const BundleFileInfo& file : ParseFileList(ReadFile(PatchFolder() / kVersionFileName).value_or(""))
                                          .value_or(std::vector<BundleFileInfo>())) {
      bool holds = false;
      for (const std::string_view extension : {kBundleExtension, kTableData.Extension, kZoneData.Extension}) {
        const auto found = held.find(file.fileName + std::string(extension));
        holds |= found != held.end() && EqualsIgnoreCase(found->second, file.hash);
      }
      if (!holds) std::abort();  // the device's list records a file that it does not hold
    }
  } else if (recorded && succeeded && !served.listedFiles.empty()) {
    std::abort();
  }
  for (const auto& [path, hash] : held) {
    if (path.ends_with(VessaBundleDownloader::kPartialExtension)) std::abort();
    const auto [first, last] = served.listedHashes.equal_range(path);
    if (std::none_of(first, last, [&](const auto& listed) { return listed.second == hash; })) std::abort();
  }
  if (succeeded) {
    if (!served.listsSound) std::abort();
    for (const std::string& path : served.listedFiles) {
      if (!held.contains(path)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  patch = new Patch;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  patch->Start();
  FuzzedDataProvider input(data, size);
  const Patcher patcher = input.ConsumeEnum<Patcher>();
  Served served;
  for (const ListPlace& place : PlacesFor(patcher)) {
    // The data-file patcher fetches no bundles; the fetch during play no data files.
    const bool bundles = place.extension.empty();
    if (bundles ? patcher == Patcher::DataFiles : patcher == Patcher::BundlesAgain) continue;
    Serve(input, place, served);
  }

  // Each input patches a device that holds nothing.
  std::error_code ignored;
  fs::remove_all(PatchFolder(), ignored);
  fs::create_directories(PatchFolder());
  HttpServer& http = patch->server.Http();
  for (const auto& [path, answer] : served.answers) http.Replace(path, answer);
  const bool succeeded = patch->Run(patcher, served);
  for (const auto& [path, answer] : served.answers) http.Restore(path);
  http.TakeRequests();
  // A preview writes nothing.
  const bool patched = patcher != Patcher::Preview;
  if (!patched && !Held().empty()) std::abort();
  Check(served, succeeded && patched, patched && patcher != Patcher::DataFiles);
  return 0;
}
