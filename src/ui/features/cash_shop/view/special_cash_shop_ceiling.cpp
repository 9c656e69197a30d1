// The summon shop's pity gauge, its claim effect and the choice of a polymorph reward.

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/ceiling_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/features/cash_shop/view/special_cash_shop_ceiling_select_view.h"
#include "ui/features/cash_shop/view/special_cash_shop_ui.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

// A count from this value up marks a reward already taken, not progress, so it has to be tested
// before any ratio is formed.
constexpr int32_t kClaimed = 30000;
// Goes out with the claim of a chosen polymorph; the pet reward has a request of its own and does
// not use it.
constexpr int8_t kPoly = 1;

}  // namespace

// The polymorph tab shows the polymorph counts, the pet tab the pet counts; the item tab has no gauge.
void SpecialCashShopUI::ShowGaugeOfTab() {
  const UserInfo& user = *UserInfo::Instance();
  if (_PolyToggle->IsOn()) return SettingCeilingGauge(user.CeilingPolyCount.Get(), user.CeilingMaxPolyCount.Get());
  if (_PetToggle->IsOn()) return SettingCeilingGauge(user.CeilingPetCount.Get(), user.CeilingMaxPetCount.Get());
  SettingCeilingGauge(0, 0);
}

void SpecialCashShopUI::SettingCeilingGauge(int32_t nowValue, int32_t maxValue) {
  // A maximum below 1 means no gauge, which is how the item tab's 0 and 0 hide it. It also keeps
  // the division below from ever seeing zero.
  if (maxValue < 1) return _CeilingObj->SetActive(false);
  _CeilingObj->SetActive(true);
  ProgressBar& gauge = *_CeilingGauge->Peek<ProgressBar>();
  // This branch returns before CheckCeilingState, so it must lock the button and drop the claim
  // effect itself; otherwise an effect lit while the gauge was full would stay.
  if (nowValue >= kClaimed) {
    gauge.SetValue(1);
    _CeilingText->SetKey("CashShop_CeilingComplete");
    _CeilingGetBtn->SetInteractable(false);
    return _CeilingGetEffectInst.Release();
  }
  // The bar and text stop at the maximum: 45 of 60 gives 0.75 and "45/60", 70 of 60 gives 1 and
  // "60/60". CheckCeilingState gets the uncapped 70.
  gauge.SetValue(nowValue < maxValue ? static_cast<float>(nowValue) / static_cast<float>(maxValue) : 1.f);
  _CeilingText->SetText(Helpers::DrawNumber(std::min(nowValue, maxValue)) + "/" + Helpers::DrawNumber(maxValue));
  CheckCeilingState(nowValue, maxValue);
}

void SpecialCashShopUI::CheckCeilingState(int32_t nowCeilingPoint, int32_t maxCeilingPoint) {
  const bool full = nowCeilingPoint >= maxCeilingPoint;
  _CeilingGetBtn->SetInteractable(full);
  _CeilingGetEffectInst.ShowWhile(*_CeilinGetEffectParent, full);
}

void SpecialCashShopUI::OnClick_CeilingGetBtn() {
  if (_PolyToggle->IsOn()) {
    // The cards are rebuilt on each tap, so the panel never opens with choices from an earlier
    // visit.
    SettingCeilingSelectView();
    _CeilingSelectObj->SetActive(true);
    return;
  }
  if (_PetToggle->IsOn()) CashShopManager::Instance()->ReqPetCeilingReward();
}

void SpecialCashShopUI::OnClick_CeilingDetailBtn() {
  ShowInfoPopup(ToLocales("SummonShop_CeilingInfoTitle"), ToLocales("SummonShop_CeilingInfo"));
}

void SpecialCashShopUI::OnClick_CeilingSelectCloseBtn() {
  _CeilingSelectObj->SetActive(false);
  _PityChoices.Clear();
}

// The cards follow the choices; a card that goes takes its choice with it.
void SpecialCashShopUI::SettingCeilingSelectView() {
  _PityChoices.Clear();
  if (!_PolyToggle->IsOn()) return;
  for (PityChoice& choice : CashShopManager::PolyPityChoices()) {
    // The key is the count before the insert, so after the clear above the cards are numbered 0,
    // 1, 2 in the order of the choices.
    _PityChoices.Add(_PityChoices.Count(), Share(std::move(choice)));
  }
}

void SpecialCashShopUI::OnClick_CeilingSelectOkBtn() {
  const Shared<PityChoice> chosen = _CeilingSelectContent.Selection();
  // Without a selected card, or with one whose reward has no item row, the tap does nothing and
  // the panel stays open.
  if (!chosen || !chosen->_rewardItemTable) return;
  const std::string text = Helpers::GetPolyName(chosen->_polyTable) + "\n" + ToLocales("SummonShop_CeilingChooseAsk");
  // The index is copied now, so the later answer does not depend on the card still being chosen or
  // its choice still being in the list.
  const auto rewardIndex = static_cast<int32_t>(chosen->_rewardItemTable->Index);
  // The answer comes after this method has returned; the owner handle lets the callback stop if
  // the window is gone by then.
  GlobalPopup::Instance()->OnYesOrNoPopup(text, [this, owner = Owner(this), rewardIndex](bool yes) {
    if (!yes || !owner) return;
    _CeilingSelectObj->SetActive(false);
    CashShopManager::Instance()->ReqCeilingReward(rewardIndex, kPoly);
  });
}

}  // namespace farland
