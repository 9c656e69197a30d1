#include "assets/vessa_bundle_downloader.h"

#include "assets/vessa_bundle_util.h"
#include "data/tables/localization.h"
#include "data/tables/table_manager.h"
#include "engine/device/preferences.h"
#include "engine/http/http.h"
#include "foundation/debug.h"
#include "foundation/network_queries.h"
#include "foundation/random_utility.h"
#include "foundation/user_log_records.h"
#include "foundation/vessa_config_setting.h"
#include "platform/services/service_manager.h"
#include "support/files.h"
#include "support/numeric.h"
#include "support/strings.h"

namespace farland {
namespace {

using Result = VessaBundleResult;

constexpr const char* kFirstPatchKey = "FIRST_PATCH_START";

// Held by whichever copy of the game works in the folder, so that two never write the same files at once.
std::optional<FileLock> HoldFolder() { return FileLock::TryLock(VessaBundleUtil::GetAssetBundleDirectory() + ".lock"); }

// A kill in the middle of a write leaves its temporary file behind, and nothing would ever use or remove it. Whatever
// stands at such a name goes, a folder too, since no download could be made there. Those of another copy of the game
// at work in the folder are its downloads under way, and stay.
void RemoveLeftovers() {
  const std::optional<FileLock> held = HoldFolder();
  if (!held) return;
  const std::filesystem::path folder = VessaBundleUtil::GetAssetBundleDirectory();
  RemoveDraftsOf(folder / kVersionFileName);
  std::vector<std::filesystem::path> partial;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() != VessaBundleDownloader::kPartialExtension) continue;
    partial.push_back(it->path());
    it.disable_recursion_pending();
  }
  for (const std::filesystem::path& path : partial) {
    if (std::filesystem::remove_all(path, error) == static_cast<std::uintmax_t>(-1) || error) {
      LogWarning("A leftover download could not be removed: {}: {}", path.filename().string(), error.message());
    }
  }
}

std::error_code LastSystemError() { return {errno, std::generic_category()}; }

VessaBundleResult FolderInUse() {
  return VessaBundleResult::Error(VessaBundleError::FolderInUse, "another copy of the game is patching the folder");
}

bool HoldsTexts(const DownloadFileInfo& table) {
  return Contains(table.bundleName, "FLM_Locale") || Contains(table.bundleName, "Story");
}

}  // namespace

void VessaBundleDownloader::OnAwake() {
  Object().MakePersistent();
  RemoveLeftovers();
  m_versionCFG.LoadVersionCFG();
}

void VessaBundleDownloader::CheckSetDownloadURL() {
  if (!_Gate.HasDownloadURL()) SetDownloadURL(VessaConfigSetting::Instance().FindCurrentCDNURL());
}

std::string VessaBundleDownloader::GetAppendixURI() { return VessaBundleUtil::GetPlatformName(); }

std::string VessaBundleDownloader::MakeDownloadURI(std::string_view suburi) {
  return JoinUrl(VessaConfigSetting::Instance().GetCurrentZone()->bundle_uri,
                 fmt::format("{}/{}", GetAppendixURI(), suburi));
}

int64_t VessaBundleDownloader::GetAllFileSizeBytes() const {
  return static_cast<int64_t>(VessaBundleEx::GetTotalSize(m_downloadFileList));
}

float VessaBundleDownloader::GetAllFileSizeMb() const {
  return static_cast<float>(VessaBundleEx::ToMegaBytes(GetAllFileSizeBytes()));
}

void VessaBundleDownloader::_Run(Owner owner, Routine routine) {
  _Running.Stop();
  // It may end at once, and its callback start the next.
  const RoutineHandle started = RunRoutine(std::move(owner), std::move(routine));
  if (started.Running()) _Running = started;
}

void VessaBundleDownloader::LoadPreview(Owner owner, DelegatePreview callback) {
  _Run(std::move(owner), _AnswerPreview(std::move(callback)));
}

Routine VessaBundleDownloader::_AnswerPreview(DelegatePreview callback) {
  std::optional<FileLock> held = _HoldFolder();
  const Result result = held ? co_await _Preview() : FolderInUse();
  held.reset();
  if (callback) callback(m_totalDownloadableCount, m_totalDownloadableBytes, result);
}

// What another copy of the game did in the folder before is in the device's list now.
std::optional<FileLock> VessaBundleDownloader::_HoldFolder() {
  m_totalDownloadableCount = 0;
  m_totalDownloadableBytes = 0;
  std::optional<FileLock> held = HoldFolder();
  if (held) m_versionCFG.LoadVersionCFG();
  return held;
}

Result VessaBundleDownloader::_CountDownloads() {
  m_totalDownloadableCount = static_cast<int32_t>(m_downloadFileList.size());
  m_totalDownloadableBytes = static_cast<int64_t>(VessaBundleEx::GetTotalSize(m_downloadFileList));
  if (m_totalDownloadableBytes <= kPatchMostBytes) return {};
  return Result::Error(VessaBundleError::ImpossibleSize,
                       fmt::format("the files to download weigh {} bytes", m_totalDownloadableBytes));
}

RoutineOf<Result> VessaBundleDownloader::_Preview() {
  CheckSetDownloadURL();
  m_totalDownloadableCount = 0;
  m_totalDownloadableBytes = 0;
  Result result = co_await _Gate.Check();
  if (result.Failed()) co_return result;
  const Checked<const VessaZoneConfig> zone = VessaConfigSetting::Instance().GetCurrentZone();
  if (!zone) co_return PatchGate::CannotFoundVersion();

  m_downloadFileList.clear();
  result = co_await _PreviewBundles();
  if (result.error == VessaBundleError::NetworkError) co_return result;

  const UpToDateRule isUpToDate = [this](const BundleFileInfo& file, std::string_view ext) {
    return m_versionCFG.CheckBundleHash(file.fileName, file.hash, file.size, ext);
  };
  const std::string dataUrl = JoinUrl(zone->bundle_uri, fmt::format("data/{}", zone->data_version));
  result = co_await PreviewDataFiles(dataUrl, isUpToDate, result, &m_downloadFileList);
  const Result counted = _CountDownloads();
  co_return result.Failed() ? result : counted;
}

RoutineOf<Result> VessaBundleDownloader::_PreviewBundles() {
  const std::string url = AttachTimeStamp(MakeDownloadURI(kVersionFileName));
  VessaLogger::Log(TAG, "Start version file download from : " + url);
  const FetchedList list = co_await FetchFileList(url, kVersionFileName);
  for (const BundleFileInfo& file : list.files) {
    if (m_versionCFG.CheckBundleHash(file.fileName, file.hash, file.size, kBundleExtension)) continue;
    m_downloadFileList.push_back({file.fileName, file.hash, AttachTimeStamp(MakeDownloadURI(file.fileName)),
                                  std::string(kBundleExtension), file.size, /*isBundle=*/true});
  }
  co_return list.result;
}

void VessaBundleDownloader::Download(Owner owner, DelegateDownloadDoing callbackDoing,
                                     DelegateDownloadFinished callbackEnd) {
  _NoteDownloadStart();
  _Run(std::move(owner), _Download(std::move(callbackDoing), std::move(callbackEnd)));
}

void VessaBundleDownloader::_NoteDownloadStart() {
  if (Preferences::GetInt(kFirstPatchKey) == 0) {
    recordPatchTime = true;
    ServiceManager::Instance()->EventLog().Log("first_patch_start");
    Preferences::SetInt(kFirstPatchKey, 1);
    Preferences::Save();
  }
  m_totalDownloadedBytes = 0;
  m_totalDownloadedCount = 0;
  if (patch_started_time == 0) patch_started_time = static_cast<float>(Clock::UnscaledNow());
}

RoutineOf<Result> VessaBundleDownloader::FetchBundlesAgain() {
  CheckSetDownloadURL();
  if (!VessaConfigSetting::Instance().GetCurrentZone()) co_return PatchGate::CannotFoundVersion();
  const std::optional<FileLock> held = _HoldFolder();
  if (!held) co_return FolderInUse();
  m_downloadFileList.clear();
  if (const Result listed = co_await _PreviewBundles(); listed.Failed()) co_return listed;
  if (const Result counted = _CountDownloads(); counted.Failed()) co_return counted;
  m_totalDownloadedBytes = 0;
  m_totalDownloadedCount = 0;
  co_return co_await _DownloadAll({});
}

Routine VessaBundleDownloader::_Download(DelegateDownloadDoing callbackDoing, DelegateDownloadFinished callbackEnd) {
  ip_address = co_await Utility::GetPublicIP(false);
  std::optional<FileLock> held = _HoldFolder();
  Result result = held ? co_await _Preview() : FolderInUse();
  if (!result.Failed()) result = co_await _DownloadAll(callbackDoing);
  held.reset();
  if (callbackEnd) callbackEnd(result, m_totalDownloadedCount, m_totalDownloadedBytes);
}

RoutineOf<Result> VessaBundleDownloader::_DownloadAll(DelegateDownloadDoing callbackDoing) {
  Utility::Shuffle(m_downloadFileList);
  Result result;
  bool textsChanged = false;
  while (!m_downloadFileList.empty()) {
    const DownloadFileInfo file = m_downloadFileList.front();
    m_downloadFileList.erase(m_downloadFileList.begin());
    result = co_await _DownloadFile(file, callbackDoing);
    if (result.Failed()) {
      m_downloadFileList.push_back(file);
      break;
    }
    if (!file.isTable) continue;
    textsChanged |= HoldsTexts(file);
    if (!HoldsTexts(file)) Guarded(file.bundleName, [&] { TableManager::ReloadTable(file.bundleName); });
  }

  if (textsChanged) {
    Guarded(TAG, [] { TableManager::LoadLocaleTable(false, true, false); });
    Localization::OnLocalized();
  }
  co_return result;
}

RoutineOf<Result> VessaBundleDownloader::_DownloadFile(DownloadFileInfo file, DelegateDownloadDoing callbackDoing) {
  const std::string path = VessaBundleUtil::GetLocalBundleFilePath(file.bundleName, file.ext);
  HttpRequest request = PatchFileRequest(file.remote_path);
  request.DownloadTo = path + std::string(kPartialExtension);
  const HttpTransfer transfer = Http::Send(std::move(request));
  const auto report = [&](bool complete) {
    if (callbackDoing) Guarded(TAG, [&] { callbackDoing(_Progress(file, transfer.DownloadedBytes(), complete)); });
  };
  while (!transfer.IsDone()) {
    report(false);
    co_await NextFrame();
  }

  const Result result = _Install(file, transfer.Result(), path);
  if (result.Failed()) {
    _RecordFailure(file, result, path);
  } else {
    report(true);
    m_totalDownloadedBytes += file.size;
    ++m_totalDownloadedCount;
  }
  co_return result;
}

DownloadProgress VessaBundleDownloader::_Progress(const DownloadFileInfo& file, int64_t received, bool complete) const {
  const auto share = [](int64_t part, int64_t whole) { return whole > 0 ? static_cast<float>(part) / whole : 1.f; };
  const int64_t counted = complete ? file.size : received;
  return {.nowFile = file.bundleName,
          .nowFileCount = m_totalDownloadedCount + 1,
          .totalFileCount = m_totalDownloadableCount,
          .nowFileDownloadedBytes = received,
          .nowFileTotalBytes = file.size,
          .progressNowFile = share(counted, file.size),
          .totalFileDownloadedBytes = m_totalDownloadedBytes + counted,
          .totalFileTotalBytes = m_totalDownloadableBytes,
          .progressTotal = share(m_totalDownloadedBytes + counted, m_totalDownloadableBytes)};
}

Result VessaBundleDownloader::_Install(const DownloadFileInfo& file, const HttpResponse& response,
                                       const std::string& path) {
  const std::string name = file.bundleName + file.ext;
  if (response.Failure == HttpFailure::Disk) {
    return Result::WriteFailed(name + std::string(kPartialExtension), response.FileError);
  }
  // A body past what the disk has free could not be kept, whatever it is: an endless one is cut off there.
  if (response.Failure == HttpFailure::TooLarge) return Result::DiskFullError();
  if (!response.Ok()) return Result::NetworkError(response);

  const std::string partial = path + std::string(kPartialExtension);
  std::error_code error;
  // The hash alone decides: a body that has it is the file that the list names, whatever size the list gives.
  if (!file.Matches(response.Sha256)) {
    std::filesystem::remove(partial, error);
    return Result::Error(VessaBundleError::CheckHashFailed, name);
  }
  // On disk before the list names it: a power cut must not leave a record of content that never got there.
  if (!VessaBundleUtil::SyncFile(partial)) return Result::WriteFailed(name, LastSystemError());
  std::filesystem::rename(partial, path, error);
  if (error) {
    std::error_code ignored;  // the start's sweep takes what stays
    std::filesystem::remove(partial, ignored);
    return Result::WriteFailed(name, error);
  }
  if (!VessaBundleUtil::SyncFile(std::filesystem::path(path).parent_path())) {
    return Result::WriteFailed(name, LastSystemError());
  }
  if (!m_versionCFG.UpdateVersionCFG(file)) return Result::WriteFailed(kVersionFileName, LastSystemError());
  return {};
}

void VessaBundleDownloader::_RecordFailure(const DownloadFileInfo& file, const Result& result,
                                           const std::string& path) const {
  const std::string error =
      result.error == VessaBundleError::NetworkError ? result.errorString : EnumName(result.error);
  Debug::LogErrorFormat("[VessaBundleDownloder] DownloadAndSaveAssetOnDisk Error : {0}", error);

  const int32_t elapsed = TruncateToInt(Clock::UnscaledNow() - patch_started_time);
  user_patch_error::send(ip_address, elapsed, m_totalDownloadedBytes, result.responseCode, error, file.remote_path,
                         path, VessaBundleEx::ToMegaBytes(Device::FreeDiskBytes()),
                         elapsed > 0 ? m_totalDownloadedBytes / elapsed : 0);
}

}  // namespace farland
