#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/patch_result.h"
#include "engine/http/http_message.h"
#include "engine/scene/routine.h"
#include "foundation/patch_layout.h"

namespace farland {

// An entry of the server's lists and of the device's.
struct BundleFileInfo {
  std::string fileName;  // without extension
  std::string hash;
  int64_t size = 0;        // 0 or less is not compared
  bool isChecked = false;  // written during this run
};

// Nothing unless the text is a JSON array.
std::optional<std::vector<BundleFileInfo>> ParseFileList(std::string_view text);

struct DownloadFileInfo {
  std::string bundleName;
  std::string hash;
  std::string remote_path;
  std::string ext;
  int64_t size = 0;
  bool isBundle = false;
  bool isTable = false;

  // An entry without a hash matches nothing: what it would install could be anything.
  bool Matches(std::string_view sha256) const;
};

namespace VessaBundleEx {

uint64_t GetTotalSize(const std::vector<DownloadFileInfo>& files);
constexpr int64_t ToMegaBytes(int64_t fileSize) { return fileSize / (1 << 20); }

}  // namespace VessaBundleEx

// What the patch server's answers may weigh, as each is held in memory whole: the zone list, the messages and the white
// list are a few records each, and a list of files has a short line for each file.
constexpr int64_t kPatchAnswerMostBytes = int64_t{4} << 20;
constexpr int64_t kPatchListMostBytes = int64_t{16} << 20;

// No file, and no patch, is this large: a listed size or a total past it cannot be real.
constexpr int64_t kPatchMostBytes = int64_t{1} << 50;

// With one '/' between them. The part's names are percent-encoded, since an asset's name may hold a blank.
std::string JoinUrl(std::string_view address, std::string_view part);
// The whole time that a list may take, so that a server that trickles its answer is given up on rather than waited
// for: the setting "assets.patchListSeconds".
double PatchTimeLimit();
// The request for a file. The hash alone says whether it is the listed file, whatever size the list gives, so neither
// its time nor its length is bounded by that size: it is given the list's time and as long again as what has come takes
// at "assets.patchSlowestBytesPerSecond", so that one that trickles is given up on and a long one is not; and it may
// weigh what the disk has free, which no body that could be kept passes.
HttpRequest PatchFileRequest(std::string url);

// Keeps caches on the way from answering.
std::string AttachTimeStamp(const std::string& uri);

struct FetchedList {
  VessaBundleResult result;
  std::vector<BundleFileInfo> files;  // empty on failure
};

// A list that names a file outside the patch folder is refused whole.
RoutineOf<FetchedList> FetchFileList(std::string url, std::string_view listName);

// Fetches the table, arrange and zone lists below `dataUrl`, and appends what is not up to date to `downloads`, which
// must outlive the routine. Once `result` is an error the lists are still fetched, but add nothing.
using UpToDateRule = std::function<bool(const BundleFileInfo& file, std::string_view ext)>;
RoutineOf<VessaBundleResult> PreviewDataFiles(std::string dataUrl, UpToDateRule isUpToDate, VessaBundleResult result,
                                              std::vector<DownloadFileInfo>* downloads);

}  // namespace farland
