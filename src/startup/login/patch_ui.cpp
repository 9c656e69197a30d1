/*
 * Drives the patch step of the login, from the check for downloads to the hand-over to server
 * selection. ShowUI starts a preview; OnPreview goes straight to AfterPatch when nothing is to be
 * fetched, or else through StartDownload and Download to OnFinishedPatch, which joins the same
 * path. AfterPatch loads the tables and sets up the store, and OnStoreAnswer completes the route
 * and sets the flag that lets a later ShowUI skip it. Failures of the preview and of the download
 * meet in ShowPatchFailDialog, whose retry goes back to the step that failed.
 */
#include "startup/login/patch_ui.h"

#include "assets/atlas_manager.h"
#include "assets/vessa_bundle_downloader.h"
#include "data/tables/locale_text.h"
#include "data/tables/localization.h"
#include "data/tables/localize_manager.h"
#include "data/tables/table_manager.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/scene/layout.h"
#include "engine/scene/scenes.h"
#include "foundation/debug.h"
#include "foundation/log_helper.h"
#include "foundation/safe_player_prefs.h"
#include "foundation/user_log_records.h"
#include "platform/native/vessa_utils.h"
#include "platform/services/service_manager.h"
#include "platform/store/store_iap_helper.h"
#include "rules/device_rules.h"
#include "startup/login/select_server_ui.h"
#include "startup/minigame/runner_game_manager.h"
#include "startup/scene_names.h"
#include "support/numeric.h"
#include "support/strings.h"
#include "support/utf16.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

constexpr int64_t kMegabyte = 1024 * 1024;
// A download below this size starts without asking: 3 MB goes ahead, while exactly 4 MB brings up
// the question.
constexpr int64_t kSmallestAnnouncedDownload = 4 * kMegabyte;
constexpr double kProgressTextSeconds = 0.1;
constexpr double kRunnerTapsSeconds = 0.5;

void Quit(bool /*answer*/) { VessaUtils::QuitApp(); }

int64_t FreeMegabytes() { return Device::FreeDiskBytes() / kMegabyte; }

// Says what failed: a file the server lacks, a server in trouble, a server that cannot be reached or that cannot prove
// who it is, a wait that ran out. The connection breaking in the middle keeps the usual words.
std::string NetworkFailureText(const VessaBundleResult& result) {
  // Tested before the wider range below, which would also catch 404 and 410. A 503 falls through
  // to that range.
  if (result.responseCode == 404 || result.responseCode == 410) {
    return ToLocales("PatchUI_ServerLacksFile", result.responseCode);
  }
  if (result.responseCode >= 400) return ToLocales("PatchUI_ServerFailed", result.responseCode);
  if (result.failure == HttpFailure::Refused) return ToLocales("PatchUI_ServerUnreachable");
  if (result.failure == HttpFailure::Timeout) return ToLocales("PatchUI_ServerTooSlow");
  // No failure value is tested for a secure connection that could not be made, so the words of the
  // error text decide.
  if (Contains(result.errorString, "SSL") || Contains(result.errorString, "certificate")) {
    return ToLocales("PatchUI_SecureConnectionFailed");
  }
  return ToLocales("SystemMsg_Start_001");
}

// A name from the server's list may be of any length.
std::string Shortened(const std::string& text) {
  constexpr size_t kMost = 80;
  // Lengths count UTF-16 units: 80 units pass unchanged, while 81 become the first 80 and three
  // dots.
  return Utf16Length(text) <= static_cast<int>(kMost) ? text : Utf16Substring(text, 0, kMost) + "...";
}

std::string FailureText(const VessaBundleResult& result) {
  switch (result.error) {
    case VessaBundleError::CheckHashFailed: return ToLocales("PatchUI_FileDamaged", Shortened(result.errorString));
    case VessaBundleError::FileNotExist: return ToLocales("PatchUI_ListMissing");
    case VessaBundleError::JsonParsingFail: return ToLocales("PatchUI_ListUnreadable");
    case VessaBundleError::FileNotWritable: return ToLocales("PatchUI_FileNotWritable", Shortened(result.errorString));
    case VessaBundleError::ImpossibleSize: return ToLocales("PatchUI_ListSizesUnreal");
    case VessaBundleError::FolderInUse: return ToLocales("PatchUI_FolderInUse");
    // Errors without words of their own here show the text that came with the result.
    default: return result.errorString;
  }
}

void ShowDiskFull() { GlobalPopup::Instance()->OnYesPopup(ToLocales("PatchUI_DiskSpaceNotAviliable"), Quit); }

}  // namespace

FARLAND_COMPONENT(PatchUI);

void PatchUI::Configure(LayoutReader& reader) {
  reader.Read("cover", _Cover);
  reader.Read("titleParents", _TitleParents);
}

void PatchUI::OnCreate() {
  ServiceManager::Instance()->ServiceInit();
  LocalizeManager::RegisterLocales();
  _Progress->SetValue(0);
  PatchUITipUpdateStart();
  _Version->SetText("");
  PatchLoadingDataLoad();
}

void PatchUI::OnFixedStep() {
  // Adds up only while the downloader's flag is set; RecordFirstPatch sends the sum and clears the
  // flag.
  if (VessaBundleDownloader::Instance()->recordPatchTime) patch_elapsed_time += Clock::Delta();
}

bool PatchUI::ShowUI(LoginUI::StateChanger changer) {
  SetShown(true);
  stateChanger = std::move(changer);
  // The tables are loaded and the texts localized here too, since this path does not reach
  // AfterPatch, which does so otherwise. The result is false because the hand-over has already
  // been made, and true while the preview is pending.
  if (SafePlayerPrefs::GetBool(PREFS_SKIP_PATCH)) {
    TableManager::LoadTable(false, false);
    Localization::OnLocalized();
    HandOver(State::Patch, State::SelectServer);
    MakeTitleView();
    return false;
  }
  GlobalPopup::Instance()->OnNativeProgress(true);
  // The time sent by OnFinishedPatch counts from here, so it includes the preview, the wait for
  // the player's answer and any failed download that was tried again.
  elapsed_sec = Clock::Now();
  VessaBundleDownloader::Instance()->LoadPreview(this, std::bind_front(&PatchUI::OnPreview, this));
  return true;
}

void PatchUI::OnPreview(int32_t downloadCount, int64_t downloadSize, const VessaBundleResult& result) {
  LogHelper::SetLogAddress();
  _Version->SetText(FormatText("version.{0}", VessaConfigSetting::GetCurrentGameVersion()));
  GlobalPopup::Instance()->OnNativeProgress(false);
  if (result.Failed()) return ShowPatchFailDialog(result, Step::Preview);
  if (downloadCount == 0) return AfterPatch();

  OnPatchLoading(true);
  _MiniGame->SetActive(true);
  if (downloadSize < kSmallestAnnouncedDownload) return StartDownload(downloadCount, downloadSize);
  const std::string megabytes = FormatText("{0:0.00}", VessaBundleDownloader::Instance()->GetAllFileSizeMb());
  GlobalPopup::Instance()->OnYesOrNoPopup(ToLocales("SystemMsg_Start_015", megabytes),
                                          [=, panel = Ref(this)](bool yes) {
                                            if (!yes) return VessaUtils::QuitApp();
                                            // The panel may be gone by the time the player
                                            // answers, hence the check of the Ref.
                                            if (panel) panel->StartDownload(downloadCount, downloadSize);
                                          });
}

void PatchUI::StartDownload(int32_t downloadCount, int64_t downloadSize) {
  // Asks for twice the download in free space, in whole megabytes with fractions dropped: 150.9 MB
  // counts as 150 and needs 300 free, where exactly 300 is enough.
  if (2 * (downloadSize / kMegabyte) > FreeMegabytes()) return ShowDiskFull();
  if (const auto runner = RunnerGameManager::Instance()) runner->IsPatchJoin = true;
  user_patch_start::send(downloadSize, downloadCount, FreeMegabytes());
  Download();
}

// A retry after a failed download enters here, and so repeats neither the space check nor the
// start record.
void PatchUI::Download() {
  VessaBundleDownloader::Instance()->Download(this, std::bind_front(&PatchUI::OnDownloadingPatch, this),
                                              std::bind_front(&PatchUI::OnFinishedPatch, this));
}

void PatchUI::OnDownloadingPatch(const DownloadProgress& progress) {
  _Progress->SetValue(progress.progressTotal);
  // The bar moves on each report, but the text changes at most about ten times a second. A bar
  // value of 0.5 reads 50.000.
  if (Clock::Now() - mPrevPatchUpdatedTime < kProgressTextSeconds) return;
  mPrevPatchUpdatedTime = Clock::Now();
  _ProgressText->SetText(ToLocales("PatchUI_DownloadingText", FormatText("{0:N3}", _Progress->Value() * 100),
                                   progress.nowFileCount, progress.totalFileCount));
}

void PatchUI::OnFinishedPatch(const VessaBundleResult& result, int32_t totalCount, int64_t totalBytes) {
  if (result.Failed()) return ShowPatchFailDialog(result, Step::Download);
  _Progress->SetValue(1);
  user_patch_end::send(TruncateToInt(Clock::Now() - elapsed_sec), totalCount, static_cast<int32_t>(totalBytes));
  _ProgressText->SetKey("PatchUI_CompleteDownload");
  // Stops the page timer before AfterPatch clears the pages; the runner stays until the store has
  // answered.
  OnPatchLoading(false);
  AfterPatch();
}

void PatchUI::RecordFirstPatch() const {
  constexpr const char* kDone = "FIRST_PATCH_END";
  // The stored mark keeps both events from being sent again after later patches.
  if (Preferences::GetInt(kDone) != 0) return;
  EventLog& events = ServiceManager::Instance()->EventLog();
  // The exchange ends the counting in OnFixedStep, and a time is sent only when one was being
  // taken.
  if (std::exchange(VessaBundleDownloader::Instance()->recordPatchTime, false)) {
    events.Log("first_patch_elapsed_time", {{"elapsed_time", patch_elapsed_time}});
  }
  events.Log("first_patch_end");
  Preferences::SetInt(kDone, 1);
  Preferences::Save();
}

void PatchUI::AfterPatch() {
  RecordFirstPatch();
  LoginUI::isCheckedPatch() = true;
  // Stays up until OnStoreAnswer takes it down, whatever the store's answer.
  GlobalPopup::Instance()->OnNativeProgress(true);
  AtlasManager::ProcessAtlasBinding();
  MakeTitleView();
  TableManager::LoadTable(false, true);
  Localization::OnLocalized();
  const VessaConfigSetting& config = VessaConfigSetting::Instance();
  StoreIAPHelper::CreateIAP(this, config.GetCurrentZone()->billing_uri, FLM_Extentions::ToStoreType(config.market),
                            std::bind_front(&PatchUI::OnStoreAnswer, this));
  ClearLoadingResource();
}

void PatchUI::OnStoreAnswer(const StoreIAPResult& result) {
  GlobalPopup::Instance()->OnNativeProgress(false);
  // On a phone a shop under maintenance keeps nobody from playing.
  if (result.code == VessaCode::SUCCESS || (result.code == VessaCode::INAPP_SHOP_MAINTENANCE && Device::IsPhone())) {
    // Read before EndEntertainment, which switches the runner off and would make this false.
    const bool runnerShown = _MiniGame->ActiveSelf();
    EndEntertainment();
    HandOver(State::Patch, State::SelectServer);
    // A player who was jumping goes on tapping for a moment after the runner has gone.
    if (runnerShown) SelectServerUI::Instance()->HoldTaps(kRunnerTapsSeconds);
    // Set only once the store's answer lets the player go on, so a restart after a store failure
    // goes through the whole check again.
    SafePlayerPrefs::SetBool(PREFS_SKIP_PATCH, true);
    return;
  }
  const std::string text = result.error_message.empty() ? ToLocales("PatchUI_StoreFailed") : result.error_message;
  LoginUI::Instance()->ShowPopup(text, "Common_21", "Common_33", [this](bool restart) {
    if (!restart) return VessaUtils::QuitApp();
    EndEntertainment();
    Scenes::Load(scene_names::kInit);
  });
}

void PatchUI::EndEntertainment() {
  _MiniGame->SetActive(false);
  OnPatchLoading(false);
}

void PatchUI::ShowPatchFailDialog(const VessaBundleResult& result, Step failed) {
  Debug::LogErrorFormat("[{0}] {1}", EnumName(result.error), result.errorString);
  GlobalPopup::Instance()->OnNativeProgress(false);
  LoginUI& login = *LoginUI::Instance();
  const auto retry = [this, failed](bool again) {
    if (!again) return VessaUtils::QuitApp();
    if (failed == Step::Download) return Download();
    // ShowUI takes its argument by value, so the stored changer is copied before ShowUI moves it
    // back into the same member.
    ShowUI(stateChanger);
  };
  switch (result.error) {
    case VessaBundleError::NetworkError:
      return login.ShowPopup(NetworkFailureText(result), "SystemMsg_Start_011", "SystemMsg_Start_012", retry);
    // A full disk, maintenance and an expired version offer no retry: their dialogs end in
    // quitting the app.
    case VessaBundleError::DiskFull: return ShowDiskFull();
    case VessaBundleError::ServerMaintenance:
      return login.ShowOneButtonPopup(result.errorString, "SystemMsg_Start_013", Quit);
    case VessaBundleError::ExpiredVersion:
      // The address is copied into the callback, because the result is only a reference and the
      // popup answers later. Either answer quits; a yes opens the address first.
      return login.ShowOneButtonPopup(result.errorString, "SystemMsg_Start_014", [url = result.market_url](bool ok) {
        if (ok) Device::OpenUrl(url);
        VessaUtils::QuitApp();
      });
    // What the server served may be put right while the player waits, so these offer a retry too.
    default: return login.ShowPopup(FailureText(result), "SystemMsg_Start_011", "SystemMsg_Start_012", retry);
  }
}

}  // namespace farland
