#pragma once

#include "assets/patch_gate.h"
#include "assets/vessa_bundle_version.h"
#include "foundation/singleton.h"

namespace farland {

// A second patcher, for data files only. It judges a file by hashing it, and reloads no table.
class VessaAddressableDownloader : public MonoSingleton<VessaAddressableDownloader> {
 public:
  static constexpr std::string_view TAG = "VessaAddressableDownloader";

  using DelegatePreview = std::function<void(int64_t downloadSize, const VessaAddressableResult&)>;
  using DelegateDownloadDoing = std::function<void(float progress)>;
  using DelegateDownloadFinished = std::function<void(const VessaAddressableResult&)>;

  void LoadPreview(std::string label, DelegatePreview callback);
  // There is no addressable content: this reports a progress of 0 and never an end.
  void Download(const DelegateDownloadDoing& callbackDoing);
  // Downloads what the last preview found. The progress is that of the file on its way.
  void DownloadExtraFromWWW(DelegateDownloadDoing callbackDoing, DelegateDownloadFinished callbackEnd);
  int64_t GetNeedToDownloadSize() const {
    return static_cast<int64_t>(VessaBundleEx::GetTotalSize(m_downloadFileList));
  }

  void SetDownloadURL(std::string url) { _Gate.SetDownloadURL(std::move(url)); }
  void CheckSetDownloadURL();
  PatchGate::Message GetMessage(std::string_view language) const { return _Gate.GetMessage(language); }

  std::string m_label;
  int64_t m_totalDownloadedBytes = 0;
  int32_t m_totalDownloadedCount = 0;

 private:
  Routine _LoadPreview(DelegatePreview callback);
  Routine _DownloadAll(DelegateDownloadDoing callbackDoing, DelegateDownloadFinished callbackEnd);
  RoutineOf<VessaAddressableResult> _DownloadFile(DownloadFileInfo file, DelegateDownloadDoing callbackDoing);

  PatchGate _Gate{PatchGate::Kind::DataFiles, TAG};
  VessaAddressableVersion m_versionCFG;
  std::vector<DownloadFileInfo> m_downloadFileList;
  RoutineHandle _Running;
};

}  // namespace farland
