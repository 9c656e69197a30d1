/*
 * Offers notices to the player when their level, items, guild, quests or pets call for it, and
 * carries out what a tapped notice leads to. The periodic and level-up checks add rows to
 * _ReceiveNoticeDic, whose Added and Removed signals update _Offered, the helper and its counters.
 * A tap goes to ProgressGameNotice, which may load a popup, start a guide or open a window, and
 * Complete handles the popup's answer. _CompleteDic bars finished notices and _CoolTimeDic rests
 * used ones. The periodic checks wait for the battle to start and for ReqGuideCompleteList to be
 * acknowledged.
 */
#include "ui/features/events/view/game_notice.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/skill_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "field/battle.h"
#include "field/first_entry_steps.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/guide.h"
#include "support/strings.h"
#include "ui/features/dungeon/view/special_dungeon_ui.h"
#include "ui/features/events/view/game_notice_popup.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/guild/view/guild_ui.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/features/mission/view/content_quest.h"
#include "ui/features/pets/state/collection_manager.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/tooltip_manager.h"
#include "ui/framework/tutorial_event.h"
#include "world/map/path_guider_controller.h"

namespace farland {
namespace {

constexpr int32_t kWeightSkill = 1000801;
// Below this level AddReceiveUI still records a notice but does not bring up the helper.
constexpr int kBellLevel = 16;
constexpr double kBalloonSeconds = 10;

bool InLevelRange(const TBL::FLM_System::GameNotice& row) {
  const int64_t level = CharacterInfo::CurrentLevel();
  // Both ends count: a row for levels 10 to 20 fits at 10 and at 20.
  return row.LevelMin <= level && level <= row.LevelMax;
}

bool IsGameStarted() {
  const auto battle = Battle::Instance();
  return battle && battle->GameStart;
}

}  // namespace

FARLAND_COMPONENT(GameNoticeSlot);
FARLAND_COMPONENT(GameNotice);

void GameNoticeSlot::SettingView(Checked<const TBL::FLM_System::GameNotice> row) {
  _ItemName->SetText(ToLocales(row->LocaleName));
  VessaAddressableManager::SetImageSprite(_ItemImage, "atlas_item", row->Icon);
}

void GameNotice::OnStart() {
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (asked.ask == TutorialAsk::OpenNoticeList) OpenGameNoticeList();
  });
  Hear<ContentGuidePaid>(this, [this](const ContentGuidePaid& paid) { CompleteGuideGameNotice(paid.guideIndex); });
  // The balloon is hidden by zero width and not by deactivation, so it starts folded and
  // OnBalloonBtn only has to animate X.
  _BalloonBtn->Object().SetLocalScale({0, 1, 1});
  // The rows are kept by address, so the loaded table must stay in place as long as this object
  // uses them.
  for (const auto& row : TBL::FLM_System::RootObject::root().GameNotice) _GameNoticeList.emplace_back(&row);
  // The list is bound once; from then on AddReceiveUI and RemoveReceiveUI change it by setting
  // _Offered.
  _Notices.Show(_Offered);
  _Notices.Tapped.Subscribe(this, [this](const Row& row) { ProgressGameNotice(row->Index); });
  // The dictionary is the source for the UI: adding or removing an entry is enough, and callers
  // need not touch the list or counters themselves.
  _ReceiveNoticeDic.Added.Subscribe(this, [this](uint32_t, const Row& row) { AddReceiveUI(row); });
  _ReceiveNoticeDic.Removed.Subscribe(this, [this](uint32_t index, const Row&) { RemoveReceiveUI(index); });
  // Pets owned before this object started raise no event here, so they are looked up once and
  // later ones are caught by the event.
  CheckExistPet();
  Hear<PetObtained>(this, [this] { CheckExistPet(); });
  Hear<LevelUpTold>(this, [this] { CheckLevelUpNotice(); });
  Every(this, 1, [this] {
    if (IsGameStarted() && _ready) CheckGameNotice();
  });
  Every(this, 5, [this] {
    if (IsGameStarted() && _ready) CheckReceiveNotice();
  });
}

void GameNotice::CheckExistPet() {
  if (!UserInfo::InstanceExists()) return;
  const auto& pets = UserInfo::Instance()->PetList;
  // The flag is only ever raised here, and an entry with a count of zero does not raise it.
  if (std::ranges::any_of(pets, [](const auto& pet) { return pet && pet->PetCount > 0; })) _existPet = true;
}

void GameNotice::Offer(Row row) {
  // A condition can hold for many one-second checks in a row; the test keeps the row from being
  // added again each time.
  if (!_ReceiveNoticeDic.Contains(row->Index)) _ReceiveNoticeDic.Add(row->Index, row);
}

// Tells whether a row's condition holds right now. A manager that does not exist yet counts as not
// met, except for a SystemGuide row that needs no item. System and Contents rows fall to the
// default, so the periodic check does not offer them; CheckLevelUpNotice does.
bool GameNotice::IsConditionMet(const TBL::FLM_System::GameNotice& row) const {
  switch (row.GameNoticeType) {
    case TBL::GameNoticeType_GuideGuild: {
      if (const auto guild = GuildManager::Instance(); guild && guild->IsJoinGuild()) return false;
      const auto quests = QuestManager::Instance();
      // One cleared quest from the row's list is enough. Text that is no number is looked up as
      // quest 0.
      return quests && std::ranges::any_of(row.CheckQuest, [&](const std::string& quest) {
               return quests->IsQuestClear(ParseNumber<int32_t>(quest).value_or(0));
             });
    }
    case TBL::GameNoticeType_QuickSlotCheckItem: {
      const auto slots = QuickSlotController::Instance();
      // Met only when the count is exactly zero; CheckReceiveNotice withdraws the notice once it
      // rises above zero.
      return slots && slots->GetSlotItemCount(static_cast<int32_t>(row.CheckItem)) == 0;
    }
    case TBL::GameNoticeType_WeightOver50: {
      // A player who has this skill gets no weight notice, whatever the load.
      if (const auto skills = SkillManager::Instance();
          skills && skills->SkillItemInfoDictionary().Contains(kWeightSkill)) {
        return false;
      }
      const auto items = ItemManager::Instance();
      return items && items->WeightPercent() >= TableManager::Vars()->DeBuff_Weight_Lv1_Per;
    }
    case TBL::GameNoticeType_SystemGuide: {
      const auto items = ItemManager::Instance();
      // A CheckItem of 0 means that no item is required, so the level range alone decides.
      return row.CheckItem == 0 || (items && items->GetItemByIndex(static_cast<int32_t>(row.CheckItem)));
    }
    case TBL::GameNoticeType_GetPetFirst: return _existPet;
    default: return false;
  }
}

void GameNotice::CheckGameNotice() {
  const double now = Clock::Now();
  for (const Row& row : _GameNoticeList) {
    if (!InLevelRange(*row)) continue;
    // A rest ends at its exact time: with a RepeatCheckTime of 60, a notice used at 100 is skipped
    // until 160 and can be offered again at 160.
    if (const auto rest = _CoolTimeDic.find(row->Index); rest != _CoolTimeDic.end() && rest->second > now) continue;
    if (_CompleteDic.contains(row->Index)) continue;
    if (IsConditionMet(*row)) Offer(row);
  }
  // Folding the balloon rides on this check: one shown at 50 folds at the first check after 60.
  // The notice itself stays in the list.
  if (now > lastBallonShowTime + kBalloonSeconds) OnBalloonBtn(false);
}

void GameNotice::CheckReceiveNotice() {
  const auto slots = QuickSlotController::Instance();
  // Indexes are gathered first and removed afterwards, because removing would change the
  // dictionary while it is being walked. No rest is set, so the notice can return as soon as the
  // slot is empty again.
  std::vector<uint32_t> returned;
  for (const auto& [index, row] : _ReceiveNoticeDic.Entries()) {
    if (row->GameNoticeType == TBL::GameNoticeType_QuickSlotCheckItem && slots &&
        slots->GetSlotItemCount(static_cast<int32_t>(row->CheckItem)) > 0) {
      returned.push_back(index);
    }
  }
  for (const uint32_t index : returned) _ReceiveNoticeDic.Remove(index);
}

void GameNotice::CheckLevelUpNotice() {
  for (const Row& row : _GameNoticeList) {
    // Rests are not consulted here, so a System or Contents notice that was already used is
    // offered again at a later level-up within its range, unless it is completed.
    if (!InLevelRange(*row) || _CompleteDic.contains(row->Index)) continue;
    if (row->GameNoticeType == TBL::GameNoticeType_System || row->GameNoticeType == TBL::GameNoticeType_Contents) {
      Offer(row);
    }
  }
}

void GameNotice::AddReceiveUI(Row row) {
  std::vector<Row> offered = _Offered.Get();
  // The newest notice goes to the front of the list.
  offered.insert(offered.begin(), row);
  _Offered.Set(std::move(offered));
  const auto count = static_cast<int>(_Offered.Get().size());
  // The level is read when the notice arrives. Both texts are set below in either case, so the
  // count is right once the helper appears.
  if (CharacterInfo::CurrentLevel() >= kBellLevel) {
    _GameHelper->SetActive(true);
    OnBalloonBtn(true);
    lastBallonShowTime = Clock::Now();
  }
  _BalloonText->SetText(ToLocales("NoticeSystem_UI_001", count));
  _BellCountText->SetText(std::to_string(count));
}

void GameNotice::RemoveReceiveUI(uint32_t noticeIndex) {
  std::vector<Row> offered = _Offered.Get();
  std::erase_if(offered, [&](const Row& row) { return row->Index == noticeIndex; });
  _Offered.Set(std::move(offered));
  _BellCountText->SetText(std::to_string(_Offered.Get().size()));
  // The helper goes away with the last notice, whether it was tapped, completed or withdrawn.
  if (_Offered.Get().empty()) {
    _GameHelper->SetActive(false);
    OnBalloonBtn(false);
  }
}

void GameNotice::OnBalloonBtn(bool show) {
  ScaleTo(_BalloonBtn->Object(), {show ? 1.0f : 0.0f, 1, 1}, 0.1f).SetDelay(0.1f).SetEase(Ease::OutQuad);
}

void GameNotice::RestFor(const TBL::FLM_System::GameNotice& row) {
  _CoolTimeDic[row.Index] = Clock::Now() + row.RepeatCheckTime;
}

// Carries out a tapped notice: first its popup if it names one, then either its guide or its
// linked window. A notice without a guide is used up by the tap, while one with a guide is removed
// by CompleteGuideGameNotice.
void GameNotice::ProgressGameNotice(uint32_t noticeIndex) {
  const auto row = TableManager::GetGameNotice(noticeIndex);
  if (!row) return;
  if (!IsNoneText(row->SimpleTutoName)) LoadPrefabAsset(row->SimpleTutoName);
  // A guide leads on, and the notice stays offered until the guide is done.
  if (row->LinkGuide != 0) {
    if (const auto guide = ContentQuest::Instance()) guide->PlayContentQuest(static_cast<int32_t>(row->LinkGuide));
  } else {
    _ReceiveNoticeDic.Remove(row->Index);
    // Without the rest, the next periodic check could offer the same notice again while its
    // condition still holds.
    RestFor(*row);
    if (row->MenuBtnTypeLink == TBL::MenuBtnType_Guild) {
      if (const auto guild = GuildUI::Instance()) guild->Open();
    }
    // Both dungeon links open the same window; only the DungeonDay link also picks the day tab.
    const bool dungeonDay = row->MenuBtnTypeLink == TBL::MenuBtnType_DungeonDay;
    if (const auto dungeons = SpecialDungeonUI::Instance();
        dungeons && (dungeonDay || row->MenuBtnTypeLink == TBL::MenuBtnType_DungeonTime)) {
      dungeons->Open();
      if (dungeonDay) dungeons->SelectDayTab();
    }
  }
  // Complete has only the popup's yes or no, and finds the notice's teleport through this index.
  currentNotice = noticeIndex;
}

// A notice's popup is one loaded template at a time, not a list of rows.
void GameNotice::LoadPrefabAsset(const std::string& tipName) {
  // The previous popup goes first, since _NowNoticeInst holds a single instance.
  UnLoadPrefabAsset();
  VessaAddressableManager::InstantiateAsset(tipName, _PopupParent.Get(), false, {0, 0, 0},
                                            [this](Ref<SceneObject> instance) {
                                              // Stored before the popup is looked up, so that an
                                              // instance without a GameNoticePopup can still be
                                              // unloaded later.
                                              _NowNoticeInst = instance;
                                              const auto popup = instance ? instance->Get<GameNoticePopup>() : nullptr;
                                              if (!popup) return;
                                              _NoticePopupUI->SetActive(true);
                                              popup->ShowPopup([this](auto, bool check) { Complete(check); });
                                            });
}

void GameNotice::UnLoadPrefabAsset() {
  if (!_NowNoticeInst) return;
  VessaAddressableManager::UnloadAsset(_NowNoticeInst);
  _NowNoticeInst = nullptr;
  _PopupParent->DestroyChildren();
}

bool GameNotice::IsTipShown() const { return _NoticePopupUI->ActiveSelf(); }

// Another map is reached by teleport; a place on this one by the path guide.
void GameNotice::Complete(bool check) {
  _NoticePopupUI->SetActive(false);
  UnLoadPrefabAsset();
  const auto row = TableManager::GetGameNotice(currentNotice);
  // The popup is closed by now whatever the answer. Going on takes a yes and a row with a
  // teleport; an index of 0 means there is none.
  if (!check || !row || row->TeleportIndex == 0) return;
  const auto teleport = TableManager::GetTeleport(row->TeleportIndex);
  if (!teleport) return;
  if (teleport->StageIndex != static_cast<uint32_t>(NetworkClient::Instance()->MapIndex)) {
    // The list is closed before moving to another map. On the same map it stays as it is.
    OnClick_CloseBtn();
    if (const auto battle = Battle::Instance()) battle->ReqMoveServer(static_cast<int32_t>(row->TeleportIndex), false);
    return;
  }
  // Only the first point of the teleport is used, and a point that cannot be parsed starts no
  // guide path.
  if (teleport->Point.empty()) return;
  if (const auto position = ParseTablePosition(teleport->Point.front())) {
    if (const auto guide = PathGuiderController::Instance()) guide->Create(*position, true, true);
  }
}

void GameNotice::CompleteGuideGameNotice(uint32_t noticeIndex) {
  const auto row = TableManager::GetGameNotice(noticeIndex);
  if (!row) return;
  // The index comes from a paid guide and is used as a notice index, so a guide and its notice
  // must share one number. The same holds for the server's list in ReqGuideCompleteList.
  _CompleteDic.insert(row->Index);
  _ReceiveNoticeDic.Remove(row->Index);
  RestFor(*row);
}

void GameNotice::ReqGuideCompleteList(std::function<void()> answered) {
  // The three handlers share one callback. The exchange empties it before the call, so it runs at
  // most once even if more than one handler fires.
  auto done = std::make_shared<std::function<void()>>(std::move(answered));
  const auto release = [done] {
    if (*done) std::exchange(*done, {})();
  };
  Request(this, CTS_GUIDE_COM_LIST_REQT{})
      .OnAck([this, release](const STC_GUIDE_COM_LIST_ACK& ack) {
        for (const int32_t guide : ack.GuideIndexList()) _CompleteDic.insert(static_cast<uint32_t>(guide));
        release();
        // Set only after the finished guides are in _CompleteDic, so the periodic checks do not
        // offer a guide that is already done.
        _ready = true;
      })
      .OnNak([release](ErrorCode code) {
        ShowRefusal(code);
        // A refusal or an error releases the caller too, so first entry does not stay locked when
        // the list fails to arrive.
        release();
      })
      .OnError(release);
}

FARLAND_FIRST_ENTRY_STEP(GuideCompleteList, 70, FirstEntryWait::ThenWait, battle) {
  const auto bell = GameNotice::Instance();
  if (!bell) return;
  // The lock comes before the request because the answer releases it. Without a bell the step
  // returns before locking, as nothing would release it.
  battle.LockReqDefaultFunction();
  bell->ReqGuideCompleteList([] {
    // The battle is looked up again because it may be gone by the time the answer comes.
    if (const auto field = Battle::Instance()) field->ReleaseReqDefaultFunction();
  });
}

bool GameNotice::IsListOpen() const { return _NoticeObject->ActiveSelf(); }

// The list slides in as a side panel of the screen, and out before it hides.
void GameNotice::OpenGameNoticeList() {
  // Asking again while the list is open closes it, so one call serves as a toggle. The object is
  // hidden in the callback, to stay visible while it slides out.
  if (IsListOpen()) {
    _menuOpenCloseManager->CloseMenu([this] { OnCloseGameNoticeList(); });
    return;
  }
  if (const auto layers = BattleUIController::Instance()) layers->OpenUIProcess(UIType::LEFT);
  _NoticeObject->SetActive(true);
  _menuOpenCloseManager->OpenMenu([this] { OnCloseGameNoticeList(); });
  if (const auto tooltips = TooltipManager::Instance()) tooltips->ShowTooltip_SimpleItemTooltip(false, true);
  // The open list already shows what the balloon announces, so the balloon folds.
  OnBalloonBtn(false);
}

void GameNotice::OnClick_CloseBtn() {
  _menuOpenCloseManager->CloseMenu([this] { OnCloseGameNoticeList(); });
}

void GameNotice::OnCloseGameNoticeList() { _NoticeObject->SetActive(false); }

}  // namespace farland
