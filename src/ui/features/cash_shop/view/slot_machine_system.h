#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "assets/bundle_object.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"
#include "ui/features/cash_shop/state/summon_results.h"

namespace farland {

class CeilingView;
class SlotMachineEx;
class SlotMachineSingle;

enum class EThunderType { None, Blue, Red };

// Shows the outcome of a summon: one result on a reel behind a book, several on a grid of face-down cards. The results
// join the owned polymorphs and pets before anything spins.
class SlotMachineSystem : public SingletonClassWithoutDontDestroy<SlotMachineSystem> {
 public:
  // What a summon result notice hands over (`CashShopManager::SummonResults`, heard while the world stands): nothing
  // without results or a summon group, the single view for a notice of one line, the cards for anything more.
  static void ShowSummonResults(SummonKind kind, int32_t ceilingRise, std::span<const SummonResult> results,
                                uint32_t gachaIndex);

  void ShowMultiGacha(std::vector<int32_t> resultList, uint32_t gachaIndex);
  // A line of several units of one form still shows on the one reel; all of them join the collection.
  void OpenSingle(int32_t resultIndex, uint32_t gachaIndex, int32_t copies = 1);

  // The controls of the two views.
  void StartSlotMachine(SlotMachineEx& slot);
  void SkipSlotMachine(SlotMachineEx& slot);
  void SkipAllSlotMachine();
  void Hide();
  void HoldBackKey();
  void EndInit();

  static SummonKind CheckMode(uint32_t idx);
  static int32_t GetGrade(uint32_t idx);
  static EThunderType GetThunderbolt(int32_t grade);
  std::string GetItemText() const;

  // The strip of a card: the result first, then up to 14 other outcomes of the same group, each drawn once; a group
  // of fewer rows is drawn again from the top, so that the strip is always whole.
  static std::vector<int32_t> MakeFakeCards(int32_t result, uint32_t gachaIndex);
  // One entry for each summoned unit: a line with a count of n stands n times.
  static std::vector<int32_t> SummonUnits(std::span<const SummonResult> results);
  // The strip of the single reel: the result and 14 of its table, or five copies of an item.
  std::vector<uint32_t> SG_MakeFake(uint32_t data);
  int32_t Pick();

  const std::vector<Ref<SlotMachineEx>>& Cards() const { return slotmachineList; }
  Ref<SlotMachineSingle> SingleReel() const { return slotMachineSingle; }
  bool GridShown() const;
  bool SingleShown() const;
  bool GridSpreading() const;
  CeilingView& Ceiling() const { return *_CeilingView; }

  SummonKind _SlotMachineMode = SummonKind::NONE;
  int32_t _ChangeCeilingPoint = 0;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void MulAddDataInContainer(const std::vector<int32_t>& idxs);
  void SGAddDataInContainer(int32_t idx, int32_t copies);
  void AddToCollection(uint32_t idx, SummonKind kind);
  void ChangeSlotMode(SummonKind kind);
  void Initialize();
  void FindAllSlotMachines();
  void FinCheck();
  void LoadSingleMachineResource();
  void ReleaseEffects();
  void PlayCircle();
  void StartSingle();
  void OnThunderboltEffect(uint32_t idx);
  void OffThunderboltEffect();
  void OnSingleFinished();
  Routine OpenWaitEnd();
  Routine IEReady_Wait();
  Routine IEStartSingle();
  Routine ThunderboltEffectPlay();
  Routine FinishProccess();

  // The card grid.
  Control<SceneObject> content{this, "SummonGrid"};
  Control<SceneObject> slotMachineParentObj{this, "SummonCards"};
  Control<Text> _TouchToScreen{this, "TouchToScreen"};
  Control<Button> _TouchToScreenBtn{this, "TouchToScreenBtn", &SlotMachineSystem::Hide};
  Control<Button> _OpenAllSlotMachine{this, "OpenAllSlotMachine", &SlotMachineSystem::SkipAllSlotMachine};
  Control<CeilingView> _CeilingView{this, "CeilingView"};
  Control<BundleObject> multiGachaBg{this, "multiGachaBg"};
  Control<BundleObject> effect_book_allOpen_start_card_lineBG{this, "effect_book_allOpen_start_card_lineBG"};
  std::vector<Ref<SlotMachineEx>> slotmachineList;
  std::vector<int32_t> resultList;
  uint32_t gachaIndex = 0;
  RoutineHandle _OpenAllWatch;

  // The single view.
  Control<SceneObject> singleView{this, "SummonSingle"};
  Control<Button> _SingleTap{this, "SingleTap", &SlotMachineSystem::EndInit};
  Control<SceneObject> Circle{this, "Circle"};
  Control<SlotMachineSingle> slotMachineSingle{this, "SingleReel"};
  Control<SceneObject> slotMachineBorder{this, "SingleBorder"};
  Control<SceneObject> _ResultBtn{this, "ResultBtn"};
  Control<Text> sgItemText{this, "SingleItemText"};
  Control<SceneObject> _ResultPolyTitle{this, "ResultPolyTitle"};
  Control<SceneObject> _ResultPolyTitleBg{this, "ResultPolyTitleBg"};
  Control<SceneObject> _EffectImpact{this, "EffectImpact"};
  Control<SceneObject> _Effect_SlotMachineBg{this, "EffectSlotMachineBg"};
  Control<SceneObject> _EffectNoOpen{this, "EffectNoOpen"};
  Control<SceneObject> _EffectOpenDoor{this, "EffectOpenDoor"};
  Control<SceneObject> _Effect_SlotMachineBg2{this, "EffectSlotMachineBg2"};
  Control<SceneObject> _Effect_SlotMachineActive{this, "EffectSlotMachineActive"};
  Controls<SceneObject> _EffectRanks{this, "EffectRanks"};
  Controls<SceneObject> _Effect_Thunderbolts{this, "EffectThunderbolts"};
  std::array<Ref<SceneObject>, 20> _EffectInstances;
  uint32_t itemResult = 0;
  uint32_t sgGachaIdx = 0;
  bool SKIP_WAIT = false;
  bool READY_WAIT = false;
  bool WAIT_SLOT = false;
  RoutineHandle _ReadyWait;
  RoutineHandle _StartSingle;
  RoutineHandle ThunderboltEffectIEnumator;
  RoutineHandle fpc;
};

}  // namespace farland
