#pragma once

#include <functional>

#include "engine/rx/observable.h"
#include "ui/framework/window.h"
#include "world/effects/floating_templates.h"

namespace farland {

enum class LinkMenuType { NONE, POLY, PET, MAX };

// Fact: a notice that stands over the field for a few seconds came up: the level-up banner, or the change of combat
// power. What a guide lays over the screen keeps clear of it while it stands.
struct HeadUpNoticeShown {
  Ref<SceneObject> notice;
};

// The root of the world's interface. Windows do not stack: each tells this controller when it opens and closes, and
// the controller clears its layer.
class BattleUIController : public SingletonClassWithoutDontDestroy<BattleUIController> {
 public:
  enum class UIMenuType { None, All, Collection, Max };

  void OpenUIProcess(UIType type);
  void CloseUIProcess(UIType type);
  // Clears the screen for a scripted moment.
  void CloseAllOpenMenu();

  // Whether a window is open over which the character window must not come up.
  bool CheckOpenAnotherMenu() const;
  // Toggles the character window, which offers itself for it.
  void OpenUnitState();
  void CloseUnitState();
  static void OfferUnitState(WindowBase& window);
  // While `talking` answers true the character window does not come up; the quest talks offer it.
  static void OfferTalkShown(Owner talk, std::function<bool()> talking);
  // While `full` answers true a side window covers the screen, and counts as a full-screen window here; the map offers
  // it.
  static void OfferFullScreenSide(Owner window, std::function<bool()> full);

  // Whether the bottom of the head-up display is shown; a full-screen window hides it. Told at every change.
  static const Observable<bool>& BottomContentsShown();
  // A left or full-screen window is opening, and what stands at the left for the moment goes.
  static const Subject<>& LeftSideCleared();

  void ShowDarkUI(bool flag) { _effect_darkUI->SetActive(flag); }
  bool IsDarkUI() const { return _effect_darkUI->ActiveInHierarchy(); }

  // All null outside the world.
  void PlayLevelUpStateEffect(int nowLevel, int preLevel);
  void PlayLevelEffect(int nowLevel, int preLevel);

  // The window to come back to after a detour to a shop.
  LinkMenuType LinkMenuTypeData() const { return _linkMenuType; }
  void SaveLinkMenu(LinkMenuType type) { _linkMenuType = type; }
  // Reopens it. Always false.
  bool CheckLinkMenu();
  // The window that a link mark reopens; the forms and pets windows offer themselves.
  static void OfferLinkMenu(LinkMenuType type, WindowBase& window);

  void CreateUI(UIMenuType uIMenuType);

  void Configure(LayoutReader& reader) override;

 private:
  void OnCreate() override;
  static void ShowBottomContents(bool show);

  Control<SceneObject> _effect_darkUI{this, "Darkness"};
  FloatingTemplates _Effects;
  std::string _CollectionTemplate;
  LinkMenuType _linkMenuType = LinkMenuType::NONE;
};

}  // namespace farland
