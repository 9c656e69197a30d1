/*
 * Fills and runs the window that follows the player's death. A death notice stores the taunt and
 * then fills in killer, victim, lost experience and lost items; a separate notice opens or closes
 * the window. While it is open, the restart button and a timer compete to send the player to town,
 * and whichever comes first rules the other out. The combatant views are reused for each death, so
 * every fill also has to clear what the last one left.
 */
#include "ui/features/character/view/death_result_window.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/death_facts.h"
#include "foundation/facts.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "ui/features/items/view/item_slot.h"
#include "ui/framework/top_menu_controller.h"
#include "world/effects/effect.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr float kTauntDelay = 3;
constexpr const char* kUnknownKiller = "???";

}  // namespace

FARLAND_COMPONENT(DeathCombatantView);
FARLAND_COMPONENT(DeathResultWindow);

DeathCombatantView::DeathCombatantView()
    : _Name(this, "Name"),
      _Guild(this, "Guild"),
      _GuildImg(this, "GuildMark"),
      _ClassImg(this, "Class"),
      _FaceImg(this, "Face") {}

void DeathCombatantView::Show(std::string name, const Ref<Unit2D>& player) {
  _Name->SetText(std::move(name));
  _FaceImg->SetActive(false);
  // Without a unit there is no title, and every guild lookup below hangs on inGuild, which is then
  // false.
  const Ref<UnitTitleUI> title = player ? player->TitleUI() : nullptr;
  const bool inGuild = title && title->IsGuild();
  _Guild->SetText(inGuild ? title->GetGuildName() : "");
  _GuildImg->SetSprite(inGuild && title->GetGuildMark() ? title->GetGuildMark()->GetSprite() : nullptr);
  // A guild without a mark, like no guild, leaves no picture, and the image is hidden instead of
  // showing blank.
  _GuildImg->SetActive(_GuildImg->HasPicture());

  _Unknown->SetActive(!player);
  if (!player) return _ClassImg->SetActive(false);
  // The sprite key is built from the unit's type: an EntityType of 3 gives "class_3".
  VessaAddressableManager::SetImageSprite(_ClassImg, "atlas_common", "class_" + std::to_string(player->EntityType));
}

void DeathCombatantView::ShowMonster(std::string name, int32_t monsterIndex) {
  // Passing no unit first resets the view to its unknown state, which stays if the monster has no
  // look row.
  Show(std::move(name), nullptr);
  const auto look = TableManager::GetResourceAni(monsterIndex, TBL::ItemType_None);
  if (!look) return;
  _Unknown->SetActive(false);
  // The picture may arrive later, when the view may already be gone, hence the check. The unknown
  // mark then shows exactly if the face did not come up.
  VessaAddressableManager::SetImageSprite(_FaceImg, "atlas_poly", look->UnitImageFile, true, [view = Ref(this)] {
    if (view) view->_Unknown->SetActive(!view->_FaceImg->ActiveSelf());
  });
}

DeathResultWindow::DeathResultWindow()
    : _ExpLoss(this, "ExpLoss"),
      _EmotionMsgText(this, "TauntText"),
      _ReStartBtn(this, "Restart", &DeathResultWindow::OnClick_ReStartBtn),
      _CloseBtn(this, "CloseDeath", &DeathResultWindow::OnClick_CloseBtn),
      _AttackMsgBtn(this, "ShowTaunt", &DeathResultWindow::OpenEmotionMsg),
      _CloseEmotionMsgObjBtn(this, "CloseTaunt", &DeathResultWindow::CloseEmotionMsg) {}

void DeathResultWindow::OnMessageAwake() {
  Hear<PlayerDeathTold>(this, [this](const PlayerDeathTold& death) {
    // The taunt has to be stored first, because SettingView ends in ShowTaunt, which reads it and
    // clears it.
    SettingTaunt(death.KillEmoticon, death.KillMessage);
    SettingView(death.KillerUserName, death.KillerEntityId, death.MonsterIndex, death.LossExp, death.LossItems);
  });
  Hear<DeathWindowDue>(this, [this](const DeathWindowDue& due) { OnUI(due.Open); });
}

void DeathResultWindow::SettingTaunt(int32_t killEmoticon, std::string killMessage) {
  _killEmoticon = killEmoticon;
  _killMessage = std::move(killMessage);
}

void DeathResultWindow::SettingView(const std::string& killerUserName, int32_t killerEntityId, int32_t monsterIndex,
                                    const LossInfo& lossExpInfo, std::span<const LossInfo> LossItemList) {
  ShowKiller(killerUserName, killerEntityId, monsterIndex);
  _Victim->Show(UserInfo::Instance()->SelectCharName, EntityManager::MyUnit());
  _ExpLoss->SetText(Helpers::DrawNumber(lossExpInfo.LossExp));
  // A death that cost nothing reads as plain news, not as a loss.
  _ExpLoss->SetColor(lossExpInfo.LossExp > 0 ? "bad" : "text");
  // The old rows must be gone at once, since the child count below decides whether the section
  // shows.
  FLM_Extentions::ClearImmediate(*_ContentParent);
  for (const LossInfo& loss : LossItemList) AddListItem(loss);
  // Counts the rows made and not the losses told, as AddListItem skips items without a table row.
  // If the only loss has no row, the section stays hidden.
  Object().Find("LostItemsSection")->SetActive(_ContentParent->ChildCount() > 0);
  ShowTaunt();
}

void DeathResultWindow::ShowKiller(const std::string& userName, int32_t entityId, int32_t monsterIndex) {
  if (monsterIndex >= 1) {
    const auto monster = TableManager::GetUnit(monsterIndex);
    if (!monster) return _Attacker->Show(kUnknownKiller, nullptr);
    _Attacker->ShowMonster(ToLocales(monster->Name), monsterIndex);
  } else if (userName.empty()) {
    _Attacker->Show(kUnknownKiller, nullptr);
  } else {
    // The name is shown even if the killer's unit cannot be found; class and guild are then
    // missing.
    _Attacker->Show(userName, EntityManager::FindUnit(entityId));
  }
}

void DeathResultWindow::AddListItem(const LossInfo& lossInfo) {
  const ItemInfo& item = lossInfo.LossItemInfo;
  const auto row = TableManager::GetItem(item.ItemIndex);
  if (!row) return;
  Instantiate<ItemSlot>("ui/field/lost_item", _ContentParent.Get())
      .OnlyItemSetting(row->IconImgName, item.ItemLevel, item.ItemAmount, item.ItemIndex);
}

// It uses the taunt up, so that the next death cannot show it again.
void DeathResultWindow::ShowTaunt() {
  const int32_t emoticon = std::exchange(_killEmoticon, 0);
  // Either an emoticon or a text is enough. An index of 0 with an empty text is no taunt, and the
  // button is hidden.
  const bool taunted = emoticon >= 1 || !_killMessage.empty();
  _EmotionMsgText->SetText(std::exchange(_killMessage, {}));
  _AttackMsgBtn->SetActive(taunted);
  CloseEmotionMsg();
  PlayEmotion(emoticon);
  // A timer left from the last death would otherwise open the taunt panel for a death that has
  // none.
  _TauntTimer.Cancel();
  if (taunted) _TauntTimer = After(this, kTauntDelay, [this] { OpenEmotionMsg(); });
}

void DeathResultWindow::PlayEmotion(int32_t index) {
  StopEmotion();
  const auto row = TableManager::GetSystemEmotion(index);
  // Index 0 reaches this point too, so a death without an emoticon still clears the old one above.
  if (index < 1 || !row) return;
  const auto place = [window = Ref<DeathResultWindow>(this)](Ref<Effect> effect) {
    // The effect is created asynchronously, so by now the window may be gone or the creation may
    // have failed.
    if (!window || !effect) return;
    window->_emotionInst = effect;
    effect->Object().SetParent(window->_EmotionIconParent.Get());
    effect->Object().SetLocalPosition(Vec3(0));
    const auto animated = effect->Object().Get<EffectUI>();
    if (!animated || !animated->GetAnimator()) return;
    // At least one loop is played, even if the loop count is 0. A state of 1.5 s with 3 loops
    // lives for 4.5 s.
    const auto loops = static_cast<float>(std::max(1, animated->GetLoopTime()));
    effect->SetDestroyTime(animated->GetAnimator()->StateLength() * loops);
  };
  EffectManager::CreateEffectAsync(row->EmoticonEffect, Vec3(0), nullptr, 0, false, place);
}

void DeathResultWindow::StopEmotion() {
  if (const auto effect = std::exchange(_emotionInst, nullptr)) effect->Object().Destroy();
}

void DeathResultWindow::OnOpened() {
  _AutoGoTown.Cancel();
  isSendServer = false;
  OfferRestart(true);
  // When the time is up the window stays open, but its restart button gives way to the close
  // button, as the move to town has already been asked for.
  _AutoGoTown = After(this, TableManager::Vars()->PvP_Death_AutoReStart_Time, [this] {
    OfferRestart(false);
    GoToTown();
  });
  Publish(DeathWindowOpened{});
}

void DeathResultWindow::OfferRestart(bool offered) {
  _ReStartBtn->SetActive(offered);
  _CloseBtn->SetActive(!offered);
}

void DeathResultWindow::GoToTown() {
  if (const auto menu = TopMenuController::Instance()) menu->OnStrongHelp(true);
  Battle::Instance()->ReviveMoveServer(0);
}

void DeathResultWindow::InitView() {
  // Set on every way out through the buttons, so a second tap on restart finds it and does
  // nothing. OnOpened clears it for the next death.
  isSendServer = true;
  _TauntTimer.Cancel();
  StopEmotion();
  CloseEmotionMsg();
}

void DeathResultWindow::OnClick_ReStartBtn() {
  if (isSendServer) return;
  // Closing comes first: OnClosed cancels the timer, so the timed move cannot follow the one asked
  // for here.
  OnClick_CloseBtn();
  GoToTown();
}

void DeathResultWindow::OnClick_CloseBtn() {
  InitView();
  Close();
}

}  // namespace farland
