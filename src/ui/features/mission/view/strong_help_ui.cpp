/*
 * Lists the tips of the system table, shows the chosen one's picture and text, and leads from it
 * to the window where the advice can be followed. Opening and tapping a row both end in
 * SelectStrongHelpTap, which remembers the tip for the link button. That button first checks the
 * level and quests that the target menu demands, then OpenLinkPage looks the page up in kLinkPages
 * and opens its window. Tips are held as pointers into the table, which must outlive their use
 * here.
 */
#include "ui/features/mission/view/strong_help_ui.h"

#include "engine/scene/layout_registry.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "rules/object_chores.h"
#include "support/strings.h"
#include "support/text_format.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

constexpr Color kChosen{1, 1, 1, 1}, kNotChosen{0.5F, 0.5F, 0.5F, 1};

// Without a popup controller the message is dropped.
void Say(const std::string& key, const std::string& text) {
  if (const auto popups = PopupController::Instance()) popups->AddMsg(key, text);
}

}  // namespace

FARLAND_COMPONENT(StrongHelpView);
FARLAND_COMPONENT(StrongHelpUI);

void StrongHelpView::SettingView(const TBL::FLM_System::DeathPopupTip* table) {
  VessaAddressableManager::SetImageSprite(_Icon, "atlas_stronghelp", table->IconName);
  _TapName->SetText(TableManager::GetLocaleMessage(table->TitleName));
  // The order is padded to three digits, so 7 names the object 007; up to 999, names sorted as
  // text keep the order of the numbers.
  Object().SetName(FormatNumber(table->Order, "000"));
}

void StrongHelpView::ShowSelected(bool value) {
  _SelectObj->SetActive(value);
  _Icon->SetColor(value ? kChosen : kNotChosen);
  _TapName->SetColor(value ? kChosen : kNotChosen);
}

void StrongHelpUI::ConfigureExtraObservers() {
  // The rows hand over the table's own tip, whose address SelectStrongHelpTap keeps.
  _StrongHelpContent.Tapped.Subscribe(this,
                                      [this](const TBL::FLM_System::DeathPopupTip* tip) { SelectStrongHelpTap(*tip); });
}

void StrongHelpUI::OnOpened() {
  MakeStrongHelpList();
  if (const auto menu = TopMenuController::Instance()) menu->OnStrongHelp(false);
}

// The rows are made once, in the tips' order; each opening chooses the first tip of the table again.
void StrongHelpUI::MakeStrongHelpList() {
  std::vector<const TBL::FLM_System::DeathPopupTip*> tips;
  for (const auto& tip : TBL::FLM_System::RootObject::root().DeathPopupTip) {
    if (tip.IsView) tips.push_back(&tip);
  }
  if (_StrongHelpContent.Empty()) {
    // Sorting a copy leaves tips in table order for the choice below. With orders 3, 1, 2 in the
    // table the rows read 1, 2, 3, yet the tip of order 3 is the one chosen, in the last row.
    std::vector<const TBL::FLM_System::DeathPopupTip*> shown = tips;
    // Tips of equal order keep their table order, as the sort is stable.
    std::ranges::stable_sort(shown, {}, &TBL::FLM_System::DeathPopupTip::Order);
    _StrongHelpContent.Show(shown);
  }
  // With no tip to view nothing is chosen, and the link button does nothing while that is so.
  if (!tips.empty()) SelectStrongHelpTap(*tips.front());
  Helpers::InitScrollView_Vertical(_StrongHelpContent.View());
}

// Pass the table's own tip, never a copy: its address is kept after the call, and the row is found
// by that address.
void StrongHelpUI::SelectStrongHelpTap(const TBL::FLM_System::DeathPopupTip& tip) {
  _SelectStrongHelpView = &tip;
  VessaAddressableManager::SetImageSprite(_StrongHelpImg, "atlas_stronghelp", tip.ImageName);
  Object().Find("StrongHelpTitle")->Get<Text>()->SetText(TableManager::GetLocaleMessage(tip.TitleName));
  _StrongHelpDesc->SetText(TableManager::GetLocaleMessage(tip.LocaleDes));
  const auto& shown = _StrongHelpContent.Items();
  // The position counts from 0, so the third row gives 2; a tip that is not among the rows gives
  // the number of rows.
  _StrongHelpContent.SelectAt(static_cast<int>(std::ranges::find(shown, &tip) - shown.begin()));
}

void StrongHelpUI::OnClick_StrongHelpLinkBtn() {
  if (!_SelectStrongHelpView) return;
  const auto& tip = *_SelectStrongHelpView;
  // A tip whose link has the default button type, or one without a control row, skips the level
  // and quest checks and goes straight to its page.
  if (tip.MenuBtnTypeLink != TBL::MenuBtnType{}) {
    if (const auto button = TableManager::GetSystemBtnControl(tip.MenuBtnTypeLink)) {
      // The demanded level itself is enough: for a button of level 30, a character of 29 gets the
      // message and one of 30 goes on.
      if (CharacterInfo::CurrentLevel() < button->Level) {
        return Say(button->LocaleKeyId, TableManager::GetLocaleMessageWithParam(button->LocaleKeyId, button->Level));
      }
      const auto quests = QuestManager::Instance();
      // One cleared quest of the list suffices. The indexes are stored as text; an entry that is
      // no number counts as not cleared, as does every entry while there is no quest store.
      const bool cleared = std::ranges::any_of(button->QuestIndex, [&](const std::string& index) {
        const auto quest = ParseNumber<int32_t>(index);
        return quest && quests && quests->IsQuestClear(*quest);
      });
      if (button->IsBtnUseQuest && !cleared && !button->QuestIndex.empty()) {
        // The message names the first quest of the list, though clearing any other one on it would
        // open the way too.
        const auto first = ParseNumber<int32_t>(button->QuestIndex.front());
        if (const auto quest = first ? TableManager::GetQuest(*first) : nullptr) {
          return Say("", TableManager::GetLocaleMessageWithParam(
                             "Common_80", "'" + TableManager::GetLocaleMessage(quest->QuestName) + "'"));
        }
      }
    }
  }
  if (!OpenLinkPage(tip.LinkPage)) {
    Say("SystemMsg_DeathPopUp_DonotMove", TableManager::GetLocaleMessage("SystemMsg_DeathPopUp_DonotMove"));
  }
}

namespace {

// A help link: the page's name, the class of the window that it leads to, and what that window is asked to show, or
// none to open it as it opens.
struct LinkPage {
  std::string_view name;
  std::string_view window;
  std::optional<TutorialAsk> ask;
};

// Names must match the table's LinkPage text exactly. Two pages may share a window and differ in
// what they ask of it, as the two cash shop entries do.
constexpr LinkPage kLinkPages[] = {
    {"LinkPage_Pattern", "TendTreeUI", std::nullopt},
    {"LinkPage_Enchant", "EnchantItemController", TutorialAsk::OpenEnchantOnGear},
    {"LinkPage_Poly", "PolyUI", std::nullopt},
    {"LinkPage_Pet", "PetUI", std::nullopt},
    {"LinkPage_Quest", "QuestUI", std::nullopt},
    {"LinkPage_Dungeon", "SpecialDungeonUI", std::nullopt},
    {"LinkPage_Guild", "GuildUI", std::nullopt},
    {"LinkPage_Make", "CraftUI", std::nullopt},
    {"LinkPage_Trade", "TradeShopUI", std::nullopt},
    {"LinkPage_Skill", "CharacterUIController", TutorialAsk::OpenSkills},
    {"LinkPage_CashShop_Goods", "CashShopUI", TutorialAsk::OpenCashShopGoods},
    {"LinkPage_CashShop_Main", "CashShopUI", TutorialAsk::OpenCashShop},
};

}  // namespace

// A window whose layout waits is built as the link opens it.
bool StrongHelpUI::OpenLinkPage(const std::string& page) {
  const auto link = std::ranges::find(kLinkPages, std::string_view(page), &LinkPage::name);
  // Both checks come before the close below, so an unknown page leaves this window open under the
  // message that the caller shows.
  if (link == std::end(kLinkPages) || !WindowBase::HasClass(link->window)) return false;
  // The function is static and reaches the window through its instance. The page's name belongs to
  // the table's tip, not to the window, so closing does not touch it.
  if (InstanceExists()) Instance()->Close();
  const auto window = WindowBase::OfClass(link->window);
  // The page is known even if its window could not be had, so the result is true and the caller
  // gives no message.
  if (!window) return true;
  // An ask is published in place of the plain Open, leaving it to whoever hears it to show the
  // right part. The window is fetched beforehand so that it can be there to hear it.
  if (link->ask) {
    Publish(TutorialAsked{*link->ask});
  } else {
    window->Open();
  }
  return true;
}

}  // namespace farland
