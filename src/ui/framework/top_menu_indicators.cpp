/*
 * Drives the top menu's changing signs: the bag's weight and gain effects, the booster amount, and
 * the restoration, colosseum, quest-skip and match buttons. WatchIndicators ties the weight, the
 * tower mode and the restoration need to their handlers, and ShowBagNews does the same for a bag's
 * signals. The restoration offer and the booster signals live in a shared Indicators object rather
 * than in the controller's fields, so whoever offers or listens meets the controller there. Weight
 * changes and gain effects are ignored until the character is loaded.
 */
#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/button.h"
#include "field/battle.h"
#include "foundation/offered.h"
#include "net/client/network_client.h"
#include "support/numeric.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_btn_view.h"
#include "ui/framework/top_menu_controller.h"
#include "world/map/battle_scene_controller.h"

namespace farland {
namespace {

constexpr int kFirstFlashingGrade = 2;
// Entry 0 belongs to kFirstFlashingGrade and each next entry to the grade above it. The same index
// picks the holder in _GetEffects, so the two orders must match.
constexpr std::array kGainEffects{"effect_getitemgrade_highclass", "effect_getitemgrade_rare",
                                  "effect_getitemgrade_hero", "effect_getitemgrade_legendary"};
constexpr std::chrono::seconds kColosseumNotice{600};

struct Restoration {
  std::function<bool()> Needed;
  std::function<void()> Open;
};

struct Indicators {
  Offered<Restoration> Restoration;
  Subject<bool> BoosterPopupShown;
  Observable<int64_t> Booster;
};

Indicators& Offers() { return EngineLocal<Indicators>(); }

// Without a current offer the answer is false, so the button hides when nobody can open a
// restoration.
bool RestorationNeeded() {
  const auto* restoration = Offers().Restoration.Get();
  return restoration && restoration->Needed();
}

bool IsCharacterLoaded() { return UserInfo::InstanceExists() && UserInfo::Instance()->IsCharacterLoadDone; }

// The result can be null, and the callers test it before they read the mode.
Checked<const TBL::FLM_Stage::Stage> CurrentStage() {
  return TableManager::GetStage(NetworkClient::Instance()->MapIndex);
}

}  // namespace

void TopMenuController::WatchIndicators() {
  if (const auto items = ItemManager::Instance()) {
    items->WeightRatio().Subscribe(this, [this](float ratio) { CheckWeight(ratio); });
  }
  WatchQuests();
  Watch(
      this, [] { return RestorationNeeded(); }, [this](bool) { UpdateRestorationNeed(); });
  if (const auto scene = BattleSceneController::Instance()) {
    scene->IsTowerMode.Subscribe(this, [this](bool on) { CheckTowerModeUI(on); });
  }
  OnTempMenu(false);
}

void TopMenuController::CheckWeight(float ratio) {
  if (!IsCharacterLoaded()) return;
  _InventoryFill->SetFillAmount(ratio);
  WeightLook look = WeightDisplay(ratio);
  // The penalty line hangs below the button, clear of the bag's icon.
  const size_t lineBreak = look.text.find('\n');
  const bool penalty = lineBreak != std::string::npos;
  // Set on each change, so the line also goes away once the weight drops below both limits.
  Object().Find("WeightPenalty")->SetActive(penalty);
  if (penalty) {
    _WeightPenaltyText->SetColor(look.color);
    _WeightPenaltyText->SetText(look.text.substr(lineBreak + 1));
    look.text.resize(lineBreak);
  }
  _WeightRatio->SetColor(look.color);
  _WeightRatio->SetText(std::move(look.text));
}

TopMenuController::WeightLook TopMenuController::WeightDisplay(float ratio) {
  // The fraction is dropped before the comparison: a ratio of 0.899 shows 89% and does not yet
  // reach a limit of 90.
  const int64_t percent = TruncateToInt(ratio * 100);
  std::string text = std::to_string(percent) + "%";
  // Level 2 is tested first, so a weight that meets both limits shows only the attack penalty.
  if (percent >= TableManager::Vars()->DeBuff_Weight_Lv2_Per) {
    return {text + "\n" + ToLocales("BuffOptionType_DisableAtk"), "bad"};
  }
  if (percent >= TableManager::Vars()->DeBuff_Weight_Lv1_Per) {
    return {text + "\n" + ToLocales("BuffOptionType_DisableRecovery"), "warning"};
  }
  return {text, "white"};
}

void TopMenuController::OfferRestoration(Owner window, std::function<bool()> needed, std::function<void()> open) {
  Offers().Restoration.Set(std::move(window), {std::move(needed), std::move(open)});
}

void TopMenuController::ShowBagNews(const Observable<bool>& newItem, const Subject<int32_t>& newItemIndex) {
  newItemIndex.Subscribe(this, [this](int32_t itemIndex) { NewItem(itemIndex); });
  newItem.Subscribe(this, [this](bool on) { _InventoryNew->SetActive(on); });
}

const Subject<bool>& TopMenuController::BoosterPopupShown() { return Offers().BoosterPopupShown; }

const Observable<int64_t>& TopMenuController::Booster() { return Offers().Booster; }

void TopMenuController::ShowBoosterPopup(bool value) {
  // Stored before the signal goes out, so a listener that looks back at the controller finds the
  // new state.
  _IsBoosterPopupOpen = value;
  Offers().BoosterPopupShown.Emit(value);
}

void TopMenuController::ChangeBoosterImg(const std::string& name) {
  if (!IsNoneText(name)) VessaAddressableManager::SetImageSprite(_BoosterBtn->Icon(), "atlas_item", name);
}

void TopMenuController::UpdateBooster(int64_t boost) {
  _BoosterBtn->SetActive(true);
  // Zero and negative amounts both read "0", while the listeners below get the amount unchanged.
  _BoosterBtn->SetText(boost > 0 ? FormatText("{0:#,###}", boost) : "0");
  Offers().Booster.SetAndNotify(boost);
}

void TopMenuController::NewItem(int32_t itemIndex) {
  if (const auto item = TableManager::GetItem(itemIndex)) OnGetEffect(static_cast<int>(item->Grade));
}

void TopMenuController::OnGetEffect(int getItemGrade) {
  // A weaker or equal gain does not interrupt the effect now noted; a higher grade replaces it.
  if (getItemGrade < kFirstFlashingGrade || getItemGrade <= _NowGetEffect || !IsCharacterLoaded()) return;
  // This resets _NowGetEffect to 0, so the new grade must be stored after it.
  OffGetEffect(false);
  _NowGetEffect = getItemGrade;
  // Grade 2 gives holder 0 and grade 4 gives holder 2; grades above 5 stay on holder 3, the last
  // effect.
  const int holder = std::min<int>(getItemGrade - kFirstFlashingGrade, kGainEffects.size() - 1);
  ShowHeldEffect(*_GetEffects[holder], kGainEffects[holder], true);
}

// Clearing the noted grade lets any flashing grade show again. Without isRelease the holders are
// only hidden and keep their children; with it, each holder's first child is released and
// destroyed.
void TopMenuController::OffGetEffect(bool isRelease) {
  _NowGetEffect = 0;
  for (const auto& holder : _GetEffects) {
    holder->SetActive(false);
    if (!isRelease || holder->ChildCount() == 0) continue;
    // The release needs the living instance, so it comes before the destruction.
    VessaAddressableManager::ReleaseInstance(holder->Child(0), false);
    holder->Child(0).DestroyNow();
  }
}

void TopMenuController::OnShopEffect(bool value) { ShowHeldEffect(*_ShopEffectParent, kAttentionEffect, value); }

void TopMenuController::OnStrongHelp(bool value) {
  // The button and its effect share this one condition, so the effect never runs beside a hidden
  // button.
  const bool shown = value && IsOffered(TBL::MenubtnType_Tips);
  _StrongHelpBtn->SetActive(shown);
  ShowHeldEffect(*Object().Find("StrongHelpEffect"), "effect_ui_event_box_particle_00", shown);
}

void TopMenuController::OnMenuBtnEffect(bool value) { ShowHeldEffect(*_MenuBtnEffectParent, kAttentionEffect, value); }

void TopMenuController::OnBtnEffect(Kind kind) {
  // Buttons of every other kind are switched off in the same pass, so the effect moves rather than
  // adds up.
  for (const auto& button : _ExtendBtnList) button->OnEffect(button->BtnType() == kind);
}

void TopMenuController::UpdateRestorationNeed() { _RestorationBtn->SetActive(RestorationNeeded()); }

void TopMenuController::OnClick_RestorationBtn() {
  const auto stage = CurrentStage();
  if (!stage) return;
  if (stage->ModeType != TBL::ModeType_Town) return ShowMessage("Restoration_Error");
  // Looked up again at the click, since the offer may be gone by then.
  if (const auto* restoration = Offers().Restoration.Get()) restoration->Open();
  if (const auto battle = Battle::Instance()) battle->StopMoving();
}

void TopMenuController::CheckColosseumButton(std::chrono::seconds remainTimeSpan, int32_t stageIndex) {
  // Kept even when the button stays hidden; a click later uses the latest index.
  _ColosseumStageIndex = stageIndex;
  const auto stage = CurrentStage();
  const bool barred =
      stage && (stage->ModeType == TBL::ModeType_Tutorial || stage->ModeType == TBL::ModeType_Colosseum);
  const int64_t seconds = remainTimeSpan.count();
  // The button shows from 600 seconds down to 1: 600 reads "10 : 00", 125 reads "02 : 05", while
  // 601 and 0 hide it. An unknown stage does not bar it.
  const bool shown = !barred && seconds > 0 && remainTimeSpan <= kColosseumNotice;
  if (shown) _ColosseumBtn->SetText(fmt::format("{:02} : {:02}", seconds / 60, seconds % 60));
  _ColosseumBtn->SetActive(shown);
}

void TopMenuController::OnClick_ColosseumBtn() { OfferColosseumEntry(_ColosseumStageIndex); }

void TopMenuController::OfferColosseumEntry(int32_t stageIndex) {
  const auto stage = TableManager::GetStageColosseum(stageIndex);
  // Either row may be missing from the tables, and then no window opens.
  const auto teleport = stage ? TableManager::GetTeleport(stage->TeleportNpcIndex) : nullptr;
  if (!teleport) return;
  const auto costItem = TableManager::GetItem(teleport->ItemIndex);
  const auto owned = ItemManager::Instance()->GetItemByIndex(static_cast<int32_t>(teleport->ItemIndex));
  // A missing cost item leaves the icon name empty, and an item the player does not own counts as
  // 0.
  PopupController::Instance()->OnNeedResourceWindow(
      ToLocales("Map_ColosseumMove", true, ToLocales(teleport->Name), stage->Level),
      costItem ? costItem->IconImgName : "", teleport->ItemCost, owned ? owned->ItemAmount : 0,
      [index = static_cast<int32_t>(teleport->Index)](bool yes) {
        // The answer comes later, so the battle is fetched anew here and only the teleport's index
        // is captured, not its row.
        if (const auto battle = Battle::Instance(); battle && yes) battle->ReqMoveServer(index, false);
      });
}

// Each new quest starts with the button hidden, so OnQuestSkipBtn(true) must follow this call. The
// row kept here, which may be null, is the one DoQuestSkip acts on.
void TopMenuController::CheckQuestSkipBtn(Checked<const TBL::FLM_Quest::Quest> questTable) {
  _NowDoingQuestTable = questTable;
  OnQuestSkipBtn(false);
}

void TopMenuController::OnQuestSkipBtn(bool value) { _QuestSkipBtn->SetActive(value); }

void TopMenuController::DoQuestSkip() {
  if (!_NowDoingQuestTable) return;
  SkipQuest(static_cast<int32_t>(_NowDoingQuestTable->Index));
  OnQuestSkipBtn(false);
}

void TopMenuController::ShowMatchButton(bool bEnable) {
  _MatchBtn->SetActive(bEnable && IsOffered(TBL::MenuBtnType_TeamMatch));
}

}  // namespace farland
