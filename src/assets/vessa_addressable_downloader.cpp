/*
 * Finds and downloads stale data files. LoadPreview has the gate judge the version and fills
 * m_downloadFileList; DownloadExtraFromWWW then works through that list one file at a time and
 * checks each hash before saving. A download with nothing in the list ends at once with success.
 * Both run as routines through the one handle _Running, and both change the list.
 */
#include "assets/vessa_addressable_downloader.h"

#include "assets/vessa_bundle_util.h"
#include "engine/http/http.h"
#include "foundation/debug.h"
#include "foundation/vessa_config_setting.h"
#include "support/crypto.h"

namespace farland {

using Result = VessaAddressableResult;

void VessaAddressableDownloader::CheckSetDownloadURL() {
  SetDownloadURL(VessaConfigSetting::Instance().FindCurrentCDNURL());
}

void VessaAddressableDownloader::LoadPreview(std::string label, DelegatePreview callback) {
  m_label = std::move(label);
  m_versionCFG.LoadVersionCFG();
  RestartRoutine(_Running, _LoadPreview(std::move(callback)));
}

Routine VessaAddressableDownloader::_LoadPreview(DelegatePreview callback) {
  CheckSetDownloadURL();
  m_downloadFileList.clear();
  Result result = co_await _Gate.Check();
  if (const auto zone = VessaConfigSetting::Instance().GetCurrentZone(); zone && !result.Failed()) {
    const UpToDateRule isUpToDate = [](const BundleFileInfo& file, std::string_view ext) {
      return VessaAddressableUtil::CheckFileHash(file.hash, file.fileName, ext);
    };
    result = co_await PreviewDataFiles(JoinUrl(zone->bundle_uri, "data"), isUpToDate, result, &m_downloadFileList);
  }
  // The size is the sum of the listed sizes, so it can be 0 while files listed without a size
  // still wait.
  if (callback) callback(GetNeedToDownloadSize(), result);
}

void VessaAddressableDownloader::Download(const DelegateDownloadDoing& callbackDoing) {
  // The counters start over here and not in DownloadExtraFromWWW, which adds to what they hold.
  m_totalDownloadedBytes = 0;
  m_totalDownloadedCount = 0;
  if (callbackDoing) callbackDoing(0);
}

void VessaAddressableDownloader::DownloadExtraFromWWW(DelegateDownloadDoing callbackDoing,
                                                      DelegateDownloadFinished callbackEnd) {
  RestartRoutine(_Running, _DownloadAll(std::move(callbackDoing), std::move(callbackEnd)));
}

Routine VessaAddressableDownloader::_DownloadAll(DelegateDownloadDoing callbackDoing,
                                                 DelegateDownloadFinished callbackEnd) {
  Result result;
  while (!m_downloadFileList.empty() && !result.Failed()) {
    // A copy, because after the erase a reference to the front would name the next file.
    const DownloadFileInfo file = m_downloadFileList.front();
    m_downloadFileList.erase(m_downloadFileList.begin());
    result = co_await _DownloadFile(file, callbackDoing);
    // A failed file goes to the back and the run ends. If A fails out of A, B, C, the list becomes
    // B, C, A, and the next run begins with B.
    if (result.Failed()) m_downloadFileList.push_back(file);
  }
  if (callbackEnd) callbackEnd(result);
}

RoutineOf<Result> VessaAddressableDownloader::_DownloadFile(DownloadFileInfo file,
                                                            DelegateDownloadDoing callbackDoing) {
  const HttpTransfer sizeQuery =
      Http::Send({.Url = file.remote_path, .Method = "HEAD", .TimeoutSeconds = PatchTimeLimit()});
  co_await sizeQuery;

  HttpRequest request = PatchFileRequest(file.remote_path);
  // Held in memory whole.
  request.MaxBodyBytes = std::min(request.MaxBodyBytes, HttpRequest{}.MaxBodyBytes);
  const HttpTransfer transfer = Http::Send(std::move(request));
  // Polled once a frame rather than awaited, so that progress can be reported on the way.
  while (!transfer.IsDone()) {
    if (callbackDoing) callbackDoing(transfer.Progress());
    co_await NextFrame();
  }
  const HttpResponse& response = transfer.Result();
  if (response.IsNetworkError()) {
    Debug::LogErrorFormat("[VessaAddressableDownloder] DownloadAndSaveAssetOnDisk Error : {0}", response.Error);
  }
  if (response.Failure == HttpFailure::TooLarge) co_return Result::DiskFullError();
  if (!response.Ok()) co_return Result::NetworkError(response);
  // Checked before anything is written, so a body with the wrong hash is not saved. A file listed
  // without a hash fails here too.
  if (!file.Matches(ToHex(Sha256(response.Body)))) {
    co_return Result::Error(VessaAddressableError::CheckHashFailed, file.bundleName + file.ext);
  }

  // A progress of 1 means received and checked; saving can still fail.
  if (callbackDoing) callbackDoing(1);
  if (!VessaAddressableUtil::SaveFileToLocalDisk(file.bundleName, response.Body, file.ext)) {
    co_return Result::DiskFullError();
  }
  m_totalDownloadedBytes += std::ssize(response.Body);
  ++m_totalDownloadedCount;
  co_return Result();
}

}  // namespace farland
