#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/window.h"

namespace farland {

class Unit2D;

// One skill entry of the balance panel's skill list: whose skill it plays, and which.
class BalanceToolSkillData : public Component {
 public:
  uint32_t entityOwnerID = 0;
  uint32_t skillID = 0;
  Ref<Button> _useBtn;
};

// The testers' panel on the test grounds: the game server's six test switches for the own character, summoning and
// removing monsters, removing buffs, and playing a unit's skills on the spot without the server.
class BalanceToolUI : public Window<BalanceToolUI, UIType::RIGHT> {
 public:
  struct DataInfo {
    uint32_t index = 0;
    std::string data;
  };

  static constexpr uint32_t kTestSkill = 1010301;

  // Asks the server for the switches, and opens when they arrive.
  void Show();
  void RequestRemoveEntity(int entityId);
  void RequestRemoveBuff(int buffIndex);
  static std::vector<uint32_t> GetSkillList(uint32_t unitIndex);
  static std::vector<uint32_t> GetSkillList(const Unit2D& unit);
  // The unit the player picked, else the own.
  static Ref<Unit2D> GetSkillOwner();
  void OpenSkill();
  void Test();
  void ShowProcessing(bool flag);

  // The unit that a summon asks for: the index typed by hand, else the dropdown's choice; none for neither.
  static std::optional<uint32_t> SummonUnit(std::string_view typedIndex, std::string_view caption,
                                            const std::vector<DataInfo>& units);
  // The low 16 bits of a whole number; none for any other text.
  static std::optional<int16_t> SummonCount(std::string_view text);

  std::vector<DataInfo> units;

 private:
  void OnMessageAwake() override;
  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnSummonChanged();
  void OnClick_ButtonApply();
  void OnClick_ButtonSummon();
  void OnClick_ButtonKillAll();
  void OnClick_ButtonKillAllBuffs();
  void OnClick_ButtonSkills() { OpenSkill(); }
  void OnClick_ButtonCameraTest();
  void OnClick_closeBTN();
  void UseSkill(const BalanceToolSkillData& entry, int32_t targetId);

  Control<Toggle> _ToggleUndead{this, "ToggleUndead"};
  Control<Toggle> _ToggleMovable{this, "ToggleMovable"};
  Control<Toggle> _ToggleAttackable{this, "ToggleAttackable"};
  Control<Toggle> _ToggleResurrection{this, "ToggleResurrection"};
  Control<Toggle> _ToggleSkillSucceed{this, "ToggleSkillSucceed"};
  Control<Toggle> _ToggleNoMana{this, "ToggleNoMana"};
  Control<Button> _ButtonApply{this, "ButtonApply", &BalanceToolUI::OnClick_ButtonApply};
  Control<Button> _ButtonKillAll{this, "ButtonKillAll", &BalanceToolUI::OnClick_ButtonKillAll};
  Control<Button> _ButtonKillAllBuffs{this, "ButtonKillAllBuffs", &BalanceToolUI::OnClick_ButtonKillAllBuffs};
  Control<Dropdown> _DropdownSummonIndex{this, "DropdownSummonIndex"};
  Control<TextInput> _InputSummonIndex{this, "InputSummonIndex"};
  Control<TextInput> _InputSummonCnt{this, "InputSummonCnt"};
  Control<Dropdown> _DropDownArea{this, "DropDownArea"};
  Control<Button> _ButtonSummon{this, "ButtonSummon", &BalanceToolUI::OnClick_ButtonSummon};
  Control<Button> _ButtonSkills{this, "ButtonSkills", &BalanceToolUI::OnClick_ButtonSkills};
  Control<Button> _ButtonCameraTest{this, "ButtonCameraTest", &BalanceToolUI::OnClick_ButtonCameraTest};
  Control<Image> _Processing{this, "Processing"};
  Control<SceneObject> _SkillPopup{this, "SkillPopup"};
  Control<Button> _closeBTN{this, "closeBTN", &BalanceToolUI::OnClick_closeBTN};
  Control<Button> _SCROLLVIEW_PREFAB{this, "SCROLLVIEW_PREFAB"};
  Control<ScrollView> _Content{this, "Content"};
};

}  // namespace farland
