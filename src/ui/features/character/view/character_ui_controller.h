#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/window.h"

namespace farland {

class BaseItemSlot;
class CharStatsDetailView;
class CharStatsViewUI;
class MenuOpenCloseManager;

// The character window at the left: what is worn beside the class portrait, and the abilities with the stat points.
// Many windows reach item deletion and the skill window through it.
class CharacterUIController : public Window<CharacterUIController, UIType::LEFT> {
 public:
  void OpenCharState(bool value) { OnUI(value); }
  bool IsShowingUI() const { return Opened(); }
  void InitUnitStateUI();
  void SelectEquipPanel();
  void SelectEquipmentTap();
  void SelectAccessoryTap();
  void SelectStatePanel();
  // For callers that must reach the stat points.
  void SelectStatePanelForce();
  bool IsOpenStatePanel() const;
  // Opens the stat tab half a second later, once the quest advice is gone.
  void ForceDelayOpenUnitState();

  // Discards what is being allocated; both views show the server's values.
  void InitCharState();
  void UpdateStats();
  void UpdateStatsTest();
  void EditCharStateOn(bool value);
  void OnDetailStats();
  void OnDetailStatsForce(bool value);
  void CheckAndShowDetailStats();
  void InitRelationStat();
  void CheckRelationStat(TBL::AbilityType abilityType);
  void InitAutoCharState();
  bool IsRelationStatOn = false;
  TBL::AbilityType SelectRelationStat = TBL::AbilityType_None;

  // The bag's free slots; may be negative.
  int32_t GetEmptyInventoryCount() const;

  // Asks before it throws away the selected item of the bag; of a stack, it asks how many first.
  void OpenItemDelete();
  void SetDeleteItemCount(int64_t count);
  void SetItemNamePopup(const BaseItemSlot& slot);
  void OpenEquipmentToolTip();
  void CloseEquipmentToolTip();
  // The enchant window, for the selected worn item.
  void OnEquipmentEnchantWindow(bool value);

  void UpdatePower(int32_t power, int32_t oldPower);
  void OnSkillInven(bool value);
  // A polymorph form's portrait, or the class's when the key names none.
  void ChangePortrait(const std::string& portraitKey);

  SceneObject& GetStateCloseBtn() const;
  SceneObject& GetStateTapObj() const;

 private:
  void OnMessageAwake() override;
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;
  void MakeClassPortrait();
  void ShowPortrait(const std::string& key);
  Routine DelayOpenUnitState();
  void ClearEquipmentSelection();
  // The accessories' places or the others.
  void ShowWornPlaces(bool accessories);
  void ConfirmDelete(int64_t count);
  void OnEquipToggle(bool on) {
    if (on) SelectEquipPanel();
  }
  void OnStateToggle(bool on) {
    if (on) SelectStatePanel();
  }
  void OnNormalToggle(bool on) {
    if (on) SelectEquipmentTap();
  }
  void OnAccessoryToggle(bool on) {
    if (on) SelectAccessoryTap();
  }

  Control<SceneObject> _EquipPanel{this, "EquipPanel"};
  Control<SceneObject> _StatsPanel{this, "StatsPanel"};
  Control<SceneObject> _StatsDetail{this, "StatsDetail"};
  Control<Button> _CloseBtn{this, "CloseBtn"};
  Control<Toggle> _EquipTab{this, "EquipTab", &CharacterUIController::OnEquipToggle};
  Control<Toggle> _StateTab{this, "StateTab", &CharacterUIController::OnStateToggle};
  Control<Toggle> _NormalTab{this, "NormalTab", &CharacterUIController::OnNormalToggle};
  Control<Toggle> _AccessoryTab{this, "AccessoryTab", &CharacterUIController::OnAccessoryToggle};
  Control<CharStatsViewUI> _Abilities{this, "Abilities"};
  Control<CharStatsDetailView> _StatPoints{this, "StatPoints"};
  Control<SceneObject> _Portrait{this, "Portrait"};
  Control<SceneObject> _NewState{this, "NewState"};
  Control<MenuOpenCloseManager> _detailStatOpenCloseManager{this, "StatsDetail"};
  Control<Button> _CloseDetail{this, "CloseDetail", &CharacterUIController::OnDetailStats};

  bool _isDetailState = false;
  bool isClassPortraitLoaded = false;
  std::string _ShownPortrait;
  Ref<SceneObject> _ClassLiveImgInst;
};

// The detail button of the equipment tab, which works while a worn item is selected.
class EquipmentAndStatsUIController : public SingletonClassWithoutDontDestroy<EquipmentAndStatsUIController> {
 public:
  void OnEquipmentDetailBtn(bool value);
  void SetItemNamePopup(const BaseItemSlot& slot);

 private:
  Control<Button> _EquipmentDetail{this, "EquipmentDetail"};
  Control<Button> _EquipmentEnchant{this, "EquipmentEnchant"};
  void OnStart() override;
};

}  // namespace farland
