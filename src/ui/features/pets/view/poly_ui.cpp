/*
 * Runs the window where the player browses forms, raises their levels with pieces, and picks one
 * form for looks and one for abilities. _PolyMenuType holds the current page: most toggles lead to
 * ShowPage, which switches the panels, and ShowDetail then fills the panel that fits the selected
 * cell. State comes from the tables and UserInfo, while requests go out through CollectionManager
 * and its answers come back to observers that redraw buttons or stage a level-up. Assets load in
 * routines that may end late, so a counter guards the form's look and the portrait routines are
 * stopped on closing.
 */
#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/state/ability_data.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_registry.h"
#include "field/item_uses.h"
#include "foundation/facts.h"
#include "rules/item_texts.h"
#include "rules/object_chores.h"
#include "support/enum_names.h"
#include "ui/features/cash_shop/view/slot_machine.h"
#include "ui/features/items/view/craft_ui.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/pets/state/collection_manager.h"
#include "ui/features/pets/view/collection_slot.h"
#include "ui/features/pets/view/collection_windows.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/portrait_custom_data.h"
#include "ui/framework/tutorial_event.h"
#include "world/effects/effect.h"
#include "world/effects/effect_manager.h"
#include "world/units/unit_effects.h"

namespace farland {
namespace {

constexpr Color kGot{100 / 255.f, 1, 0, 1}, kNotGot{0.55f, 0.57f, 0.62f, 1}, kMinus{220 / 255.f, 30 / 255.f, 0, 1};
// Each form owns a block of this many buff row numbers, counted from its CompletionBuffGroup.
// ForFormRows relies on the blocks not overlapping.
constexpr uint32_t kBuffRowsPerForm = 1000;

}  // namespace

FARLAND_COMPONENT(PolyUIBuffView);
FARLAND_COMPONENT(PolyUICompleteBuffView);

// Draws one level buff. An unlocked row is green and a locked one grey, across all three texts.
// PolyTotalBuffSetting passes level 0, which hides the level label.
void PolyUICompleteBuffView::SettingView(const CompleteBuff& buff) {
  const Color color = buff.Unlocked ? kGot : kNotGot;
  for (Text* text : {&*_BuffLv, &*_BuffTitle, &*_BuffValue}) text->SetColor(color);
  // A total row has no level of its own.
  _BuffLv->Object().SetActive(buff.UnlockLevel > 0);
  _BuffLv->SetText(buff.UnlockLevel > 0 ? ToLocales("PolyUi_009", buff.UnlockLevel) : "");
  _BuffTitle->SetText(ToLocales(EnumName(buff.Type)));
  const auto view = TableManager::GetSystemItemToolTipView(buff.Type);
  if (view) _BuffValue->SetText(fmt::format("{}{}", buff.Value, view->IsPer ? "%" : ""));
}

FARLAND_COMPONENT(PolyUI);

// Following the link leads straight to the costume page. The link reports true even when there is
// no window instance to open.
FARLAND_ITEM_LINK(Form, use) {
  if (const auto forms = PolyUI::Instance()) forms->OpenSelectTap(PolyUI::PolyMenuType::Design);
  return true;
}

void PolyUIBuffView::SettingColor(Color plusColor, Color minusColor) {
  PlusColor = plusColor;
  MinusColor = minusColor;
}

// Writes one ability with its sign. A negative number already carries its minus, so only zero and
// above get a "+": 15 on a percent ability reads "+15%", while -3 on a plain one reads "-3". The
// colors are stored first because the choice between them reads the members.
void PolyUIBuffView::SettingView(const AbilityLine& line) {
  SettingColor(line.Plus, kMinus);
  _BuffTitle->SetText(ToLocales(EnumName(line.Type)));
  const auto view = TableManager::GetSystemItemToolTipView(line.Type);
  if (!view) return;
  const Color color = line.Value < 0 ? MinusColor : PlusColor;
  _BuffTitle->SetColor(color);
  _BuffValue->SetColor(color);
  _BuffValue->SetText(fmt::format("{}{}{}", line.Value < 0 ? "" : "+", line.Value, view->IsPer ? "%" : ""));
}

// Expands an apply-ability row into values for each ability type, then lists them in type order.
// Types whose value is zero or below, or that have no tooltip row, are left out of the list.
void PolyBuffBuffSetting(uint32_t applyAbilityIndex, AbilityList& list, Color plusColor) {
  AblilityData abilities;
  abilities.Init();
  abilities.SetDataFromApplyAbility(applyAbilityIndex);
  std::vector<AbilityLine> lines;
  for (int type = 0; type < AblilityData::kTypeCount; ++type) {
    const auto kind = static_cast<TBL::AbilityType>(type);
    if (abilities.Get(kind) <= 0 || !TableManager::GetSystemItemToolTipView(kind)) continue;
    lines.push_back({.Type = kind, .Value = abilities.Get(kind), .Plus = plusColor});
  }
  list.Show(lines);
}

// Fills the slot and returns how many scrolls the held stack has, which callers compare with 0 to
// enable their buttons. With none held, the slot still shows the item from its table row with
// amount 0, so the player sees what is needed.
int64_t ShowScroll(ViewItemSlot& slot, TBL::ItemType type) {
  if (const auto held = CollectionManager::FirstScroll(type)) {
    slot.Init({}, held->ItemLevel, held->ItemAmount, held->ItemIndex);
    return held->ItemAmount;
  }
  if (const auto row = TableManager::GetItemByItemType(type)) slot.Init({}, 0, 0, static_cast<int32_t>(row->Index));
  return 0;
}

void SettingPolySkin(int32_t polyIndex, Image& image, Image& background, Text& name) {
  // Indices below 1 mean that no form is chosen. The name is then that of the character's class,
  // found through its default stats, and both images get the plain grade 1 background.
  if (polyIndex < 1) {
    const auto stats = TableManager::GetDefaultClassStat(UserInfo::Instance()->SelectCharType);
    const auto create =
        stats ? TableManager::GetUnitCreate(TableManager::GetDefaultClassIndex(stats->ClassType)) : nullptr;
    name.SetText(create ? ToLocales(create->ClassName) : "");
    VessaAddressableManager::SetImageSprite(&background, "atlas_common", "bg_list_grade01");
    VessaAddressableManager::SetImageSprite(&image, "atlas_common", "bg_list_grade01");
    return;
  }
  // A choice the tables no longer hold leaves the chip as it was, not the class's own look.
  const auto poly = TableManager::GetPoly(polyIndex);
  if (!poly) return;
  name.SetText(Helpers::GetPolyName(poly));
  const auto ani = TableManager::GetResourceAni(poly->PolyUnitIndex, TBL::ItemType_None);
  if (!ani) return;
  VessaAddressableManager::SetImageSprite(&image, "atlas_poly", ani->UnitImageFile);
  // Background sprites are asked for only for grades 1 to 6, with two digits: grade 3 gives
  // "bg_list_grade03". With another grade the background stays as it was.
  if (poly->Grade >= 1 && poly->Grade <= 6) {
    VessaAddressableManager::SetImageSprite(&background, "atlas_common",
                                            fmt::format("bg_list_grade{:02}", poly->Grade));
  }
}

// Shows a form's class icon and its attack type. The type is judged by the unit's range: above 1
// gives PolyUi_007, and 1 or less gives PolyUi_006. An unknown form or unit hides the icon and
// empties the text, so nothing of the former one remains.
void PolyTypeSetting(int32_t polyIndex, Image& icon, Text& text) {
  const auto poly = TableManager::GetPoly(polyIndex);
  const auto unit = poly ? TableManager::GetUnitData(poly->PolyUnitIndex) : nullptr;
  icon.Object().SetActive(static_cast<bool>(unit));
  if (!unit) return text.SetText("");
  VessaAddressableManager::SetImageSprite(&icon, "atlas_common", poly->ClassImgFile);
  text.SetText(ToLocales(unit->AtkRange > 1 ? "PolyUi_007" : "PolyUi_006"));
}

void ShowChosenForms(const ChosenFormsView& view, bool keepTypeForOwnLook) {
  const UserInfo& user = *UserInfo::Instance();
  SettingPolySkin(user.LastPolyViewIndex, view.LookImage, view.LookBackground, view.LookName);
  SettingPolySkin(user.LastPolyAbilityIndex, view.AbilityImage, view.AbilityBackground, view.AbilityName);
  // With keepTypeForOwnLook set and no look chosen, the type shown by the caller is left alone.
  // Otherwise PolyTypeSetting writes it, whatever the index.
  if (!keepTypeForOwnLook || user.LastPolyViewIndex >= 1) {
    PolyTypeSetting(user.LastPolyViewIndex, view.AttackTypeIcon, view.AttackType);
  }
  if (const auto ability = TableManager::GetPoly(user.LastPolyAbilityIndex)) {
    PolyBuffBuffSetting(ability->ApplyAbilityIndex, view.Effects, kChosenPlus);
  }
}

void SettingRootEffect(Component& window, SceneObject& root, Ref<Effect>& slot, const std::string& file) {
  // Names of one character or less stand for no effect, so the one in the slot is destroyed and
  // nothing is loaded.
  if (file.size() <= 1) return DestroyEffect(slot);
  EffectManager::CreateEffectAsync(file, Vec3(0), &root, 1, false,
                                   [keep = IntoSlot(window, slot), root = Ref<SceneObject>(&root)](Ref<Effect> effect) {
                                     // The load ends later, when the root may be gone, hence the
                                     // test of both references. The result is handed to the slot
                                     // in either case, even when it is null.
                                     if (effect && root) {
                                       effect->Object().SetParent(root.Get());
                                       effect->Object().SetLocalPosition(Vec3(0));
                                       effect->Object().SetLocalRotation(Quat(1, 0, 0, 0));
                                       Helpers::SetLayersRecursively(*root, "UI");
                                     }
                                     keep(effect);
                                   });
}

// Turns a chance in millionths into a percentage, 10,000 of them making one percent. For 125,000
// the whole part is 12 and the rest 5000, which loses its trailing zeros: "12.5%". For 1,000,000
// no decimals are left, so the point goes too: "100%".
std::string ChanceText(int32_t millionths) {
  // The padding to four digits keeps the leading zeros that carry the place value. A chance of 50
  // gives "0050", then "005", and reads "0.005%"; without the padding it would read "0.5%".
  std::string decimals = fmt::format("{:04}", millionths % 10'000);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  return fmt::format("{}{}{}%", millionths / 10'000, decimals.empty() ? "" : ".", decimals);
}

// Copies the player's forms into the frame's entries anew at each call, so a caller gets the
// counts and levels as UserInfo has them at that moment.
std::vector<CollectionFrame::Entry> PolyUI::Records() const {
  std::vector<Entry> entries;
  for (const auto& form : UserInfo::Instance()->PolyList) {
    entries.push_back({form->PolymorphIndex, form->PolymorphCount, form->PolymorphLevel});
  }
  return entries;
}

std::string PolyUI::NameOf(int32_t index) const { return Helpers::GetPolyName(TableManager::GetPoly(index)); }

void PolyUI::ConfigureExtraObservers() {
  CollectionFrame::ConfigureExtraObservers();
  // The costume page comes through the frame's design toggle.
  const auto page = [this](PolyMenuType tab) {
    // Changed also reports a toggle going off, and only the one going on may switch the page. The
    // tab is captured by value because this inner function outlives the call that made it.
    return [this, tab](bool on) {
      if (on) ShowPage(tab);
    };
  };
  _DictionaryToggle->Changed.Subscribe(this, page(PolyMenuType::Dictionary));
  Object().Find("SkinToggle")->Get<Toggle>()->Changed.Subscribe(this, page(PolyMenuType::Skin));
  // Fusion does not go through ShowPage. Here only the page type changes and the skin page is
  // hidden, which keeps ShowDetail from filling the book or the costume page meanwhile.
  _ComposeToggle->Changed.Subscribe(this, [this](bool on) {
    if (!on) return;
    _PolyMenuType = PolyMenuType::Compose;
    _SkinObj->SetActive(false);
  });
  _NowBuffToggle->Changed.Subscribe(this, [this](bool on) {
    if (on && _Selected) PolyLevelBuffSetting(static_cast<const PolySlot&>(*_Selected));
  });
  _TotalBuffToggle->Changed.Subscribe(this, [this](bool on) {
    if (on && _Selected) PolyTotalBuffSetting();
  });
  _CosplayBtn->Clicked.Subscribe(this, [this] { OnClick_CosplayBtn(); });
  Object().Find("CostumeMakeLinkBtn")->Get<Button>()->Clicked.Subscribe(this, [this] { OnClick_CostumeMakeLinkBtn(); });
  _ChangePortraitBtn->Clicked.Subscribe(this, [this] { OnClick_ChangePortraitBtn(); });
  _ViewPortraitBtn->Clicked.Subscribe(this, [this] { OpenPortraitViewer(false); });
  // Each panel's rotate button leads to the other panel: the full one holds the turned portrait
  // and goes back to the upright, the half one holds the upright and goes on to the turned.
  Object().Find("FullPortraitRotateBtn")->Get<Button>()->Clicked.Subscribe(this, [this] { OpenPortraitViewer(false); });
  Object().Find("HalfPortraitRotateBtn")->Get<Button>()->Clicked.Subscribe(this, [this] { OpenPortraitViewer(true); });
  Object().Find("HalfPortraitCloseBtn")->Get<Button>()->Clicked.Subscribe(this, [this] { ReleasePortraits(); });
  Object().Find("FullPortraitCloseBtn")->Get<Button>()->Clicked.Subscribe(this, [this] { ReleasePortraits(); });
  // Scrolls can be gained or spent while the book is open, so the scroll slot and the change
  // button are redone on each item report. The other pages do nothing here.
  ItemManager::Instance()->ItemSubject().Subscribe(this, [this](const Shared<ItemInfo>&) {
    if (!Opened() || !_Selected) return;
    const auto& slot = static_cast<const PolySlot&>(*_Selected);
    if (_PolyMenuType == PolyMenuType::Dictionary) CheckCanPoly(slot);
  });
  _MakeBtn->Clicked.Subscribe(this, [this] { OnClick_MakeBtn(); });
  Object().Find("SelectViewPolyBtn")->Get<Button>()->Clicked.Subscribe(this, [this] { OnClick_SelectViewPolyBtn(); });
  Object().Find("SelectAbilityPolyBtn")->Get<Button>()->Clicked.Subscribe(this, [this] {
    OnClick_SelectAbilityPolyBtn();
  });
  _SkinChangeBtn->Clicked.Subscribe(this, [this] { OnClick_SkinChangeBtn(); });
  // The message is used for its index only; the count and level of the new cell come from the
  // matching record. A closed window gets no cell, but the form is marked as new either way.
  Hear<FormObtained>(this, [this](const FormObtained& got) {
    for (const Entry& entry : Records()) {
      if (entry.index == got.polyIndex && Opened()) AddEntry(entry);
    }
    OnTapNew(got.polyIndex);
  });
  // Pets and forms share this message, so a pet's result is passed over here.
  Hear<FusionDone>(this, [this](const FusionDone& done) {
    if (!done.pet && Opened()) CombineSuccessProcess(done.resultIndex);
  });
  const CollectionManager& collection = *CollectionManager::Instance();
  collection.CostumeRaised().Subscribe(this,
                                       [this](int32_t polyIndex, int32_t level) { OnCostumeRaised(polyIndex, level); });
  collection.FormChangeAnswered().Subscribe(this, [this] {
    if (Opened() && _Selected) CheckCanPoly(static_cast<const PolySlot&>(*_Selected));
  });
}

// Each piece's flash, the level-up's line and its failure, the grade auras, and the costume button's glow among the
// fusion's effects.
void PolyUI::OnMessageStart() {
  CollectionFrame::OnMessageStart();
  SceneObject& root = Object();
  // Seven flashes, one for each of the seven kinds of piece that NeedItemSetting lays out.
  for (int piece = 1; piece <= 7; ++piece) {
    _DesignEffects.Add(root, fmt::format("NeedSlot{}Effect", piece), "effect_needslot_impect_00", Vec3(0));
  }
  _DesignEffects.Add(root, "CostumeLevelUpEffect", "effect_needslot_impect_line_levelup", Vec3(1));
  _DesignEffects.Add(root, "CostumeLevelUpFailEffect", "effect_needslot_impect_line_levelup_fail", Vec3(1));
  // The scene names count from 1 but the effect files from 0: grade 3 puts
  // "effect_aura_effectlevel_02" under "PolyGradeEffect_03".
  for (int grade = 1; grade <= 6; ++grade) {
    _DesignEffects.Add(root, fmt::format("PolyGradeEffect_{:02}", grade),
                       fmt::format("effect_aura_effectlevel_{:02}", grade - 1), Vec3(0));
  }
  _ComposeEffects.Add(root, "MakeBtn_Back", "effect_polyslot_compose_d", Vec3(1));
  _ComposeEffects.Add(root, "MakeBtn_Up", "effect_polyslot_compose_u", Vec3(1));
}

void PolyUI::ReleaseEffects() {
  _DesignEffects.Release();
  CollectionFrame::ReleaseEffects();
}

void PolyUI::OnFrameOpened() {
  // Closing can cut a staged level-up short, so its effects are switched off before the window is
  // shown again.
  OnCostumeLevelUpEffect(false);
  _CostumeLevelUpFailEffect->SetActive(false);
  // An answer still owed to an earlier opening must not keep the level-up button disabled in this
  // one.
  _MakeSent = false;
  // The toggle is set without running its observer, and ShowPage is then called directly. This way
  // the book is drawn even if its toggle was already on.
  _DictionaryToggle->SetOnSilently(true);
  ShowPage(PolyMenuType::Dictionary);
  // The flag is up only while OpenSelectTap runs Open, so the tutorial hears of the window only
  // when it was opened without a target page.
  if (!_OpeningOnTab) Publish(TutorialEvent{TutorialType::OPENPOLY});
}

void PolyUI::OnClosed() {
  CollectionFrame::OnClosed();
  ReleasePortraits();
  ReleaseMiniPortrait();
}

// The crafting window's costume recipes from their level on; this window comes back when it closes.
void PolyUI::OnClick_CostumeMakeLinkBtn() {
  const auto menu = TableManager::GetSystemBtnControl(TBL::MenuBtnType_Make);
  const auto character = CharacterInfo::Instance();
  // Below the menu's level only a message appears and this window stays open. If the menu row or
  // the character is not there, the check is passed over.
  if (menu && character && character->CharInfo.CharLv.Get() < menu->Level) {
    return ShowMessage(menu->LocaleKeyId, int{menu->Level});
  }
  Close();
  ReleaseEffects();
  if (const auto craft = CraftUI::Instance()) craft->Open(TBL::TabType_Etc, TBL::TabType_Etc1);
  if (const auto layers = BattleUIController::Instance()) layers->SaveLinkMenu(LinkMenuType::POLY);
}

// Opens on the book like any other opening, then switches the wanted toggle so that its observers
// change the page. Only Design and Compose are acted on here; another value leaves the book
// showing.
void PolyUI::OpenSelectTap(PolyMenuType tab) {
  _OpeningOnTab = true;
  Open();
  _OpeningOnTab = false;
  if (tab == PolyMenuType::Design) _DesignToggle->SetOn(true);
  if (tab == PolyMenuType::Compose) _ComposeToggle->SetOn(true);
}

// The book, the costume and the change share the frame's first tab; each shows its page over the whole list, with
// the first entry chosen.
void PolyUI::ShowPage(PolyMenuType tab) {
  // Set before the panels and the list, since ShowDetail and several observers decide by this
  // field what to draw.
  _PolyMenuType = tab;
  _DictionaryObj->SetActive(tab == PolyMenuType::Dictionary);
  _CostumeObj->SetActive(tab == PolyMenuType::Design);
  _SkinObj->SetActive(tab == PolyMenuType::Skin);
  _PolyUintObj->SetActive(tab != PolyMenuType::Skin);
  // Each visit to the costume page starts with the buffs of the current form. It is set silently
  // because the observer would draw them for the selection of the page being left.
  if (tab == PolyMenuType::Design) _NowBuffToggle->SetOnSilently(true);
  ShowDesignTab(tab != PolyMenuType::Skin);
  if (tab == PolyMenuType::Design) {
    Publish(TutorialEvent{TutorialType::SELECTPOLYLEVELTAP});
    ClearNewList();
    OffTapNewAll();
  }
  if (tab == PolyMenuType::Skin) {
    SettingLastPolySkin();
    // Only the scroll decides whether this button can be pressed. Whether both forms are chosen is
    // tested on the click, where a popup can tell the player.
    _SkinChangeBtn->SetInteractable(ShowScroll(*_SkinScrollItemSlot, TBL::ItemType_PolyScroll) > 0);
  }
}

// Starts from the live view with both portrait buttons off, so nothing of the former form carries
// over. An empty cell means that nothing is selected, and the book and costume panels are hidden.
// The skin page needs no details from the cell, as it shows the chosen forms instead.
void PolyUI::ShowDetail(Ref<CollectionSlot> cell) {
  ShowLiveView(true);
  OffPortraitBtns();
  _PolyUintObj->SetActive(cell && _PolyMenuType != PolyMenuType::Skin);
  if (!cell) {
    _DictionaryObj->SetActive(false);
    _CostumeObj->SetActive(false);
    return;
  }
  // This cast, like the others on _Selected, relies on every cell of this window being a PolySlot.
  const auto& slot = static_cast<const PolySlot&>(*cell);
  if (_PolyMenuType == PolyMenuType::Dictionary) {
    _DictionaryObj->SetActive(true);
    SettingDictionaryView(slot);
    CheckChangeViewBtn(static_cast<int32_t>(slot.Poly()->PolyUnitIndex), slot.Count() >= 1);
  } else if (_PolyMenuType == PolyMenuType::Design) {
    _CostumeObj->SetActive(true);
    SettingDesignView(slot);
  }
}

void PolyUI::SettingDictionaryView(const PolySlot& slot) {
  _DictionaryCostumeName->SetText(Helpers::GetPolyName(slot.Poly()));
  SettingCostumneLevel(slot);
  PolyTypeSetting(slot.Index(), *_AttackTypeIcon, *_AttackType);
  StartRoutine(PolyUnitSetting(slot.Index(), slot.Count() >= 1));
  CheckCanPoly(slot);
  PolyBuffBuffSetting(slot.Poly()->ApplyAbilityIndex, _BuffContent, kBookPlus);
}

// Only the last selection's look is shown, however the loads finish.
Routine PolyUI::PolyUnitSetting(int32_t polyIndex, bool owned) {
  // Takes a number for this load, and the latest number wins. If form A takes 1 and form B takes 2
  // while A is loading, A wakes to find 1 against 2 and stops. The number is taken before the row
  // is looked up, so even a form without a resource row makes older loads void.
  const int load = ++_UnitLoads;
  // Black turns a form that is not owned into a silhouette. It is applied at once, without waiting
  // for the animation to load.
  _PolyAni->SetColor(owned ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
  const auto poly = TableManager::GetPoly(polyIndex);
  const auto ani = poly ? TableManager::GetResourceAni(poly->PolyUnitIndex, TBL::ItemType_None) : nullptr;
  if (!ani) co_return;
  const auto controller =
      co_await VessaAddressableManager::LoadAsset<AnimatorController>("ui_" + ToLower(ani->AniControllerFileName));
  if (load != _UnitLoads) co_return;
  if (controller) _AnimatorPoly->SetController(controller);
  SettingRootEffect(*this, *_RootEffect, _RootPolyEffect, ani->RootEffectFile);
  _PolyAni->SetColor(owned ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
}

// Apply still answers without the two choices, with its popup; the page says beforehand what it needs.
void PolyUI::CheckCanPoly(const PolySlot& slot) {
  // ShowScroll must stay on the left of the "and": it also draws the slot, and with the count
  // tested first it would be skipped for a form that is not owned.
  _CosplayBtn->SetInteractable(ShowScroll(*_ViewItemSlot, TBL::ItemType_PolyScroll) > 0 && slot.Count() >= 1);
  const UserInfo& user = *UserInfo::Instance();
  Object().Find("CosplayNeed")->SetActive(user.LastPolyViewIndex < 1 || user.LastPolyAbilityIndex < 1);
}

void PolyUI::OnClick_CosplayBtn() {
  if (!_Selected) return;
  // The request reads the selected form, so it goes out before the window closes. The window
  // closes whether or not the request was sent.
  ReqPolyAction(static_cast<const PolySlot&>(*_Selected));
  Close();
  ReleaseEffects();
}

// Sends the chosen look and abilities, not the selected form; the form is remembered for the recent list.
void PolyUI::ReqPolyAction(const PolySlot& poly) {
  const UserInfo& user = *UserInfo::Instance();
  // Only a change that was really sent enters the recent list.
  if (!CollectionManager::ReqPolySkin(user.LastPolyViewIndex, user.LastPolyAbilityIndex)) return;
  CollectionManager::Instance()->RememberChangeOf(poly.Record());
}

void PolyUI::SettingDesignView(const PolySlot& slot) {
  _CostumeName->SetText(Helpers::GetPolyName(slot.Poly()));
  SettingCostumneLevel(slot);
  StartRoutine(PolyUnitSetting(slot.Index(), slot.Count() >= 1));
  SettingCostumeBuffs(slot);
  NeedItemSetting(slot);
}

// The book and the costume page have a label each, and both are written whichever page is showing.
// Below level 1 they are empty rather than "Lv.0".
void PolyUI::SettingCostumneLevel(const PolySlot& slot) {
  const std::string level = slot.Level() < 1 ? "" : fmt::format("Lv.{}", slot.Level());
  _CostumeLevel->SetText(level);
  _DictionaryCostumeLevel->SetText(level);
}

void PolyUI::SettingCostumeBuffs(const PolySlot& slot) {
  if (_TotalBuffToggle->IsOn()) return PolyTotalBuffSetting();
  PolyLevelBuffSetting(slot);
}

// Lays out what the next level of a form costs and decides whether the button may be pressed. It
// is redone after each answer and each staged level-up, because pieces are spent on failure as
// well. Group 0 marks a form that has no levels to raise, and a title says so in place of the
// pieces.
void PolyUI::NeedItemSetting(const PolySlot& slot) {
  const auto& poly = *slot.Poly();
  const auto cells = _NeedItems->GetAllInChildren<ViewItemSlot>();
  // The outcomes that set the button pass through here, so that redrawing the pieces while a
  // request is unanswered cannot enable it again.
  const auto usable = [this](bool value) { ActiveMakeBtn(value && !_MakeSent); };
  _NoUpgradeTitle->SetActive(poly.CompletionGroup == 0);
  _NeedItems->SetActive(poly.CompletionGroup != 0);
  _SuccessPerObj->SetActive(false);
  if (poly.CompletionGroup == 0) return usable(false);
  // The comparison holds for signed and unsigned operands alike; a plain one could turn a negative
  // level into a huge number. At the highest level the pieces are hidden and the button is off.
  if (std::cmp_greater_equal(slot.Level(), poly.MaxCompletion)) {
    for (const auto& piece : _NeedSlots) piece->SetActive(false);
    return usable(false);
  }
  // A form's steps are numbered from its group by the level it has now: with group 3000 and level
  // 2, row 3002 holds the cost of reaching level 3.
  const auto step = TableManager::GetPolyCompletion(poly.CompletionGroup + static_cast<uint32_t>(slot.Level()));
  if (!step) return;
  // A form that is not owned still shows its pieces, but can never be raised, however many of them
  // are held.
  bool can = slot.Count() >= 1;
  // The order is fixed: an entry's position picks both its cell among the children of _NeedItems
  // and its frame in _NeedSlots. Changing it here alone would put pieces in the wrong places.
  const std::pair<int32_t, int32_t> pieces[] = {
      {step->PolyWeaponIndex, step->PolyWeaponCnt}, {step->PolyFaceIndex, step->PolyFaceCnt},
      {step->PolyHeadIndex, step->PolyHeadCnt},     {step->PolyGloveIndex, step->PolyGloveCnt},
      {step->PolyShoesIndex, step->PolyShoesCnt},   {step->PolyPantsIndex, step->PolyPantsCnt},
      {step->PolyShirtsIndex, step->PolyShirtsCnt}};
  const auto items = ItemManager::Instance();
  for (size_t kind = 0; kind < std::size(pieces) && kind < cells.size(); ++kind) {
    const auto [index, needed] = pieces[kind];
    // Index 0 means that this step does not ask for that kind of piece. Its frame is hidden and it
    // does not count against the button, the same as an index without an item row.
    const auto row = index != 0 ? TableManager::GetItem(index) : nullptr;
    _NeedSlots[kind]->SetActive(static_cast<bool>(row));
    if (!row) continue;
    const auto held = items ? items->GetItemByIndex(index) : nullptr;
    const int64_t owned = held ? held->ItemAmount : 0;
    const bool enough = owned >= needed;
    // Holding 3 of 5 reads "3/5" in red; from 5 on it turns white. One piece that falls short is
    // enough to keep the button off.
    const std::string amount = fmt::format("<color={}>{}/{}</color>", enough ? "#FFFFFF" : "#FF0000", owned, needed);
    cells[kind]->NeedItemSetting("atlas_item", row->IconImgName, 0, amount, index, enough);
    can = can && enough;
  }
  // A million means certain success, and then no chance is shown. The highest one that is shown,
  // 999,999, reads "99.9999%".
  if (step->EnchantSuccessPer <= 999'999) {
    _SuccessPerObj->SetActive(true);
    _SuccessPer->SetText(ChanceText(step->EnchantSuccessPer));
  }
  usable(can);
}

// The two glow effects follow the button, so it shines only while it can be pressed.
void PolyUI::ActiveMakeBtn(bool value) {
  _MakeBtn->SetInteractable(value);
  _Effect_MakeBtn_Back->SetActive(value);
  _Effect_MakeBtn_Up->SetActive(value);
}

void PolyUI::OnClick_MakeBtn() {
  if (!_Selected || _MakeSent) return;
  // Raised before the request goes out, so a second click cannot send another. The answer lowers
  // it before NeedItemSetting runs, since that method reads it to decide on the button.
  _MakeSent = true;
  ActiveMakeBtn(false);
  CollectionManager::Instance()->ReqPolyCompletion(static_cast<const PolySlot&>(*_Selected).Record(), this, [this] {
    _MakeSent = false;
    // A level-up that is being staged redoes the pieces itself, in its time.
    if (_LevelUp.Running()) return;
    if (_Selected && _PolyMenuType == PolyMenuType::Design) NeedItemSetting(static_cast<const PolySlot&>(*_Selected));
  });
}

// The level is booked by the store; a window that shows the costume page stages it, one with no form chosen only
// follows it in its cells.
void PolyUI::OnCostumeRaised(int32_t polyIndex, int32_t level) {
  // Away from the costume page nothing is staged and the cells simply take the new level. Index 0
  // stands for a failed attempt, which SetCellLevels ignores.
  if (!Opened() || !_Selected || _PolyMenuType != PolyMenuType::Design) return SetCellLevels(polyIndex, level);
  if (polyIndex != 0) {
    // Success and failure share one routine handle, so a new result replaces the staging under
    // way. The answer in OnClick_MakeBtn asks the same handle whether to leave the pieces alone.
    RestartRoutine(_LevelUp, CostumeLevelUpAction(polyIndex, level));
  } else {
    RestartRoutine(_LevelUp, CostumeLevelUpFailAction());
  }
}

void PolyUI::SetCellLevels(int32_t polyIndex, int32_t level) {
  if (polyIndex == 0) return;
  // The shelf gets the level first, because the cells are then brought in line with it.
  _Shelf.SetLevel(polyIndex, level);
  FollowShelf(polyIndex);
}

void PolyUI::OnCostumeLevelUpEffect(bool value) {
  for (const auto& effect : _NeedSlotEffects) effect->SetActive(value);
  _CostumeLevelUpEffect->SetActive(value);
}

// A second with the pieces flashing, then the page's buffs, pieces and level anew, a second more. The form itself
// goes on moving: its look is not loaded again.
Routine PolyUI::CostumeLevelUpAction(int32_t polyIndex, int32_t level) {
  // Input is blocked for the whole two seconds. Each way through the routine has to reach the
  // matching call at the end, or the screen would stay blocked.
  OnBlockScreen(true);
  OnCostumeLevelUpEffect(true);
  co_await Seconds(1);
  // Comes before the redraw below, which takes the level from the selected slot. The buffs, the
  // pieces and the label would otherwise be drawn for the old level.
  SetCellLevels(polyIndex, level);
  // The selection and the page are looked at again after the wait, because what held when the
  // routine started need not hold now.
  if (_Selected && _PolyMenuType == PolyMenuType::Design) {
    const auto& slot = static_cast<const PolySlot&>(*_Selected);
    SettingCostumeBuffs(slot);
    NeedItemSetting(slot);
    SettingCostumneLevel(slot);
  }
  co_await Seconds(1);
  OnCostumeLevelUpEffect(false);
  OnBlockScreen(false);
}

// The pieces were spent all the same: the page shows what is left.
Routine PolyUI::CostumeLevelUpFailAction() {
  OnBlockScreen(true);
  _CostumeLevelUpFailEffect->SetActive(true);
  co_await Seconds(1);
  if (_Selected && _PolyMenuType == PolyMenuType::Design) NeedItemSetting(static_cast<const PolySlot&>(*_Selected));
  co_await Seconds(1);
  _CostumeLevelUpFailEffect->SetActive(false);
  OnBlockScreen(false);
}

namespace {

template <class Rows>
void ForFormRows(const TBL::FLM_Poly::Poly& poly, const Rows& rows, const auto& each) {
  for (const auto& row : rows) {
    // Takes the rows of one block: a form with group 5000 gets 5000 to 5999. The lower bound is
    // tested first, so the subtraction cannot go below zero.
    if (row.Index >= poly.CompletionBuffGroup && row.Index - poly.CompletionBuffGroup < kBuffRowsPerForm) each(row);
  }
}

}  // namespace

// Lists the form's visible level buffs, locked ones included, so that the player sees what is
// still to come. At level 3, rows that ask for level 1 or 3 count as unlocked and one that asks
// for 5 is grey.
void PolyUI::PolyLevelBuffSetting(const PolySlot& slot) {
  std::vector<CompleteBuff> buffs;
  ForFormRows(*slot.Poly(), TBL::FLM_Poly::RootObject::root().CompletionBuff, [&](const auto& row) {
    if (row.IsView)
      buffs.push_back({row.AbilityType, row.AbilityValue, row.CompletionCnt, slot.Level() >= row.CompletionCnt});
  });
  _CompleteContent.Show(buffs);
}

// One row for each ability, with the sum over every owned form of what its levels have unlocked.
void PolyUI::PolyTotalBuffSetting() {
  std::vector<CompleteBuff> totals;
  for (const auto& form : UserInfo::Instance()->PolyList) {
    const auto poly = TableManager::GetPoly(form->PolymorphIndex);
    if (form->PolymorphCount < 1 || !poly) continue;
    ForFormRows(*poly, TBL::FLM_Poly::RootObject::root().CompletionBuff, [&](const auto& row) {
      // Skipped are hidden rows, rows without an ability, and rows above the form's level. Unlike
      // the list for one form, the totals hold nothing that is still locked.
      if (!row.IsView || row.AbilityType == TBL::AbilityType_None || row.CompletionCnt > form->PolymorphLevel) return;
      const auto held = std::ranges::find(totals, row.AbilityType, &CompleteBuff::Type);
      // Rows of one type are merged across forms: 5 from one and 7 from another become a single
      // row of 12. Rows stand in the order in which their types were first met.
      if (held != totals.end()) {
        held->AddBuffValue(row.AbilityValue);
      } else {
        totals.push_back({row.AbilityType, row.AbilityValue, 0, true});
      }
    });
  }
  _CompleteContent.Show(totals);
}

void PolyUI::SettingLastPolySkin() {
  // The final false lets the attack type be rewritten even with no look chosen, so the type of an
  // earlier choice does not stay on the page.
  ShowChosenForms(
      {*_SelectViewPolyImg, *_SelectViewPolyBg, *_SelectViewPolyName, *_SelectAbilityPolyImg, *_SelectAbilityPolyBg,
       *_SelectAbilityPolyName, *_SkinAttackTypeIcon, *_SkinAttackType, _SkinBuffContent},
      false);
}

void PolyUI::OnClick_SelectViewPolyBtn() {
  if (!_Selected) return;
  if (_Selected->Count() < 1) return ShowMessage("Collection_UI_004");
  // True picks the form for its look; the button for abilities passes false. The page is drawn
  // again afterwards from the choices in UserInfo, not from the selection.
  CollectionManager::ChooseForm(true, _Selected->Index());
  SettingLastPolySkin();
}

void PolyUI::OnClick_SelectAbilityPolyBtn() {
  if (!_Selected) return;
  if (_Selected->Count() < 1) return ShowMessage("Collection_UI_004");
  CollectionManager::ChooseForm(false, _Selected->Index());
  SettingLastPolySkin();
}

// Without both choices the window stays open with its popup; otherwise it closes, the scroll found or not.
void PolyUI::OnClick_SkinChangeBtn() {
  const UserInfo& user = *UserInfo::Instance();
  // Called even when a choice is missing, since the call itself brings up the popup. Its result is
  // not used: the test below decides whether to close.
  CollectionManager::ReqPolySkin(user.LastPolyViewIndex, user.LastPolyAbilityIndex);
  if (user.LastPolyViewIndex < 1 || user.LastPolyAbilityIndex < 1) return;
  Close();
  ReleaseEffects();
}

namespace {

// The portraits are drawn for a 600 by 560 frame; the small one fills the unit's place.
constexpr float kMiniPortraitScale = 0.75f, kLargePortraitScale = 1.15f;

// The resource table marks a missing portrait by an empty name or by "0".
bool HasPortrait(const std::string& file) { return !file.empty() && file != "0"; }

}  // namespace

// Needs a selection and does not test for one, so callers must do so first, as OpenPortraitViewer
// does. A unit without a resource row gives an empty name.
std::string PolyUI::PortraitOfSelection() const {
  const auto& slot = static_cast<const PolySlot&>(*_Selected);
  const auto ani = TableManager::GetResourceAni(slot.Poly()->PolyUnitIndex, TBL::ItemType_None);
  return ani ? ani->PortraitImageFileFull : "";
}

// Only an owned form shows its portraits; a unit without its resource row leaves both buttons as they are.
void PolyUI::CheckChangeViewBtn(int32_t polyUnitIndex, bool owned) {
  const auto ani = TableManager::GetResourceAni(polyUnitIndex, TBL::ItemType_None);
  if (!ani) return;
  const bool small = HasPortrait(ani->PortraitImageFileHalf) && owned;
  _ChangePortraitBtn->Object().SetActive(small);
  _ViewPortraitBtn->Object().SetActive(HasPortrait(ani->PortraitImageFileFull) && owned);
  if (small) RestartRoutine(_MiniPortrait, LoadMiniPortrait(ani->PortraitImageFileFull));
}

void PolyUI::OffPortraitBtns() {
  _ChangePortraitBtn->Object().SetActive(false);
  _ViewPortraitBtn->Object().SetActive(false);
}

// Exactly one of the two views is active at a time. OnClick_ChangePortraitBtn relies on this and
// reads only the live one to know which to show next.
void PolyUI::ShowLiveView(bool live) {
  _LiveView->SetActive(live);
  _PortraitViewObj->SetActive(!live);
}

void PolyUI::OnClick_ChangePortraitBtn() { ShowLiveView(!_LiveView->ActiveSelf()); }

// The viewer shows the upright portrait, or the turned one.
void PolyUI::OpenPortraitViewer(bool turned) {
  // Without a selection or a portrait name the viewer stays closed, rather than opening on an
  // empty panel.
  if (!_Selected || PortraitOfSelection().empty()) return;
  RestartRoutine(_LargePortrait, LoadPortrait(PortraitOfSelection(), turned));
  _PortraitViewer->SetActive(true);
  _HalfPortraitObj->SetActive(!turned);
  _FullPortraitObj->SetActive(turned);
}

// The viewer's instances go back, so that opening it again loads the portrait anew.
void PolyUI::ReleasePortraits() {
  // The load is stopped first, so that it cannot put a new instance into a field that has just
  // been emptied.
  _LargePortrait.Stop();
  for (Ref<SceneObject>* held : {&_HalfPortraitInst, &_FullPortraitInst}) {
    if (*held) VessaAddressableManager::ReleaseInstance(*held, true);
    *held = nullptr;
  }
  Helpers::ClearScrollView(*_HalfPortraitParent);
  Helpers::ClearScrollView(*_FullPortraitParent);
  _HalfPortraitObj->SetActive(false);
  _FullPortraitObj->SetActive(false);
  _PortraitViewer->SetActive(false);
}

void PolyUI::ReleaseMiniPortrait() {
  _MiniPortrait.Stop();
  if (_MiniPortraitInst) VessaAddressableManager::ReleaseInstance(_MiniPortraitInst, true);
  _MiniPortraitInst = nullptr;
  Helpers::ClearScrollView(*_PortraitViewObj);
}

// One portrait at a time, a loaded object rather than a list.
Routine PolyUI::LoadPortrait(std::string key, bool turned) {
  // Both sides are given back before loading, whichever one is wanted, so turning the portrait
  // does not keep the other copy. The fields are emptied at once, since the load may fail and
  // would then leave them pointing at released objects.
  for (Ref<SceneObject>* held : {&_HalfPortraitInst, &_FullPortraitInst}) {
    if (*held) VessaAddressableManager::ReleaseInstance(*held, true);
    *held = nullptr;
  }
  SceneObject& parent = turned ? *_FullPortraitParent : *_HalfPortraitParent;
  const Ref<SceneObject> portrait = co_await VessaAddressableManager::InstantiateAsset(key, &parent, false, Vec3(0));
  if (!portrait) co_return;
  (turned ? _FullPortraitInst : _HalfPortraitInst) = portrait;
  PlacePortrait(*portrait, kLargePortraitScale, 1);
  // The turned view uses the same picture, given a quarter turn about the z axis.
  if (turned) portrait->SetLocalRotation(FromEuler({0, 0, 90}));
}

// One loaded object, as the large portrait.
Routine PolyUI::LoadMiniPortrait(std::string key) {
  ReleaseMiniPortrait();
  const Ref<SceneObject> portrait =
      co_await VessaAddressableManager::InstantiateAsset(key, _PortraitViewObj.Get(), false, Vec3(0));
  if (!portrait) co_return;
  _MiniPortraitInst = portrait;
  PlacePortrait(*portrait, kMiniPortraitScale, 1);
}

}  // namespace farland
