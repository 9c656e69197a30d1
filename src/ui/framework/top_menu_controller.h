#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/observable.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"

namespace farland {

class MenuOpenCloseManager;
class TopMenuBtnView;

// The row of shortcuts at the top right with its indicators, and the menu that unfolds from it. The table of menu
// buttons says what is listed and when it unlocks; a button shows only while some window offers to answer it.
class TopMenuController : public SingletonClassWithoutDontDestroy<TopMenuController> {
 public:
  using Kind = TBL::MenuBtnType;

  TopMenuController();

  // A window joins the menu from its own folder, at any time:
  //   TopMenuController::Offer(this, TBL::MenuBtnType_Mail, [this] { Open(); });
  static void Offer(Owner window, Kind kind, std::function<void()> open);
  // The summon shop's shortcut, and the shop that the booster's link opens.
  static void OfferSpecialShop(Owner window, std::function<void()> open);
  static void OfferShopLink(Owner window, std::function<void()> open);
  static bool IsOffered(Kind kind);
  // A feature's store shows its news on its menu button, from its own folder and at any time; the badge follows the
  // flag while the store lives:
  //   TopMenuController::OfferBadge(this, TBL::MenuBtnType_Mail, NewMail);
  static void OfferBadge(Owner store, Kind kind, const Observable<bool>& flag);
  // The quest store tells the menu what it needs of quests, when it is made: whether a quest is cleared (a button may
  // wait for one), and the marks of the quest button (a reward or a story page waits; a mission is offered).
  struct QuestNews {
    std::function<bool(int32_t quest)> IsCleared;
    const Observable<bool>* RewardWaits = nullptr;
    const Observable<bool>* StoryWaits = nullptr;
    const Observable<bool>* MissionOffered = nullptr;
    std::function<void(int32_t quest)> Skip;  // The main quest skip.
  };
  static void OfferQuests(Owner store, QuestNews news);
  // False until the quest store has offered itself.
  static bool IsQuestCleared(int32_t quest);
  // Asks to skip that main quest; nothing until the quest store has offered itself.
  static void SkipQuest(int32_t quest);
  // The build may leave buttons out whatever the table says; the app sets the rule.
  static void SetButtonFilter(std::function<bool(Kind)> allowed) { ButtonFilter() = std::move(allowed); }
  // Opens it whatever its lock says.
  void Open(Kind kind);
  // The character's; 0 before it is known.
  static int Level();

  // The expanded menu.
  void OnClick_ExtendBtn();
  void OnClick_CloseBtn();
  void OpenExtendMenu(bool value);
  bool IsOpenExtentMenu() const { return _IsExtendOpen; }
  // `closeAll`: its turn when a full-screen window clears the screen.
  void Configure(LayoutReader& reader) override;
  // Lists what that level brings. The menu follows the character's level by itself.
  void CheckTopMenu(int level);
  // After a quest was cleared.
  void UpdateTopMenuList();
  bool IsHaveBtn(Kind kind) const { return static_cast<bool>(GetTopMenuBtn(kind)); }
  void OffExtendBtn();
  void OnTopMenu(bool value) { _BaseObj->SetActive(value); }

  // Badges.
  void CheckNewEvent(Kind kind, bool value);
  void OffNewEvent(Kind kind);
  void ClearNew();
  void CheckEventAlarm(bool value) { _EventAlram->SetActive(value); }

  // What a guide points at.
  SceneObject& GetInventoryBtn() const;
  SceneObject& GetExtendBtn() const;
  SceneObject& GetSkillBtn() const;
  SceneObject& GetCashShopBtn() const;
  Ref<SceneObject> GetTopMenuBtn(Kind kind) const;

  void OnClick_LinkShop();

  // Indicators (top_menu_indicators.cpp).

  void CheckWeight(float ratio);
  // What a weight ratio reads as: the percentage, and under it the penalty that it brings, in its colour.
  struct WeightLook {
    std::string text;
    const char* color;
  };
  static WeightLook WeightDisplay(float ratio);

  void OpenBoosterPopup() { ShowBoosterPopup(true); }
  void CloseBoosterPopup() { ShowBoosterPopup(false); }
  void ChangeBoosterImg(const std::string& name);
  void UpdateBooster(int64_t boost);

  // The bag glows in the colour of the best item gained since it was last opened.
  void NewItem(int32_t itemIndex);
  void OnGetEffect(int getItemGrade);
  void OffGetEffect(bool isRelease);

  void OnShopEffect(bool value);
  void OnStrongHelp(bool value);
  void OnMenuBtnEffect(bool value);
  void OnBtnEffect(Kind kind);
  void OffBtnEffect() { OnBtnEffect(TBL::MenuBtnType_None); }

  void UpdateRestorationNeed();
  // The restoration window offers itself for the restoration button: whether a loss waits, and how to open it.
  static void OfferRestoration(Owner window, std::function<bool()> needed, std::function<void()> open);
  // The bag tells of what arrived: the badge while something is new, and each item's table index.
  void ShowBagNews(const Observable<bool>& newItem, const Subject<int32_t>& newItemIndex);
  // Heard by the boost popup: whether it is to be shown, and the boost (told again at each report).
  static const Subject<bool>& BoosterPopupShown();
  static const Observable<int64_t>& Booster();
  // The expanded menu has opened.
  static const Subject<>& ExtendMenuOpened();
  // The countdown to the opening of the colosseum `stageIndex`, whose button then offers the way to its NPC.
  void CheckColosseumButton(std::chrono::seconds remainTimeSpan, int32_t stageIndex);
  void OfferColosseumEntry(int32_t stageIndex);
  void CheckQuestSkipBtn(Checked<const TBL::FLM_Quest::Quest> questTable);
  void OnQuestSkipBtn(bool value);
  void ShowMatchButton(bool bEnable);
  void CheckTowerModeUI(bool value) { OnTempMenu(!value); }
  void OnTempMenu(bool value) { _TempObjs->SetActive(value); }

  static constexpr int kCashShopNeedLevel = 16;

 private:
  void OnCreate() override;
  void OnStart() override;
  void FollowBadge(Kind kind, const Observable<bool>& flag);
  void WatchQuests();
  void FollowQuests(const QuestNews& news);
  static std::function<bool(Kind)>& ButtonFilter();
  void WatchIndicators();
  void InitBtnList();
  void AddBtn(Checked<const TBL::FLM_System::BtnControl> row);
  void ShowExtended(bool value);
  void UpdateShortcuts();
  void ShowNew(Kind kind, bool value);
  void ShowBoosterPopup(bool value);
  bool CheckCashShopLevel() const;
  void OpenShortcut(Kind kind);

  void OnClick_ShopBtn();
  void OnClick_SpecialShopBtn();
  void OnClick_InventoryBtn() { OpenShortcut(TBL::MenuBtnType_Inventory); }
  void OnClick_SkillBtn() { OpenShortcut(TBL::MenuBtnType_Skill); }
  void OnClick_QuestBtn() { OpenShortcut(TBL::MenuBtnType_Quest); }
  void OnClick_MatchBtn() { Open(TBL::MenuBtnType_TeamMatch); }
  void OnClick_StrongHelpBtn() { Open(TBL::MenubtnType_Tips); }
  void OnClick_EventBtn();
  void OnClick_BoosterBtn() { ShowBoosterPopup(!_IsBoosterPopupOpen); }
  void OnClick_RestorationBtn();
  void OnClick_ColosseumBtn();
  int32_t _ColosseumStageIndex = 0;
  void DoQuestSkip();

  Control<SceneObject> _BaseObj{this, "Base"};
  Control<SceneObject> _ExtendMenuObj{this, "ExtendMenu"};
  Control<SceneObject> _ExtendBtnParant{this, "Contents"};
  Control<SceneObject> _ExtendNew{this, "ExtendNew"};
  Control<SceneObject> _InventoryNew{this, "InventoryNew"};
  Control<SceneObject> _QuestSuccessNew{this, "QuestSuccessNew"};
  Control<SceneObject> _QuestAlram{this, "QuestAlarm"};
  Control<SceneObject> _EventAlram{this, "EventAlarm"};
  Control<SceneObject> _TempObjs{this, "Temporary"};
  Control<SceneObject> _ShopEffectParent{this, "ShopEffect"};
  Control<SceneObject> _MenuBtnEffectParent{this, "MenuEffect"};
  Controls<SceneObject> _GetEffects{this, "GainEffects"};
  Control<Button> _ExtendBtn, _CloseBtn, _ShopBtn, _SpecialShopBtn, _InventoryBtn, _SkillBtn, _QuestBtn, _EventBtn,
      _MatchBtn, _StrongHelpBtn, _BoosterBtn, _RestorationBtn, _ColosseumBtn, _QuestSkipBtn;
  Control<Text> _WeightRatio;
  Control<Text> _WeightPenaltyText;
  Control<Image> _InventoryFill;
  Ref<MenuOpenCloseManager> _menuOpenCloseManager;

  std::vector<Ref<TopMenuBtnView>> _ExtendBtnList;
  std::vector<Kind> _NewBtnTypeList;  // Also for buttons that are not listed yet.
  Checked<const TBL::FLM_Quest::Quest> _NowDoingQuestTable;
  int _NowGetEffect = 0;
  bool _IsExtendOpen = false;
  int _CloseTurn = 0;
  bool _IsBoosterPopupOpen = false;
};

}  // namespace farland
