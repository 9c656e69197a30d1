// The PvP window's frame, its tabs and the history with its detail panel and revenge.

#include "ui/features/pvp/view/pvp_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/pvp.h"
#include "rules/number_texts.h"
#include "rules/time_texts.h"
#include "ui/features/events/state/mail_manager.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/party/view/ranking_item_view.h"
#include "ui/features/pvp/view/pvp_rows.h"
#include "ui/framework/bind.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/guild_mark.h"
#include "ui/framework/popup_controller.h"
#include "world/map/battle_scene_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr Color kRevengeLeft = Color::Bytes(230, 200, 120);
constexpr Color kRevengeOver = Color::Bytes(220, 30, 0);

void PlayUi(const char* name) { SoundManager::PlayUISound(name, name); }

std::string ClassSprite(int32_t unitIndex) { return "common_icon_Class_" + std::to_string(unitIndex); }

// An emblem below 1 means no mark, and the image is hidden. The test has to stand before the cast:
// a negative number turned into uint32_t would become a huge emblem index.
void ShowGuildMark(const Ref<Image>& image, int32_t emblem) {
  image->Object().SetActive(emblem >= 1);
  if (emblem >= 1) SetGuildMarkSprite(static_cast<uint32_t>(emblem), image);
}

// Each filter rejects the opposite type instead of asking for its own, so an entry that is neither
// KILL nor DEATH passes under Kill, Death and All alike. Max falls into the default and shows the
// whole history too.
bool Passes(const PvpHistoryInfo& info, PvpUI::FilterType filter) {
  switch (filter) {
    case PvpUI::FilterType::Kill: return info.HistoryType != FarlandProtocol::PVP_HISTORY_TYPE::DEATH;
    case PvpUI::FilterType::Death: return info.HistoryType != FarlandProtocol::PVP_HISTORY_TYPE::KILL;
    default: return true;
  }
}

}  // namespace

FARLAND_COMPONENT(PvpUI);

// Subscriptions made here are not undone in OnClosed, so a handler that makes sense just for an
// open window must test Opened() itself, as CheckNewPvpReward and the ranking handler do.
void PvpUI::ConfigureExtraObservers() {
  FollowTauntTaps();
  const PvpManager& pvp = *PvpManager::Instance();
  // Followed while closed too; opening builds the list afresh anyway.
  pvp.PvpHistoryDictionary().Added.Subscribe(this, [this](int32_t, const auto& info) { AddPvpHistory(info); });
  pvp.PvpHistoryDictionary().Removed.Subscribe(this, [this](int32_t, const auto& info) { RemovePvpHistory(info); });
  _PvpHistoryItemViewList.Tapped.Subscribe(this,
                                           [this](const Shared<PvpHistoryInfo>& info) { SetSelectPvpHistory(info); });
  Bind(this, Object().Find("EmptyHistory"), _PvpHistoryItemViewList.Listed(), [](int count) { return count == 0; });
  pvp.Revenged().Subscribe(this, [this] { Close(); });
  // kTauntKill refreshes the kill page and any other type the death page, so a third taunt type
  // would need its own branch here.
  pvp.TauntChanged().Subscribe(this, [this](int8_t type) { type == kTauntKill ? UpdateKillMsg() : UpdateDieMsg(); });
  pvp.MonthKillCount.Subscribe(this, [this] { SettingMonthPvpReward(); });
  pvp.MonthRewardCount.Subscribe(this, [this] { SettingMonthPvpReward(); });
  const MailManager& mails = *MailManager::Instance();
  mails.MailDataDictionary().Added.Subscribe(this,
                                             [this](int64_t, const Shared<MailDataInfo>& mail) { AddPvpReward(mail); });
  mails.MailDataDictionary().Removed.Subscribe(
      this, [this](int64_t, const Shared<MailDataInfo>& mail) { RemovePvpReward(mail); });
  mails.NewPvp.Subscribe(this, [this](bool value) { CheckNewPvpReward(value); });
  pvp.Claiming().Subscribe(this, [](bool claiming) {
    if (const auto popup = GlobalPopup::Instance()) popup->OnServerProgress(claiming);
  });
  _PvpRewardItemViewList.Listed().Subscribe(this, [this](int count) { CheckGetRewardBtn(count); });
  _KillSettingInput->EditEnded.Subscribe(this, [this](const std::string& text) { KillEditInput(text); });
  _DieSettingInput->EditEnded.Subscribe(this, [this](const std::string& text) { DieEditInput(text); });
  RankingManager::Instance()->Listed.Subscribe(this, [this](RankingTapType tab) {
    // A list that arrives after its tab was left stays in the store for the next visit.
    if (Opened() && tab == _ShownTab) MakeRankingList(tab);
  });
}

void PvpUI::OnMessageStart() {
  _strEndRevenge = ToLocales("PVPHistory_18");
  // CheckPrison is also called directly with the present value, so a player who was already in
  // prison when the subscription was made is handled without waiting for the next change. With no
  // scene, neither step is taken.
  if (const auto scene = BattleSceneController::Instance()) {
    scene->IsPrison.Subscribe(this, [this](bool value) { CheckPrison(value); });
    CheckPrison(scene->IsPrison.Get());
  }
  // The clocks below run on unscaled time, so a changed or stopped game speed does not hold up the
  // countdowns.
  Every(
      this, 1,
      [this] {
        const auto scene = BattleSceneController::Instance();
        if (scene && scene->IsPrison.Get()) CheckPrisonTime();
      },
      TimeKind::Unscaled);
  Every(
      this, 1, [this] { CheckRankUpdate(); }, TimeKind::Unscaled);
  Every(
      this, 1, [this] { CountDetailPvpHistoryTime(); }, TimeKind::Unscaled);
  SetRemainTime();
  PvpManager::Instance()->SettingFirstPerformance();
}

// The toggles are set silently so that their handlers do not run, then the history handler is
// called once by hand. That call has to come after its toggle is on, since the handler returns at
// once for a toggle that is off.
void PvpUI::OnOpened() {
  if (!_Effect_BG_Inst.Instance()) _Effect_BG_Inst.Show("effect_ui_fire seed_red_00", *_BgEffectParent);
  _PvpHistoryToggle->SetOnSilently(true);
  _AllToggle->SetOnSilently(true);
  OnValueChanged_PvpHistoryToggle();
  OnNewPvpReward(MailManager::Instance()->NewPvp.Get());
}

void PvpUI::OnClosed() {
  _Effect_BG_Inst.Clear();
  MailManager::Instance()->SeePvpRewards();
  // The mark is cleared directly here, because CheckNewPvpReward passes nothing on once the window
  // no longer counts as open.
  OnNewPvpReward(false);
  _NowRankingTapType = RankingTapType::Max;
  _ShownTab = RankingTapType::Max;
  _MyTemplateParent->SetActive(false);
  ClearList();
  SetSelectPvpHistory(nullptr);
  _WantedObj->SetActive(false);
  _PvPMsgPop->SetActive(false);
}

void PvpUI::OnNewPvpReward(bool value) { _NewPvPReward->SetActive(value); }

void PvpUI::CheckNewPvpReward(bool value) {
  if (Opened()) OnNewPvpReward(value);
}

// One panel of the five, with the ranking list under it or not. Leaving a ranking forgets which one was built, so that
// coming back to the same ranking builds it again.
void PvpUI::ShowPanel(const Ref<SceneObject>& panel, bool ranking) {
  // Panels are compared by address, so the caller must pass the member itself; a copy of the Ref
  // would match none of the five and all would be hidden.
  for (const Ref<SceneObject>* each :
       {&_PvPHistoryObj, &_PvPRewardObj, &_PvPWantedObj, &_PvPSheriffObj, &_PvPRankingObj}) {
    (*each)->SetActive(each == &panel);
  }
  _RankingObj->SetActive(ranking);
  if (!ranking) {
    _NowRankingTapType = RankingTapType::Max;
    _ShownTab = RankingTapType::Max;
  }
}

// -- History

void PvpUI::OnValueChanged_PvpHistoryToggle() {
  // A change to off is ignored, so leaving the tab builds nothing. All is switched on silently
  // below because its handler would build the same list a second time.
  if (!_PvpHistoryToggle->IsOn()) return;
  ShowPanel(_PvPHistoryObj, false);
  _AllToggle->SetOnSilently(true);
  MakePvpHistoryList(FilterType::All);
}

void PvpUI::OnValueChanged_AllToggle() {
  if (_AllToggle->IsOn()) MakePvpHistoryList(FilterType::All);
}

void PvpUI::OnValueChanged_KillToggle() {
  if (_KillToggle->IsOn()) MakePvpHistoryList(FilterType::Kill);
}

void PvpUI::OnValueChanged_DieToggle() {
  if (_DieToggle->IsOn()) MakePvpHistoryList(FilterType::Death);
}

// The filter must be stored before ShowHistory, whose row test reads _HistoryFilter. The selection
// is left alone: a selected death stays selected, and its details stay as they are, when the Kill
// filter hides its row.
void PvpUI::MakePvpHistoryList(FilterType filter) {
  ClearList();
  _HistoryFilter = filter;
  ShowHistory();
}

// Newest first, as the filter says; the selected entry stays selected while it is kept.
// The list is shown afresh from the store, newest first, for an entry come or gone.
void PvpUI::AddPvpHistory(const Shared<PvpHistoryInfo>&) { ShowHistory(); }

void PvpUI::RemovePvpHistory(const Shared<PvpHistoryInfo>&) { ShowHistory(); }

void PvpUI::ShowHistory() {
  _PvpHistoryItemViewList.Show(PvpManager::Instance()->PvpHistoryNewestFirst(),
                               [this](const PvpHistoryInfo& info) { return Passes(info, _HistoryFilter); });
  if (!_selectPvpHistory) return;
  // Looked up in the whole store, not among the filtered rows: the selection ends when its entry
  // is gone, which closes the detail panel too.
  const std::vector<Shared<PvpHistoryInfo>> kept = PvpManager::Instance()->PvpHistoryDictionary().Values();
  if (std::ranges::find(kept, _selectPvpHistory) == kept.end()) return SetSelectPvpHistory(nullptr);
  // This renews the row mark alone. Going through SetSelectPvpHistory would fill the panel and ask
  // the server for the details again each time an entry arrives.
  _PvpHistoryItemViewList.Select(_selectPvpHistory);
}

void PvpUI::ClearList() {
  _PvpHistoryItemViewList.Clear();
  _PvpRewardItemViewList.Clear();
}

void PvpUI::SetSelectPvpHistory(Shared<PvpHistoryInfo> value) {
  _selectPvpHistory = std::move(value);
  _PvpHistoryItemViewList.Select(_selectPvpHistory);
  if (!_selectPvpHistory) return _DetailObj->SetActive(false);
  // Filling comes before counting. OpenDetailPvpHistory blanks the time and sets the buttons by
  // the manager's rules; the count then writes the time at once and switches the buttons off if
  // none is left. In the other order the time would stay blank until the next tick.
  OpenDetailPvpHistory(*_selectPvpHistory);
  CountDetailPvpHistoryTime();
}

// Fills in what the entry itself holds; the lost items and the taunt come with the answer to
// ReqLossDetailItem. If the panel is already open for another entry, the names change at once and
// the items follow later.
void PvpUI::OpenDetailPvpHistory(const PvpHistoryInfo& info) {
  const UserInfo& me = *UserInfo::Instance();
  const auto guilds = GuildManager::Instance();
  const Shared<CGuildInfo> myGuild = guilds ? guilds->GetMyGuildInfo() : nullptr;
  const auto showMine = [&](const Ref<Text>& name, const Ref<Image>& classIcon, const Ref<Text>& guild,
                            const Ref<Image>& mark) {
    name->SetText(me.SelectCharName);
    VessaAddressableManager::SetImageSprite(classIcon, "atlas_common", ClassSprite(me.SelectCharType));
    guild->SetText(myGuild ? myGuild->GuildName : "");
    ShowGuildMark(mark, myGuild ? myGuild->Emblem : 0);
  };
  const auto showTarget = [&](const Ref<Text>& name, const Ref<Image>& classIcon, const Ref<Text>& guild,
                              const Ref<Image>& mark) {
    name->SetText(info.TargetCharNick);
    VessaAddressableManager::SetImageSprite(classIcon, "atlas_common", ClassSprite(info.TargetCharClass));
    guild->SetText(info.TargetCharGuildName);
    ShowGuildMark(mark, info.TargetCharGuildEmblem);
  };
  // The two sides of the panel are attacker and victim, not the player and the other. On a KILL
  // the player stands on the attacking side, on a DEATH the other one does; with another type the
  // names become dashes.
  switch (info.HistoryType) {
    case FarlandProtocol::PVP_HISTORY_TYPE::KILL:
      showMine(_AtkUser, _AtkClassIcon, _AtkGuild, _AtkGuildIcon);
      showTarget(_DieUser, _DieClassIcon, _DieGuild, _DieGuildIcon);
      break;
    case FarlandProtocol::PVP_HISTORY_TYPE::DEATH:
      showTarget(_AtkUser, _AtkClassIcon, _AtkGuild, _AtkGuildIcon);
      showMine(_DieUser, _DieClassIcon, _DieGuild, _DieGuildIcon);
      break;
    default:
      _AtkUser->SetText("-");
      _DieUser->SetText("-");
      _AtkGuild->SetText("");
      _DieGuild->SetText("");
      _AtkGuildIcon->Object().SetActive(false);
      _DieGuildIcon->Object().SetActive(false);
      break;
  }
  _RevengeBtn->SetInteractable(PvpManager::CanRevenge(info));
  _WantedBtn->SetInteractable(PvpManager::CanPutBounty(info));
  _LossExp->SetText(Helpers::DrawNumber(info.LossExp));
  _RevengeTime->SetText("");
  // The remaining revenges come first and the table's maximum second: 2 left out of 3 reads as the
  // label followed by (2/3).
  _RevengeBtnText->SetText(fmt::format("{}({}/{})", ToLocales("PVPHistory_19"), info.RemainRevenge,
                                       TableManager::Vars()->PVPHistory_Teleport_MaxCnt));
  // Emptied now so that the items of the entry shown before do not stand under the new names until
  // the answer arrives.
  _LossItems.Clear();
  ReqLossDetailItem(info.PVPHistorySeq, static_cast<int16_t>(info.HistoryType));
}

// The panel opens when the answer has come. A refused detail leaves an open panel as it is.
void PvpUI::ReqLossDetailItem(int32_t seq, int16_t type) {
  Request(this, CTS_PVP_HISTORY_LOSSITEM_DETAIL_REQT{.PVPHistorySeq = seq})
      .OnAck([this, type](const STC_PVP_HISTORY_LOSSITEM_DETAIL_ACK& ack) {
        std::vector<ReceiveItemInfo> lostItems;
        for (const ServerItemInfo& lost : ack.LossItemInfoList()) {
          lostItems.push_back(
              {.ItemIndex = lost.ItemIndex(), .ItemLevel = lost.ItemLevel(), .ItemCount = lost.ItemCount()});
        }
        _LossItems.Show(lostItems);
        // A fight that took nothing says so, in place of an empty strip.
        const bool lostAny = !ack.LossItemInfoList().empty();
        Object().Find("LossItemScroll")->SetActive(lostAny);
        Object().Find("NoLossItems")->SetActive(!lostAny);
        const bool emoticon = ack.TauntEmoticon() >= 1;
        // The picture is hidden first because PlayEmotion shows it again only when the table has a
        // row for the index. With no emoticon in the answer, the effect of the last entry is
        // cleared as well.
        _TauntEmotionImg->Object().SetActive(false);
        emoticon ? PlayEmotion(ack.TauntEmoticon()) : _emotionInst.Clear();
        const std::string message = ack.TauntMessage();
        _TauntMsgText->SetText(message);
        // The info button goes on the other player's side as OpenDetailPvpHistory laid it out: the
        // attacker on a DEATH, the victim on a KILL. With neither text nor emoticon there is
        // nothing to open, and both buttons are hidden.
        if (message.empty() && !emoticon) {
          _AtkTauntInfoBtn->Object().SetActive(false);
          _DieTauntInfoBtn->Object().SetActive(false);
        } else if (type == static_cast<int16_t>(FarlandProtocol::PVP_HISTORY_TYPE::DEATH)) {
          _AtkTauntInfoBtn->Object().SetActive(true);
          _DieTauntInfoBtn->Object().SetActive(false);
        } else if (type == static_cast<int16_t>(FarlandProtocol::PVP_HISTORY_TYPE::KILL)) {
          _DieTauntInfoBtn->Object().SetActive(true);
          _AtkTauntInfoBtn->Object().SetActive(false);
        }
        _DetailObj->SetActive(true);
        PlayUi("sfx_ui_open_popup");
      })
      .OnNak([](ErrorCode code) { ShowRefusal(code); })
      .OnError([] {});
}

// The old effect is cleared before the lookup, so an index without a table row leaves no effect
// playing. The picture then stays hidden, as the caller left it.
void PvpUI::PlayEmotion(int32_t index) {
  _emotionInst.Clear();
  const auto row = TableManager::GetSystemEmotion(index);
  if (!row) return;
  // The picture stands in the box; the effect, where there is one, plays over it.
  VessaAddressableManager::SetImageSprite(_TauntEmotionImg, "atlas_emotion", row->EmoticonImg);
  _TauntEmotionImg->Object().SetActive(true);
  if (row->EmoticonEffect.empty() || row->EmoticonEffect == "0") return;
  _emotionInst.Show(row->EmoticonEffect, *_TauntEffectParent);
}

// The revenge time left of the open entry, once a second.
void PvpUI::CountDetailPvpHistoryTime() {
  if (_selectPvpHistory) SetDetailPvpHistoryTime(PvpManager::RevengeSecondsLeft(*_selectPvpHistory));
}

// Zero counts as over: 0.5 still shows a time in the first colour, 0 shows the end text in red.
// Time left does not switch the buttons on again, so what CanRevenge and CanPutBounty decided on
// opening still stands.
void PvpUI::SetDetailPvpHistoryTime(double sec) {
  if (!_selectPvpHistory) return;
  if (sec > 0) {
    _RevengeTime->SetText(Helpers::DrawRemainTime(sec));
    _RevengeTime->SetColor(kRevengeLeft);
    return;
  }
  _RevengeTime->SetText(_strEndRevenge);
  _RevengeTime->SetColor(kRevengeOver);
  _RevengeBtn->SetInteractable(false);
  _WantedBtn->SetInteractable(false);
  // An open cost question is closed when the time ends, so that the revenge is not confirmed after
  // it.
  if (const auto popups = PopupController::Instance(); popups && popups->IsOnNeedResourceWindow()) {
    popups->OffNeedResourceWindow();
  }
}

// Hides the panel but keeps the entry selected, so its count goes on; the sound is played just for
// a panel that was open.
void PvpUI::OnClick_DetailCloseBtn() {
  if (_DetailObj->ActiveSelf()) PlayUi("sfx_ui_close_popup");
  _DetailObj->SetActive(false);
}

void PvpUI::OnClick_RevengeBtn() {
  if (!_selectPvpHistory) return;
  if (const auto scene = BattleSceneController::Instance(); scene && scene->IsPrison.Get()) {
    return ShowMessage("SystemMsg_Prison_01");
  }
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const int64_t owned = ItemManager::Instance()->GetItemCountByIndex(vars.PVPHistory_Teleport_CostItemIndex);
  const auto cost = TableManager::GetItem(vars.PVPHistory_Teleport_CostItemIndex);
  PopupController::Instance()->OnNeedResourceWindow(ToLocales("PVPHistory_19"), cost ? cost->IconImgName : "",
                                                    vars.PVPHistory_Teleport_CostItemCnt, owned, [this](bool yes) {
                                                      // The question can stay open while things change:
                                                      // the entry may be removed or the window closed, and
                                                      // both clear the selection. So the answer tests it
                                                      // again and reads the entry selected at that moment,
                                                      // not the one from the tap.
                                                      if (!yes || !_selectPvpHistory) return;
                                                      const PvpHistoryInfo& chosen = *_selectPvpHistory;
                                                      PvpManager::Instance()->ReqRevenge(chosen.PVPHistorySeq,
                                                                                         chosen.TargetCharNick);
                                                    });
}

}  // namespace farland
