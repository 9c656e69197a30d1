/*
 * Keeps the player's main display up to date: level, experience, health, mana, currencies, tend,
 * battle power and device state. OnStart subscribes to the stores, so each change redraws just its
 * own part, while new ability sums redraw both bars and recompute the power. The power figure
 * needs an old value to count from, which UpdateViewStats notes before it asks for the new one.
 * Changes of power are ignored until the character has loaded, and again while the first entry
 * settles.
 */
#include "ui/features/character/view/player_data_ui.h"

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/option_manager.h"
#include "data/state/social_records.h"
#include "data/state/user_info.h"
#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/buff_manager.h"
#include "field/field_entry_facts.h"
#include "field/teleport_facts.h"
#include "foundation/facts.h"
#include "rules/device_rules.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "ui/features/cash_shop/view/cash_shop_ui.h"
#include "ui/features/character/view/battle_power_view.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/character/view/count_effect.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/bind.h"
#include "ui/framework/buff_ui_controller.h"
#include "ui/framework/display_widgets.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

constexpr double kBatterySeconds = 3;
constexpr double kTipSeconds = 2;
constexpr int32_t kLowestShownTend = -32766;

// Both start full. They are kept apart from the display object, so the static accessors work
// without an instance of it.
struct Ratios {
  Observable<float> hp{1};
  Observable<float> mp{1};
};

CharInfoClient& Char() { return CharacterInfo::Instance()->CharInfo; }

}  // namespace

FARLAND_COMPONENT(PlayerDataUI);

Observable<float>& PlayerDataUI::PlayerHPRatio() { return EngineLocal<Ratios>().hp; }
Observable<float>& PlayerDataUI::PlayerMPRatio() { return EngineLocal<Ratios>().mp; }

void PlayerDataUI::OnCreate() {
  // The base class settles first which object is the instance; a duplicate must leave before it
  // subscribes to anything.
  if (Singleton::OnCreate(); !IsInstance()) return;
  Hear<GuardCognitionShown>(this, [this](const GuardCognitionShown& shown) { OnGuardSiren(shown.on); });
  // New maxima cap the bars and change the battle power.
  Hear<AbilitiesSummed>(this, [this] {
    UpdateHp(Char().CharHp.Get());
    UpdateMP(Char().CharMp.Get());
    UpdateViewStats();
  });
  Hear<SkillBookLearned>(this, [this] { UpdateViewStats(); });
}

void PlayerDataUI::OnStart() {
  // Made once, under the siren's switch: it shows while the switch is on.
  Helpers::CreateEffect("effect_guardsiren", *_GuardSiren, _EffectGuardSirenInst, {0, 0, 0.01f}, Vec3(0),
                        [this](Ref<SceneObject> effect) { _EffectGuardSirenInst = effect; });
  const ItemManager& items = *ItemManager::Instance();
  Bind(this, _Bottom, BattleUIController::BottomContentsShown());
  Bind(this, _ZenText, items.Zen(), Helpers::DrawNumber);
  Bind(this, _CashText, items.Cash(), Helpers::DrawNumber);
  items.PkCoin().Subscribe(this, [this](int64_t coin) { UpdatePkCoin(coin); });
  Bind(this, _NewStats, items.StatPoint(), [](int64_t points) { return points > 0; });
  CharInfoClient& info = Char();
  info.CharLv.Subscribe(this, [this](int32_t level) { UpdateLV(level); });
  info.CharExp.Subscribe(this, [this](uint64_t exp) { UpdateExp(exp); });
  info.CharHp.Subscribe(this, [this](int32_t hp) { UpdateHp(hp); });
  info.CharMp.Subscribe(this, [this](int32_t mp) { UpdateMP(mp); });
  info.CharTend.Subscribe(this, [this](int32_t tend) { UpdateTend(tend); });
  info.Boost.Subscribe(this, [](int32_t boost) {
    if (const auto menu = TopMenuController::Instance()) menu->UpdateBooster(boost);
  });
  info.CharPower.Subscribe(this, [this](int32_t power) { UpdatePower(power); });
  // On its first frame, after the bag and the top menu, which hear it from their creation: the tend's buff may
  // change the weight that they tell.
  // What came in while the character loaded, the tend's buff among it, is no change that the player made: the figure
  // starts from its value now, and only later changes show the notice.
  Hear<FirstEntrySettled>(this, [this] {
    // CheckTendBuff may change the power; with this flag up, UpdatePower ignores the change.
    _PowerSettling = true;
    CheckTendBuff(Char().CharTend.Get());
    _PowerSettling = false;
    _OldPowerValue = Char().CharPower.Get();
    // Old and new are equal here, so the figure is drawn without a count and without the notice.
    UpdatePower(_OldPowerValue);
  });
  Hear<TeleportedOnMap>(this, [this] { OnBottomContents(true); });

  if (const auto face = TableManager::GetResourceAni(info.CharType, TBL::ItemType_None)) {
    VessaAddressableManager::SetImageSprite(Object().Find("Face")->Get<Image>(), "atlas_poly", face->UnitImageFile);
  }
  // Runs on unscaled time, so the battery and network icons keep refreshing when game time is
  // slowed or stopped.
  Every(
      this, kBatterySeconds, [this] { OnUpdateBetteryStatus(); }, TimeKind::Unscaled);
  HidePlayerInfo(OptionManager::Instance()->outputOption.playerInfo != 0);
  OnUpdateBetteryStatus();
}

void PlayerDataUI::UpdateLV(int32_t level) {
  if (level < 1) return;
  _LvText->SetText(std::to_string(level));
  if (const auto menu = TopMenuController::Instance()) menu->CheckTopMenu(level);
  // The level sets the floor and the need of the experience gauge, so it is redrawn even if the
  // experience is unchanged.
  UpdateExp(Char().CharExp.Get());
}

// Turns total experience into progress within one level. If the previous level's NextExp is 1000
// and this level's NeedExp is 500, a total of 1200 gives 200 within and a ratio of 0.4. Level 1
// has a floor of 0, and a level without a row has no need and a ratio of 0.
PlayerDataUI::ExpProgress PlayerDataUI::ProgressIn(int32_t level, uint64_t exp) {
  const auto row = TableManager::GetExp(level);
  const auto previous = level > 1 ? TableManager::GetExp(level - 1) : nullptr;
  // Below the level's floor (a level given without its experience) nothing of the level is done yet.
  const uint64_t floor = previous ? previous->NextExp : 0;
  ExpProgress progress{.within = exp > floor ? exp - floor : 0, .need = row ? row->NeedExp : 0};
  if (progress.need > 0) progress.ratio = static_cast<float>(progress.within) / static_cast<float>(progress.need);
  return progress;
}

void PlayerDataUI::UpdateExp(uint64_t exp) {
  const int32_t level = Char().CharLv.Get();
  if (level < 1) return;
  const float ratio = ProgressIn(level, exp).ratio;
  _ExpGauge->SetValue(ratio);
  // A ratio of 0.4 reads "Exp 40.00000%"; exactly 0 gets the short form.
  _ExpGauge->SetText(ratio == 0 ? "Exp 0%" : fmt::format("Exp {:.5f}%", ratio * 100));
}

void PlayerDataUI::UpdateHp(int32_t /*hp*/) {
  CharacterInfo& character = *CharacterInfo::Instance();
  const int32_t max = character.GetAbility(TBL::AbilityType_Hp);
  // A cap sets the store, which calls this again and draws the capped value; the outer call then draws it once more.
  character.CapHpToTotal();
  // Read after the cap and not taken from the argument, which may be the value from before it.
  const int32_t hp = Char().CharHp.Get();
  // A maximum of 0, as before any abilities are summed, gives an empty bar and no division by
  // zero.
  PlayerHPRatio().Set(max > 0 ? static_cast<float>(hp) / static_cast<float>(max) : 0.f);
  _HpBar->SetValue(PlayerHPRatio().Get());
  _HpBar->SetText(fmt::format("{}/{}", hp, max));
}

void PlayerDataUI::UpdateMP(int32_t mp) {
  CharacterInfo& character = *CharacterInfo::Instance();
  const int32_t max = character.GetAbility(TBL::AbilityType_Mp);
  character.CapMpToTotal();
  const float ratio = max > 0 ? static_cast<float>(mp) / static_cast<float>(max) : 0.f;
  PlayerMPRatio().Set(ratio);
  const int32_t shown = std::min(mp, max);
  _MpBar->SetValue(mp > max ? 1.f : ratio);
  _MpBar->SetText(fmt::format("{}/{}", shown, max));
}

void PlayerDataUI::UpdatePkCoin(int64_t pkCoin) {
  const int64_t checkEvery = TableManager::Vars()->PVP_Prison_CheckItemCnt;
  // Without a prison check there is nothing to count down to.
  if (checkEvery <= 0) {
    _PrisonCounText->Object().SetActive(false);
    _PrisonCountIconOn->Object().SetActive(false);
    return;
  }
  // Counts down to the next multiple: with a check every 10, a count of 23 leaves 7, 29 leaves 1
  // and lights the warning, and 30 starts again at 10.
  const int64_t left = checkEvery - pkCoin % checkEvery;
  _PrisonCounText->Object().SetActive(true);
  // The remainder of a negative count is negative too: -3 would leave 13, so the full interval is
  // shown for anything not above 0.
  _PrisonCounText->SetText(std::to_string(pkCoin > 0 ? left : checkEvery));
  _PrisonCounText->SetColor(left > 1 ? "white" : "bad");
  _PrisonCountIconOn->Object().SetActive(left <= 1);
}

void PlayerDataUI::UpdateTend(int32_t tend) {
  // A lower value leaves the number as it was; icon, colour and buff still follow it.
  if (tend >= kLowestShownTend) _TendValue->SetText(std::to_string(tend));
  VessaAddressableManager::SetImageSprite(_TendIcon, "atlas_common",
                                          tend < 0 ? "common_icon_propensity_03" : "common_icon_propensity_02");
  if (UserInfo::Instance()->TakeTendColorStop()) {
    // The notice that changes the tend asks for the colour to stay this once.
  } else if (const auto band = TableManager::GetSystemTend(tend)) {
    // The table keeps the colour without its leading sign. One that cannot be parsed leaves the
    // present colour.
    if (const auto color = Color::Parse("#" + band->ColorValue)) _TendValue->SetColor(*color);
  }
  CheckTendBuff(tend);
}

void PlayerDataUI::CheckTendBuff(int32_t tend) {
  const auto band = TableManager::GetSystemTend(tend);
  // A tend outside every band, or in a band without a buff, ends whatever tend buff is held.
  if (!band || band->BuffApplyAbilityIndex == 0) return DeleteTendBuff();
  const auto buffs = BuffManager::Instance();
  if (!buffs) return;
  const auto index = static_cast<int32_t>(band->BuffApplyAbilityIndex);
  // Changes within a band come here as well; the buff in place is kept and not made again.
  if (buffs->IsHavaBuffIndex(index)) return;
  // The former band's buff has to go first, so that only one tend buff is held at a time.
  DeleteTendBuff();
  buffs->Create(index, -1, TableManager::GetChildBuffList(index), 1, 1);
}

void PlayerDataUI::DeleteTendBuff() {
  const auto buffs = BuffManager::Instance();
  if (!buffs) return;
  // Goes through all bands, since nothing records which band's buff was given.
  for (const auto& band : TBL::FLM_System::RootObject::root().Tend) {
    // A remaining time of 0 removes the buff, if it is held.
    if (band.BuffApplyAbilityIndex != 0) buffs->Create(static_cast<int32_t>(band.BuffApplyAbilityIndex), 0, {}, 1, 1);
  }
}

void PlayerDataUI::UpdateViewStats() {
  // Must come before the recomputation, which may change CharPower and so run UpdatePower; that
  // needs the former figure to count from.
  _OldPowerValue = Char().CharPower.Get();
  CharacterInfo::Instance()->UpdateBattlePower();
}

void PlayerDataUI::UpdatePower(int32_t power) {
  if (!UserInfo::Instance()->IsCharacterLoadDone || _PowerSettling) return;
  // The count starts after 0.1 s, and later still while PowerCountHeld keeps an enchant or tend
  // result back.
  StartRoutine(CountEffect(_PowerValue, static_cast<float>(power), static_cast<float>(_OldPowerValue), 0.1f));
  if (const auto window = CharacterUIController::Instance()) window->UpdatePower(power, _OldPowerValue);
  // An unchanged power brings no notice. From 5000 to 5200 the notice gets a difference of 200,
  // and a fall gives a negative one.
  if (power != _OldPowerValue) {
    if (const auto view = BattlePowerView::Instance())
      view->SettingView(power, _OldPowerValue, 0.1f, power - _OldPowerValue);
  }
}

void PlayerDataUI::OnBottomContents(bool value) { _Bottom->SetActive(value); }

void PlayerDataUI::HidePlayerInfo(bool hide) {
  // Going by the code, true turns these texts on and false turns them off, whatever the
  // parameter's name suggests.
  for (Text* text : {&_HpBar->Label(), &_MpBar->Label(), _LvText.Get(), _TendValue.Get(), _PrisonCounText.Get()}) {
    text->SetEnabled(hide);
  }
}

void PlayerDataUI::OnGuardSiren(bool value) { _GuardSiren->SetActive(value); }

void PlayerDataUI::OnPartyNumber(bool value) { _PartyNumber->Object().SetActive(value); }

void PlayerDataUI::SetPartyNumber(const PartyMemberInfo& member, int number) {
  // Called with any member of the party; only the player's own entry, with a number from 1 to 5,
  // changes the icon.
  if (member.MemberName != UserInfo::Instance()->SelectCharName || number < 1 || number > 5) return;
  VessaAddressableManager::SetImageSprite(_PartyNumber, "atlas_common",
                                          fmt::format("common_icon_partynumber_{:02}", number));
}

SceneObject& PlayerDataUI::GetStateBtn() const { return _UnitStateBtn->Object(); }

void PlayerDataUI::OnUpdateBetteryStatus() {
  VessaAddressableManager::SetImageSprite(_BatteryImg, "atlas_common", FLM_Extentions::GetBatterySpriteImage());
  VessaAddressableManager::SetImageSprite(_PingImg, "atlas_common", FLM_Extentions::GetNetworkLatency());
}

void PlayerDataUI::OnClick_UnitStateBtn() {
  if (const auto layers = BattleUIController::Instance()) layers->OpenUnitState();
  Publish(TutorialEvent{TutorialType::CLICKSTATEBUTTON});
}

void PlayerDataUI::OnClick_OnTipBtn() {
  // An earlier run still waiting would otherwise hide the tip in the middle of its new showing.
  _Enumerator_Tip.Stop();
  _Enumerator_Tip = StartRoutine(ShowTip());
}

Routine PlayerDataUI::ShowTip() {
  _Tip->SetActive(true);
  if (const auto tweens = _Tip->Get<TweenEffectPlayer>()) tweens->PlayTweens();
  co_await Seconds(kTipSeconds);
  _Tip->SetActive(false);
}

void PlayerDataUI::OnClick_GoodsBtn() {
  // Below the needed level the player gets a message naming that level, and the shop stays closed.
  if (Char().CharLv.Get() < TopMenuController::kCashShopNeedLevel) {
    return ShowMessage("MenuBtnType_Shop", TopMenuController::kCashShopNeedLevel);
  }
  CashShopUI::OpenOnGoods();
}

}  // namespace farland
