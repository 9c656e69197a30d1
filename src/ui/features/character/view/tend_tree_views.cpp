/*
 * Draws the pieces of the ability tree window: the nodes, the rows of learned abilities, and the
 * awakening cards with their help lines. A node or row is first given its table row by a setting
 * method and then draws its state by comparing that row with the current tend, so the state can be
 * refreshed later without binding again. Clicks on nodes and cards go back to the window, which
 * holds the selection. The sort key for the list of learned abilities is also made here.
 */
#include "ui/features/character/view/tend_tree_views.h"

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/theme.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "support/enum_names.h"
#include "support/strings.h"
#include "ui/features/character/view/tend_tree_ui.h"

namespace farland {
namespace {

constexpr float kSelectedScale = 1.15f;

int32_t Tend() { return CharacterInfo::Instance()->CharInfo.CharTend.Get(); }

// Ability icons are named after the lower-cased enum name, so a new ability type needs a sprite of
// that name in the skill atlas.
std::string IconOf(TBL::AbilityType type) { return ToLower(EnumName(type)); }

}  // namespace

FARLAND_COMPONENT(TendTreeStatBtn);
FARLAND_COMPONENT(TendTreeActiveStatView);
FARLAND_COMPONENT(TendTreeAwakenSelectView);
FARLAND_COMPONENT(TendTreeAwakenHelpView);

// A click on a node that has no row yet does nothing.
void TendTreeStatBtn::OnStart() {
  _StatBtn->Clicked.Subscribe(this, [this] {
    if (_TendAbilityTable) TendTreeUI::Instance()->SelectTendTreeBtn(_TendAbilityTable);
  });
}

// Binds the node to one level of a group. If the table has no such row, the node keeps what it
// showed before.
void TendTreeStatBtn::SettingTendTreeStatBtn(uint32_t group, uint32_t level) {
  // The row index is the group times 100 plus the level: group 12 at level 3 is 1203. Levels must
  // stay below 100, or they would run into the next group's indexes. The product is made in 64
  // bits.
  const auto row = TableManager::GetTendAbilityByIndex(int64_t{group} * 100 + level);
  if (!row) return;
  _TendAbilityTable = row.Get();
  VessaAddressableManager::SetImageSprite(_StatIcon, "atlas_skill", IconOf(row->AbilityType));
  _StatLevel->SetText(fmt::format("{}/{}", row->AbilityLevel, tend::MaxLevel(*row)));
  UpdateView();
}

// Reads the tend anew at each call, so the window calls it again when the side changes. Rows that
// belong to neither side nor to an awakening are left as drawn.
void TendTreeStatBtn::UpdateView() {
  if (!_TendAbilityTable) return;
  const TendRow& row = *_TendAbilityTable;
  if (row.TendType != TBL::TendType_Kindness && row.TendType != TBL::TendType_Wicked &&
      !tend::IsAwakenGroup(row.TendGroupType))
    return;
  const bool enabled = tend::IsNodeActive(row, Tend());
  OnDisabled(!enabled);
  // A node whose side counts now but which is still at level 0 gets the bright icon without the
  // ring.
  OnActived(enabled && row.AbilityLevel != 0);
}

void TendTreeStatBtn::OnDisabled(bool value) {
  _StatIcon->SetColor(value ? Color::Bytes(80, 80, 100) : kWhite);
  // Dimmed, and still readable.
  _StatLevel->SetColor(value ? ThemeColor("muted") : kWhite);
}

// Reads the row without a check when the value is true; UpdateView has made sure of it by then.
void TendTreeStatBtn::OnActived(bool value) {
  _ActiveRing->Object().SetActive(value);
  if (!value) return _NodeBg->SetColor(Color::Bytes(60, 60, 70));
  const bool kind = _TendAbilityTable->TendType == TBL::TendType_Kindness;
  _NodeBg->SetColor(kind ? Color::Bytes(30, 50, 120) : Color::Bytes(120, 30, 30));
  VessaAddressableManager::SetImageSprite(_ActiveRing, "atlas_common",
                                          kind ? "common_line_tendbuffpatternbg_00" : "common_line_tendbufftatoobg_00");
}

// The window calls this for the whole board, so the node chosen before shrinks back to 1 while the
// new one grows.
void TendTreeStatBtn::OnSelected(bool value) {
  _Selected->SetActive(value);
  ScaleTo(*Object().Find("NodeBase"), Vec3(value ? kSelectedScale : 1.f), 0.2f).SetEase(Ease::OutQuint);
}

// Fills the line by the share of levels learned: level 3 of 5 gives 0.6. Level 0 hides it.
void TendTreeStatBtn::SetLine() {
  if (!_TendAbilityTable) return;
  const TendRow& row = *_TendAbilityTable;
  _Line->Object().SetActive(row.AbilityLevel != 0);
  if (row.AbilityLevel == 0) return;
  if (row.TendType == TBL::TendType_Wicked) {
    VessaAddressableManager::SetImageSprite(_Line, "atlas_common", "common_line_tendgaugetatoo_00");
  } else if (row.TendType == TBL::TendType_Kindness) {
    VessaAddressableManager::SetImageSprite(_Line, "atlas_common", "common_line_tendgaugepattern_00");
  }
  const uint32_t most = tend::MaxLevel(row);
  // A highest level of 0 fills the line and avoids a division by zero.
  _Line->SetFillAmount(most > 0 ? static_cast<float>(row.AbilityLevel) / static_cast<float>(most) : 1.f);
}

void TendTreeStatBtn::OnEffect() {
  if (!_TendAbilityTable) return;
  // A timer still running from an earlier level-up would switch the new effect off too soon.
  // Turning the object off and on below starts it over from the beginning.
  _OffEffect.Cancel();
  _LevelUpEffect->SetActive(false);
  _LevelUpEffect->SetActive(true);
  if (!_EffectInst.Instance()) _EffectInst.Show("effect_pattern_impect_01", *_LevelUpEffect);
  _OffEffect = After(this, 1, [this] { OffEffect(); });
}

void TendTreeStatBtn::OffEffect() {
  _LevelUpEffect->SetActive(false);
  _EffectInst.Clear();
}

// Shows an ability as "[prefix] name" with its value, so 30 reads +30. Awakening is tested before
// the side, because an awakened row has a side as well and would otherwise take that side's
// prefix.
void TendTreeActiveStatView::SettingView(int32_t tendIndex) {
  const auto row = TableManager::GetTendAbilityByIndex(tendIndex);
  if (!row) return;
  _TendAbility = row.Get();
  std::string prefix;
  if (tend::IsAwakenGroup(row->TendGroupType)) {
    prefix = ToLocales("TendAbility_UI_004");
  } else if (row->TendType == TBL::TendType_Kindness) {
    prefix = ToLocales("TendAbility_UI_003");
  } else if (row->TendType == TBL::TendType_Wicked) {
    prefix = ToLocales("TendAbility_UI_002");
  }
  const std::string name = ToLocales(EnumName(row->AbilityType));
  _StatTitle->SetText(prefix.empty() ? name : fmt::format("[{}] {}", prefix, name));
  _StatPoint->SetText(fmt::format("+{}", row->Value));
  UpdateView();
}

void TendTreeActiveStatView::UpdateView() {
  if (!_TendAbility) return;
  SetActiveStat(tend::IsNodeActive(*_TendAbility, Tend()));
}

void TendTreeActiveStatView::SetActiveStat(bool value) {
  isActiveStat = value;
  _StatTitle->SetColor(value ? "text" : "faint");
  _StatPoint->SetColor(value ? "good" : "faint");
}

// Builds a text key compared from the left: active first, then awakened before normal, then
// kindness before wicked, and last the index. An active awakened kindness row with index 1203
// gives 0_0_01203, an inactive normal wicked one gives 1_1_11203.
std::string ActiveStatOrder(const TendRow& row, bool active) {
  std::string name = active ? "0_" : "1_";
  if (tend::IsAwakenGroup(row.TendGroupType)) {
    name += "0_";
  } else if (row.TendGroupType == TBL::TendGroupType_Normal) {
    name += "1_";
  }
  if (row.TendType == TBL::TendType_Kindness) {
    name += "0";
  } else if (row.TendType == TBL::TendType_Wicked) {
    name += "1";
  }
  return name + std::to_string(row.Index);
}

void TendTreeAwakenSelectView::OnStart() {
  Object().Find("SelectAwaken")->Get<Button>()->Clicked.Subscribe(this, [this] {
    // The group is read at the click, so a card that has been set to another awakening sends the
    // new one.
    TendTreeUI::Instance()->SelectAwakenTend(_TendGroupType);
  });
  _HelpToggle->Changed.Subscribe(this, [this](bool on) { OnHelp(on); });
}

void TendTreeAwakenSelectView::SettingView(const TBL::FLM_TendAbility::TendAbilityInfo& info) {
  _TendGroupType = static_cast<int32_t>(info.TendGroupType);
  Object().Find("AwakenTitle")->Get<Text>()->SetText(ToLocales(info.NameLocale));
  Object().Find("AwakenDesc")->Get<Text>()->SetText(ToLocales(info.DesLocale));
  VessaAddressableManager::SetImageSprite(_Symbol, "atlas_common", info.SimbolImage);
  // One help line per group of the awakening's own side; an entry of neither side shows none.
  _HelpLines.Show(info.TendType == TBL::TendType_Wicked     ? info.WickedGroupList
                  : info.TendType == TBL::TendType_Kindness ? info.KindnessGroupList
                                                            : std::vector<uint32_t>{});
}

// Puts the card back to its symbol. The toggle is set silently, so the view is switched by the
// direct call.
void TendTreeAwakenSelectView::InitView() {
  _HelpToggle->SetOnSilently(false);
  OnHelp(false);
}

// Symbol and help take turns: one is always hidden while the other shows.
void TendTreeAwakenSelectView::OnHelp(bool on) {
  _Symbol->Object().SetActive(!on);
  _Help->SetActive(on);
}

// Goes through the table for the group's row without a next level, so the line promises the value
// at the highest level, not the one at the start.
void TendTreeAwakenHelpView::SettingView(uint32_t group) {
  for (const TendRow& row : TBL::FLM_TendAbility::RootObject::root().TendAbility) {
    if (row.Group != group || row.NextIndex != 0) continue;
    _BuffName->SetText(ToLocales(row.LocaleGroup));
    VessaAddressableManager::SetImageSprite(_BuffIcon, "atlas_skill", IconOf(row.AbilityType));
    _BuffDesc->SetText(fmt::format("{} +{}", ToLocales(EnumName(row.AbilityType)), row.Value));
  }
}

}  // namespace farland
