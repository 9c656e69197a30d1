#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/state/character_records.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/pets/view/collection_frame.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

class Animator;
class Effect;
class PolySlot;
class ViewItemSlot;

// One ability of a form or a pet, and the colour of a value of 0 and more.
struct AbilityLine {
  TBL::AbilityType Type{};
  int32_t Value = 0;
  Color Plus{100 / 255.f, 1, 0, 1};
};

// One ability of a form or a pet (ui/pets/buff_row): its name, and its value in its plus colour (or red below 0).
class PolyUIBuffView : public Component {
 public:
  void SettingView(const AbilityLine& line);

 private:
  void SettingColor(Color plusColor, Color minusColor);

  Color PlusColor;
  Color MinusColor;
  Control<Text> _BuffTitle{this, "Title"};
  Control<Text> _BuffValue{this, "Value"};
};
using AbilityList = BoundList<PolyUIBuffView>;

// One completion bonus of a form: the level that unlocks it (greyed until then), its ability and its value; a total
// row sums the bonuses of one ability over every owned form.
struct CompleteBuff {
  TBL::AbilityType Type{};
  int32_t Value = 0;
  int32_t UnlockLevel = 0;  // 0 for a total.
  bool Unlocked = false;

  // A total takes one more form's bonus.
  void AddBuffValue(int32_t addValue) { Value += addValue; }
};

// One line of the completion bonuses: ui/pets/complete_row.
class PolyUICompleteBuffView : public Component {
 public:
  void SettingView(const CompleteBuff& buff);

 private:
  Control<Text> _BuffLv{this, "Level"};
  Control<Text> _BuffTitle{this, "Title"};
  Control<Text> _BuffValue{this, "Value"};
};

// Shows the abilities of an apply-ability chain in a list, one line for each type above 0; values of 0 and more in
// `plusColor`.
void PolyBuffBuffSetting(uint32_t applyAbilityIndex, AbilityList& list, Color plusColor);
// The values of a book page; those of the chosen abilities read white.
inline constexpr Color kBookPlus{100 / 255.f, 1, 0, 1}, kChosenPlus{1, 1, 1, 1};
// The scroll of that type that a change or a summon spends: the bag's first stack, or the table's first such item with
// none. Returns the amount held.
int64_t ShowScroll(ViewItemSlot& slot, TBL::ItemType type);
// A form's face over its grade and its name; below 1, the character's own look.
void SettingPolySkin(int32_t polyIndex, Image& image, Image& background, Text& name);
// A form's attack type; hidden for a unit without fighting values.
void PolyTypeSetting(int32_t polyIndex, Image& icon, Text& text);
// The chosen look and abilities as the forms windows show them: each choice's face, grade and name, the look's attack
// type, and the abilities' effects.
struct ChosenFormsView {
  Image& LookImage;
  Image& LookBackground;
  Text& LookName;
  Image& AbilityImage;
  Image& AbilityBackground;
  Text& AbilityName;
  Image& AttackTypeIcon;
  Text& AttackType;
  AbilityList& Effects;
};
// From the player's choices; with `keepTypeForOwnLook` the character's own look leaves the attack type as it was.
void ShowChosenForms(const ChosenFormsView& view, bool keepTypeForOwnLook);
// The unit's own effect in a window's view of it, in place of the one before; a name of one character or less takes
// it away.
void SettingRootEffect(Component& window, SceneObject& root, Ref<Effect>& slot, const std::string& file);
// "35.5%" for 355,000 millionths; exact, so 999,999 reads 99.9999%.
std::string ChanceText(int32_t millionths);

// The forms: the book page with the apply button, the costume page with its level-up and completion buffs, the fusion
// of three spares, and the change of look and abilities.
class PolyUI : public SingletonClassWithoutDontDestroy<PolyUI, CollectionKindFrame<FormKind>> {
 public:
  enum class PolyMenuType { All, Dictionary, Design, Compose, Skin, Max };
  static bool IsOpen() { return InstanceExists() && Instance()->Opened(); }
  // Opens on a tab: the item description and the costume pieces open the costume page.
  void OpenSelectTap(PolyMenuType tab);
  void CheckCanPoly(const PolySlot& slot);
  void ReqPolyAction(const PolySlot& poly);

 protected:
  std::vector<Entry> Records() const override;
  std::string NameOf(int32_t index) const override;
  void ShowDetail(Ref<CollectionSlot> cell) override;
  void OnFrameOpened() override;
  void OnDesignToggle() override { ShowPage(PolyMenuType::Design); }
  void OnMessageStart() override;
  void LoadDesignResource() override { _DesignEffects.Load(); }
  void ReleaseEffects() override;
  void OnClosed() override;

 private:
  void ConfigureExtraObservers() override;
  void ShowPage(PolyMenuType tab);
  void SettingDictionaryView(const PolySlot& slot);
  void SettingDesignView(const PolySlot& slot);
  // The level of the book page and of the costume page.
  void SettingCostumneLevel(const PolySlot& slot);
  // The costume page's buff list, by the total toggle.
  void SettingCostumeBuffs(const PolySlot& slot);
  void NeedItemSetting(const PolySlot& slot);
  void PolyLevelBuffSetting(const PolySlot& slot);
  void PolyTotalBuffSetting();
  void SettingLastPolySkin();
  Routine PolyUnitSetting(int32_t polyIndex, bool owned);
  void OnClick_CosplayBtn();
  void OnClick_CostumeMakeLinkBtn();
  void OnClick_MakeBtn();
  void OnClick_SelectViewPolyBtn();
  void OnClick_SelectAbilityPolyBtn();
  void OnClick_SkinChangeBtn();
  void OnCostumeRaised(int32_t polyIndex, int32_t level);
  // The cells of a form follow its new level.
  void SetCellLevels(int32_t polyIndex, int32_t level);
  Routine CostumeLevelUpAction(int32_t polyIndex, int32_t level);
  Routine CostumeLevelUpFailAction();
  // The pieces flash with the level line.
  void OnCostumeLevelUpEffect(bool value);
  // The button and its glow.
  void ActiveMakeBtn(bool value);
  // Portraits: the small one in place of the unit, and the large viewer, upright or turned.
  void CheckChangeViewBtn(int32_t polyUnitIndex, bool owned);
  void OffPortraitBtns();
  void ShowLiveView(bool live);
  void OnClick_ChangePortraitBtn();
  void OpenPortraitViewer(bool turned);
  void ReleasePortraits();
  void ReleaseMiniPortrait();
  Routine LoadPortrait(std::string key, bool turned);
  Routine LoadMiniPortrait(std::string key);
  std::string PortraitOfSelection() const;

  PolyMenuType _PolyMenuType = PolyMenuType::Dictionary;
  int _UnitLoads = 0;
  bool _MakeSent = false;
  // Opened on a tab by an item: the guide hears of no opening.
  bool _OpeningOnTab = false;

  Control<Toggle> _DictionaryToggle{this, "DictionaryToggle"};
  Control<SceneObject> _DictionaryObj{this, "DictionaryObj"};
  Control<SceneObject> _CostumeObj{this, "CostumeObj"};
  Control<SceneObject> _SkinObj{this, "SkinObj"};
  Control<SceneObject> _PolyUintObj{this, "PolyUintObj"};
  Control<Image> _PolyAni{this, "PolyAni"};
  Control<Animator> _AnimatorPoly{this, "PolyAni"};
  Control<SceneObject> _RootEffect{this, "RootEffect"};
  Ref<Effect> _RootPolyEffect;
  Control<Text> _DictionaryCostumeName{this, "DictionaryCostumeName"};
  Control<Text> _DictionaryCostumeLevel{this, "DictionaryCostumeLevel"};
  Control<Image> _AttackTypeIcon{this, "AttackTypeIcon"};
  Control<Text> _AttackType{this, "AttackType"};
  AbilityList _BuffContent{this, "BuffContent", "ui/pets/buff_row"};
  Control<ViewItemSlot> _ViewItemSlot{this, "ViewItemSlot"};
  Control<Button> _CosplayBtn{this, "CosplayBtn"};
  Control<Text> _CostumeName{this, "CostumeName"};
  Control<Text> _CostumeLevel{this, "CostumeLevel"};
  Control<SceneObject> _NoUpgradeTitle{this, "NoUpgradeTitle"};
  Control<SceneObject> _NeedItems{this, "NeedItems"};
  std::array<Control<SceneObject>, 7> _NeedSlots{
      Control<SceneObject>{this, "NeedSlot1"}, Control<SceneObject>{this, "NeedSlot2"},
      Control<SceneObject>{this, "NeedSlot3"}, Control<SceneObject>{this, "NeedSlot4"},
      Control<SceneObject>{this, "NeedSlot5"}, Control<SceneObject>{this, "NeedSlot6"},
      Control<SceneObject>{this, "NeedSlot7"}};
  std::array<Control<SceneObject>, 7> _NeedSlotEffects{
      Control<SceneObject>{this, "NeedSlot1Effect"}, Control<SceneObject>{this, "NeedSlot2Effect"},
      Control<SceneObject>{this, "NeedSlot3Effect"}, Control<SceneObject>{this, "NeedSlot4Effect"},
      Control<SceneObject>{this, "NeedSlot5Effect"}, Control<SceneObject>{this, "NeedSlot6Effect"},
      Control<SceneObject>{this, "NeedSlot7Effect"}};
  Control<SceneObject> _SuccessPerObj{this, "SuccessPerObj"};
  Control<Text> _SuccessPer{this, "SuccessPer"};
  Control<Button> _MakeBtn{this, "MakeBtn"};
  Control<Toggle> _NowBuffToggle{this, "NowBuffToggle"};
  Control<Toggle> _TotalBuffToggle{this, "TotalBuffToggle"};
  BoundList<PolyUICompleteBuffView> _CompleteContent{this, "CompleteContent", "ui/pets/complete_row"};
  Control<SceneObject> _CostumeLevelUpEffect{this, "CostumeLevelUpEffect"};
  Control<SceneObject> _CostumeLevelUpFailEffect{this, "CostumeLevelUpFailEffect"};
  Control<Image> _SelectViewPolyImg{this, "SelectViewPolyImg"};
  Control<Image> _SelectViewPolyBg{this, "SelectViewPolyBg"};
  Control<Text> _SelectViewPolyName{this, "SelectViewPolyName"};
  Control<Image> _SelectAbilityPolyImg{this, "SelectAbilityPolyImg"};
  Control<Image> _SelectAbilityPolyBg{this, "SelectAbilityPolyBg"};
  Control<Text> _SelectAbilityPolyName{this, "SelectAbilityPolyName"};
  Control<Image> _SkinAttackTypeIcon{this, "SkinAttackTypeIcon"};
  Control<Text> _SkinAttackType{this, "SkinAttackType"};
  AbilityList _SkinBuffContent{this, "SkinBuffContent", "ui/pets/buff_row"};
  Control<ViewItemSlot> _SkinScrollItemSlot{this, "SkinScrollItemSlot"};
  Control<Button> _SkinChangeBtn{this, "SkinChangeBtn"};
  Control<SceneObject> _LiveView{this, "LiveView"};
  Control<SceneObject> _PortraitViewObj{this, "PortraitViewObj"};
  Control<Button> _ChangePortraitBtn{this, "ChangePortraitBtn"};
  Control<Button> _ViewPortraitBtn{this, "ViewPortraitBtn"};
  Control<SceneObject> _PortraitViewer{this, "PortraitViewer"};
  Control<SceneObject> _HalfPortraitObj{this, "HalfPortraitObj"};
  Control<SceneObject> _HalfPortraitParent{this, "HalfPortraitParent"};
  Control<SceneObject> _FullPortraitObj{this, "FullPortraitObj"};
  Control<SceneObject> _FullPortraitParent{this, "FullPortraitParent"};
  Ref<SceneObject> _HalfPortraitInst;
  Ref<SceneObject> _FullPortraitInst;
  Ref<SceneObject> _MiniPortraitInst;
  RoutineHandle _LargePortrait;
  RoutineHandle _MiniPortrait;
  RoutineHandle _LevelUp;
  EffectSlots _DesignEffects;
  Control<SceneObject> _Effect_MakeBtn_Back{this, "MakeBtn_Back"};
  Control<SceneObject> _Effect_MakeBtn_Up{this, "MakeBtn_Up"};
};

// The pets: the collection with each pet's abilities and the summon, and the fusion of four spares.
class PetUI : public SingletonClassWithoutDontDestroy<PetUI, CollectionKindFrame<PetKind>> {
 public:
  static bool IsOpen() { return InstanceExists() && Instance()->Opened(); }
  void UpdatePetSummonScroll();
  // Summons from a quick cell: the first pet scroll of the bag, or its message.
  static void SummonWithScroll(const PetInfo& pet, bool quick);

 protected:
  std::vector<Entry> Records() const override;
  std::string NameOf(int32_t index) const override;
  void ShowDetail(Ref<CollectionSlot> cell) override;

 private:
  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnFrameOpened() override;
  void OnClosed() override;
  void LoadDesignResource() override { _DesignEffects.Load(); }
  void ReleaseEffects() override;
  Routine SettingDesignView(int32_t petIndex, bool owned);
  void OnClick_PetSummonBtn();

  int _PortraitLoads = 0;
  EffectSlots _DesignEffects;
  // The window's background, made at each opening and let go at each closing.
  EffectSlots _BgEffect;

  Control<Text> _PetName{this, "PetName"};
  Control<Image> _PetAni{this, "PetAni"};
  Control<Animator> _AnimatorPet{this, "PetAni"};
  Control<SceneObject> _RootEffect{this, "RootEffect"};
  Ref<Effect> _RootPetEffect;
  AbilityList _BuffContent{this, "BuffContent", "ui/pets/buff_row"};
  Control<ViewItemSlot> _ViewItemSlot{this, "ViewItemSlot"};
  Control<Button> _PetSummonBtn{this, "PetSummonBtn"};
};

}  // namespace farland
