// What the tend tree asks of the server: a level, an awakening, its reset, and whether the character takes in tend.

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/tween/ease.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/growth.h"
#include "ui/features/character/state/tend_commands.h"
#include "ui/features/character/view/tend_tree_ui.h"
#include "ui/framework/popup_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {

// Without a selected node the tap does nothing; with one, a cost that is not met shows a message
// and sends no request.
void TendTreeUI::OnClick_StatLevelupBtn() {
  if (!_SelectTendAbility) return;
  if (!CheckCanLevelUp()) return ShowMessage("SystemMsgType_ItemNone");
  ReqTendAbilityLevelUp(*_SelectTendAbility, _BaseResourceSeq, _SelectResourceSeq, _CheatResourceSeq);
}

// Checks the chosen items against the next level's cost before anything is sent. It needs a base
// item and a next level; a sequence number of 0 means that no item is chosen. The rate item plays
// no part in it.
bool TendTreeUI::CheckCanLevelUp() const {
  if (_BaseResourceSeq == 0 || !_NextTendAbilityTable) return false;
  const ItemManager& items = *ItemManager::Instance();
  // Only a stack that is found and too small fails: with a cost of 5, 4 fails and 5 passes.
  if (const auto base = items.GetItem(_BaseResourceSeq); base && base->ItemAmount < _NextTendAbilityTable->Cost) {
    return false;
  }
  // A step without a second cost asks for none.
  if (_TempSelectResourceIndexs.empty()) return true;
  // From here on the step does have a second cost, so an item must have been chosen for it.
  if (_SelectResourceSeq == 0) return false;
  const auto second = items.GetItem(_SelectResourceSeq);
  return !second || second->ItemAmount >= _SelectResourceCount;
}

void TendTreeUI::ReqTendAbilityLevelUp(const TendRow& selectTendSlot, int64_t baseNeedItemSeq,
                                       int64_t selectNeedItemSeq, int64_t per100ItemSeq) {
  // The screen takes no tap until the result has shown, so that a second tap pays for nothing unseen.
  _BlockScreen->SetActive(true);
  // A refusal or a failure frees the screen at once, and a refusal also tells the reason. An
  // answer that arrives leaves it blocked, because LayerEffect frees it once the result has been
  // shown.
  tend::ReqLevelUp(static_cast<int32_t>(selectTendSlot.NextIndex),
                   {.baseItemSeq = baseNeedItemSeq, .secondItemSeq = selectNeedItemSeq, .rateItemSeq = per100ItemSeq},
                   this,
                   {.shown = [this](const STC_TEND_ABILITY_UP_ACK& ack) { ShowLevelUp(ack.TendAbilityIndex()); },
                    .refused =
                        [this](ErrorCode code) {
                          _BlockScreen->SetActive(false);
                          ShowRefusal(code);
                        },
                    .failed = [this] { _BlockScreen->SetActive(false); }});
}

void TendTreeUI::ShowLevelUp(int32_t index) {
  // Comes before the outcome is looked at, so the amounts are refreshed after a failed attempt as
  // well as a successful one.
  UpdateResource();
  // An index of 0 is an attempt that did not succeed: the fail layer plays and the selection
  // returns to the first button. Any other index is the ability reached.
  if (index == 0) {
    tempFailEnumerator.Stop();
    tempFailEnumerator = StartRoutine(LayerEffect(_FailLayer, 1));
    return SelectFirstBtn();
  }
  // An earlier run still under way would hide the layer and free the screen in the middle of this
  // one.
  tempSuccessEnumerator.Stop();
  tempSuccessEnumerator = StartRoutine(LayerEffect(_SuccessLayer, 1));
  if (!TableManager::GetTendAbilityByIndex(index)) return;
  // The board is set before the search and the effect, since PlayEffect looks for the node whose
  // row already has the new index.
  SettingTendBoard();
  FindSelectTendAbility(index);
  PlayEffect(index);
}

// Shows the layer at once and fades it out after `delayTime`.
Routine TendTreeUI::LayerEffect(Ref<CanvasGroup> layer, float delayTime) {
  // Switching off and on again makes whatever starts with activation start anew, even if the layer
  // was still showing.
  layer->Object().SetActive(false);
  layer->Object().SetActive(true);
  layer->SetAlpha(0);
  layer->FadeTo(1, 0.1f).SetEase(Ease::OutQuad);
  // The delay counts from the start, not from the end of the fade-in. With a delay of 1 the layer
  // is full at 0.1 s, begins to fade at 1 s and is gone at 1.5 s, which is when the wait below
  // ends.
  layer->FadeTo(0, 0.5f).SetEase(Ease::OutQuad).SetDelay(delayTime);
  co_await Seconds(delayTime + 0.5);
  layer->Object().SetActive(false);
  // The only release of the screen after an answered level-up, so the routine has to run to its
  // end.
  _BlockScreen->SetActive(false);
}

void TendTreeUI::PlayEffect(int32_t tendIndex) {
  SoundManager::PlayUISound("sfx_lv1_enchant_success", "sfx_lv1_enchant_success");
  if (tendIndex < 0) return;
  for (const auto& nodes : {NormalNodes(), SuperNodes()}) {
    for (const auto& node : nodes) {
      // Nodes without a row are passed over, and the first match ends the search. If none matches,
      // only the sound is played.
      if (node->Row() && static_cast<int32_t>(node->Row()->Index) == tendIndex) return node->OnEffect();
    }
  }
}

void TendTreeUI::OnClick_AwakenBtn() {
  MakeAwakenSelectList();
  _AwakenChoice->SetActive(true);
}

void TendTreeUI::MakeAwakenSelectList() {
  // The cards are made once, one for each group that is not the normal one. Their views are set up
  // anew at each call, so that reopening the choice refreshes them.
  if (_AwakenCards.Empty()) {
    _AwakenCards.Show(TBL::FLM_TendAbility::RootObject::root().TendAbilityInfo,
                      [](const TBL::FLM_TendAbility::TendAbilityInfo& info) {
                        return info.TendGroupType != TBL::TendGroupType_Normal;
                      });
  }
  for (int index = 0; index < _AwakenCards.Count(); ++index) _AwakenCards.RowAt(index)->InitView();
}

void TendTreeUI::SelectAwakenTend(int32_t tendGroupType) {
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("TendAbility_UI_019"), [this, tendGroupType](bool yes) {
    // Declining leaves the choice open for another pick; agreeing closes it before the request
    // goes out.
    if (!yes) return;
    _AwakenChoice->SetActive(false);
    // The request carries the group type in 8 bits, so the table's values must stay within -128 to
    // 127.
    ReqTendAwaken(static_cast<int8_t>(tendGroupType));
  });
}

void TendTreeUI::ReqTendAwaken(int8_t awakenType) {
  // The window is set up again and the board redrawn in the callback, not when the request is
  // sent.
  tend::ReqAwaken(awakenType, this, [this] {
    InitUI();
    SettingTendBoard();
  });
}

void TendTreeUI::OnClick_ResetBtn() {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const auto owned = ItemManager::Instance()->GetItemByIndex(static_cast<int32_t>(vars.Tend_ResetItemIndex));
  const auto row = TableManager::GetItem(vars.Tend_ResetItemIndex);
  // Without the reset item in the bag the owned amount is 0, and without its table row the icon
  // name is empty, so the window opens in either case. The request is sent only on a yes.
  PopupController::Instance()->OnNeedResourceWindow(ToLocales("TendAbility_UI_021"), row ? row->IconImgName : "",
                                                    vars.Tend_ResetItemCost, owned ? owned->ItemAmount : 0,
                                                    [this](bool yes) {
                                                      if (yes) ReqResetTendAwaken();
                                                    });
}

void TendTreeUI::ReqResetTendAwaken() {
  tend::ReqResetAwaken(this, [this] {
    // The selection is dropped before the board is redrawn, so neither pointer still names a node
    // from before the reset. With it and the base item cleared, the level-up button does nothing
    // until a node is selected again.
    _SelectTendAbility = oldSelectTendAbility = nullptr;
    _BaseResourceSeq = 0;
    _ResetBtn->SetInteractable(false);
    SettingTendBoard();
    UpdateResource();
  });
}

// The switch reads "keep my tend", which is the server's flag inverted.
void TendTreeUI::ShowKeepTend() {
  const bool shown = TableManager::Vars()->Tend_KeepTendBtnUse;
  Object().Find("KeepTend")->SetActive(shown);
  // A character that takes in tend shows the switch off. It is set silently, so that showing the
  // state does not count as the player's change.
  if (shown) _KeepTendToggle->SetOnSilently(!UserInfo::Instance()->IsEatTend);
}

// The answer shows what the server now holds; a refused change leaves the switch where the player put it.
void TendTreeUI::ReqEatTendChange(bool tendValue) {
  // Turns the switch back into the server's flag: keeping the tend, true, is sent as false.
  tend::ReqEatTend(!tendValue, this, [this] { ShowKeepTend(); });
}

}  // namespace farland
