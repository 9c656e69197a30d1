/*
 * Drives the character window, which switches between worn equipment beside the class portrait and
 * the abilities with the stat points. Facts heard in OnMessageAwake become redraws of the two stat
 * views: plain values through UpdateStats, trial values through UpdateStatsTest, and a full reset
 * through InitCharState. Opening the window puts it back on the equipment tab with nothing marked,
 * so callers that want the stat tab must select it after the opening. The selected item is not
 * kept here but in ItemTouches, which the tooltip, enchant and deletion calls read when they run.
 */
#include "ui/features/character/view/character_ui_controller.h"

#include <algorithm>
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/animation/animator.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "rules/classifications.h"
#include "rules/item_texts.h"
#include "rules/scene_layers.h"
#include "ui/features/character/state/stat_allocation_store.h"
#include "ui/features/character/view/char_stats_detail_view.h"
#include "ui/features/character/view/char_stats_view_ui.h"
#include "ui/features/character/view/count_effect.h"
#include "ui/features/character/view/player_data_ui.h"
#include "ui/features/character/view/skill_ui_controller.h"
#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/features/items/view/equipment_panel.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/items/view/item_slot.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/item_touches.h"
#include "ui/features/map/view/map_ui.h"
#include "ui/features/mission/view/guide_ui.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/bind.h"
#include "ui/framework/item_count_calculator.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tooltip_manager.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"
#include "world/units/unit_facts.h"

namespace farland {
namespace {

constexpr double kDelayedOpenSeconds = 0.5;

// The name of a held item, in a short tooltip at `anchor`.
void ShowItemName(const BaseItemSlot& slot, SceneObject& anchor) {
  // Both numbers must be positive, or the slot counts as empty and no tooltip comes up. An index
  // without a table row shows nothing either.
  if (slot.ItemSeq <= 0 || slot.ItemIndex < 1) return;
  if (const auto row = TableManager::GetItem(slot.ItemIndex)) {
    TooltipManager::Instance()->ShowTooltip_ShortText(anchor, Helpers::GetItemName(row, slot.LV()));
  }
}

// Worn items and items that their row keeps stay; the server would refuse them anyway.
bool RefuseDeletion(const ItemSlot& slot) {
  // The text doubles as the verdict: empty lets the deletion go on, anything else is the locale
  // key of the notice and makes this return true.
  const std::string_view refusal = Helpers::ItemDeletionRefusal(slot.IsWorn(), TableManager::GetItem(slot.ItemIndex));
  if (!refusal.empty()) PopupController::Instance()->OpenNoticeWindow(ToLocales(refusal));
  return !refusal.empty();
}

}  // namespace

FARLAND_COMPONENT(CharacterUIController);

// The portraits are drawn at 600 by 560; the window shows them smaller.
constexpr float kPortraitScale = 0.42f;

void CharacterUIController::OnMessageAwake() {
  BattleUIController::OfferUnitState(*this);
  BattleUIController::LeftSideCleared().Subscribe(this, [this] { OnDetailStatsForce(false); });
  _Portrait->SetLocalScale(Vec3(kPortraitScale, kPortraitScale, 1));
  Hear<AbilitiesSummed>(this, [this] { UpdateStats(); });
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (const auto bag = Inventory::Instance(); bag && asked.ask == TutorialAsk::CloseBag) bag->CloseInventory();
    if (asked.ask == TutorialAsk::CloseSkills) OnSkillInven(false);
    if (asked.ask == TutorialAsk::OpenSkills) OnSkillInven(true);
  });
  Hear<TrialAbilitiesSummed>(this, [this] { UpdateStatsTest(); });
  // The points are spent, so the stat view leaves its editing state; the values themselves are
  // redrawn by other facts.
  Hear<StatPointsSpent>(this, [this] { EditCharStateOn(false); });
  Hear<StatPointsGranted>(this, [this](const StatPointsGranted& granted) {
    // The window comes up by itself only after the tutorial and only if points are really held.
    // The reset below runs in either case.
    if (QuestManager::Instance()->IsTutorialClear() && granted.held > 0) ForceDelayOpenUnitState();
    InitCharState();
  });
  // What the player had pending goes: the stat view shows the server's values.
  Hear<ExtraStatsTold>(this, [this] { InitCharState(); });
  Hear<OwnLookChosen>(this, [this](const OwnLookChosen& look) { ChangePortrait(look.PortraitKey); });
  // This handler only reports the tap to the tutorial; it does not close the window itself.
  _CloseBtn->Clicked.Subscribe(this, [] { Publish(TutorialEvent{TutorialType::CLICKSTATECLOSEBUTTON}); });
}

void CharacterUIController::OnMessageStart() {
  Bind(this, _NewState, ItemManager::Instance()->StatPoint(), [](int64_t points) { return points > 0; });
  InitUnitStateUI();
  if (const auto bag = Inventory::Instance()) {
    // Offered once, at start, and only if the bag exists by then.
    TopMenuController::Offer(bag, TBL::MenuBtnType_Inventory, [bag] { bag->OpenInventory(); });
  }
}

SceneObject& CharacterUIController::GetStateCloseBtn() const { return _CloseBtn->Object(); }

void CharacterUIController::OnClosed() {
  InitRelationStat();
  _Portrait->SetActive(false);
  // The ability list stands beside the window, so it goes too.
  OnDetailStatsForce(false);
  // Only the shared selection is dropped here. The panel's own marking is cleared at the next
  // opening, when InitUnitStateUI reaches ClearEquipmentSelection.
  if (const auto character = ItemTouches::Instance()) character->SetSelectEquipmentSlot(nullptr);
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltipLeft();
}

// The tabs are reset before InitCharState discards pending points, so each opening begins on the
// equipment tab with nothing half allocated.
void CharacterUIController::OnOpened() {
  InitRelationStat();
  MakeClassPortrait();
  InitUnitStateUI();
  InitCharState();
  if (const auto map = MapUI::Instance()) map->Close(false);
  _Portrait->SetActive(true);
}

// The toggles are set silently and the panels are then chosen by direct calls. _EquipTab has to be
// on before SelectEquipPanel runs, because that method returns at once while its tab is off.
void CharacterUIController::InitUnitStateUI() {
  _StateTab->SetOnSilently(false);
  _EquipTab->SetOnSilently(true);
  SelectEquipPanel();
  _AccessoryTab->SetOnSilently(false);
  _NormalTab->SetOnSilently(true);
  SelectEquipmentTap();
  _isDetailState = false;
  _StatsDetail->SetActive(false);
}

void CharacterUIController::ClearEquipmentSelection() {
  if (const auto character = ItemTouches::Instance()) character->SetSelectEquipmentSlot(nullptr);
  if (const auto worn = EquipmentPanel::Instance()) worn->ClearSelected();
}

void CharacterUIController::SelectEquipPanel() {
  // The method is public and may be called while the other tab is on; then it changes nothing.
  if (!_EquipTab->IsOn()) return;
  InitRelationStat();
  _EquipPanel->SetActive(true);
  _StatsPanel->SetActive(false);
  _StatsDetail->SetActive(false);
  _Portrait->SetActive(true);
  // Hiding the list above is not enough: this also resets the flag and turns the arrow back.
  OnDetailStatsForce(false);
}

void CharacterUIController::SelectEquipmentTap() { ShowWornPlaces(false); }

void CharacterUIController::SelectAccessoryTap() { ShowWornPlaces(true); }

void CharacterUIController::ShowWornPlaces(bool accessories) {
  // The selected item may lie in a place that is about to be hidden, so the selection goes first.
  ClearEquipmentSelection();
  for (const auto& slot : _EquipPanel->GetAllInChildren<EquipmentSlot>()) {
    // One comparison serves both tabs. With accessories false, a ring-like place gives true ==
    // false and is hidden, while any other gives false == false and is shown; with true it is the
    // other way round.
    slot->Object().SetActive(FLM_Extentions::IsAccessorySlot(slot->EquipmentType) == accessories);
  }
}

void CharacterUIController::SelectStatePanel() {
  // Like SelectEquipPanel, this does nothing unless its own tab is on, which is why
  // SelectStatePanelForce sets the toggles first.
  if (!_StateTab->IsOn()) return;
  _EquipPanel->SetActive(false);
  _StatsPanel->SetActive(true);
  ClearEquipmentSelection();
  StatAllocationStore::RecomputeTrial();
  Publish(TutorialEvent{TutorialType::CLICKSTATETAP});
}

// Sets both toggles silently, since neither handler is to be relied on here, and then makes the
// switch itself.
void CharacterUIController::SelectStatePanelForce() {
  _StateTab->SetOnSilently(true);
  _EquipTab->SetOnSilently(false);
  SelectStatePanel();
}

// Asks the panel and not the toggle, as the toggle can be on while the panel is not on screen.
bool CharacterUIController::IsOpenStatePanel() const { return _StatsPanel->ActiveInHierarchy(); }

void CharacterUIController::ForceDelayOpenUnitState() { StartRoutine(DelayOpenUnitState()); }

Routine CharacterUIController::DelayOpenUnitState() {
  co_await Seconds(kDelayedOpenSeconds);
  // The existence test comes first, so a missing quest window ends the wait at once and Instance()
  // is used only when there is one.
  co_await Until([] { return !QuestEventUI::InstanceExists() || !QuestEventUI::Instance()->IsQuestAdviceObjOn(); });
  // The player may have opened the window during the wait; then only the tab changes.
  if (!IsShowingUI()) {
    if (const auto layers = BattleUIController::Instance()) layers->OpenUnitState();
  }
  // This has to follow the opening, because OnOpened puts the window back on the equipment tab.
  SelectStatePanelForce();
}

void CharacterUIController::InitCharState() {
  _Abilities->SetStats();
  _StatPoints->InitStatUI();
  _StatPoints->SetBaseStats();
}

// Redraws both views but leaves out InitStatUI, the one step that InitCharState has beyond this.
void CharacterUIController::UpdateStats() {
  _Abilities->SetStats();
  _StatPoints->SetBaseStats();
}

// The counterpart of UpdateStats for the trial sums, which StatAllocationStore::RecomputeTrial is
// asked for while points are being tried out.
void CharacterUIController::UpdateStatsTest() {
  _Abilities->SetStatsTest();
  _StatPoints->SetBaseStatsTest();
}

void CharacterUIController::EditCharStateOn(bool value) { _StatPoints->isStatEditing = value; }

void CharacterUIController::OnDetailStats() {
  // What is on screen decides the direction, not _isDetailState, so the button still toggles
  // correctly after the list was hidden by other means. The list's own close button comes here
  // too.
  if (_StatsDetail->ActiveInHierarchy()) {
    _isDetailState = false;
    InitRelationStat();
    _StatPoints->RotateDetailArrow(false);
    // The list is hidden by the callback and not at once, so the menu manager still has a visible
    // object to work on.
    _detailStatOpenCloseManager->CloseMenu([this] { _StatsDetail->SetActive(false); });
  } else {
    _isDetailState = true;
    _StatPoints->RotateDetailArrow(true);
    // The object has to be active before OpenMenu is asked to open it.
    _StatsDetail->SetActive(true);
    // With points under allocation, the trial sums are worked out again for the list that has just
    // appeared.
    if (_StatPoints->CheckEditing()) StatAllocationStore::RecomputeTrial();
    _detailStatOpenCloseManager->OpenMenu([this] { _StatsDetail->SetActive(false); });
    Publish(TutorialEvent{TutorialType::CLICKSTATEDETAIL});
  }
  if (const auto guide = GuideUI::Instance()) guide->CheckCloseGuide(GuideType::STATEUP);
}

// Sets flag, list and arrow directly, without the menu manager and without a tutorial event.
// Repeating it with the same value does no harm, so closing, tab changes and the clearing of the
// left side can all call it blindly.
void CharacterUIController::OnDetailStatsForce(bool value) {
  _isDetailState = value;
  _StatsDetail->SetActive(value);
  _StatPoints->RotateDetailArrow(value);
  if (const auto guide = GuideUI::Instance()) guide->CheckCloseGuide(GuideType::STATEUP);
}

void CharacterUIController::CheckAndShowDetailStats() {
  // OnDetailStats toggles, so without this test a list that is already open would be closed.
  if (!_StatsDetail->ActiveInHierarchy()) OnDetailStats();
}

// Forgets the marked ability in the public fields and in both views, then redraws them with plain
// values. Opening, closing and the equipment tab all pass through here.
void CharacterUIController::InitRelationStat() {
  SelectRelationStat = TBL::AbilityType_None;
  IsRelationStatOn = false;
  _StatPoints->InitStatInfoTitle();
  _Abilities->InitRelationStat();
  UpdateStats();
}

// Pending points are discarded and the views redrawn first; the ability is marked as the last
// step, on the fresh values.
void CharacterUIController::CheckRelationStat(TBL::AbilityType abilityType) {
  InitCharState();
  UpdateStats();
  SelectRelationStat = abilityType;
  IsRelationStatOn = true;
  _Abilities->CheckRelationStat(abilityType);
}

void CharacterUIController::InitAutoCharState() {
  InitRelationStat();
  InitCharState();
  // Runs after the reset, so the trial starts from an allocation without pending points.
  StatAllocationStore::RecomputeTrial();
}

int32_t CharacterUIController::GetEmptyInventoryCount() const { return ItemManager::Instance()->FreeSlots(); }

void CharacterUIController::OpenItemDelete() {
  const auto slot = ItemTouches::SelectedBagItem();
  if (!slot || RefuseDeletion(*slot)) return;
  // A single item skips the keypad. A stack of 5 goes through it: typing 3 leads to
  // SetDeleteItemCount(3) and then to the question for 3.
  if (slot->Amount() < 2) return ConfirmDelete(1);
  if (const auto keypad = ItemCountCalculator::Instance()) {
    keypad->CallCalculator(
        this, [this](int64_t count) { SetDeleteItemCount(count); }, slot->Amount(), 0);
  }
}

void CharacterUIController::SetDeleteItemCount(int64_t count) {
  // A count of 0 from the keypad ends the deletion without a question.
  if (count > 0) ConfirmDelete(count);
}

void CharacterUIController::ConfirmDelete(int64_t count) {
  // The answer comes after this method has returned, so the count is captured by value while the
  // slot is looked up again.
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("Inventory_ItemDel", std::to_string(count)),
                                                [count](bool yes) {
                                                  // The selection may have changed while the question was up.
                                                  if (const auto slot = ItemTouches::SelectedBagItem(); yes && slot)
                                                    Battle::ReqDeleteItem(slot->ItemSeq, count);
                                                });
}

void CharacterUIController::SetItemNamePopup(const BaseItemSlot& slot) { ShowItemName(slot, slot.Object()); }

void CharacterUIController::OpenEquipmentToolTip() {
  const auto slot = ItemTouches::Instance()->SelectEquipmentSlot();
  const auto tooltips = ItemTooltipUIController::Instance();
  // Needs a selected place that holds an item; an empty place has no positive ItemSeq and opens
  // nothing.
  if (slot && slot->ItemSeq > 0 && tooltips) tooltips->OpenItemTooltipLeft(*slot);
}

void CharacterUIController::CloseEquipmentToolTip() {
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltipLeft();
}

void CharacterUIController::OnEquipmentEnchantWindow(bool value) {
  if (const auto enchant = EnchantItemController::Instance()) enchant->OnEquipmentEnchanWindow(value);
  // The tooltip goes whether the enchant window is being opened or closed.
  CloseEquipmentToolTip();
}

FARLAND_COMPONENT(EquipmentAndStatsUIController);

void EquipmentAndStatsUIController::OnStart() {
  _EquipmentDetail->Clicked.Subscribe(this, [] { CharacterUIController::Instance()->OpenEquipmentToolTip(); });
  _EquipmentEnchant->Clicked.Subscribe(this, [] { CharacterUIController::Instance()->OnEquipmentEnchantWindow(true); });
  // Both buttons start disabled and wait for OnEquipmentDetailBtn(true), since what they open
  // concerns the selected worn item.
  OnEquipmentDetailBtn(false);
}

void EquipmentAndStatsUIController::OnEquipmentDetailBtn(bool value) {
  _EquipmentDetail->SetInteractable(value);
  _EquipmentEnchant->SetInteractable(value);
}

void EquipmentAndStatsUIController::SetItemNamePopup(const BaseItemSlot& slot) {
  const auto image = slot.Object().Find("Icon");
  // The tooltip stands at the icon if the slot has one, otherwise at the slot itself.
  ShowItemName(slot, image ? *image : slot.Object());
}

// Counts the window's own power figure. PlayerDataUI passes the same pair of values and the same
// delay of 0.1 s as for its own label, so the two figures run alike.
void CharacterUIController::UpdatePower(int32_t power, int32_t oldPower) {
  StartRoutine(CountEffect(Object().Find("BattlePower")->Get<Text>(), static_cast<float>(power),
                           static_cast<float>(oldPower), 0.1f));
}

void CharacterUIController::OnSkillInven(bool value) {
  if (const auto skills = SkillUIController::Instance()) skills->OpenSkillInven(value);
}

SceneObject& CharacterUIController::GetStateTapObj() const { return _StateTab->Object(); }

void CharacterUIController::MakeClassPortrait() {
  // The exchange sets the flag and returns its former value, so only the first call loads
  // anything. The flag is set even if no resource row is found, and then no later opening tries
  // again.
  if (std::exchange(isClassPortraitLoaded, true)) return;
  const auto resource = TableManager::GetResourceAni(CharacterInfo::Instance()->CharInfo.CharType, TBL::ItemType_None);
  if (resource) ShowPortrait(resource->PortraitImageFileFull);
}

void CharacterUIController::ChangePortrait(const std::string& portraitKey) {
  const auto resource = TableManager::GetResourceAni(CharacterInfo::Instance()->CharInfo.CharType, TBL::ItemType_None);
  // The class portrait steps in only if the key names none and the class has a row; without a row
  // the given key is used as it is.
  const std::string& key = IsNoneText(portraitKey) && resource ? resource->PortraitImageFileFull : portraitKey;
  // The same portrait again is left alone, so its animation does not start over.
  if (key == _ShownPortrait) return;
  // Without this the next first opening would load the class portrait over a form's portrait.
  isClassPortraitLoaded = true;
  ShowPortrait(key);
}

// The portrait is one loaded object, not a list: the class's own, made again only when the class changes.
void CharacterUIController::ShowPortrait(const std::string& key) {
  if (_ClassLiveImgInst) _ClassLiveImgInst->Destroy();
  // Noted before the load, so a key that failed to load is not tried again by ChangePortrait until
  // another key has been shown.
  _ShownPortrait = key;
  _ClassLiveImgInst = VessaAddressableManager::InstantiateAssetSync(key, _Portrait);
  if (!_ClassLiveImgInst) return;
  _ClassLiveImgInst->SetLayerRecursively(LayerNumber(SceneLayer::UI));
  // The animator is optional; a portrait without one simply stands still.
  if (const auto animator = _ClassLiveImgInst->GetInChildren<Animator>()) animator->Play("idle");
}

}  // namespace farland
