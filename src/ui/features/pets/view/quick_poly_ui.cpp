/*
 * Lets the player pick one form for the look and one for the abilities, then asks for the change.
 * One list serves both picks: _IsViewPolyTap tells which is being made, OpenSelectSkinObj swaps
 * the start pane for the list, and a tap goes through SelectPolySlot to the accept button, which
 * hands the form to CollectionManager. Nothing is sent until the change button is pressed, and the
 * window closes itself once FormChanged fires. The list holds copies made on opening and made
 * again when a form is obtained.
 */
#include "ui/features/pets/view/quick_poly_ui.h"

#include <fmt/format.h>

#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/item_uses.h"
#include "foundation/facts.h"
#include "rules/item_texts.h"
#include "rules/object_chores.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/pets/state/collection_manager.h"
#include "ui/features/pets/view/collection_slot.h"
#include "ui/features/pets/view/collection_windows.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

FARLAND_COMPONENT(PolyFastUI);

void PolyFastUI::ConfigureExtraObservers() {
  AnswerShowing(this, Showing::QuickForm, [this](int32_t polyIndex) { return GetFastPolyByIndex(polyIndex); });
  Hear<TutorialHeld>(this, [this](const TutorialHeld& held) {
    if (held.hold == TutorialHold::QuickFormScroll) ScrollLock(held.on);
  });
  // The look's button or the abilities' opens the list for that choice.
  const auto choose = [this](bool view) {
    // Set before the list opens, because OpenSelectSkinObj reads it to pick the title.
    _IsViewPolyTap = view;
    OpenSelectSkinObj(true);
    Publish(TutorialEvent{view ? TutorialType::CLICKSELECTVIEWPOLY : TutorialType::CLICKSELECTABILITYPOLY});
  };
  _ViewPolySelectBtn->Clicked.Subscribe(this, [choose] { choose(true); });
  _AbilityPolySelectBtn->Clicked.Subscribe(this, [choose] { choose(false); });
  _SelectSkinBackBtn->Clicked.Subscribe(this, [this] { OpenSelectSkinObj(false); });
  _SelectSkinBtn->Clicked.Subscribe(this, [this] {
    const PolyInfo* chosen = SelectPolySlot();
    if (!chosen) return;
    // This only records the pick for the look or the abilities; the request to change goes out
    // from _ChangeSkinBtn.
    CollectionManager::ChooseForm(_IsViewPolyTap, chosen->PolymorphIndex);
    SettingLastPolySkin();
    OpenSelectSkinObj(false);
    Publish(TutorialEvent{_IsViewPolyTap ? TutorialType::CLICKSELECTVIEWPOLYACCEPT
                                         : TutorialType::CLICKSELECTABILITYPOLYACCEPT});
  });
  _ChangeSkinBtn->Clicked.Subscribe(this, [] {
    // The pair is read from UserInfo at the click, not from the list, whose selection may be empty
    // by then.
    const UserInfo& user = *UserInfo::Instance();
    CollectionManager::ReqPolySkin(user.LastPolyViewIndex, user.LastPolyAbilityIndex);
  });
  // Closing waits for the change itself, so a request that brings no change leaves the window
  // open.
  CollectionManager::Instance()->FormChanged().Subscribe(this, [this] {
    Unchoose();
    Close();
  });
  Hear<FormObtained>(this, [this] {
    // A closed window needs no rebuilding, since OnOpened lists the forms afresh.
    if (Opened()) MakeHavePolyList();
  });
  _Forms.Tapped.Subscribe(this, [this](const PolyInfo& form) {
    // The list marks the cell after this runs, so SelectPolySlot() still gives the previous choice
    // here. Tapping the same form again skips the redraw but still tells the tutorial of the tap.
    if (const PolyInfo* chosen = SelectPolySlot(); !chosen || chosen->PolymorphIndex != form.PolymorphIndex) {
      SelectPolySlot(&form);
    }
    Publish(TutorialEvent{_IsViewPolyTap ? TutorialType::CLICKSELECTVIEWPOLYSLOT
                                         : TutorialType::CLICKSELECTABILITYPOLYSLOT});
  });
}

void PolyFastUI::OnOpened() {
  OpenSelectSkinObj(false);
  Unchoose();
  MakeHavePolyList();
  SettingLastPolySkin();
  CheckPolyChip();
  // Published last, when the panes, the list and the scroll slot are filled.
  Publish(TutorialEvent{TutorialType::OPENPOLYFAST});
}

void PolyFastUI::ScrollLock(bool value) { _Forms.View().Get<ScrollView>()->SetEnabled(!value); }

Ref<SceneObject> PolyFastUI::GetFastPolyByIndex(int32_t polyIndex) {
  if (polyIndex < 0) return nullptr;
  const auto found = std::ranges::find(_Forms.Items(), polyIndex, &PolyInfo::PolymorphIndex);
  // A form that is not listed gives an index equal to the number of items: with 5 forms that is 5,
  // while the rows run from 0 to 4. The check below then answers null.
  const Ref<PolySlot> cell = _Forms.RowAt(static_cast<int>(found - _Forms.Items().begin()));
  if (!cell) return nullptr;
  _Forms.View().Get<ScrollView>()->ScrollTo(cell->Object());
  return &cell->Object();
}

void PolyFastUI::OnClosed() {
  Unchoose();
  // The copies are dropped with the window; the next opening makes new ones.
  _Forms.Clear();
}

void PolyFastUI::Unchoose() {
  // The list's own mark and what stands beside it are separate: SelectAt(-1) clears the first, and
  // the null choice disables the accept button and hides the tooltip.
  _Forms.SelectAt(-1);
  SelectPolySlot(nullptr);
}

// As they stand now: the list shows each one as it was listed.
void PolyFastUI::MakeHavePolyList() {
  std::vector<PolyInfo> forms;
  for (const Shared<PolyInfo>& form : CollectionManager::OwnedForms()) forms.push_back(*form);
  _Forms.Show(forms);
}

// Each new choice, none included, tells the guide; the list marks a tapped cell after it.
void PolyFastUI::SelectPolySlot(const PolyInfo* chosen) {
  // The pointer serves as a flag: null disables the button and hides the tooltip.
  _SelectSkinBtn->SetInteractable(chosen);
  _Tooltip_SimplePoly_Left->SetActive(chosen);
  if (chosen) SettingPolySimpleTooltip(chosen->PolymorphIndex);
  Publish(TutorialEvent{TutorialType::SELECTPOLYFASTSLOT});
}

// The two panes are never shown together: _SkinSelectObj is the start pane with both picks,
// _SelectSkinObj the one with the list. Going back hides the tooltip here, while opening the list
// hides it through Unchoose.
void PolyFastUI::OpenSelectSkinObj(bool value) {
  if (!value) _Tooltip_SimplePoly_Left->SetActive(false);
  _SkinSelectObj->SetActive(!value);
  _SelectSkinObj->SetActive(value);
  if (value) {
    _Forms.View().Get<ScrollView>()->ScrollToStart();
    Unchoose();
  }
  _SkinTitle->SetText(ToLocales(!value ? "PolyUi_025" : _IsViewPolyTap ? "PolyUi_022" : "PolyUi_023"));
}

// The character's own look leaves the attack type as it was.
void PolyFastUI::SettingLastPolySkin() {
  // The controls are matched by position: the look's three, the abilities' three, the attack
  // type's two, then the ability list.
  ShowChosenForms({*_ViewPolyImg, *_ViewPolyBg, *_ViewPolyTitleName, *_AbilityPolyImg, *_AbilityPolyBg,
                   *_AbilityPolyTitleName, *_SkinAttackTypeIcon, *_SkinAttackType, _SkinBuffContent},
                  true);
}

void PolyFastUI::SettingPolySimpleTooltip(int32_t polyIndex) {
  const auto poly = TableManager::GetPoly(polyIndex);
  if (!poly) return;
  _Tooltip_Text_PolyName->SetText(Helpers::GetPolyName(poly));
  PolyTypeSetting(polyIndex, *_Tooltip_Img_Attack_Type, *_Tooltip_Text_PolyType);
  PolyBuffBuffSetting(poly->ApplyAbilityIndex, _tooltipContentsParent, kChosenPlus);
}

void PolyFastUI::CheckPolyChip() {
  // ShowScroll fills the slot and gives the count that decides the button: without a scroll there
  // is no changing.
  _ChangeSkinBtn->SetInteractable(ShowScroll(*_SkinScrollItemSlot, TBL::ItemType_PolyScroll) > 0);
}

// A scroll of no set form lets the player choose one in the quick window; an open one stays as it is.
FARLAND_ITEM_USE(ItemType_PolyScroll, use) {
  // Automatic use and scrolls that name a form are left alone with nullopt; a manual use of an
  // open-choice scroll ends in false, whether or not the window had to be opened.
  if (use.isAuto || use.row.PolyIndex != 0) return std::nullopt;
  if (const auto quick = PolyFastUI::Instance(); quick && !quick->Opened()) quick->Open();
  return false;
}

}  // namespace farland
