// The colosseum: its entry by the NPC, its info, the notices and the top menu's countdown before an opening, and the
// hand-over of a match's result to the result screen.

#include "ui/features/pvp/view/colosseum_ui.h"

#include <fmt/format.h>

#include <vector>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "field/field_entry_facts.h"
#include "field/npc_taps.h"
#include "net/dispatch/refusal.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/pvp/state/colosseum_schedule.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/features/pvp/view/result_displayer.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

constexpr double kEnterWindowSeconds = 600;

std::string LevelText(const TBL::FLM_Stage::Colosseum& row) {
  return ToLocales("Colosseum_EnterPopup_01", row.Level, row.MaxLevel);
}

}  // namespace

FARLAND_COMPONENT(ColosseumEnter);
FARLAND_COMPONENT(ColosseumInfo);
FARLAND_COMPONENT(ColosseumResult);
FARLAND_COMPONENT(ColosseumUI);

// -- The entry popup

void ColosseumEnter::OnStart() {
  // The tick does nothing while the popup is hidden. Init calls UpdateTime itself, so a popup just
  // opened does not wait a second for its countdown.
  Every(
      this, 1,
      [this] {
        if (Object().ActiveInHierarchy()) UpdateTime();
      },
      TimeKind::Unscaled);
}

// A key without a stage row leaves the popup as it was.
void ColosseumEnter::Init() {
  // The window's stage index must be set before this runs: OpenColosseum stores it, then opens the
  // window, and OnOpened calls Init.
  const auto row = TableManager::GetStageColosseum(ColosseumUI::Instance()->StageIndex());
  if (!row) return;
  _row = row;
  // Button and countdown start switched off, so nothing stays from the colosseum shown before.
  // Without a next opening they remain off, and UpdateTime returns at once.
  _EnterBtn->Object().SetActive(false);
  _enterEnable = false;
  _TitleText->SetText(ToLocales(row->ColosseumName));
  _EnterLevelText->SetText(LevelText(*row));
  _EnterTimeText->SetText(ToLocales("Colosseum_EnterPopup_03"));
  const int32_t enterPrice = ColosseumEnterPrice(*row);
  // A price of 0 or less shows as an empty text.
  _EnterPriceText->SetText(enterPrice > 0 ? Helpers::DrawNumber(enterPrice) : "");
  if (const auto opening = NextColosseumOpening(*row, Helpers::GetNowLocalTime())) {
    _enterEnableTime = *opening;
    _enterEnable = true;
  }
  UpdateTime();
}

// Counts down to the opening that Init found. Once it is reached, the flag drops and the button
// goes; only another Init looks for the next opening.
void ColosseumEnter::UpdateTime() {
  if (!_enterEnable) return;
  const double left = TotalSeconds(_enterEnableTime - Helpers::GetNowLocalTime());
  if (left <= 0) {
    _enterEnable = false;
    _EnterTimeText->SetText(ToLocales("Colosseum_EnterPopup_03"));
    _EnterBtn->Object().SetActive(false);
    return;
  }
  // The fraction of a second is cut off, not rounded: 125.9 seconds left become 125 and show as
  // "02 : 05".
  const auto whole = static_cast<int64_t>(left);
  _EnterTimeText->SetText(
      ToLocales("Colosseum_EnterPopup_02", fmt::format("{:02} : {:02}", whole / 60 % 60, whole % 60)));
  // The full fraction is compared here, and the bound itself is excluded: at 600 seconds the
  // button is still hidden, at 599.5 it shows.
  _EnterBtn->Object().SetActive(left < kEnterWindowSeconds);
}

void ColosseumEnter::OnClick_CancelBtn() { ColosseumUI::Instance()->Close(); }

void ColosseumEnter::OnClick_InfoBtn() { ColosseumUI::Instance()->ShowInfo(); }

void ColosseumEnter::OnClick_EnterBtn() {
  // No row is held until Init has found one, and the checks below read it.
  if (!_row) return;
  // Level and zen are checked here first, so a refusal known on this side sends no request. A null
  // result means that nothing speaks against joining; otherwise it is the key of the text to show.
  if (const char* refused =
          ColosseumJoinRefusal(*_row, CharacterInfo::CurrentLevel(), ItemManager::Instance()->Zen().Get())) {
    const std::string text = ToLocales(refused);
    return PopupController::Instance()->AddMsg(text, text);
  }
  // Only an accepted join closes the window. A refusal goes to ShowRefusal and leaves the popup
  // open for another try.
  const auto joined = [](const STC_COLOSSEUM_JOIN_ACK&) {
    if (const auto window = ColosseumUI::Instance()) window->Close();
  };
  PvpManager::Instance()->ReqColosseumJoin(ColosseumUI::Instance()->StageIndex(), this,
                                           {.shown = joined, .refused = ShowRefusal});
}

// -- The info popup

void ColosseumInfo::Init() {
  const int32_t key = ColosseumUI::Instance()->StageIndex();
  const std::vector<int32_t> items = TableManager::GetColosseumRewardList(key);
  std::vector<ReceiveItemInfo> rewards;
  for (const int32_t item : items) {
    // Entries of 0 or less are skipped as holding no item. The list read here gives indices only,
    // so each reward is shown with a count of 1.
    if (item > 0) rewards.push_back({.ItemIndex = item, .ItemCount = 1});
  }
  // Shown before both early returns, so the rewards of a colosseum viewed earlier go even when the
  // texts below are left as they were.
  _ContentGetReward.Show(rewards);
  if (items.empty()) return;
  const auto row = TableManager::GetStageColosseum(key);
  if (!row) return;
  _InfoTitleText->SetText(ToLocales(row->ColosseumName));
  _EnterLevelInfoText->SetText(LevelText(*row));
  std::string hours;
  // The comma is put before each hour but the first: 12 and 18 give "12,18".
  for (const uint32_t hour : row->OpenTime) hours += (hours.empty() ? "" : ",") + std::to_string(hour);
  _EnterTimeInfoText->SetText(hours);
}

// -- The result popup

void ColosseumResult::Init(const FarlandProtocol::STC_COLOSSEUM_RESULT_NTFT& result) {
  _ExpText->SetText(std::to_string(result.AddExp));
  _GuildExpText->SetText(Helpers::DrawNumber(result.AddGuildExp));
  _RankPointText->SetText(ToLocales("Colosseum_EndPopup_05", Helpers::DrawNumber(result.TotalRankPoint),
                                    Helpers::DrawNumber(result.AddRankPoint)));
  _RountText->SetText(ToLocales("Colosseum_RoundNoti_001", result.Round));
  // Both texts are set from the same flag, so exactly one of them shows, whatever an earlier
  // result left.
  _SuccessText->Object().SetActive(result.Result);
  _FailText->Object().SetActive(!result.Result);
  _ContentGetReward.Show(ColosseumRewardItems(result));
}

void ColosseumResult::OnClick_CloseButton() { ColosseumUI::Instance()->Close(); }

// -- The window

void ColosseumUI::ConfigureExtraObservers() {
  PvpManager::Instance()->ColosseumResulted().Subscribe(this, [this] { SettingResult(); });
  // A round's result waits for the next map to be shown.
  MapStartPending().Changed().Subscribe(this, [this](bool pending) {
    // Pending turning false means the map has started; a waiting result is shown then, not when it
    // arrives.
    if (!pending) CheckColosseumUI();
  });
}

void ColosseumUI::OnMessageStart() {
  // The first check runs at once, so the top menu need not wait a minute for its opening. After
  // that the table is searched once a minute, while the tick each second only works out the time
  // left.
  CheckNotify();
  Every(
      this, 60, [this] { CheckNotify(); }, TimeKind::Unscaled);
  Every(
      this, 1, [this] { UpdateTime(); }, TimeKind::Unscaled);
}

void ColosseumUI::OpenColosseum(int32_t stageIndex) {
  _StageIndex = stageIndex;
  Open();
}

void ColosseumUI::OnOpened() {
  _ColosseumEnter->Object().SetActive(true);
  _ColosseumEnter->Init();
}

// All three popups are hidden, so the next visit starts with the entry popup alone.
void ColosseumUI::OnClosed() {
  _ColosseumEnter->Object().SetActive(false);
  _ColosseumInfo->Object().SetActive(false);
  _ColosseumResult->Object().SetActive(false);
}

void ColosseumUI::ShowInfo() {
  _ColosseumInfo->Object().SetActive(true);
  _ColosseumInfo->Init();
}

// Each colosseum is checked twice: for notices, which depend on the character's level, and for the
// next opening, which does not. The top menu can therefore count down to one that the character
// may not join.
void ColosseumUI::CheckNotify() {
  for (const int32_t key : TableManager::GetStageColosseumList()) {
    NotifyNpc(static_cast<uint32_t>(key));
    CheckEnter(static_cast<uint32_t>(key));
  }
}

void ColosseumUI::NotifyNpc(uint32_t key) {
  if (key < 1) return;
  const auto row = TableManager::GetStageColosseum(key);
  if (!row) return;
  if (!IsColosseumLevel(*row, CharacterInfo::CurrentLevel())) return;
  // One message is queued for each notice due, with its number of minutes filled into the text.
  for (const uint32_t minutes : ColosseumNoticesDue(*row, Helpers::GetNowLocalTime())) {
    PopupController::Instance()->AddWorldPopupMsgQueue(ToLocales("Colosseum_Noti_01", minutes));
  }
}

// The last colosseum in table order that opens next wins; one that does not leaves the last found.
void ColosseumUI::CheckEnter(uint32_t key) {
  const auto row = TableManager::GetStageColosseum(key);
  if (!row) return;
  if (const auto opening = NextColosseumOpening(*row, Helpers::GetNowLocalTime())) {
    // Time and index are stored together, since UpdateTime hands both to the menu as one
    // colosseum's countdown.
    _enterEnableTime = *opening;
    _EnableEnterStageIndex = static_cast<int32_t>(key);
  }
}

void ColosseumUI::UpdateTime() {
  const auto menu = TopMenuController::Instance();
  // Index 0 means that no opening has been found yet, so the menu is left alone.
  if (!menu || _EnableEnterStageIndex == 0) return;
  // The time left is cut to whole seconds and not held at 0. It can fall below 0 once the opening
  // has passed, until a check stores a later one.
  const auto left =
      std::chrono::seconds(static_cast<int64_t>(TotalSeconds(_enterEnableTime - Helpers::GetNowLocalTime())));
  menu->CheckColosseumButton(left, _EnableEnterStageIndex);
}

// The result screen is filled now and shown at the next field entry.
void ColosseumUI::SettingResult() {
  // This refers to the result held by PvpManager, which must be set before ColosseumResulted is
  // told.
  const auto& result = PvpManager::Instance()->ColosseumResult();
  const auto screen = ResultDisplayer::Instance();
  if (!result || !screen) return;
  std::vector<ResultDefaultReward> rows{
      {.RewardImgStr = "icon_exp", .RewardImgAtlasStr = "atlas_common", .RewardPoint = result->AddExp},
      {.RewardImgStr = "icon_exp_guild", .RewardImgAtlasStr = "atlas_common", .RewardPoint = result->AddGuildExp},
      {.RewardImgStr = "icon_menu_rank",
       .RewardImgAtlasStr = "atlas_common",
       .RewardPoint = result->TotalRankPoint,
       .RewardAddPoint = result->AddRankPoint}};
  screen->SettingView(std::move(rows), ColosseumRewardItems(*result),
                      ToLocales("Colosseum_RoundNoti_001", result->Round), {});
  // Set only after the screen has been filled, so CheckColosseumUI never opens it for a result
  // that was skipped above.
  _resultInfo = true;
}

void ColosseumUI::CheckColosseumUI() {
  // The flag is taken down as it is read, so later map starts do not show the same result again.
  // It is spent even if the screen is gone by then.
  if (!std::exchange(_resultInfo, false)) return;
  if (const auto screen = ResultDisplayer::Instance()) screen->OnUI(true);
}

FARLAND_NPC_TAP(UnitType_ColosseumNpc, tap) {
  // The NPC's index serves directly as the key of the colosseum's stage row.
  if (const auto colosseum = ColosseumUI::Instance()) colosseum->OpenColosseum(tap.npcIndex);
}

}  // namespace farland
