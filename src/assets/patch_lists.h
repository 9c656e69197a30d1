#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/patch_result.h"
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
  // The most that a download of it may bring, or no limit for an entry that lists no size. A list may give a size
  // that is not the file's, so this is the room that the patch asks of the disk for it: twice its listed size.
  int64_t MostBytes() const;
};

namespace VessaBundleEx {

uint64_t GetTotalSize(const std::vector<DownloadFileInfo>& files);
constexpr int64_t ToMegaBytes(int64_t fileSize) { return fileSize / (1 << 20); }

}  // namespace VessaBundleEx

// What the patch server's answers may weigh, as each is held in memory whole: the zone list, the messages and the white
// list are a few records each, and a list of files has a short line for each file.
constexpr int64_t kPatchAnswerMostBytes = int64_t{4} << 20;
constexpr int64_t kPatchListMostBytes = int64_t{16} << 20;

// With one '/' between them. The part's names are percent-encoded, since an asset's name may hold a blank.
std::string JoinUrl(std::string_view address, std::string_view part);
// The whole time that a patch request may take, so that a server that trickles its answer is given up on rather than
// waited for: a list has the setting "assets.patchListSeconds", and a file as long again as its length takes at
// "assets.patchSlowestBytesPerSecond".
double PatchTimeLimit(int64_t bytes = 0);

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
