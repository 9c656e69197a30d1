#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "ui/features/pets/state/collection_shelf.h"
#include "ui/features/pets/view/collection_effects.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

class CollectionSlot;
class SlotMachine;

// What the forms' and the pets' windows share: the list with its grade tabs and ownership filter, the selection, the
// new marks, and the fusion tab with its reel. The two windows differ only in what a `Family` tells: their records,
// their cells, their recipes and how many materials a fusion takes.
class CollectionFrame : public WindowBase {
 public:
  CollectionFrame();

  // A record of the collection: a form or a pet, with its count and (for forms) level.
  using Entry = CollectionShelf::Record;
  struct Recipe {
    int32_t index = 0;
    uint32_t gachaIndex = 0;
    uint32_t costItemIndex = 0;
    uint32_t costItemCnt = 0;
  };

  // The grid's cell of that entry, or none.
  Ref<CollectionSlot> CellOf(int32_t index) const;
  Ref<CollectionSlot> SelectedSlot() const { return _Selected; }
  void SelectSlotView(CollectionSlot& cell);
  void SetSelection(Ref<CollectionSlot> cell);
  void ChangeCategory(int32_t grade, SelectHaveTap have);
  bool InCompose() const { return _InCompose; }
  const std::vector<Ref<CollectionSlot>>& ComposeSlots() const { return _ComposeSlots; }

  // The fusion tab (collection_compose.cpp).
  bool CheckGrade(const CollectionSlot* candidate) const;
  void ClickComposeSlot(CollectionSlot& slot, bool effect);
  // A fusion slot's copy goes back to its entry.
  void GiveBack(int32_t index);
  void FindEmptySlot();
  void RestoreCompose();
  void ClearCompose();
  void CheckComposeBtn();
  void AutoEnterSlotLogic();
  void OnClick_ComposeBtn();
  // The reel.
  static void ReComposeGachaTable(std::vector<std::pair<uint32_t, int32_t>>& entries, int32_t pickIndex,
                                  const std::function<double()>& chance);
  // The first position after the front whose unit is the result, counted in the list the reel shows.
  static int32_t SwapPosition(const std::vector<int32_t>& reelUnits, int32_t result);
  static int32_t ThunderOf(int32_t grade) { return grade == 3 ? 1 : grade >= 4 ? 2 : 0; }

 protected:
  // The family's.
  virtual std::vector<Entry> Records() const = 0;
  virtual int32_t GradeOf(int32_t index) const = 0;
  virtual std::optional<CollectionShelf::Place> PlaceOf(int32_t index) const = 0;
  virtual std::string NameOf(int32_t index) const = 0;
  virtual size_t MaterialCount() const = 0;
  virtual std::optional<Recipe> FindRecipe(int32_t grade, const std::vector<int32_t>& materials) const = 0;
  virtual void SendCombine(const Recipe& recipe, std::vector<int32_t> materials) = 0;
  virtual int32_t UnitOfItem(uint32_t itemIndex) const = 0;
  virtual const std::vector<int32_t>& NewMarks() const = 0;
  virtual void ClearNewMarks() = 0;
  virtual bool IsPet() const = 0;
  // The detail of the tab in front, for a selected cell or none.
  virtual void ShowDetail(Ref<CollectionSlot> cell) = 0;
  virtual void ReelFinish(int32_t result) = 0;
  virtual void ReelSkip(int32_t result) = 0;
  virtual Routine ReelResultEffect(int32_t result) = 0;
  // Opens on the window's first tab.
  virtual void OnFrameOpened() = 0;
  // The effects of the window's own pages, made once for as long as they live.
  virtual void LoadDesignResource() = 0;
  // Destroys every effect of the window (but a background that lives while it is open); the next opening makes
  // them again.
  virtual void ReleaseEffects();
  // The design toggle came on.
  virtual void OnDesignToggle() { ShowDesignTab(true); }

  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;

  void MakeList();
  void ClearList();
  void AddEntry(const Entry& entry);
  // The cell of that index shows its entry again.
  void FollowShelf(int32_t index);
  void UpdateTitles(bool forCombine);
  void SelectFirstSlot();
  void OnTapNew(int32_t index);
  void ClearNewList();
  void OffTapNewAll();
  // Leaves the fusion for a page of the list: all entries, the first one chosen. The pages but the form change
  // offer the ownership filter.
  void ShowDesignTab(bool ownershipFilter);
  void ShowComposeTab();
  // The glow of each fusion slot, and behind them, for a fusion that is ready; grade 0 for none.
  void ActiveComposeBtn(bool value, int32_t grade);
  void OnBlockScreen(bool value);
  void OnClick_ShopLinkBtn();
  // The aura of the selected entry's grade, or none.
  void OnGradeEffect(int32_t grade);
  void OffComposeBackEffect();
  void OffThunderboltEffect();
  void OnThunderboltEffect(int32_t kind);
  Routine StartShakeSuccessObj();

  // The fusion's answer and its reveal.
  void CombineSuccessProcess(int32_t result);
  void OnClick_EffectStartBtn();
  void OnClick_EffectSkipBtn();
  void OnClick_ResultBtn();
  void ComposeSlotMachineFinish();
  Routine ComposeStartEffect();
  Routine ThunderboltEffectPlay();
  Routine ComposeEndEffect();
  void MakeSlotMachine();
  void CloseResultData();

  CollectionShelf _Shelf{[this](int32_t index) { return PlaceOf(index); }};
  // The shelf's entries in the grid's order; the window chooses what a tap selects.
  BoundList<CollectionSlot, Shared<ShelfEntry>> _Grid{this, "SlotsGrid"};
  Ref<CollectionSlot> _Selected;
  int32_t _SelectClassTap = 0;
  SelectHaveTap _SelectHaveTap = SelectHaveTap::All;
  bool _InCompose = false;
  bool _sendServerReq = false;
  std::optional<Recipe> _SelectCombine;
  std::vector<std::pair<uint32_t, int32_t>> _ResultGachas;  // item index, unit
  std::vector<int32_t> ReqCombineList;
  int32_t _GetResultIndex = 0;
  std::vector<Ref<CollectionSlot>> _ComposeSlots;

  Control<Button> _CloseBtn{this, "CloseBtn"};
  Control<Button> _ShopLinkBtn{this, "ShopLinkBtn"};
  Control<SceneObject> _DesignObj{this, "DesignObj"};
  Control<SceneObject> _ComposeObj{this, "ComposeObj"};
  Control<SceneObject> _BottomTab{this, "BottomTab"};
  Control<Text> _NoEntries{this, "NoEntries"};
  Control<Toggle> _DesignToggle{this, "DesignToggle"};
  Control<Toggle> _ComposeToggle{this, "ComposeToggle"};
  Control<Toggle> _AllBottomToggle{this, "AllBottomToggle"};
  Control<Toggle> _HaveBottomToggle{this, "HaveBottomToggle"};
  Control<Toggle> _NotHaveBottomToggle{this, "NotHaveBottomToggle"};
  std::array<Control<Toggle>, 7> _GradeToggles{
      Control<Toggle>{this, "Total_Toggle"},   Control<Toggle>{this, "NormalToggle"},
      Control<Toggle>{this, "HighRankToggle"}, Control<Toggle>{this, "Rare_Toggle"},
      Control<Toggle>{this, "Hero_Toggle"},    Control<Toggle>{this, "Legend_Toggle"},
      Control<Toggle>{this, "Epic_Toggle"}};
  std::array<Control<SceneObject>, 6> _GradeNew{
      Control<SceneObject>{this, "New_Normal"}, Control<SceneObject>{this, "New_HighRank"},
      Control<SceneObject>{this, "New_Rare"},   Control<SceneObject>{this, "New_Hero"},
      Control<SceneObject>{this, "New_Legend"}, Control<SceneObject>{this, "New_Epic"}};

  Control<Text> _Cost{this, "Cost"};
  Control<Button> _AutoBtn{this, "AutoBtn"};
  Control<Button> _ComposeBtn{this, "ComposeBtn"};
  Control<SceneObject> _ComposeSetOkEffect{this, "ComposeSetOkEffect"};
  Control<SceneObject> _Effect_ComposeBtn_Back{this, "Effect_ComposeBtn_Back"};
  Control<SceneObject> _Effect_ComposeBtn_Front{this, "Effect_ComposeBtn_Front"};
  Control<SceneObject> _SuccessObj{this, "SuccessObj"};
  Control<SlotMachine> _ComposeSlotMachine{this, "ComposeSlotMachine"};
  Control<Button> _EffectStartBtn{this, "EffectStartBtn"};
  Control<Button> _EffectSkipBtn{this, "EffectSkipBtn"};
  Control<Button> _ResultBtn{this, "ResultBtn"};
  Control<SceneObject> _Circle{this, "Circle"};
  Control<SceneObject> _Effect_StartReady{this, "EffectNoOpen"};
  Control<SceneObject> _Effect_OpenDoor{this, "EffectOpenDoor"};
  Control<SceneObject> _Effect_EndCompose{this, "EffectImpact"};
  Control<SceneObject> _Effect_SlotMachineBg{this, "Effect_SlotMachineBg"};
  Control<SceneObject> _Effect_SlotMachineActive{this, "Effect_SlotMachineActive"};
  Control<SceneObject> _SlotMachineBg{this, "SlotMachineBg"};
  // Their children, in the layout's order: one end effect per grade, and the bolts.
  Control<SceneObject> _Effect_EndRankComposes{this, "EndRankComposes"};
  Control<SceneObject> _Effect_Thunderbolts{this, "Thunderbolts"};
  Control<SceneObject> _ResultTitle{this, "ResultTitle"};
  Control<Text> _ResultName{this, "ResultName"};
  Control<SceneObject> _BlockScreenObj{this, "BlockScreen"};

  // Anchors found by their family's names: the grade auras (seven, the last without one), the glows behind the
  // fusion slots (by grade, from rare up) and those of each slot (by slot, then grade).
  std::vector<Ref<SceneObject>> _GradeEffects;
  std::vector<Ref<SceneObject>> _ReadyBacks;
  std::vector<std::vector<Ref<SceneObject>>> _SlotReadies;
  EffectSlots _ComposeEffects;
  EffectSlots _RevealEffects;

  RoutineHandle _Thunderbolt;
  RoutineHandle _ComposeEnd;
  RoutineHandle _Shake;
};

struct FormKind;
struct PetKind;

// The half of a window that differs between the forms and the pets only in the tables, the store's request and the
// reel's calls that it goes through: written once, over the kind (collection_kinds.cpp).
template <class Kind>
class CollectionKindFrame : public CollectionFrame {
 public:
  CollectionKindFrame();

 protected:
  int32_t GradeOf(int32_t index) const override;
  std::optional<CollectionShelf::Place> PlaceOf(int32_t index) const override;
  size_t MaterialCount() const override;
  bool IsPet() const override;
  std::optional<Recipe> FindRecipe(int32_t grade, const std::vector<int32_t>& materials) const override;
  void SendCombine(const Recipe& recipe, std::vector<int32_t> materials) override;
  int32_t UnitOfItem(uint32_t itemIndex) const override;
  const std::vector<int32_t>& NewMarks() const override;
  void ClearNewMarks() override;
  void ReelFinish(int32_t result) override;
  void ReelSkip(int32_t result) override;
  Routine ReelResultEffect(int32_t result) override;
};

extern template class CollectionKindFrame<FormKind>;
extern template class CollectionKindFrame<PetKind>;

}  // namespace farland
