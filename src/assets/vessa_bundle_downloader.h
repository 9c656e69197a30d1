#pragma once

#include "assets/patch_gate.h"
#include "assets/vessa_bundle_version.h"
#include "foundation/singleton.h"
#include "support/files.h"

namespace farland {

struct HttpResponse;

struct DownloadProgress {
  std::string nowFile;
  int32_t nowFileCount = 0;  // from 1
  int32_t totalFileCount = 0;
  int64_t nowFileDownloadedBytes = 0;
  int64_t nowFileTotalBytes = 0;
  float progressNowFile = 0;
  int64_t totalFileDownloadedBytes = 0;
  int64_t totalFileTotalBytes = 0;
  float progressTotal = 0;
};

// The patcher: it brings the device's bundles and data files up to the patch server's. A file replaces the old one only
// once it is whole and its hash is right, so a patch may be cut off anywhere. Nothing is retried.
class VessaBundleDownloader : public MonoSingleton<VessaBundleDownloader> {
 public:
  static constexpr std::string_view TAG = "VessaBundleDownloader";
  // Of a file on its way.
  static constexpr std::string_view kPartialExtension = ".partial";

  using DelegatePreview =
      std::function<void(int32_t downloadCount, int64_t downloadFileSize, const VessaBundleResult&)>;
  using DelegateDownloadDoing = std::function<void(const DownloadProgress&)>;
  using DelegateDownloadFinished =
      std::function<void(const VessaBundleResult&, int32_t totalCount, int64_t totalBytes)>;

  // One preview or download runs at a time: a new one ends the last unanswered. Each also ends with its owner.
  void LoadPreview(Owner owner, DelegatePreview callback);
  // Previews afresh, then downloads. Either callback may be empty.
  void Download(Owner owner, DelegateDownloadDoing callbackDoing, DelegateDownloadFinished callbackEnd);
  // During play, after the patch: fetches again the bundles that the device lacks or holds stale, such as one removed
  // as damaged, by the server's list. The data files are left as they are.
  RoutineOf<VessaBundleResult> FetchBundlesAgain();

  // Of the files still to download.
  float GetAllFileSizeMb() const;
  int64_t GetAllFileSizeBytes() const;

  void SetDownloadURL(std::string url) { _Gate.SetDownloadURL(std::move(url)); }
  void CheckSetDownloadURL();
  PatchGate::Message GetMessage(std::string_view language) const { return _Gate.GetMessage(language); }
  // Needs a current zone.
  static std::string MakeDownloadURI(std::string_view suburi);
  static std::string GetAppendixURI();

  bool IsWriteQueueEmpty() const { return WriteCount == 0; }
  bool IsPendingForWrite() const { return m_pending_writeDisk; }
  void PendingForWrite() { m_pending_writeDisk = true; }

  // Set when this installation's first patch starts, for the caller to read and clear.
  bool recordPatchTime = false;
  float patch_started_time = 0;
  std::string ip_address;
  int32_t WriteCount = 0;

 private:
  void OnAwake() override;
  void OnDestroy() override { _Running.Stop(); }
  void _Run(Owner owner, Routine routine);

  // Nothing while another copy of the game patches the folder. The device's list is read again under it.
  std::optional<FileLock> _HoldFolder();
  // An error when the total cannot be real.
  VessaBundleResult _CountDownloads();
  Routine _AnswerPreview(DelegatePreview callback);
  RoutineOf<VessaBundleResult> _Preview();
  RoutineOf<VessaBundleResult> _PreviewBundles();

  void _NoteDownloadStart();
  Routine _Download(DelegateDownloadDoing callbackDoing, DelegateDownloadFinished callbackEnd);
  RoutineOf<VessaBundleResult> _DownloadAll(DelegateDownloadDoing callbackDoing);
  RoutineOf<VessaBundleResult> _DownloadFile(DownloadFileInfo file, DelegateDownloadDoing callbackDoing);
  DownloadProgress _Progress(const DownloadFileInfo& file, int64_t received, bool complete) const;
  VessaBundleResult _Install(const DownloadFileInfo& file, const HttpResponse& response, const std::string& path);
  void _RecordFailure(const DownloadFileInfo& file, const VessaBundleResult& result, const std::string& path) const;

  PatchGate _Gate{PatchGate::Kind::Bundles, TAG};
  VessaBundleVersion m_versionCFG;
  std::vector<DownloadFileInfo> m_downloadFileList;
  int64_t m_totalDownloadableBytes = 0;
  int32_t m_totalDownloadableCount = 0;
  int64_t m_totalDownloadedBytes = 0;
  int32_t m_totalDownloadedCount = 0;
  bool m_pending_writeDisk = false;
  RoutineHandle _Running;
};

}  // namespace farland
