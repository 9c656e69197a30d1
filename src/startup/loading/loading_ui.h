#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/scenes.h"
#include "foundation/singleton.h"
#include "startup/scene_names.h"
#include "support/checked_ptr.h"
#include "world/map/map_load_state.h"

namespace farland {

class Animator;
struct AnimatorController;
class MapController;

// The loading screen, through which every change into the world and between maps goes. It exists from the scene
// "Init" on; a test that starts elsewhere has none, so ask `if (const auto loading = LoadingUI::Instance())`.
class LoadingUI : public SingletonClass<LoadingUI> {
 public:
  static constexpr std::string_view kLayout = "ui/startup/loading";

  // Without the screen when there is none, or when forced.
  static void ChangeToLoginScene(bool forceSceneManagerLoading = false);
  // Loads the scene unless it is the active one, then the map NetworkClient::MapIndex, and starts the field. The field
  // hides the screen once the player's unit is there.
  void ChangeScene(std::string sceneName);
  // A scene that has no map.
  void ChangeToDefaultScene(std::string sceneName);
  // Reads the scene and holds it back. Ignored while another is pending.
  void StartPreLoading(std::string sceneName);

  // The server has closed the game: the scene or map on its way goes no further, nor does a fetch of its files, and the
  // screen stands as it is behind the words that say why.
  void Abandon() { StopAllRoutines(); }

  void ShowLoading();
  void HideLoading();
  bool IsShown() const;

  // True from the start of a map's load until its graph, triggers and zones stand.
  bool IsProgressLoading() const { return MapLoadInProgress(); }
  void SetNowLoadingFlag(bool flag) { MapLoadInProgress() = flag; }

  // Chooses the tips of the current map.
  void Init();
  // With `nextTurn` the tip on show stays until its time is up.
  void SettingLoading(int mapIndex, bool nextTurn);
  void SetAniController(std::shared_ptr<const AnimatorController> controller);

  void Configure(LayoutReader& reader) override;
  void OnCreate() override;
  void OnStart() override;

  // The file name of the map loaded last.
  std::string mapName;

 private:
  struct LoadingAni_Data {
    std::string ImageString;
    Vec2 ImageSize{600, 600};
    // Empty until it is loaded.
    std::shared_ptr<const AnimatorController> Controller;
  };
  using Tip = TBL::FLM_Locale::Loading;

  // Scenes and maps: loading_ui.cpp.
  Routine LoadScene(std::string sceneName, bool withMap);
  // False when there is no such map, and the player is on the way back to the login.
  RoutineOf<bool> LoadMap();
  Routine LoadExtraDataAfterSceneLoad(Checked<const TBL::FLM_Stage::Stage> stage);

  // Tips and the animation: loading_ui_tips.cpp.
  void LoadAnimations();
  void RandomLogic();
  void PageLogic();
  Routine TurnRandomTips(double period);
  Routine TurnPages(double period);
  void ShowTip(const Tip& tip);
  void ShowAnimation(const LoadingAni_Data& animation);
  void ShowRandomAnimation();
  void LoadTextPrefabAsset(const std::string& key);
  void ReleaseTip();

  Control<SceneObject> _Base{this, "Base"};
  Control<Text> _LoadingDesc{this, "LoadingDesc"};
  Control<Text> _LoadingDesc2{this, "LoadingDesc2"};
  Control<SceneObject> _LoadingTipParent{this, "LoadingTipParent"};
  Control<Animator> _LoadingAni{this, "LoadingAni"};
  Control<Image> _LoadingAniImg{this, "LoadingAni"};

  std::vector<LoadingAni_Data> _LoadingAniDataList;
  TBL::LoadingType _LoadingType{};
  std::vector<Checked<const Tip>> _LoadingDataList;
  int _nowPage = 0;
  double _timeLeft = 5;
  RoutineHandle _RandomIEnumer;
  RoutineHandle _PageIEnumer;
  Ref<SceneObject> _NowTipInst;
  Ref<MapController> _NowMapData;
  std::optional<SceneChange> _preloadingAO;
};

}  // namespace farland
