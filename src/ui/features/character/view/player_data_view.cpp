/*
 * Fills a character panel from the shared stores. On start it subscribes to the character's level,
 * experience, HP and MP and binds the two currencies, while the name and face are written just
 * once. The update methods draw from the value handed to them plus what they read back from the
 * character store, so the panel keeps no figures of its own. Level and experience are tied
 * together, because the progress bar needs both. UpdateBaseStats has no subscription here and
 * draws the defences only when it is called.
 */
#include "ui/features/character/view/player_data_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "support/text_format.h"
#include "ui/features/character/view/player_data_ui.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/bind.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

// Zero and negative amounts both read "0"; 1234567 reads "1,234,567".
std::string Money(int64_t value) { return value > 0 ? FormatText("{0:#,###}", value) : "0"; }

CharacterInfo& Character() { return *CharacterInfo::Instance(); }

}  // namespace

FARLAND_COMPONENT(PlayerDataView);

// The item and character stores must exist by now, as they are used without a check; without a
// user store the name and face are left as they are.
void PlayerDataView::OnStart() {
  const SceneObject& panel = Object();
  panel.Find("ViewOpen")->Get<Button>()->Clicked.Subscribe(this, [] {
    if (const auto layers = BattleUIController::Instance()) layers->OpenUnitState();
  });
  const ItemManager& items = *ItemManager::Instance();
  Bind(this, panel.Find("ViewZen")->Get<Text>(), items.Zen(), Money);
  Bind(this, panel.Find("ViewCash")->Get<Text>(), items.Cash(), Money);
  CharInfoClient& info = Character().CharInfo;
  info.CharLv.Subscribe(this, [this](int32_t level) { UpdateLV(level); });
  info.CharExp.Subscribe(this, [this](uint64_t exp) { UpdateExp(exp); });
  info.CharHp.Subscribe(this, [this](int32_t hp) { UpdateHp(hp); });
  info.CharMp.Subscribe(this, [this](int32_t mp) { UpdateMP(mp); });
  if (const auto user = UserInfo::Instance()) {
    panel.Find("ViewName")->Get<Text>()->SetText(user->SelectCharName);
    // The class's face, as the head-up panel shows it.
    if (const auto face = TableManager::GetResourceAni(user->SelectCharType, TBL::ItemType_None)) {
      VessaAddressableManager::SetImageSprite(panel.Find("ViewFace")->Get<Image>(), "atlas_poly", face->UnitImageFile);
    }
  }
}

void PlayerDataView::UpdateLV(int32_t level) {
  if (level < 1) return;
  Object().Find("ViewLevel")->Get<Text>()->SetText(std::to_string(level));
  if (const auto menu = TopMenuController::Instance()) menu->CheckTopMenu(level);
  // The same total experience is a different share of another level, so the bar is redrawn
  // although the experience itself did not change.
  UpdateExp(Character().CharInfo.CharExp.Get());
}

void PlayerDataView::UpdateExp(uint64_t exp) {
  const int32_t level = Character().CharInfo.CharLv.Get();
  if (level < 1) return;
  // A ratio of 0.25 fills a quarter of the bar and prints as "25.00000%".
  const auto [within, need, ratio] = PlayerDataUI::ProgressIn(level, exp);
  _ViewExp->SetValue(ratio);
  _ViewExp->SetText(fmt::format("{}/{} Exp {:.5f}%", within, need, ratio * 100));
}

void PlayerDataView::UpdateHp(int32_t hp) {
  const int32_t max = Character().GetAbility(TBL::AbilityType_Hp);
  _ViewHp->SetValue(max > 0 ? static_cast<float>(hp) / static_cast<float>(max) : 0.f);
  _ViewHp->SetText(fmt::format("{}/{}", hp, max));
}

void PlayerDataView::UpdateMP(int32_t mp) {
  const int32_t max = Character().GetAbility(TBL::AbilityType_Mp);
  // MP may stand above its maximum, so it is capped for display: 120 of 100 is drawn as "100/100"
  // with a full bar.
  const int32_t shown = std::min(mp, max);
  _ViewMp->SetValue(max > 0 ? static_cast<float>(shown) / static_cast<float>(max) : 0.f);
  _ViewMp->SetText(fmt::format("{}/{}", shown, max));
}

void PlayerDataView::UpdateBaseStats() {
  const SceneObject& panel = Object();
  panel.Find("ViewDefence")->Get<Text>()->SetText(std::to_string(Character().GetAbility(TBL::AbilityType_Defence)));
  panel.Find("ViewMagicDefence")
      ->Get<Text>()
      ->SetText(std::to_string(Character().GetAbility(TBL::AbilityType_MagicDefence)));
}

std::string PlayerDataView::ConvertToCurrency(int64_t input) {
  constexpr std::array<const char*, 4> kPlaces{"천", "백", "십", ""};
  constexpr std::array<const char*, 6> kGroups{"", "만", "억", "조", "경", "해"};
  std::string digits = std::to_string(std::max<int64_t>(input, 0));
  // Pads on the left to whole groups of four, so that the first four digits are the leading group.
  // 123456789 becomes "000123456789": three groups, the first "0001", which gives "1" and the
  // third group word. 12345678 needs no padding and gives "1천2백3십4만". Zero and negative input
  // become "0000" and give an empty text, since zero digits are skipped.
  digits.insert(0, (4 - digits.size() % 4) % 4, '0');
  const size_t groups = digits.size() / 4;
  std::string text;
  for (size_t place = 0; place < 4; ++place) {
    if (digits[place] != '0') text += std::string(1, digits[place]) + kPlaces[place];
  }
  return text + (groups <= kGroups.size() ? kGroups[groups - 1] : "");
}

}  // namespace farland
