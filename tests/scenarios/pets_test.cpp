#include <algorithm>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "net/client/network_client.h"
#include "protocol/messages/poly_pet.h"
#include "protocol/messages/use_item.h"
#include "sandbox/field/field.h"
#include "sandbox/messages/pets.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/cash_shop/view/cash_shop_ui.h"
#include "ui/features/cash_shop/view/slot_machine.h"
#include "ui/features/cash_shop/view/slot_machine_item.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/items/view/craft_ui.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/features/items/view/quick_slot_view.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/pets/view/collection_slot.h"
#include "ui/features/pets/view/collection_windows.h"
#include "ui/features/pets/view/quick_pet_ui.h"
#include "ui/features/pets/view/quick_poly_ui.h"
#include "world/entities/pet_2d.h"

namespace farland {
namespace {

constexpr int32_t kPolyScroll = 11130001, kPetScroll = 11140001;
constexpr int32_t kSlimeForm = 301, kGoblinForm = 302, kSkeletonForm = 305, kFighterForm = 306, kGunnerForm = 309,
                  kAbyssDemonForm = 314;
constexpr int32_t kSlimeUnit = 20001, kFighterUnit = 10001;
constexpr int32_t kFox = 101, kWolfCub = 103, kStormFox = 110;

class PetsScenario : public ItemScenario {
 protected:
  static PolyUI& Forms() { return *PolyUI::Instance(); }
  static PetUI& Pets() { return *PetUI::Instance(); }

  // With a look, abilities and two pets chosen before.
  sandbox::Character& Enter() {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    anna.level = 20;
    sandbox::Collection& owned = sandbox::CollectionOf(anna);
    owned.lastView = kSlimeForm;
    owned.lastAbility = kSkeletonForm;
    owned.recentPets = {kWolfCub, kFox};
    EnterWorld(anna);
    WaitUntilFree();
    ui.WaitForHidden("MapBanner");
    return anna;
  }
  void OpenFromMenu(std::string_view text) {
    ui.Tap("ExtendBtn");
    ui.Run(0.4);
    ui.TapText(text);
    ui.Run(0.6);
  }
  static Ref<CollectionSlot> CellOf(const CollectionFrame& frame, int32_t index) { return frame.CellOf(index); }
  void TapCell(const CollectionFrame& frame, int32_t index) {
    ui.Tap(CellOf(frame, index)->Object());
    ui.Run(0.2);
  }
  static int32_t FormCount(int32_t index) {
    for (const auto& form : UserInfo::Instance()->PolyList) {
      if (form->PolymorphIndex == index) return form->PolymorphCount;
    }
    return 0;
  }
  static int32_t PetCount(int32_t index) {
    for (const auto& pet : UserInfo::Instance()->PetList) {
      if (pet->PetIndex == index) return pet->PetCount;
    }
    return 0;
  }
  // Puts the bag's item on the bar and uses it from there, as a player would.
  void UseFromTheBar(int32_t itemIndex, int slot) {
    QuickSlotView& view = *QuickSlotController::Instance()->quickSlotViewList[slot];
    if (view.IsEmpty()) {
      OpenBag();
      TapItem(itemIndex);
      ui.Tap(view.Object());
      ui.Tap("CloseBtn");
      ui.Run(0.4);
    }
    ui.Tap(view.Object());
    ui.Run(0.4);
  }
  int StrOnTheSheet() {
    ui.Tap("UnitStateBtn");
    ui.Run(0.3);
    ui.Tap("StateTab");
    ui.Run(0.2);
    const int str = std::stoi(ui.TextOf("StrFigure"));
    ui.Tap("CloseBtn");
    ui.Run(0.3);
    return str;
  }
  // The client's collection and the server's agree.
  static void ExpectSameCollection(sandbox::Character& character) {
    const sandbox::Collection& owned = sandbox::CollectionOf(character);
    for (const auto& [index, form] : owned.forms) EXPECT_EQ(FormCount(index), form.count) << "form " << index;
    for (const auto& [index, count] : owned.pets) EXPECT_EQ(PetCount(index), count) << "pet " << index;
  }
  // Through the reel to its result, skipping the spin or not.
  // The light across the spinning reel shows nowhere outside the reveal's panel.
  void ExpectReelLightInsideThePanel() {
    const Rect panel = RectTransform::Of(ui.Find("SuccessPanel")).ScreenRect();
    const std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
      if (!object.ActiveInHierarchy()) return;
      const Rect shown = RectTransform::Of(object).VisibleRect();
      if (!shown.Empty()) EXPECT_EQ(panel.Union(shown), panel) << object.Path();
      for (SceneObject* child : object.Children()) walk(*child);
    };
    for (const char* holder : {"Effect_SlotMachineActive", "Effect_SlotMachineBg"}) walk(ui.Find(holder));
  }
  void Reveal(bool skip) {
    ui.WaitForShown("EffectStartBtn");
    ui.Run(0.6);
    // Start stands amid the room that the result's name will take: no empty half of the panel under it, and the
    // panel keeps its size when the name comes.
    const Rect panel = RectTransform::Of(ui.Find("SuccessPanel")).ScreenRect();
    const Rect start = RectTransform::Of(ui.Find("EffectStartBtn")).ScreenRect();
    EXPECT_LE(start.y - panel.y, 64.f) << "room under Start";
    ui.Tap("EffectStartBtn");
    ui.Run(1.2);
    ExpectReelLightInsideThePanel();
    if (skip) {
      ui.Tap("EffectSkipBtn");
    }
    // Close comes where Start was and stays there as the result's name comes above it.
    ui.WaitForShown("ResultBtn", 20);
    const Rect close = RectTransform::Of(ui.Find("ResultBtn")).ScreenRect();
    ui.WaitForShown("ResultName", 20);
    ui.Run(0.1);
    EXPECT_EQ(RectTransform::Of(ui.Find("ResultBtn")).ScreenRect(), close);
    EXPECT_EQ(RectTransform::Of(ui.Find("SuccessPanel")).ScreenRect().Size(), panel.Size());
  }
};

// A form's look goes to the unit and an other form's abilities to the character; the quick window changes back.
TEST_F(PetsScenario, ChangingFormTakesTheLookAndTheAbilitiesAndTheQuickWindowChangesBack) {
  sandbox::Character& anna = Enter();
  const int str = StrOnTheSheet();
  OpenFromMenu("Forms");
  ASSERT_TRUE(PolyUI::IsOpen());
  ui.Screenshot("poly_book");

  // An owned form shows its portrait small in place of the unit, and large in the viewer, upright or turned.
  ui.Tap("ChangePortraitBtn");
  ui.Run(0.3);
  EXPECT_TRUE(ui.IsShown("PortraitViewObj"));
  EXPECT_FALSE(ui.IsShown("PolyAni"));
  ui.Tap("ViewPortraitBtn");
  ui.Run(0.5);
  EXPECT_TRUE(ui.IsShown("HalfPortraitObj"));
  ui.Screenshot("poly_portrait");
  ui.Tap("HalfPortraitRotateBtn");
  ui.Run(0.3);
  EXPECT_TRUE(ui.IsShown("FullPortraitObj"));
  ui.Tap("FullPortraitCloseBtn");
  EXPECT_FALSE(ui.IsShown("PortraitViewer"));
  TapCell(Forms(), kGoblinForm);
  EXPECT_TRUE(ui.IsShown("PolyAni")) << "a selection shows the unit again";
  TapCell(Forms(), 313);
  EXPECT_FALSE(ui.IsShown("ViewPortraitBtn")) << "a form not owned has no portrait";

  ui.Tap("SkinToggle");
  EXPECT_FALSE(ui.IsShown("BottomTab")) << "the change offers every form";
  TapCell(Forms(), kSlimeForm);
  ui.Tap("SelectViewPolyBtn");
  TapCell(Forms(), kSkeletonForm);
  ui.Tap("SelectAbilityPolyBtn");
  EXPECT_EQ(UserInfo::Instance()->LastPolyViewIndex, kSlimeForm);
  EXPECT_EQ(UserInfo::Instance()->LastPolyAbilityIndex, kSkeletonForm);
  ui.Screenshot("poly_skin");
  const int64_t scrolls = Items().GetItemCountByIndex(kPolyScroll);
  ui.Tap("SkinChangeBtn");
  EXPECT_EQ(FramesLeavingHerOut(2), 0) << "in the new form";
  ui.WaitUntil([] { return Me().PolyUnitIndex == kSlimeUnit; }, "the slime's look");
  EXPECT_FALSE(PolyUI::IsOpen());
  {
    const Ref<SceneObject> portrait = CharacterUIController::Instance()->Object().Find("Portrait");
    ASSERT_TRUE(portrait);
    EXPECT_TRUE(std::ranges::any_of(portrait->Children(), [](const SceneObject* shown) {
      return shown->Name().find("portrait_slime") != std::string::npos;
    })) << "the character window shows the slime";
  }
  EXPECT_EQ(Items().GetItemCountByIndex(kPolyScroll), scrolls - 1);
  ui.Run(0.5);
  EXPECT_EQ(StrOnTheSheet(), str + 3) << "the skeleton's abilities";

  // A scroll that names no form opens the quick window.
  UseFromTheBar(kPolyScroll, 2);
  ui.WaitUntil([] { return PolyFastUI::IsOpen(); }, "the quick window");
  ui.Run(0.4);
  PolyFastUI& quick = *PolyFastUI::Instance();
  ui.Screenshot("quick_poly_choices");
  ui.Tap("ViewPolySelectBtn");
  ui.Tap(*quick.GetFastPolyByIndex(kFighterForm));
  ui.Screenshot("quick_poly");
  ui.Tap("SelectSkinBtn");
  ui.Tap("AbilityPolySelectBtn");
  ui.Tap(*quick.GetFastPolyByIndex(kSlimeForm));
  ui.Tap("SelectSkinBtn");
  ui.Tap("ChangeSkinBtn");
  ui.WaitUntil([] { return Me().PolyUnitIndex == kFighterUnit; }, "the fighter's look again");
  ui.WaitUntil([] { return !PolyFastUI::IsOpen(); }, "the quick window closing");
  ui.Run(0.5);
  EXPECT_EQ(StrOnTheSheet(), str) << "the slime gives no strength";
  EXPECT_EQ(sandbox::CollectionOf(anna).view, kFighterForm);
}

// The tutorial's quick form step lifts the look's button, the first form, accept, the abilities' button, the first
// form again, accept, and then the change, each once the one before was tapped; a tap on a select button holds
// further taps off for half a second.
TEST_F(PetsScenario, TheTutorialsQuickFormStepLiftsEachButtonInTurn) {
  Enter();
  TutorialUI& tutorial = *TutorialUI::Instance();
  tutorial.SetNowTutorialIndex(1000005);
  PolyFastUI::Instance()->Open();
  ui.WaitUntil([] { return PolyFastUI::IsOpen(); }, "the quick window");
  for (const char* name :
       {"ViewPolySelectBtn", "001", "SelectSkinBtn", "AbilityPolySelectBtn", "001", "SelectSkinBtn", "ChangeSkinBtn"}) {
    ui.WaitUntil(
        [&] {
          const Ref<SceneObject> target = tutorial.FocusTarget();
          return target && target->Name() == name && target->Get<Canvas>() &&
                 target->Get<Canvas>()->SortOrder() == TutorialUI::kTargetOrder;
        },
        name);
    ui.Tap(*tutorial.FocusTarget());
    ui.Run(0.1);
    if (std::string_view(name).ends_with("PolySelectBtn")) {
      EXPECT_TRUE(ui.IsShown("TouchBlock")) << "no click block after " << name;
      ui.WaitUntil([&] { return !ui.IsShown("TouchBlock"); }, "the click block's end");
    }
  }
  ui.WaitUntil([] { return !PolyFastUI::IsOpen(); }, "the quick window closing");
  tutorial.SetNowTutorialIndex(0);
}

// The book's apply button sends the chosen look and abilities and remembers its own form once; a refusal changes
// nothing.
TEST_F(PetsScenario, TheApplyButtonRemembersItsFormOnceAndARefusalKeepsTheForm) {
  Enter();
  const size_t recent = UserInfo::Instance()->LastPolyList.size();
  OpenFromMenu("Forms");
  TapCell(Forms(), kGoblinForm);
  EXPECT_FALSE(ui.IsShown("CosplayNeed")) << "both are chosen";
  ui.Tap("CosplayBtn");
  EXPECT_FALSE(PolyUI::IsOpen());
  ui.WaitUntil([] { return Me().PolyUnitIndex == kSlimeUnit; }, "the chosen look, not the goblin's");
  ASSERT_EQ(UserInfo::Instance()->LastPolyList.size(), recent + 1);
  EXPECT_EQ(UserInfo::Instance()->LastPolyList.front()->PolymorphIndex, kGoblinForm);

  // A later change from elsewhere remembers nothing.
  UseFromTheBar(kPolyScroll, 2);
  ui.WaitUntil([] { return PolyFastUI::IsOpen(); }, "the quick window");
  ui.Run(0.4);
  ui.Tap("ViewPolySelectBtn");
  ui.Tap(*PolyFastUI::Instance()->GetFastPolyByIndex(kFighterForm));
  ui.Tap("SelectSkinBtn");
  ui.Tap("ChangeSkinBtn");
  ui.WaitUntil([] { return Me().PolyUnitIndex == kFighterUnit; }, "the fighter's look");
  EXPECT_EQ(UserInfo::Instance()->LastPolyList.size(), recent + 1);

  Script().Refuse(PacketID::CTS_USE_POLY_CHANGE_REQ, ErrorCode::eFailure_Item_NotExist);
  const int64_t scrolls = Items().GetItemCountByIndex(kPolyScroll);
  ui.Run(3);  // the scroll's reuse delay
  UseFromTheBar(kPolyScroll, 2);
  ui.WaitUntil([] { return PolyFastUI::IsOpen(); }, "the quick window");
  ui.Run(0.4);
  ui.Tap("ViewPolySelectBtn");
  ui.Tap(*PolyFastUI::Instance()->GetFastPolyByIndex(kSlimeForm));
  ui.Tap("SelectSkinBtn");
  ui.Tap("ChangeSkinBtn");
  ui.WaitForText("You do not have enough Form Scroll.");
  ui.Run(0.5);
  EXPECT_EQ(Me().PolyUnitIndex, kFighterUnit);
  EXPECT_TRUE(PolyFastUI::IsOpen());
  EXPECT_EQ(Items().GetItemCountByIndex(kPolyScroll), scrolls);
}

// A certain level-up raises the form, its cell and the character's completion buff; the button sends once.
TEST_F(PetsScenario, RaisingACostumeUnlocksItsBuff) {
  sandbox::Character& anna = Enter();
  OpenFromMenu("Forms");
  // Each page starts over the whole list.
  ui.Tap("HaveBottomToggle");
  ui.Tap("DesignToggle");
  EXPECT_TRUE(ui.Find("AllBottomToggle").Get<Toggle>()->IsOn());
  // One that cannot be raised offers no levels.
  TapCell(Forms(), kAbyssDemonForm);
  EXPECT_TRUE(ui.IsShown("NoUpgradeTitle"));
  EXPECT_EQ(ui.Find("CompleteContent").Children().size(), 0u);
  TapCell(Forms(), kGoblinForm);
  EXPECT_EQ(ui.TextOf("CostumeLevel"), "");
  EXPECT_FALSE(ui.IsShown("SuccessPer")) << "a certain step shows no chance";
  ui.Screenshot("poly_design");
  const int32_t hp = CharacterInfo::Instance()->PolyAblilityData.Get(TBL::AbilityType_Hp);
  ui.Tap("MakeBtn");
  ui.Tap("MakeBtn");
  ui.WaitUntil([this] { return ui.IsShown("NeedSlot1Effect"); }, "the pieces flashing");
  EXPECT_EQ(ui.TextOf("CostumeLevel"), "") << "the page follows a second later";
  const auto form = ui.Find("PolyAni").Get<Animator>();
  const auto played = [&form] { return form->NormalizedTime() * form->StateLength(); };
  const std::string state(form->StateName());
  const float before = played();
  ui.WaitUntil([] { return CellOf(Forms(), kGoblinForm)->Level() == 1; }, "the new level");
  EXPECT_EQ(ui.TextOf("CostumeLevel"), "Lv.1");
  ui.Run(0.1);
  ui.Screenshot("poly_design_levelup");
  EXPECT_EQ(form->StateName(), state);
  EXPECT_GT(played(), before + 0.9f) << "the form goes on moving through the level-up, not started over";
  EXPECT_EQ(Script().Received<CTS_POLY_COMPLETION_REQ>().size(), 1u) << "the second tap sent nothing";
  EXPECT_EQ(sandbox::CollectionOf(anna).forms[kGoblinForm].level, 1);
  EXPECT_EQ(CharacterInfo::Instance()->PolyAblilityData.Get(TBL::AbilityType_Hp), hp + 10);
  EXPECT_EQ(CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Hp), sandbox::ActorOf(World(), anna).stats.MaxHp())
      << "the server counts the costume too";
  ui.Run(2.2);
  EXPECT_EQ(ui.TextOf("CostumeLevel"), "Lv.1");
  EXPECT_EQ(ui.TextOf("SuccessPer"), "80%");
  ui.Tap("TotalBuffToggle");
  ui.Run(0.2);
  ui.Screenshot("poly_design_total");
  ExpectSameItems(anna);

  // Leaving the page before the answer: the pieces are spent and the level is booked all the same.
  Script().Delay(PacketID::CTS_POLY_COMPLETION_REQ, 1);
  ui.Tap("MakeBtn");
  ui.Tap("ComposeToggle");
  ui.Run(0.2);
  ASSERT_FALSE(Forms().SelectedSlot());
  ui.Run(1.5);
  const int32_t level = sandbox::CollectionOf(anna).forms[kGoblinForm].level;
  ASSERT_EQ(Script().Received<CTS_POLY_COMPLETION_REQ>().size(), 2u);
  for (const auto& form : UserInfo::Instance()->PolyList) {
    if (form->PolymorphIndex == kGoblinForm) EXPECT_EQ(form->PolymorphLevel, level);
  }
  ExpectSameItems(anna);
}

// Three spares of one grade go in, one new form comes out of the reel; the next fusion skips the spin.
TEST_F(PetsScenario, FusingThreeFormsThroughTheReel) {
  sandbox::Character& anna = Enter();
  OpenFromMenu("Forms");
  // A cell frames itself when touched, from the start at each touch, and lets the frame go a second later.
  const auto effectIn = [](const CollectionSlot& cell, std::string_view anchor, std::string_view key) {
    Ref<SceneObject> shown = cell.Object().Find(anchor);
    return shown && shown->ActiveInHierarchy() ? shown->Find(key) : Ref<SceneObject>();
  };
  const Ref<CollectionSlot> touched = CellOf(Forms(), kGoblinForm);
  EXPECT_FALSE(effectIn(*touched, "ClickEffect", "effect_slot_touch_01"));
  for (int tap = 0; tap < 2; ++tap) {
    ui.Tap(touched->Object());
    const Ref<SceneObject> touch = effectIn(*touched, "ClickEffect", "effect_slot_touch_01");
    ASSERT_TRUE(touch) << tap;
    const auto scale = [&] { return touch->GetInChildren<Image>()->Object().LocalScale().x; };
    const float start = scale();
    ui.Run(0.2);
    EXPECT_GT(scale(), start + 0.05f) << "the frame grows as it plays, from the start at each touch: " << tap;
    ui.Run(0.9);
    EXPECT_FALSE(effectIn(*touched, "ClickEffect", "effect_slot_touch_01")) << "gone a second after the touch: " << tap;
  }
  ui.Tap("SkinToggle");
  ui.Tap("ComposeToggle");
  ui.Run(0.2);
  EXPECT_FALSE(ui.IsShown("SkinObj")) << "the fusion covers the change page";
  ui.Tap("AutoBtn");
  ui.Run(0.3);
  const int32_t material = Forms().ComposeSlots().front()->Index();
  EXPECT_EQ(CellOf(Forms(), material)->Count(), FormCount(material) - 1) << "a placed copy leaves the list";
  // Another page gives the placed copies back.
  ui.Tap("DictionaryToggle");
  ui.Run(0.2);
  EXPECT_EQ(CellOf(Forms(), material)->Count(), FormCount(material));
  ui.Tap("ComposeToggle");
  ui.Run(0.2);
  ui.Tap("AutoBtn");
  ui.Run(0.3);
  for (const auto& slot : Forms().ComposeSlots()) EXPECT_TRUE(slot->HasRow());
  ui.Screenshot("poly_compose");
  // Each fusion slot bursts as its form is set; a list cell has no such effect.
  for (const auto& slot : Forms().ComposeSlots()) EXPECT_TRUE(effectIn(*slot, "SetEffect", "effect_polyslot_set"));
  const Ref<CollectionSlot> cell = CellOf(Forms(), kGoblinForm);
  EXPECT_FALSE(cell->Object().Find("SetEffect")->Find("effect_polyslot_set"));
  const auto before = sandbox::CollectionOf(anna).forms;
  ui.Tap("ComposeBtn");
  ui.Tap("ComposeBtn");
  Reveal(false);
  EXPECT_EQ(Script().Received<CTS_POLY_COMBINE_REQ>().size(), 1u);
  // The group holds an entry that is no form: the reel leaves it out and still stops on the result, which it shows.
  const SlotMachine& reel = *ui.Find("ComposeSlotMachine").Get<SlotMachine>();
  const std::vector<int32_t> materials = Script().Received<CTS_POLY_COMBINE_REQ>().back().CombinePolyIndexList;
  int32_t result = 0;
  for (const auto& [index, form] : sandbox::CollectionOf(anna).forms) {
    const auto used = static_cast<int32_t>(std::ranges::count(materials, index));
    if (form.count - (before.contains(index) ? before.at(index).count : 0) + used == 1) result = index;
  }
  EXPECT_EQ(reel.originalItemArray.front(), result);
  EXPECT_EQ(reel.originalItemArray.size(), 15u);
  for (const auto& item : reel.SlotItemList()) {
    if (item->Object().ActiveSelf()) EXPECT_EQ(static_cast<int32_t>(item->_PolyTable->Index), result);
  }
  ui.Run(0.5);
  ui.Screenshot("poly_reveal");
  ExpectSameCollection(anna);
  ExpectSameItems(anna);
  ui.Tap("ResultBtn");
  ui.Run(0.2);

  ui.Tap("AutoBtn");
  ui.Run(0.3);
  ui.Tap("ComposeBtn");
  Reveal(true);
  ExpectSameCollection(anna);
  ui.Tap("ResultBtn");
}

// A fusion answered without its result is logged, and the fusion button asks again on the next tap.
TEST_F(PetsScenario, AFusionAnsweredWithoutItsResultLeavesTheButtonWorking) {
  Enter();
  OpenFromMenu("Forms");
  ui.Tap("SkinToggle");
  ui.Tap("ComposeToggle");
  ui.Run(0.2);
  ui.Tap("AutoBtn");
  ui.Run(0.3);
  Script().Answer(PacketID::CTS_POLY_COMBINE_REQ,
                  [](sandbox::Call& call) { call.Reply(STC_POLY_COMBINE_ACKT{.UpdateItem = UpdateItemInfoT{}}); });
  ExpectLoggedError("absent");
  ui.Tap("ComposeBtn");
  ui.WaitUntil([this] { return Script().Count(PacketID::CTS_POLY_COMBINE_REQ) == 1; }, "the fusion");
  ui.Run(0.5);
  ui.Tap("ComposeBtn");
  ui.WaitUntil([this] { return Script().Count(PacketID::CTS_POLY_COMBINE_REQ) == 2; }, "a second fusion", 3);
  Reveal(true);
  ui.Tap("ResultBtn");
}

// A pet comes to the character's side, follows it and strikes with it; four spares fuse into a new one.
TEST_F(PetsScenario, ASummonedPetFollowsAndFightsAndFourPetsFuse) {
  sandbox::Character& anna = Enter();
  StageInEmptyMeadow(anna);
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kMeadow; }, "the meadow", 20);
  ui.WaitForField();
  OpenFromMenu("Pets");
  ASSERT_TRUE(PetUI::IsOpen());
  // A hero's red frame glows red behind the pet.
  TapCell(Pets(), kStormFox);
  EXPECT_TRUE(ui.IsShown("PetGradeEffect_04"));
  ui.Screenshot("pet_window_hero");
  TapCell(Pets(), kFox);
  ui.Screenshot("pet_window");
  // The background's embers drift between the panels: none on the window's bottom edge or through the pet's stage.
  {
    SceneObject& embers = ui.Find("PetUI/BgEffectParent");
    const Rect stage = SolidPartOf(*ui.Find("PetAni").Parent()->Parent());
    const Rect room = RectTransform::Of(*ui.Find("GradeTabs").Parent())
                          .ScreenRect()
                          .Union(RectTransform::Of(ui.Find("DesignObj")).ScreenRect());
    const Rect window = RectTransform::Of(ui.Find("PetUI/Base")).ScreenRect();
    ExpectBackdropBetween(embers, stage, room, window);
  }
  const int64_t scrolls = Items().GetItemCountByIndex(kPetScroll);
  ui.Tap("PetSummonBtn");
  ui.WaitUntil([] { return Me().MyPet && Me().MyPet->EntityType == kFox; }, "the fox");
  EXPECT_FALSE(PetUI::IsOpen());
  EXPECT_EQ(Items().GetItemCountByIndex(kPetScroll), scrolls - 1);
  EXPECT_EQ(UserInfo::Instance()->LastPetList.front()->PetIndex, kFox);

  const Vec3 away = Me().Position() + Vec3(3, 0, 0);
  ui.TapAt(OnScreen(away));
  EXPECT_EQ(FramesLeavingHerOut(2), 0) << "the pet's first steps after her";
  WalkTo(away);
  ui.Run(2);
  EXPECT_LT(glm::distance(Me().MyPet->Position(), Me().Position()), 2.5f) << "the pet kept up";

  const sandbox::Staging stage(World(), anna);
  const auto slime = WaitForUnit(stage.Spawn(kSlime, Me().Position() + Vec3(1.5f, 0, 0)).id);
  TapUnit(*slime);
  ui.Run(0.5);
  TapUnit(*slime);
  ui.WaitUntil([] { return Me().MyPet->IsSkillPlaying; }, "the pet's strike");
  ui.Screenshot("pet_in_world");

  OpenFromMenu("Pets");
  ui.Tap("ComposeToggle");
  ui.Run(0.2);
  ui.Tap("AutoBtn");
  ui.Run(0.3);
  for (const auto& slot : Pets().ComposeSlots()) EXPECT_TRUE(slot->HasRow());
  ui.Tap("ComposeBtn");
  // The list beneath counts the new pet at once: nothing of it shows through the reveal before the reel tells.
  ui.WaitForShown("EffectStartBtn");
  {
    SceneObject& list = *ui.Find("PetUI/GradeTabs").Parent();
    const Rect panel = RectTransform::Of(ui.Find("SuccessPanel")).ScreenRect();
    EXPECT_EQ(ChangedWhenHidden(ui, list, RectTransform::Of(list).ScreenRect(),
                                [&](Vec2 point) { return !panel.Contains(point); }),
              0);
  }
  Reveal(true);
  ExpectSameCollection(anna);
  ui.Screenshot("pet_reveal");
}

// The back key during a fusion's reveal goes through the reveal as its buttons do, and never closes the window over an
// unseen result: Start, nothing while the door opens, Skip, then Close; only then the window.
TEST_F(PetsScenario, TheBackKeyGoesThroughAFusionsRevealBeforeItClosesTheWindow) {
  sandbox::Character& anna = Enter();
  OpenFromMenu("Pets");
  ui.Tap("ComposeToggle");
  ui.Run(0.2);
  ui.Tap("AutoBtn");
  ui.Run(0.3);
  ui.Tap("ComposeBtn");
  ui.WaitForShown("EffectStartBtn");
  ui.Run(0.6);

  ui.PressBack();
  EXPECT_TRUE(PetUI::IsOpen());
  EXPECT_TRUE(ui.IsShown("EffectSkipBtn")) << "the back key started the reel";
  ui.PressBack();
  ui.Run(0.2);
  EXPECT_TRUE(ui.IsShown("EffectSkipBtn")) << "the door is still opening";
  ui.Run(1);
  ui.PressBack();
  ui.WaitForShown("ResultName", 20);
  EXPECT_TRUE(PetUI::IsOpen());
  ui.Screenshot("pet_reveal_back_key");
  ui.PressBack();
  EXPECT_FALSE(ui.IsShown("SuccessObj"));
  EXPECT_TRUE(PetUI::IsOpen());
  ExpectSameCollection(anna);
  ui.PressBack();
  ui.Run(0.6);
  EXPECT_FALSE(PetUI::IsOpen());
}

// The quick pet window lists the recent pets; a first tap chooses, a second summons.
TEST_F(PetsScenario, TheQuickPetWindowSummonsOnTheSecondTap) {
  Enter();
  UseFromTheBar(kPetScroll, 3);
  ui.WaitUntil([] { return PetFastUI::IsOpen(); }, "the quick pet window");
  ui.Run(0.4);
  ui.Screenshot("quick_pet");
  ui.Tap("1_3");
  EXPECT_TRUE(Script().Received<CTS_USE_PET_SUMMON_REQ>().empty());
  // Another scroll from the bar finds the window open and leaves it, its choice included, as it was.
  UseFromTheBar(kPetScroll, 3);
  ui.Tap("1_3");
  ui.WaitUntil([] { return Me().MyPet && Me().MyPet->EntityType == kWolfCub; }, "the wolf cub");
  EXPECT_FALSE(PetFastUI::IsOpen());
}

// The quick pet window's menu counts the owned pets of each grade, and an option lists them (a cell is named by its
// pet's order); the recent pets come back with the first option.
TEST_F(PetsScenario, TheQuickPetWindowListsTheOwnedPetsOfTheChosenGrade) {
  Enter();
  UseFromTheBar(kPetScroll, 3);
  ui.WaitUntil([] { return PetFastUI::IsOpen(); }, "the quick pet window");
  ui.Run(0.4);
  std::vector<std::string> labels;
  for (const DropdownOption& option : ui.Find("DropdownMenu").Get<Dropdown>()->Options())
    labels.push_back(option.Label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Recent pets", "All(6)", "Legend(0)", "Hero(1)", "Rare(1)", "High(1)",
                                              "Normal(3)"}));
  const auto listed = [&] {
    std::vector<std::string> names;
    for (const SceneObject* cell : ui.Find("LastPetGrid").Get<ScrollView>()->Content().Children()) {
      names.push_back(cell->Name());
    }
    return names;
  };
  const auto choose = [&](int option) {
    ui.Tap("DropdownMenu");
    ui.Tap("DropdownList/Option" + std::to_string(option));
    ui.Run(0.2);
  };
  EXPECT_EQ(listed(), (std::vector<std::string>{"1_1", "1_3"}));
  const struct {
    int option;
    std::vector<std::string> cells;
  } cases[] = {{6, {"1_3", "1_2", "1_1"}}, {4, {"1_7"}}, {1, {"1_10", "1_7", "1_4", "1_3", "1_2", "1_1"}}, {2, {}}};
  for (const auto& [option, cells] : cases) {
    choose(option);
    EXPECT_EQ(listed(), cells) << option;
    EXPECT_EQ(ui.IsShown("NoPets"), cells.empty()) << option;
  }
  choose(0);
  EXPECT_EQ(listed(), (std::vector<std::string>{"1_1", "1_3"}));
}

// A card's form or pet, obtained while the window is closed, is marked new in its cell and on its grade's tab until
// the window closes.
TEST_F(PetsScenario, ACardsFormOrPetIsMarkedNewUntilTheWindowCloses) {
  sandbox::Character& anna = Enter();
  constexpr int32_t kFoxCard = 11070201, kElderFormCard = 11130304, kElderForm = 304;
  OpenBag();
  UseItem(kFoxCard);
  ui.WaitUntil([] { return PetCount(kFox) == 6; }, "the card's fox");
  UseItem(kElderFormCard);
  ui.WaitUntil([] { return FormCount(kElderForm) == 1; }, "the card's form");
  ExpectSameCollection(anna);
  ui.Tap("CloseBtn");
  ui.Run(0.3);
  OpenFromMenu("Pets");
  EXPECT_TRUE(CellOf(Pets(), kFox)->Object().Find("New")->ActiveSelf());
  EXPECT_TRUE(ui.IsShown("New_Normal"));
  // The window's effects are made once for as long as they live; the close button lets go of them.
  const auto auraEffects = [] { return Pets().Object().Find("PetGradeEffect_03")->ChildCount(); };
  EXPECT_EQ(auraEffects(), 1);
  ui.Tap("CloseBtn");
  ui.Run(0.3);
  EXPECT_EQ(auraEffects(), 0);
  OpenFromMenu("Forms");
  EXPECT_TRUE(CellOf(Forms(), kElderForm)->Object().Find("New")->ActiveSelf());
  ui.Tap("CloseBtn");
  ui.Run(0.3);
  OpenFromMenu("Pets");
  EXPECT_FALSE(CellOf(Pets(), kFox)->Object().Find("New")->ActiveSelf());
  EXPECT_FALSE(ui.IsShown("New_Normal"));
  EXPECT_EQ(auraEffects(), 1) << "made again, once";
}

// The shop and costume maker links leave the window for the cash shop or the crafting window, whose close button
// brings it back. Left another way, the road back ends there: that window opened later on its own closes alone.
TEST_F(PetsScenario, TheLinksComeBackToTheWindowOnlyFromTheWindowTheyOpened) {
  Enter();
  struct Link {
    const char* button;
    std::function<bool()> isOpen;
    std::function<void()> open;
  };
  const Link links[] = {
      {"ShopLinkBtn", [] { return CashShopUI::IsOpen(); }, [] { CashShopUI::OpenCashShop(); }},
      {"CostumeMakeLinkBtn", [] { return CraftUI::IsOpen(); }, [] { CraftUI::Instance()->Open(); }},
  };
  for (const Link& link : links) {
    SCOPED_TRACE(link.button);
    OpenFromMenu("Forms");
    ui.Tap(link.button);
    ui.Run(0.5);
    EXPECT_FALSE(PolyUI::IsOpen());
    ASSERT_TRUE(link.isOpen());
    ui.Tap("CloseBtn");
    ui.Run(0.5);
    EXPECT_FALSE(link.isOpen());
    EXPECT_TRUE(PolyUI::IsOpen()) << "the close button goes back";
    ui.Tap("CloseBtn");
    ui.Run(0.5);
    ASSERT_FALSE(PolyUI::IsOpen());

    OpenFromMenu("Forms");
    ui.Tap(link.button);
    ui.Run(0.5);
    ASSERT_TRUE(link.isOpen());
    ui.PressBack();
    ui.Run(0.5);
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(PolyUI::IsOpen());
    link.open();
    ui.Run(0.5);
    ASSERT_TRUE(link.isOpen());
    ui.Tap("CloseBtn");
    ui.Run(0.5);
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(PolyUI::IsOpen()) << "opened on its own, it goes back to nothing";
    if (PolyUI::IsOpen()) ui.Tap("CloseBtn");
    ui.Run(0.5);
  }
}

// Each form's book page tells the kind of combat that its icon shows, and the change tells that of the chosen look.
TEST_F(PetsScenario, AFormsCombatIsTheKindItsIconShows) {
  Enter();
  OpenFromMenu("Forms");
  int told = 0;
  for (const auto& form : TBL::FLM_Poly::RootObject::root().Poly) {
    if (!form.IsView || !TableManager::GetUnitData(form.PolyUnitIndex)) continue;
    TapCell(Forms(), static_cast<int32_t>(form.Index));
    const bool melee = form.ClassImgFile == "poly_class_melee";
    EXPECT_EQ(ui.TextOf("AttackType"), melee ? "Close combat" : "Ranged") << "form " << form.Index;
    ++told;
  }
  EXPECT_GE(told, 10);
  ui.Tap("SkinToggle");
  TapCell(Forms(), kGunnerForm);
  ui.Tap("SelectViewPolyBtn");
  EXPECT_EQ(ui.TextOf("SkinAttackType"), "Ranged");
  ui.Screenshot("poly_skin_gunner");
}

// The worn form is among the effects, where ending it gives the character back its own look and abilities.
TEST_F(PetsScenario, TheWornFormEndsFromTheEffects) {
  sandbox::Character& anna = Enter();
  const int str = StrOnTheSheet();
  OpenFromMenu("Forms");
  ui.Tap("CosplayBtn");
  ui.WaitUntil([] { return Me().PolyUnitIndex == kSlimeUnit; }, "the chosen look");
  ui.Run(0.5);
  EXPECT_EQ(StrOnTheSheet(), str + 3) << "the skeleton's abilities";

  ui.Tap("OpenBuffList");
  ui.Run(0.3);
  const std::string line = fmt::format("HeldBuffs/01_{}", TableManager::GetPoly(kSkeletonForm)->ApplyAbilityIndex);
  ASSERT_TRUE(ui.IsShown(line)) << "the form's abilities are listed";
  EXPECT_FALSE(ui.Get<Button>("EndBuff").Interactable()) << "nothing chosen yet";
  ui.Tap(line + "/BuffLine");
  EXPECT_TRUE(ui.Get<Button>("EndBuff").Interactable());
  ui.Screenshot("buff_list_form");
  ui.Tap("EndBuff");
  ui.WaitUntil([] { return Me().PolyUnitIndex == 0; }, "her own look");
  ui.WaitForHidden(line);
  EXPECT_FALSE(ui.Get<Button>("EndBuff").Interactable());
  EXPECT_EQ(sandbox::CollectionOf(anna).view, 0);
  ui.Tap("CloseBuffList");
  ui.Run(0.5);
  EXPECT_EQ(StrOnTheSheet(), str);
}

// A form taken before the character window ever opened stands in its portrait from the first opening on.
TEST_F(PetsScenario, TheCharacterWindowFirstOpenedAfterAFormChangeShowsTheForm) {
  Enter();
  UseFromTheBar(kPolyScroll, 2);
  ui.WaitUntil([] { return PolyFastUI::IsOpen(); }, "the quick window");
  ui.Run(0.4);
  PolyFastUI& quick = *PolyFastUI::Instance();
  ui.Tap("ViewPolySelectBtn");
  ui.Tap(*quick.GetFastPolyByIndex(kGoblinForm));
  ui.Tap("SelectSkinBtn");
  ui.Tap("AbilityPolySelectBtn");
  ui.Tap(*quick.GetFastPolyByIndex(kSlimeForm));
  ui.Tap("SelectSkinBtn");
  ui.Tap("ChangeSkinBtn");
  ui.WaitUntil([] { return Me().PolyUnitIndex != kFighterUnit; }, "the goblin's look");
  ui.WaitUntil([] { return !PolyFastUI::IsOpen(); }, "the quick window closing");
  ui.Run(0.5);
  ui.Tap("UnitStateBtn");
  ui.Run(1.2);
  ASSERT_TRUE(CharacterUIController::Instance()->IsShowingUI());
  SceneObject& portrait = ui.Find("Portrait");
  const Rect frame = RectTransform::Of(*portrait.Parent()).ScreenRect();
  EXPECT_GT(DrawnWithin(portrait, frame), 0) << "the form stands in the portrait";
  ui.Screenshot("character_first_opened_in_a_form");
}

// Before a look and abilities are chosen, the book says what its apply button needs; the button still answers: it
// asks for the choice, sends nothing and closes the window.
TEST_F(PetsScenario, ApplyBeforeAnyChoiceAsksForOne) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  const int64_t scrolls = Items().GetItemCountByIndex(kPolyScroll);
  OpenFromMenu("Forms");
  ASSERT_TRUE(Forms().SelectedSlot());
  EXPECT_TRUE(ui.Get<Button>("CosplayBtn").Interactable());
  EXPECT_EQ(ui.TextOf("CosplayNeed"), "Choose a look and abilities on the Change tab to apply them.");
  EXPECT_TRUE(ui.IsShown("CosplayNeed"));
  ui.Screenshot("poly_book_unchosen");
  ui.Tap("CosplayBtn");
  ui.WaitForText("Choose a look and abilities first.");
  EXPECT_FALSE(PolyUI::IsOpen());
  ui.Screenshot("poly_apply_unchosen");
  EXPECT_TRUE(Script().Received<CTS_USE_POLY_CHANGE_REQ>().empty());
  EXPECT_EQ(Items().GetItemCountByIndex(kPolyScroll), scrolls);
}

// No choice shows the class's own look; a choice that names a form the tables no longer hold shows nothing of it,
// rather than passing for the class's look.
TEST_F(PetsScenario, AChoiceOfAFormNoLongerListedLeavesItsChipAlone) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  sandbox::Collection& owned = sandbox::CollectionOf(anna);
  owned.lastView = 0;
  owned.lastAbility = 99999;
  ASSERT_FALSE(TableManager::GetPoly(owned.lastAbility));
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  OpenFromMenu("Forms");
  ui.Tap("SkinToggle");
  ui.Screenshot("poly_skin_unlisted_ability");
  const std::string classLook = ui.TextOf("SelectViewPolyName");
  EXPECT_FALSE(classLook.empty()) << "no look chosen: the class's own";
  EXPECT_NE(ui.TextOf("SelectAbilityPolyName"), classLook) << "an unknown form is not the class's look";
  EXPECT_EQ(ui.TextOf("SelectAbilityPolyName"), "");
}

}  // namespace
}  // namespace farland
