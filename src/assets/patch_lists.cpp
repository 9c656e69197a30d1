/*
 * Reads the patch server's file lists and works out what has to be downloaded. PreviewDataFiles
 * goes through the data kinds, has FetchFileList get and check each list, asks the caller's rule
 * about each file and appends the stale ones with their full address. A list passes whole or not
 * at all, so no entry of a refused one gets through. The time limit and the file request that the
 * downloads use are made here as well.
 */
#include "assets/patch_lists.h"

#include <limits>

#include "engine/device/device.h"
#include "engine/http/http.h"
#include "foundation/settings.h"
#include "support/date_time.h"
#include "support/files.h"
#include "support/json.h"
#include "support/strings.h"

namespace farland {
namespace {

constexpr double kListSeconds = 15;
// At this rate each MiB that has come adds 64 seconds to the time a file may take.
constexpr double kSlowestRate = 16 * 1024;

// A size written past what 64 bits hold reads as the most they hold, not as none.
int64_t ListedSize(const Json& entry) {
  const Json& size = JsonMember(entry, "size");
  // As a double the greatest int64_t rounds up to 2^63, so this catches every size that would not
  // fit. FetchFileList then refuses the entry, as the value lies far above kPatchMostBytes.
  if (JsonAsReal(size).value_or(0) >= static_cast<double>(std::numeric_limits<int64_t>::max())) {
    return std::numeric_limits<int64_t>::max();
  }
  return JsonAs<int64_t>(size);
}

}  // namespace

std::optional<std::vector<BundleFileInfo>> ParseFileList(std::string_view text) {
  const std::optional<Json> json = ParseJson(text);
  if (!json || !json->is_array()) return std::nullopt;
  std::vector<BundleFileInfo> files;
  for (const Json& entry : *json) {
    files.push_back({JsonGet<std::string>(entry, "fileName"), JsonGet<std::string>(entry, "hash"), ListedSize(entry)});
  }
  return files;
}

bool DownloadFileInfo::Matches(std::string_view sha256) const {
  return !hash.empty() && EqualsIgnoreCase(hash, sha256);
}

// Never wraps: a total past what any size may be stays there.
uint64_t VessaBundleEx::GetTotalSize(const std::vector<DownloadFileInfo>& files) {
  constexpr uint64_t kMost = std::numeric_limits<int64_t>::max();
  uint64_t total = 0;
  for (const DownloadFileInfo& file : files) {
    // Both terms are at most 2^63 - 1, so their sum fits in 64 unsigned bits before it is capped
    // again. Sizes below 0 count as 0: 5, -1 and 7 give 12.
    total = std::min(kMost, total + std::min(kMost, static_cast<uint64_t>(std::max<int64_t>(file.size, 0))));
  }
  return total;
}

std::string JoinUrl(std::string_view address, std::string_view part) {
  return fmt::format("{}{}{}", address, address.ends_with('/') ? "" : "/", PercentEncodePath(part));
}

double PatchTimeLimit() { return std::max(Settings::Get<double>("assets.patchListSeconds", kListSeconds), 1.0); }

HttpRequest PatchFileRequest(std::string url) {
  const int64_t free = Device::FreeDiskBytes();
  return {
      .Url = std::move(url),
      .TimeoutSeconds = PatchTimeLimit(),
      .SlowestBytesPerSecond = std::max(Settings::Get<double>("assets.patchSlowestBytesPerSecond", kSlowestRate), 1.0),
      .MaxBodyBytes = free > 0 ? free : std::numeric_limits<int64_t>::max()};
}

std::string AttachTimeStamp(const std::string& uri) {
  return uri + "?p=" + DateTime::Utc(Clock::UtcNow() + Clock::UtcOffset()).Format("yyyyMMddHHmmssfff");
}

RoutineOf<FetchedList> FetchFileList(std::string url, std::string_view listName) {
  const HttpTransfer transfer =
      Http::Send({.Url = url, .TimeoutSeconds = PatchTimeLimit(), .MaxBodyBytes = kPatchListMostBytes});
  const HttpResponse response = co_await transfer;
  if (!response.Ok()) co_return FetchedList{VessaBundleResult::NetworkError(response)};
  // A blank answer or a bare null counts as a missing list, while an empty array is a good list
  // without files.
  if (IsBlank(response.Body) || TrimView(response.Body) == "null") {
    co_return FetchedList{VessaBundleResult::FileNotExist(listName, url)};
  }

  std::optional<std::vector<BundleFileInfo>> files = ParseFileList(response.Body);
  if (!files) co_return FetchedList{VessaBundleResult::JsonParsingFail(fmt::format("{} is no list", listName))};
  // Every entry is checked before any is handed out, so one bad name or size costs the whole list.
  for (const BundleFileInfo& file : *files) {
    if (!IsSafeRelativePath(file.fileName)) {
      co_return FetchedList{
          VessaBundleResult::JsonParsingFail(fmt::format("{} names \"{}\"", listName, file.fileName))};
    }
    if (file.size > kPatchMostBytes) {
      co_return FetchedList{
          VessaBundleResult::Error(VessaBundleError::ImpossibleSize,
                                   fmt::format("{} gives {} bytes to {}", listName, file.size, file.fileName))};
    }
  }
  co_return FetchedList{.files = std::move(*files)};
}

RoutineOf<VessaBundleResult> PreviewDataFiles(std::string dataUrl, UpToDateRule isUpToDate, VessaBundleResult result,
                                              std::vector<DownloadFileInfo>* downloads) {
  for (const PatchDataKind* kind : kPatchDataKinds) {
    const std::string folder = JoinUrl(dataUrl, kind->Folder);
    const FetchedList list = co_await FetchFileList(JoinUrl(folder, kind->List), kind->List);
    // The first failure stays, except that a later network error replaces it: after a list that
    // does not parse, a failed request turns the result into NetworkError. A later good list does
    // not clear a failure.
    if (!result.Failed() || list.result.error == VessaBundleError::NetworkError) result = list.result;
    if (result.Failed()) continue;

    const std::string ext(kind->Extension);
    for (const BundleFileInfo& file : list.files) {
      if (isUpToDate(file, ext)) continue;
      downloads->push_back({file.fileName, file.hash, JoinUrl(folder, file.fileName) + ext, ext, file.size,
                            /*isBundle=*/false, /*isTable=*/kind == &kTableData});
    }
  }
  co_return result;
}

}  // namespace farland
