/*
 * Leads the player through the boss dungeon's team matching: making a party, queueing, accepting a
 * match, seeing the team mates inside and reading the result. Queueing goes through MatchManager,
 * which checks the party before the matching window sends its request. The windows follow
 * BossDungeonMatchManager, to which they subscribe in OnStart: its signals switch the queue
 * buttons, ask for acceptance, fill the team panel and show the result. The queue's slots are
 * filled from PartyManager, while the panel inside the dungeon takes its members from the
 * TeamJoined signal.
 */
#include "ui/features/dungeon/view/team_match_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "protocol/messages/boss_dungeon.h"
#include "rules/number_texts.h"
#include "rules/scene_layers.h"
#include "support/strings.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_ui.h"
#include "ui/features/quest/view/left_menu_ui.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

// Calls `made` only by way of the party window after a yes. On a no, or when there is no party
// window, nothing calls it, so a caller must not wait for an answer.
void AskForParty(std::function<void(bool)> made) {
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("BossCompetition_TeamMatch_01"),
                                                [made = std::move(made)](bool yes) {
                                                  if (!yes) return;
                                                  if (const auto party = PartyUI::Instance()) party->ReqMakeParty(made);
                                                });
}

void ShowClass(Ref<Image> image, int32_t classIndex) {
  VessaAddressableManager::SetImageSprite(image, "atlas_common", fmt::format("common_icon_Class_{}", classIndex));
}

// One of each item that a row names; a 0 names none.
std::vector<ReceiveItemInfo> OneOfEach(const std::vector<uint32_t>& items) {
  std::vector<ReceiveItemInfo> rewards;
  for (const uint32_t item : items) {
    // Zeros are dropped and leave no gap: {501, 0, 502} gives two entries with a count of 1 each.
    if (item != 0) rewards.push_back({.ItemIndex = static_cast<int32_t>(item), .ItemCount = 1});
  }
  return rewards;
}

}  // namespace

FARLAND_COMPONENT(MatchManager);
FARLAND_COMPONENT(TeamSlot);
FARLAND_COMPONENT(TeamMemberView);
FARLAND_COMPONENT(TeamUI);
FARLAND_COMPONENT(TeamMatchUI);

// A player already in a party gets the panel at once; otherwise it opens from the callback, once
// the party has been made.
void MatchManager::EnterMatching(MatchType type) {
  if (type != MatchType::TEAM) return;
  if (PartyManager::Instance()->IsExistparty()) {
    if (const auto window = TeamMatchUI::Instance()) window->Init();
    return;
  }
  AskForParty([](bool made) {
    // The window is looked up when the answer comes, not when the question is asked, since it may
    // have gone in between.
    if (const auto window = TeamMatchUI::Instance(); made && window) window->Init();
  });
}

// A player without a party is asked to make one and a member who is not the master gets a message,
// so only the master's click reaches the request.
void MatchManager::StartMatching(MatchType type) {
  if (type != MatchType::TEAM) return;
  const PartyManager& party = *PartyManager::Instance();
  // The empty callback means that making the party does not queue it; the player has to start the
  // matching again afterwards.
  if (!party.IsExistparty()) return AskForParty({});
  if (!party.IsPartyMaster()) return ShowMessage("eFailure_Party_NotMaster");
  if (const auto window = TeamMatchUI::Instance()) window->ReqBossDungeonMatch();
}

TeamSlot::TeamSlot()
    : _ClassLiveImgParent(this, "ClassLiveImg"), NickText(this, "NickText"), LocateText(this, "LocateText") {}

// A load starts only for a class that is neither shown (lastType) nor on its way (_LoadingClass).
// If the slot shows 2, is set to 3 and then back to 2 before 3 has landed, the last call starts no
// load, and portrait 3 is released when it arrives.
void TeamSlot::TeamSetting(int32_t classIndex, const std::string& name, int32_t mapIndex) {
  // Set before any load starts and also when none does, since a running MakeClassLiveImg compares
  // its class with this one when it resumes.
  _WantedClass = classIndex;
  if (classIndex != lastType && classIndex != _LoadingClass) StartRoutine(MakeClassLiveImg(classIndex));
  NickText->SetText(name);
  // A reused slot says nothing of a map it does not know, rather than the one it showed before.
  const auto stage = TableManager::GetStage(mapIndex);
  LocateText->SetText(stage ? ToLocales(stage->Locale) : "");
}

// The class's portrait is loaded once for as long as the slot shows that class; another class replaces it. A load
// runs to its end, since the loader places what it loads: one that lands after the slot was given another class is
// let go again.
Routine TeamSlot::MakeClassLiveImg(int32_t classIndex) {
  _LoadingClass = classIndex;
  const Ref<SceneObject> portrait = co_await VessaAddressableManager::InstantiateAsset(
      ToLower(fmt::format("class_char_{}", classIndex)), _ClassLiveImgParent.Get(), false, Vec3(0));
  // Only the newest load clears the mark. If 3 was asked for while 2 was still loading, the
  // landing of 2 has to leave _LoadingClass at 3, or another call for 3 would load it a second
  // time.
  if (_LoadingClass == classIndex) _LoadingClass = 0;
  if (classIndex != _WantedClass) {
    VessaAddressableManager::ReleaseInstance(portrait, true);
    co_return;
  }
  // The old portrait stays up until the next load has ended; the exchange stores the new one
  // before the old one is released.
  VessaAddressableManager::ReleaseInstance(std::exchange(_ClassLiveImgInst, portrait), true);
  // A load that gave nothing leaves 0 here, so the next TeamSetting for the same class tries
  // again.
  lastType = portrait ? classIndex : 0;
  if (!portrait) co_return;
  portrait->SetLocalRotation(Quat(1, 0, 0, 0));
  portrait->SetLayerRecursively(LayerNumber(SceneLayer::UI));
  // The portrait is drawn for the character screen; the slot shows it whole, at the slot's size.
  const Vec2 room = RectTransform::Of(*_ClassLiveImgParent).Size(), drawn = RectTransform::Of(*portrait).Size();
  // A size of 0 can't be divided by, so such a portrait keeps its scale. Otherwise the smaller
  // ratio wins, which keeps the proportions and lets neither side overflow: a 400x400 portrait in
  // a 200x300 room gives 0.5 and 0.75, so it is drawn at 200x200.
  if (drawn.x > 0 && drawn.y > 0) {
    const float scale = std::min(room.x / drawn.x, room.y / drawn.y);
    portrait->SetLocalScale({scale, scale, 1});
  }
}

void TeamSlot::OnDestroy() {
  // The field is emptied along with the release, so ClassLiveImg() does not hand out a portrait
  // that has been let go.
  VessaAddressableManager::ReleaseInstance(std::exchange(_ClassLiveImgInst, nullptr), true);
}

TeamMemberView::TeamMemberView()
    : _ClassImg(this, "ClassImg"), _MemberName(this, "MemberName"), _Number(this, "Number") {}

void TeamMemberView::SettingMemberView(const PartyMemberInfo& member) {
  ShowClass(_ClassImg, member.CharacterIndex);
  _MemberName->SetText(member.MemberName);
  // EnterNumber counts from 0, as AddTeamMember uses it as an index; the label counts from 1, so
  // place 0 reads "1".
  _Number->SetText(std::to_string(member.EnterNumber + 1));
}

TeamUI::TeamUI() : _Base(this, "Base"), _TeamMemberViews(this, "TeamList") {}

void TeamUI::OnStart() {
  // The team's panel belongs to the boss dungeon's map and goes with it.
  Watch(
      this, [] { return NetworkClient::Instance()->MapIndex; },
      [this](int32_t map) {
        const auto stage = TableManager::GetStage(map);
        // A map without a stage row counts as outside the boss dungeon, so the panel closes there
        // too.
        if (!stage || stage->ModeType != TBL::ModeType_BossCompetition) ShowPanel(false);
      });
  BossDungeonMatchManager& store = *BossDungeonMatchManager::Instance();
  store.TeamJoined().Subscribe(this, [this](const std::vector<PartyMemberInfo>& team) {
    if (const auto party = PartyUI::Instance()) party->Close();
    // The reset has to come before the loop: it opens the panel and hides every row, and would
    // hide the members again if it came after.
    ResetTeamMember();
    for (const PartyMemberInfo& member : team) AddTeamMember(member);
  });
  // And with the match, which its result ends.
  store.ResultArrived().Subscribe(this, [this](const BossDungeonMatchManager::Result&) { ShowPanel(false); });
}

// The left edge's trackers stand where the panel does: they fold away while it shows, their tabs and the way out
// staying, and unfold after it if they are still folded.
void TeamUI::ShowPanel(bool value) {
  // Keeps _FoldedTrackers right. A second ShowPanel(true) would otherwise find the menu already
  // folded, store false, and leave the trackers folded once the panel closes.
  if (_Base->ActiveSelf() == value) return;
  _Base->SetActive(value);
  const auto left = LeftMenuUI::Instance();
  if (!left) return;
  if (value) {
    // Remembers whether the folding is the panel's doing; a menu that was folded before the panel
    // opened stays folded after it.
    _FoldedTrackers = !left->IsHideMenu();
    if (_FoldedTrackers) left->OnClick_FoldBtn();
  } else if (std::exchange(_FoldedTrackers, false) && left->IsHideMenu()) {
    // The same button folds and unfolds, so it is pressed only while the menu is still hidden.
    // Trackers the player has unfolded in the meantime stay open.
    left->OnClick_FoldBtn();
  }
}

// The rows are a fixed set that is hidden rather than destroyed; AddTeamMember switches them on
// again by place.
void TeamUI::ResetTeamMember() {
  ShowPanel(true);
  for (const auto& view : _TeamMemberViews) view->SetActive(false);
}

void TeamUI::AddTeamMember(const PartyMemberInfo& member) {
  // The place is used as an index below, so one outside the rows is ignored: with five rows, 0 to
  // 4 pass and 5 is dropped.
  if (member.EnterNumber < 0 || member.EnterNumber >= _TeamMemberViews.Count()) return;
  const auto& view = _TeamMemberViews[member.EnterNumber];
  view->SetActive(true);
  view->SettingMemberView(member);
}

int32_t TeamUI::ShownCount() const {
  int32_t shown = 0;
  for (const auto& view : _TeamMemberViews) shown += view->Object().ActiveSelf() ? 1 : 0;
  return shown;
}

TeamMatchUI::TeamMatchUI()
    : _TeamInfoUI(this, "TeamInfoUI"),
      _TeamMatchResult(this, "TeamMatchResult"),
      _TeamSlots(this, "TeamSlots"),
      _Matching(this, "Matching", &TeamMatchUI::OnClick_Matching),
      _MatchingCancle(this, "MatchingCancle", &TeamMatchUI::OnClick_MatchingCancle),
      _Close(this, "CloseTeamMatch", &TeamMatchUI::OnClick_Close),
      _CloseButton(this, "CloseButton", &TeamMatchUI::OnClick_CloseButton),
      _SuccessText(this, "SuccessText"),
      _FailText(this, "FailText"),
      _ExpText(this, "ExpText"),
      _ZenText(this, "ZenText"),
      _CoinText(this, "CoinText") {}

void TeamMatchUI::OnStart() {
  // This entry opens the panel without the party check of EnterMatching; StartMatching makes that
  // check when the player queues.
  TopMenuController::Offer(this, TBL::MenuBtnType_TeamMatch, [this] { Init(); });
  BossDungeonMatchManager& store = *BossDungeonMatchManager::Instance();
  store.Matching.Subscribe(this, [this](bool matching) {
    if (const auto menu = TopMenuController::Instance()) menu->ShowMatchButton(matching);
    ChangeMatchState(matching);
  });
  // A match found takes the top menu's way back to the queue away; the panel keeps its cancel, which calls the match
  // off.
  store.MatchCompleted().Subscribe(this, [this] {
    if (const auto menu = TopMenuController::Instance()) menu->ShowMatchButton(false);
    ShowMatchAllowPopup();
  });
  // The match has begun: the queue's panel has done its part.
  store.TeamJoined().Subscribe(this, [this](const std::vector<PartyMemberInfo>&) { OnUI(false); });
  store.ResultArrived().Subscribe(this, [this](const BossDungeonMatchManager::Result& result) { ShowResult(result); });
}

void TeamMatchUI::Init() {
  _TeamInfoUI->SetActive(true);
  OnUI(true);
}

// Opening rebuilds what the panel shows, since the party and the queue may have changed while it
// was hidden. Closing only hides it: no cancel is sent, so a running queue goes on.
void TeamMatchUI::OnUI(bool value) {
  _TeamInfoUI->SetActive(value);
  if (!value) return;
  SettingInfo();
  SettingTeamMember();
  ChangeMatchState(BossDungeonMatchManager::Instance()->Matching.Get());
}

void TeamMatchUI::SettingInfo() {
  const auto row = TableManager::GetStageBossCompetition(selectDungeonIndex);
  if (!row) return;
  _ContentGetReward.Show(OneOfEach(row->DrawRewardItem));
  if (row->DrawRewardItem.empty()) return;
  std::vector<BossMonsterBuff> buffs;
  for (const uint32_t ability : row->MonsterApplyAbility) {
    if (ability != 0) buffs.push_back({.Ability = ability});
  }
  _ContentGetBuff.Show(buffs);
}

void TeamMatchUI::SettingTeamMember() {
  // Slots are reused, so all are hidden first; a party that went from four members to two would
  // otherwise still show the old third and fourth.
  for (const auto& slot : _TeamSlots) slot->SetActive(false);
  const PartyManager& party = *PartyManager::Instance();
  if (!party.IsExistparty()) {
    if (_TeamSlots.Count() == 0) return;
    _TeamSlots[0]->SetActive(true);
    // Her character's name, as the members' slots show theirs: the account's user name is its platform id.
    _TeamSlots[0]->TeamSetting(UserInfo::Instance()->SelectCharType, UserInfo::Instance()->SelectCharName,
                               NetworkClient::Instance()->MapIndex);
    return;
  }
  // Slots are taken from the first on in the dictionary's order, and members beyond the last slot
  // are not shown.
  int32_t place = 0;
  for (const auto& member : party.PartyMemberDictionary().Values()) {
    if (place >= _TeamSlots.Count()) break;
    _TeamSlots[place]->SetActive(true);
    _TeamSlots[place]->TeamSetting(member->CharacterIndex, member->MemberName, member->MapIndex);
    ++place;
  }
}

// Exactly one of the two buttons shows: the start while idle, the cancel while queued.
void TeamMatchUI::ChangeMatchState(bool matching) {
  _Matching->SetActive(!matching);
  _MatchingCancle->SetActive(matching);
}

void TeamMatchUI::OnClick_Matching() {
  // Goes through MatchManager because ReqBossDungeonMatch itself checks neither the party nor its
  // master.
  if (const auto matching = MatchManager::Instance()) matching->StartMatching(MatchType::TEAM);
}

void TeamMatchUI::ShowMatchAllowPopup() {
  const auto stage = TableManager::GetStage(selectDungeonIndex);
  if (!stage) return;
  // Declining leaves the answer to the server's own time limit.
  PopupController::Instance()->OnYesOrNotWindow(
      true, ToLocales("BossCompetition_MatchingPopup_01", ToLocales(stage->Locale)), [this](bool yes) {
        if (yes) ReqAcceptMatching(true);
      });
}

// The acknowledgement changes nothing here. The buttons turn only when the store's Matching value
// does, so they don't show a queue before the store knows of one.
void TeamMatchUI::ReqBossDungeonMatch() {
  Request(this, CTS_BOSS_DUNGEON_MATCHING_REQT{.DungeonIndex = selectDungeonIndex})
      .OnAck([](const STC_BOSS_DUNGEON_MATCHING_ACK&) {})
      .OnError([] {});
}

void TeamMatchUI::ReqBossDungeonCancleMatch() {
  Request(this, CTS_BOSS_DUNGEON_CANCEL_MATCHING_REQT{})
      .OnAck([](const STC_BOSS_DUNGEON_CANCEL_MATCHING_ACK&) {})
      .OnError([] {});
}

void TeamMatchUI::ReqAcceptMatching(bool accept) { BossDungeonMatchManager::Instance()->ReqAcceptMatching(accept); }

int32_t TeamMatchUI::ResultRewardCount() const { return _ResultRewards.Count(); }

// The result shows itself when it comes, with the rewards of the result the player got.
void TeamMatchUI::ShowResult(const BossDungeonMatchManager::Result& result) {
  // Cleared before the row is looked up, so that ResultRewardCount does not go on counting an
  // earlier result's cells when there is no row.
  _ResultRewards.Clear();
  const auto row = TableManager::GetStageBossCompetition(selectDungeonIndex);
  if (!row) return;
  // Anything that is neither a win nor a draw is treated as a loss, in the texts as well as in the
  // rewards.
  const bool win = result.Result == 1;
  const bool draw = result.Result == 3;
  const uint32_t zen = win ? row->VictoryRewardZen : draw ? row->DrawRewardZen : row->LoseRewardZen;
  const uint32_t exp = win ? row->VictoryRewardExp : draw ? row->DrawRewardExp : row->LoseRewardExp;
  _SuccessText->SetActive(win || draw);
  _FailText->SetActive(!win && !draw);
  // One text serves both win and draw. After a loss it gets the draw's wording too, but it is
  // hidden then and _FailText stands in its place.
  _SuccessText->SetText(ToLocales(win ? "BossCompetition_Result_Win" : "BossCompetition_Result_Draw"));
  _ExpText->SetText(Helpers::DrawNumber(exp));
  _ZenText->SetText(Helpers::DrawNumber(zen));
  _CoinText->SetText(std::to_string(result.TotalExp));
  _ResultRewards.Show(OneOfEach(win ? row->VictoryRewardItem : draw ? row->DrawRewardItem : row->LoseRewardItem));
  _TeamMatchResult->SetActive(true);
}

}  // namespace farland
