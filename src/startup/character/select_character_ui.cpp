/*
 * Runs the character list and the way from it into the world. OnStart resets the choice, lets
 * overdue deletions finish, builds the slots and selects a character. Selecting copies the
 * character into UserInfo and selectCharacterInfo, shows its class and requests its details, whose
 * answer lifts the loading screen. SelectCharSeq in UserInfo ties the steps together: -1 means no
 * choice and blocks entry, and a repeated selection of the same number does nothing. ReqEnterGame
 * sends that number and holds _IsRequest while it waits.
 */
#include "startup/character/select_character_ui.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/option_manager.h"
#include "data/state/session_store.h"
#include "data/state/user_info.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/device/preferences.h"
#include "engine/scene/layout.h"
#include "engine/tween/tween_animation.h"
#include "foundation/safe_player_prefs.h"
#include "foundation/time_checker.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "platform/services/service_manager.h"
#include "protocol/messages/character.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "startup/character/creation_views.h"
#include "startup/character/have_character_view.h"
#include "startup/character/portrait_stage.h"
#include "startup/loading/loading_ui.h"
#include "startup/login/select_server_ui.h"
#include "ui/features/map/view/mini_map_helper.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_window_view.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr double kNoticeSeconds = 3;

void HideLoading() {
  if (const Ref<LoadingUI> loading = LoadingUI::Instance()) loading->HideLoading();
}

}  // namespace

FARLAND_COMPONENT(SelectCharacterUI);

std::string SelectCharacterUI::LastConnectedKey() {
  // The user id is part of the key, so each account on a device remembers its own last character:
  // id "u7" gives "u7.LastConnectedSeq".
  return FormatText("{0}.LastConnectedSeq", SafePlayerPrefs::GetString(SelectServerUI::PREFS_USERID));
}

void SelectCharacterUI::LogOnce(const std::string& preference, const std::string& event) {
  // Any value but 0 counts as already logged, and a preference that was never set reads as 0.
  if (Preferences::GetInt(preference) != 0) return;
  ServiceManager::Instance()->EventLog().Log(event);
  Preferences::SetInt(preference, 1);
  Preferences::Save();
}

void SelectCharacterUI::ShowSpinner(bool show) { GlobalPopup::Instance()->OnSimpleServerProgress(show); }

void SelectCharacterUI::RestartAnimation(SceneObject& object) {
  if (const Ref<TweenAnimation> animation = object.Get<TweenAnimation>()) animation->Restart();
}

void SelectCharacterUI::OnCreate() {
  // An object that did not become the instance stops here, before it logs, preloads or subscribes
  // anything.
  if (Singleton::OnCreate(); !IsInstance()) return;
  // Entry starts locked, since no character has been chosen yet.
  OnLockEnterBtn(true);
  LogOnce("first_character_room", "first_character_room");
  VessaAddressableManager::ClearPrevAdditiveScene();
  _Stage->Preload();
  SubmitWithEnter(*_NickInputField, *_MakeNickNameOk);
  SubmitWithEnter(*_ReNameInputField, *_ReNameOk);
}

void SelectCharacterUI::SubmitWithEnter(TextInput& field, Button& ok) {
  // The button is held by a Ref because its click comes a frame later, when it may be gone;
  // ClickAfterTyping tests for that.
  field.Submitted.Subscribe(this, [this, ok = Ref(&ok)](const std::string&) { StartRoutine(ClickAfterTyping(ok)); });
}

// A refused name gives the field the keyboard again, which the field would take away if it were still handling Enter.
Routine SelectCharacterUI::ClickAfterTyping(Ref<Button> ok) {
  co_await NextFrame();
  if (ok) ok->Click();
}

void SelectCharacterUI::OnStart() {
  SoundManager::ResetPosition();
  // Clears the choice of an earlier visit, which SelectCharacter would otherwise take for a
  // repeated click and ignore.
  UserInfo::Instance()->SelectCharSeq = -1;
  UserInfo::Instance()->IsSelectSceneEnter = true;
  InitCharacterList();
  UserDataInit();
  GlobalPopup::Instance()->OnServerProgress(false);
  MiniMapHelper::LoadArrangeUnits();
  QuestHelper::LoadMainQuestDesDic();
  SoundManager::PlayMusic("bgm", "bgm_characterselect");
  Service_GuestCheck(true);
}

void SelectCharacterUI::UserDataInit() {
  _IsRequest = false;
  // UserInfo first, then the feature stores in the order the app made them.
  SessionStore::InitAll();
  OptionManager::Instance()->AutoSetting.Set(false);
}

void SelectCharacterUI::InitCharacterList() {
  _SelectCharacterObj->SetActive(true);
  _MakeCharacterObj->SetActive(false);
  ClearHaveCharacterList();
  DeleteNextOverdue();
  StartRoutine(ListWhenSettled());
}

Routine SelectCharacterUI::ListWhenSettled() {
  // Slots built while a final deletion is on its way would show a list that is about to change.
  co_await Until([this] { return !_IsDeleteList; });
  MakeHaveCharacterList();
  if (!UserInfo::Instance()->CharInfoList.empty()) co_return;
  // No details will come to lift the loading screen.
  HideLoading();
  // An account without characters goes straight to the creation panel.
  ChangeSelectChracterMenu(true);
}

void SelectCharacterUI::ClearHaveCharacterList() {
  _DescObj->SetActive(false);
  // The references are dropped together with the slots they name, so no later loop walks over
  // destroyed objects.
  _HaveCharacterList.clear();
  _HaveCharacterScrollRect->Content().DestroyChildren();
}

void SelectCharacterUI::MakeHaveCharacterList() {
  UserInfo& user = *UserInfo::Instance();
  const auto vars = TableManager::Vars();
  for (int number = 0; number < vars->Character_MaxCreateSlot; ++number) {
    // Makes a slot only where one is missing, so a call without ClearHaveCharacterList before it
    // refills the slots already there.
    if (number == std::ssize(_HaveCharacterList)) {
      _HaveCharacterList.emplace_back(
          Instantiate<HaveCharacterView>("ui/startup/character_slot", &_HaveCharacterScrollRect->Content()));
    }
    // With 2 characters, 4 open slots and a maximum of 6, slots 0 and 1 are filled, 2 and 3 offer
    // a new character, and 4 and 5 are closed. The open slots are Character_CreateSlot plus the
    // account's CharExSlot.
    if (number < std::ssize(user.CharInfoList)) {
      _HaveCharacterList[number]->SetSlotData(user.CharInfoList[number], number);
    } else {
      _HaveCharacterList[number]->SetSlotEmpty(number, vars->Character_CreateSlot + user.CharExSlot);
    }
  }
  // The slots are new, so even the character chosen before has to be chosen again.
  user.SelectCharSeq = -1;
  // The default of -1 matches no character, so without a saved one the first in the list is
  // chosen.
  SelectFirstOr(SafePlayerPrefs::GetInt(LastConnectedKey(), -1));
}

void SelectCharacterUI::SelectFirstOr(int32_t preferredSeq) {
  const std::vector<Shared<CharInfo>>& characters = UserInfo::Instance()->CharInfoList;
  _EmptyNotice->SetActive(characters.empty());
  // With nobody left to choose, everything that describes a character is hidden or blanked and
  // entry is locked, so nothing of a character just deleted stays on show.
  if (characters.empty()) {
    _Stage->OffLiveImg();
    _DescObj->SetActive(false);
    selectCharacterInfo = {};
    UserInfo::Instance()->SelectCharSeq = -1;
    CheckDeleteWaiting(selectCharacterInfo);
    _DeleteBtn->SetActive(false);
    return OnLockEnterBtn(true);
  }
  // A remembered character that is no longer in the list falls back to the first one.
  const auto preferred = std::ranges::find(characters, preferredSeq, [](const auto& each) { return each->m_DBSeq; });
  SelectCharacter(preferred != characters.end() ? **preferred : *characters.front());
  FitScrollPosition();
}

void SelectCharacterUI::SelectCharacter(const CharInfo& charInfo) {
  UserInfo& user = *UserInfo::Instance();
  // A click on the character already chosen ends here and sends no second request. Code that
  // rebuilds the slots therefore has to reset SelectCharSeq first.
  if (user.SelectCharSeq == charInfo.m_DBSeq) return;
  CheckRenameBtn(charInfo.m_CharNickName);
  _DescObj->SetActive(true);
  RestartAnimation(*_DescObj);

  // UserInfo and the window's own copy are written together, so that the two agree. The guild name
  // is not in the list's record; ShowDetail adds it.
  user.SelectCharName = selectCharacterInfo.NickName = charInfo.m_CharNickName;
  user.SelectCharSeq = selectCharacterInfo.Seq = charInfo.m_DBSeq;
  user.SelectCharType = selectCharacterInfo.UnitIndex = charInfo.m_CharType;
  selectCharacterInfo.Level = charInfo.m_CharLv;
  selectCharacterInfo.DeleteRemainSec = charInfo.m_DeleteRemainSec;
  CheckDeleteWaiting(selectCharacterInfo);

  for (const Ref<HaveCharacterView>& slot : _HaveCharacterList) {
    // Empty slots hold a blank record and must keep their look; SetNotSelected would make them
    // appear filled.
    if (slot->IsClosed() || slot->IsNew()) continue;
    slot->Character().m_DBSeq == charInfo.m_DBSeq ? slot->SetSelected() : slot->SetNotSelected();
  }
  ShowClass(charInfo.m_CharType);
  ReqSelectCharDetail(charInfo.m_DBSeq);
}

void SelectCharacterUI::ShowClass(int unitIndex) {
  // Without a row the icon, title and name stay as they were, but the portrait is still shown.
  // Class 3 takes the sprites "common_icon_Class_3" and "common_icon_classtitle_3".
  if (const auto row = TableManager::GetUnitCreate(unitIndex)) {
    const std::string number = std::to_string(unitIndex);
    VessaAddressableManager::SetImageSprite(_SelectClassIcon, "atlas_login", "common_icon_Class_" + number);
    VessaAddressableManager::SetImageSprite(_SelectClassTitle, "atlas_login", "common_icon_classtitle_" + number);
    _SelectClassName->SetKey(row->ClassName);
  }
  _Stage->Show(unitIndex);
}

void SelectCharacterUI::FitScrollPosition() {
  // Drops a scroll that is still waiting, so of several quick selections only the last one moves
  // the list.
  _ScrollFit.Cancel();
  _ScrollFit = After(this, 0.01, [this] {
    // The chosen slot is looked up when the timer fires, not when it is set, so a list rebuilt in
    // between is no problem. If no slot is selected, nothing scrolls.
    const auto chosen = std::ranges::find_if(_HaveCharacterList, [](const auto& slot) { return slot->IsSelected(); });
    if (chosen != _HaveCharacterList.end()) _HaveCharacterScrollRect->ScrollTo((*chosen)->Object());
  });
}

void SelectCharacterUI::ReqSelectCharDetail(int32_t characterSeq) {
  // No request goes out for a number below 1, so no answer would lift the loading screen; it is
  // lifted here.
  if (characterSeq < 1) {
    OnNotice(ToLocales("LoginScene_001"));
    return HideLoading();
  }
  // Whatever the answer, the loading screen must not stay over it.
  Request(this, CTS_SELECT_CHARACTER_DETAIL_REQT{.CharacterSeq = characterSeq})
      .OnAck([this](const STC_SELECT_CHARACTER_DETAIL_ACK& detail) {
        ShowDetail(detail);
        // While _IsRequest is set, the loading screen belongs to ReqEnterGame, and a late answer
        // about details must not take it down.
        if (!_IsRequest) HideLoading();
      })
      .OnNak([this](ErrorCode code) {
        ShowRefusalNotice(code);
        if (!_IsRequest) HideLoading();
      })
      .OnError([this](const RequestError& error) {
        ShowError(error);
        HideLoading();
      });
}

void SelectCharacterUI::ShowDetail(const STC_SELECT_CHARACTER_DETAIL_ACK& detail) {
  selectCharacterInfo.GuildName = detail.GuildName();
  _GuildName->SetText(detail.GuildName().empty() ? "-" : detail.GuildName());
  // A Tend value without a table row leaves the former text in place.
  if (const auto tend = TableManager::GetSystemTend(detail.Tend())) _Tend->SetText(ToLocales(EnumName(tend->TendType)));
  // A hero who has never left the world has no time of leaving.
  _LastConnect->SetText(detail.LastLogOutTime() > 0 ? Helpers::GetPassTimeString(detail.LastLogOutTime()) : "-");
  const DateTime created = Helpers::GetNowLocaleTimeByAddSecond(detail.CreateTime());
  _MakeDate->SetText(created.Format("M/d/yyyy"));
  // Keeps the whole time, where the label shows only the day.
  UserInfo::Instance()->CharacterCreateTime = created;
}

void SelectCharacterUI::ReqEnterGame() {
  const int32_t seq = UserInfo::Instance()->SelectCharSeq;
  // Tested before the flag is raised, so a refusal here leaves the button free for the next click.
  if (seq < 1) return OnNotice(ToLocales("LoginScene_001"));
  // The exchange raises the flag and yields its former value: the first click gets false and goes
  // on, a second one before the answer gets true and stops.
  if (std::exchange(_IsRequest, true)) return;
  ShowSpinner(true);
  LoadingUI::Instance()->ShowLoading();
  // The portraits stay usable without their bundles, so a player who is refused entry still sees
  // the chosen class.
  _Stage->ReleaseResource();
  TimeChecker::InitTime("loading");

  // Takes back the waiting state after a refusal or an error. The spinner and loading screen go
  // whether or not the window still exists; the returned Ref tells the caller if there is a window
  // left to show the message.
  const auto stay = [window = Ref(this)] {
    ShowSpinner(false);
    HideLoading();
    if (window) window->_IsRequest = false;
    return window;
  };
  // The window may be gone before the answer, so the request belongs to the engine.
  Request(Engine::Current(), CTS_SELECT_CHARACTER_REQT{.CharacterSeq = seq})
      .OnAck([seq](const STC_SELECT_CHARACTER_ACK& ack) {
        // Only the spinner goes on success. The loading screen stays up and _IsRequest stays set,
        // so entry cannot be asked for twice on the way into the world.
        ShowSpinner(false);
        // Saved only once the server has agreed, under the key that MakeHaveCharacterList reads to
        // preselect a character.
        SafePlayerPrefs::SetInt(LastConnectedKey(), seq);
        NetworkClient& client = *NetworkClient::Instance();
        client.IsMapChange = false;
        // The loading screen opened before the map was known, and so with another map's tips or none.
        if (std::exchange(client.MapIndex, ack.MapIndex()) != ack.MapIndex()) LoadingUI::Instance()->Init();
        TimeChecker::WriteLog("loading", "character selected");
      })
      .OnNak([stay](ErrorCode code) {
        if (const auto window = stay()) window->ShowRefusalNotice(code);
      })
      .OnError([stay](const RequestError& error) {
        const auto window = stay();
        if (!window) return;
        // The first scene is loaded only if the popup answers true; otherwise the player stays
        // here and can try again, as stay has cleared the flag.
        window->ShowError(error, [](bool restart) {
          if (restart) Scenes::Load(scene_names::kInit);
        });
      });
}

void SelectCharacterUI::OnClick_DoMotionSelectChar() { _Stage->PlayLobbyMotion(); }

void SelectCharacterUI::OnClick_SelectBackBtn() {
  GlobalPopup::Instance()->OnYesOrNoPopup(ToLocales("PopUP_CharacterSelectBack01"), [](bool yes) {
    if (yes) ReturnLogin();
  });
}

void SelectCharacterUI::ReturnLogin() {
  // Raised before the connection closes, so the flag already stands when anything reacts to the
  // closing.
  NetworkClient::Instance()->ForcedDisconnect = true;
  NetworkClient::Instance()->Disconnect();
  Scenes::Load(scene_names::kLogin);
}

void SelectCharacterUI::Service_GuestCheck(bool enable) {
  // For any other channel the alert is left untouched, whichever value is passed.
  if (ServiceManager::Instance()->Account().CurrentChannel() == Channel::GUEST) _GuestAlert->SetActive(enable);
}

// A new notice restarts the routine and so gets its full three seconds; the wait of the one before
// it would otherwise hide it early.
void SelectCharacterUI::OnNotice(std::string msg) { RestartRoutine(NoticeEnumerator, ShowNotice(std::move(msg))); }

Routine SelectCharacterUI::ShowNotice(std::string msg) {
  _NoticeMsg->SetText(std::move(msg));
  _NoticeBand->SetActive(true);
  co_await Seconds(kNoticeSeconds);
  _NoticeMsg->SetText("");
  _NoticeBand->SetActive(false);
}

void SelectCharacterUI::ShowRefusalNotice(ErrorCode code) { OnNotice(RefusalText(code)); }

void SelectCharacterUI::ShowPopup(std::string msg, const std::string& ok, const std::string& cancel,
                                  std::function<void(bool)> callback) {
  // The layout may leave this popup out. Then the message is not shown and the callback is not
  // run, so nothing essential should hang on the callback alone.
  if (_PopupUI) _PopupUI->ShowPopupWindowView(std::move(msg), std::move(callback), ok, cancel);
}

void SelectCharacterUI::ShowError(const RequestError& error, std::function<void(bool)> callback) {
  // The code appears by its enum name in front of the message, and the empty labels leave both
  // button texts to the popup.
  ShowPopup(fmt::format("[Code : {}] {}", EnumName(error.Code), error.Message), {}, {}, std::move(callback));
}

void SelectCharacterUI::RestartAfter(const RequestError& error) {
  ShowSpinner(false);
  // Both callbacks ignore their argument, so either answer to the popup leads to the restart. The
  // scene is loaded from the callback of Disconnect and not beside the call, which keeps the two
  // in order.
  ShowError(error, [](bool) { NetworkClient::Instance()->Disconnect([](bool) { Scenes::Load(scene_names::kInit); }); });
}

}  // namespace farland
