#pragma once

#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/widgets.h"
#include "startup/login/login_panel.h"

namespace farland {

struct DownloadProgress;
struct StoreIAPResult;
struct VessaBundleResult;

// Brings the device up to date, keeps the player company meanwhile, and readies the tables and the store.
class PatchUI : public LoginPanel {
 public:
  // True once this run has done all of that.
  static constexpr const char* PREFS_SKIP_PATCH = "PatchUI.PREFS_SKIP_PATCH";

  bool ShowUI(LoginUI::StateChanger changer) override;
  void Configure(LayoutReader& reader) override;

 private:
  using Tips = std::vector<Checked<const TBL::FLM_Locale::Loading>>;
  enum class Step { Preview, Download };

  void OnCreate() override;
  void OnFixedStep() override;

  // The patch: patch_ui.cpp.
  void OnPreview(int32_t downloadCount, int64_t downloadSize, const VessaBundleResult& result);
  void StartDownload(int32_t downloadCount, int64_t downloadSize);
  void Download();
  void OnDownloadingPatch(const DownloadProgress& progress);
  void OnFinishedPatch(const VessaBundleResult& result, int32_t totalCount, int64_t totalBytes);
  void RecordFirstPatch() const;
  void AfterPatch();
  void OnStoreAnswer(const StoreIAPResult& result);
  void ShowPatchFailDialog(const VessaBundleResult& result, Step failed);
  void EndEntertainment();

  // Tips and title characters: patch_ui_tips.cpp.
  void PatchUITipUpdateStart();
  Routine TurnMiniGameTips(Tips tips);
  void PatchLoadingDataLoad();
  void OnPatchLoading(bool show);
  void RestartPages();
  void ShowNextPage();
  void ChooseNextPage();
  void OnClick_Btn_NextPathcLoading() { RestartPages(); }
  void ClearLoadingResource() { _PageParent->DestroyChildren(); }
  void MakeTitleView();

  Control<ProgressBar> _Progress{this, "PatchProgress"};
  Control<Text> _ProgressText{this, "PatchProgressText"};
  Control<Text> _Version{this, "PatchVersion"};
  Control<SceneObject> _MiniGame{this, "MiniGame"};
  Control<Text> _MiniGameTip{this, "MiniGameTip"};
  Control<SceneObject> _PageArea{this, "TipPages", kOptional};
  Control<SceneObject> _PageParent{this, "TipPage"};
  Control<Text> _PageText1{this, "TipTitle"};
  Control<Text> _PageText2{this, "TipText"};
  Control<Button> _NextPage{this, "Btn_NextPathcLoading", &PatchUI::OnClick_Btn_NextPathcLoading};
  // These lie outside the panel, because they outlast it.
  Ref<SceneObject> _Cover;
  std::vector<Ref<SceneObject>> _TitleParents;

  double elapsed_sec = 0;  // when the check began
  float patch_elapsed_time = 0;
  double mPrevPatchUpdatedTime = 0;

  Tips _PatchLoadingDataList;
  int _PathcLoadingNextTime = 10;
  TBL::LoadingType _PathcLoadingLoadingType = TBL::LoadingType::LoadingType_Page;
  int _PatchLoadingRandomSeed = -1;  // the page on show
  std::vector<int> _PatchLoadingOldSeedList;
  Subscription _PageTimer;
};

}  // namespace farland
