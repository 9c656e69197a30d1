/*
 * Turns two events, a quest's reward being taken and a change of character level, into one timed
 * notice of newly usable menu buttons. Both handlers collect matching rows of the button table and
 * pass them to SettingUnlockContents, which fills the list and starts the opening timer;
 * OnContents then shows the panel and starts the closing timer, and OffContents clears it away.
 * The two timer subscriptions are the shared state that keeps a single notice running at a time.
 */
#include "ui/features/mission/view/contents_unlock_ui.h"

#include "engine/scene/layout_registry.h"

#include <algorithm>
#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "rules/object_chores.h"
#include "support/strings.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

// Both handlers return early until this holds, so level values that arrive while the character is
// still loading raise no notice.
bool Loaded() {
  const auto user = UserInfo::Instance();
  return user && user->IsCharacterLoadDone;
}

// Whether the quest that the button names is the one just finished, or with `cleared`, any finished one.
bool NamesQuest(const TBL::FLM_System::BtnControl& row, const std::function<bool(int32_t)>& matches) {
  // An entry that does not parse as a number is skipped, and a row with no entries matches
  // nothing.
  return std::ranges::any_of(row.QuestIndex, [&](const std::string& index) {
    const auto quest = ParseNumber<int32_t>(index);
    return quest && matches(*quest);
  });
}

}  // namespace

FARLAND_COMPONENT(ContentsUnlockView);
FARLAND_COMPONENT(ContentsUnlockUI);

void ContentsUnlockView::SettingView(const TBL::FLM_System::BtnControl* view) {
  VessaAddressableManager::SetImageSprite(_ContentsIcon, "atlas_common", view->Icon);
  _ContentsName->SetText(TableManager::GetLocaleMessage(view->MenuName));
}

void ContentsUnlockUI::OnStart() {
  _BaseTop->SetActive(false);
  Hear<QuestRewardTaken>(this, [this](const QuestRewardTaken& taken) { CheckUseQuestContent(taken.questIndex); });
  if (const auto character = CharacterInfo::Instance()) {
    character->CharInfo.CharLv.Subscribe(this, [this](int32_t level) { UpdateLV(level); });
  }
}

// A button may need both a level and a quest. With level 20 and quest 7, finishing quest 7 at
// level 18 fails the level test here and announces nothing; UpdateLV has to pick the row up later,
// when it finds the quest cleared.
void ContentsUnlockUI::CheckUseQuestContent(int32_t completeQuestIndex) {
  if (!Loaded()) return;
  std::vector<const TBL::FLM_System::BtnControl*> unlocked;
  for (const auto& row : TableManager::GetSystemBtnControlListForUseQuest()) {
    if (CharacterInfo::CurrentLevel() >= row->Level &&
        NamesQuest(*row, [&](int32_t quest) { return quest == completeQuestIndex; })) {
      unlocked.push_back(&*row);
    }
  }
  if (unlocked.empty()) return;
  if (const auto menu = TopMenuController::Instance()) menu->UpdateTopMenuList();
  SettingUnlockContents(unlocked);
}

void ContentsUnlockUI::UpdateLV(int32_t nowLevel) {
  if (!Loaded()) return;
  const auto quests = QuestManager::Instance();
  std::vector<const TBL::FLM_System::BtnControl*> unlocked;
  for (const auto& row : TableManager::GetSystemBtnControlList(nowLevel)) {
    // A row that needs no quest passes on level alone; one that does is left out while there is no
    // quest manager to ask.
    if (!row->IsBtnUseQuest ||
        (quests && NamesQuest(*row, [&](int32_t quest) { return quests->IsQuestClear(quest); }))) {
      unlocked.push_back(&*row);
    }
  }
  if (!unlocked.empty()) SettingUnlockContents(unlocked);
}

// A later unlock replaces the rows and waits again, so that an earlier notice's timer cannot cut it short.
void ContentsUnlockUI::SettingUnlockContents(const std::vector<const TBL::FLM_System::BtnControl*>& unlocked) {
  _UnlockListContent.Show(unlocked);
  // With both times at 2, a notice due to close at 4 that meets a new unlock at 3 stays up with
  // the new rows, runs OnContents again at 5 and closes at 7.
  _Closing.Cancel();
  _Opening.Cancel();
  _Opening = After(this, OpenTime, [this] { OnContents(); });
}

void ContentsUnlockUI::OnContents() {
  _IsUnLockContentsViewing = true;
  _BaseTop->SetActive(true);
  Helpers::CreateEffect("effect_ui_reward_sharing_01", *_TitleEffect, _Effect_Title_01_Inst, Vec3(0, 0, 0.01F), Vec3(0),
                        [this](const Ref<SceneObject>& effect) {
                          // A null result leaves the held instance as it was, since OffContents
                          // releases whatever is held here.
                          if (effect) _Effect_Title_01_Inst = effect;
                        });
  _TitleEffect->SetActive(true);
  _Closing = After(this, CloseTime, [this] { OffContents(); });
}

void ContentsUnlockUI::OffContents() {
  _BaseTop->SetActive(false);
  // Given back each time, so that the next notice's motes start afresh.
  if (_Effect_Title_01_Inst)
    VessaAddressableManager::ReleaseInstance(std::exchange(_Effect_Title_01_Inst, nullptr), true);
  _TitleEffect->SetActive(false);
  _UnlockListContent.Clear();
  _IsUnLockContentsViewing = false;
}

}  // namespace farland
