// What the tend tree asks of the server: a level, an awakening, its reset, and whether the character takes in tend.

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "engine/tween/ease.h"
#include "net/client/request.h"
#include "protocol/messages/growth.h"
#include "ui/features/character/tend_tree_ui.h"
#include "ui/features/items/enchant_item_controller.h"
#include "ui/framework/popup_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

bool IsAwakenRow(const TendRow& row) {
  return row.TendGroupType >= TBL::TendGroupType_Awaken1 && row.TendGroupType <= TBL::TendGroupType_Awaken8;
}

constexpr double kPowerHoldSeconds = 1;

// Without an enchant controller there is nothing to hold, and the call does nothing.
void HoldBattlePower(bool value) {
  if (const auto enchant = EnchantItemController::Instance()) enchant->SetEnchantRequest(value);
}

void SetAmounts(const FarlandProtocol::UpdateItemInfo& used) {
  ItemManager::Instance()->Apply(used, ItemAnswer::Update);
}

}  // namespace

void TendTreeUI::OnClick_StatLevelupBtn() {
  // With no node selected the click is ignored silently; only a lack of materials gets a message.
  if (!_SelectTendAbility) return;
  if (!CheckCanLevelUp()) return ShowMessage("SystemMsgType_ItemNone");
  ReqTendAbilityLevelUp(*_SelectTendAbility, _BaseResourceSeq, _SelectResourceSeq, _CheatResourceSeq);
}

bool TendTreeUI::CheckCanLevelUp() const {
  // A base resource of 0 means that none is chosen, and a node without a next row has no further
  // step to pay for.
  if (_BaseResourceSeq == 0 || !_NextTendAbilityTable) return false;
  const ItemManager& items = *ItemManager::Instance();
  // Exactly the cost is enough: for a cost of 100, an amount of 99 fails and 100 passes.
  if (const auto base = items.GetItem(_BaseResourceSeq); base && base->ItemAmount < _NextTendAbilityTable->Cost) {
    return false;
  }
  // A step without a second cost asks for none.
  if (_TempSelectResourceIndexs.empty()) return true;
  if (_SelectResourceSeq == 0) return false;
  const auto second = items.GetItem(_SelectResourceSeq);
  return !second || second->ItemAmount >= _SelectResourceCount;
}

void TendTreeUI::ReqTendAbilityLevelUp(const TendRow& selectTendSlot, int64_t baseNeedItemSeq,
                                       int64_t selectNeedItemSeq, int64_t per100ItemSeq) {
  // The battle power counts up only once the result has shown.
  HoldBattlePower(true);
  // The request names the step to reach, which is the selected row's next index, not the row's
  // own.
  Request(this, CTS_TEND_ABILITY_UP_REQT{.TendAbilityIndex = static_cast<int32_t>(selectTendSlot.NextIndex),
                                         .NeedItemSeq1 = baseNeedItemSeq,
                                         .NeedItemSeq2 = selectNeedItemSeq,
                                         .Percent100ItemSeq = per100ItemSeq})
      .OnNak([](ErrorCode code) {
        ShowRefusal(code);
        HoldBattlePower(false);
      })
      .OnError([] { HoldBattlePower(false); })
      .OnAck([this](const STC_TEND_ABILITY_UP_ACK& ack) {
        // The hold lasts as long as the result layer stays up before fading: both use one second.
        After(this, kPowerHoldSeconds, [] { HoldBattlePower(false); });
        // Costs and the resource display are updated ahead of the success test, since index 0, a
        // failed attempt, also uses up items.
        for (const auto& used : ack.UseItem()) SetAmounts(used);
        UpdateResource();
        const int32_t index = ack.TendAbilityIndex();
        if (index == 0) {
          // An earlier run must be stopped first, or its last step would switch off the layer that
          // the new run has just shown.
          tempFailEnumerator.Stop();
          tempFailEnumerator = StartRoutine(LayerEffect(_FailLayer, 1));
          return SelectFirstBtn();
        }
        tempSuccessEnumerator.Stop();
        tempSuccessEnumerator = StartRoutine(LayerEffect(_SuccessLayer, 1));
        const auto row = TableManager::GetTendAbilityByIndex(index);
        // By now the success layer is already running and the costs are applied; without a row
        // only the learned list and the board stay as they were.
        if (!row) return;
        auto& learned = UserInfo::Instance()->TendTreeList;
        // The old level of this group has to go before the new one is added, so that each group
        // keeps a single entry.
        std::erase_if(learned, [&](const TendTreeInfo& each) {
          return each.tendAbilityGroup >= 0 && static_cast<uint32_t>(each.tendAbilityGroup) == row->Group;
        });
        learned.push_back({.tendAbilityIndex = index,
                           .tendAbilityGroup = static_cast<int32_t>(row->Group),
                           .tendAbilityLevel = static_cast<int8_t>(row->AbilityLevel)});
        SettingTendBoard();
        // The selection and the effect both use the new index, because the node's former row is no
        // longer the learned one.
        FindSelectTendAbility(index);
        PlayEffect(index);
        CharacterInfo::Instance()->SetTendTreeAblilityData();
      });
}

// Shows the layer at once and fades it out after `delayTime`.
Routine TendTreeUI::LayerEffect(Ref<CanvasGroup> layer, float delayTime) {
  // Switching off and on again activates the layer afresh even if a stopped run left it showing.
  layer->Object().SetActive(false);
  layer->Object().SetActive(true);
  layer->SetAlpha(0);
  layer->FadeTo(1, 0.1f).SetEase(Ease::OutQuad);
  layer->FadeTo(0, 0.5f).SetEase(Ease::OutQuad).SetDelay(delayTime);
  // The wait has to match the fade above. With a delay of 1 the layer is full at 0.1 seconds,
  // begins to fade at 1 and is gone at 1.5, which is when it is switched off. A longer fade needs
  // a longer wait, or it would be cut short.
  co_await Seconds(delayTime + 0.5);
  layer->Object().SetActive(false);
}

void TendTreeUI::PlayEffect(int32_t tendIndex) {
  // The sound comes before the index test and the search, so it plays even when no node matches.
  SoundManager::PlayUISound("sfx_lv1_enchant_success", "sfx_lv1_enchant_success");
  if (tendIndex < 0) return;
  for (const auto& nodes : {NormalNodes(), SuperNodes()}) {
    for (const auto& node : nodes) {
      // Nodes without a row are passed over, and the first match ends the search across both
      // boards.
      if (node->Row() && static_cast<int32_t>(node->Row()->Index) == tendIndex) return node->OnEffect();
    }
  }
}

void TendTreeUI::OnClick_AwakenBtn() {
  MakeAwakenSelectList();
  _SuperTendSelectObj->SetActive(true);
}

void TendTreeUI::MakeAwakenSelectList() {
  // The cards are created once; later openings only reset the existing ones, which avoids a second
  // set in the list.
  if (!_SuperTendSelectContent->Children().empty()) {
    for (const auto& card : _SuperTendSelectContent->GetAllInChildren<TendTreeAwakenSelectView>()) card->InitView();
    return;
  }
  for (const auto& info : TBL::FLM_TendAbility::RootObject::root().TendAbilityInfo) {
    // The normal group is not an awakening, so it gets no card.
    if (info.TendGroupType == TBL::TendGroupType_Normal) continue;
    auto& card = Instantiate<TendTreeAwakenSelectView>("ui/character/tend_awaken_card", _SuperTendSelectContent.Get());
    card.SettingView(info);
    card.InitView();
  }
}

void TendTreeUI::SelectAwakenTend(int32_t tendGroupType) {
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("TendAbility_UI_019"), [this, tendGroupType](bool yes) {
    // Declining sends nothing and leaves the selection list open for another choice.
    if (!yes) return;
    _SuperTendSelectObj->SetActive(false);
    ReqTendAwaken(static_cast<int8_t>(tendGroupType));
  });
}

void TendTreeUI::ReqTendAwaken(int8_t awakenType) {
  Request(this, CTS_TEND_ABILITY_AWAKEN_REQT{.Awaken = awakenType})
      .OnAck([this](const STC_TEND_ABILITY_AWAKEN_ACK& ack) {
        // The awakening is stored before the two calls below, so whatever they read from UserInfo
        // is already the new state.
        UserInfo::Instance()->TendAwaken = ack.Awaken();
        InitUI();
        SettingTendBoard();
      });
}

void TendTreeUI::OnClick_ResetBtn() {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const auto owned = ItemManager::Instance()->GetItemByIndex(static_cast<int32_t>(vars.Tend_ResetItemIndex));
  const auto row = TableManager::GetItem(vars.Tend_ResetItemIndex);
  // A missing table row gives an empty icon name, and an item that the player does not own is
  // shown as an amount of 0.
  PopupController::Instance()->OnNeedResourceWindow(ToLocales("TendAbility_UI_021"), row ? row->IconImgName : "",
                                                    vars.Tend_ResetItemCost, owned ? owned->ItemAmount : 0,
                                                    [this](bool yes) {
                                                      if (yes) ReqResetTendAwaken();
                                                    });
}

void TendTreeUI::ReqResetTendAwaken() {
  Request(this, CTS_TEND_ABILITY_AWAKEN_RESET_REQT{}).OnAck([this](const STC_TEND_ABILITY_AWAKEN_RESET_ACK& ack) {
    UserInfo::Instance()->TendAwaken = 0;
    // The selected node may be one of the awaken nodes erased below, so neither the current nor
    // the previous selection is kept.
    _SelectTendAbility = oldSelectTendAbility = nullptr;
    // With this at 0, CheckCanLevelUp refuses until a base resource is chosen again.
    _BaseResourceSeq = 0;
    if (const auto used = ack.UseItem()) SetAmounts(*used);
    // Only learned nodes known to belong to an awakening are dropped; the normal boards keep their
    // levels.
    std::erase_if(UserInfo::Instance()->TendTreeList, [](const TendTreeInfo& learned) {
      const auto row = TableManager::GetTendAbilityByIndex(learned.tendAbilityIndex);
      return row && IsAwakenRow(*row);
    });
    _ResetBtn->SetInteractable(false);
    SettingTendBoard();
    UpdateResource();
    CharacterInfo::Instance()->SetTendTreeAblilityData();
  });
}

// The switch reads "keep my tend", which is the server's flag inverted.
void TendTreeUI::ShowKeepTend() {
  const bool shown = TableManager::Vars()->Tend_KeepTendBtnUse;
  _MinusTendObj->SetActive(shown);
  // A set that raised the toggle's event would run OnMinusTendToggle and send another request.
  if (shown) _MinusTendToggle->SetOnSilently(!UserInfo::Instance()->IsEatTend);
}

// Turning the switch on sends false. The stored flag changes only on the server's answer, and each
// outcome redraws the switch from it: an answer of false shows it on, while a refusal or an error
// puts it back where it was.
void TendTreeUI::OnMinusTendToggle(bool on) {
  Request(this, CTS_TEND_EAT_SET_REQT{.TendEatFlag = !on})
      .OnAck([this](const STC_TEND_EAT_SET_ACK& ack) {
        UserInfo::Instance()->IsEatTend = ack.TendEatFlag();
        ShowKeepTend();
      })
      .OnNak([this](ErrorCode code) {
        ShowRefusal(code);
        // The switch goes back to what the server still holds.
        ShowKeepTend();
      })
      .OnError([this] { ShowKeepTend(); });
}

}  // namespace farland
