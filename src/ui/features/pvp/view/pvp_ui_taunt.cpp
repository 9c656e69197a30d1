// The taunt settings of the PvP window: what the other side is shown on a kill and on a death. Each change is sent at
// once and shown when the server has confirmed it.

#include "data/state/user_info.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/pvp/view/pvp_rows.h"
#include "ui/features/pvp/view/pvp_ui.h"
#include "ui/framework/popup_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// Shows and edits two parallel sets of settings, one for kills and one for deaths, each with a
// picture, a performance, a message and a flag. Opening a page fills its lists from the owned
// emoticons and then marks the stored choices. A tap or an edit only sends a change holding that
// one field; the marks are set from the stored settings by UpdateKillMsg and UpdateDieMsg, which
// use silent setters so that showing a value does not send it again.
KillDeathPerformanceInfo& Taunts() { return UserInfo::Instance()->MyKillDeathPerformanceInfo; }

// Works for both kinds of row: the compiler picks EmotionIndex() where the view has it and
// PerformanceIndex() otherwise. Every row is told yes or no, so an old mark goes away. With rows
// 3, 5, 7 and index 5 they get false, true, false; an index that no row has clears all marks.
template <class View>
void Mark(const BoundList<View>& views, int32_t index) {
  for (int row = 0; row < views.Count(); ++row) {
    const Ref<View> view = views.RowAt(row);
    if (!view) continue;
    if constexpr (requires { view->EmotionIndex(); }) {
      view->OnSelect(view->EmotionIndex() == index);
    } else {
      view->OnSelect(view->PerformanceIndex() == index);
    }
  }
}

// A message with a banned word is refused here and the input emptied.
bool Clean(const Ref<TextInput>& input, const std::string& text) {
  if (!Chatting::CheckExistChattingSlang(text)) return true;
  ShowMessage("CreateBanWord_Error");
  // Emptied silently, so that clearing the field is not itself taken for an edit.
  input->SetTextSilently("");
  return false;
}

// A TauntChange names only the field that changed; the callers leave the others at their defaults.
void SendTaunt(bool kill, const TauntChange& change) {
  PvpManager::Instance()->ReqChangeTaunt(kill ? kTauntKill : kTauntDeath, change);
}

}  // namespace

void PvpUI::OnClick_PvpMessgeEditBtn() {
  _PvPMsgPop->SetActive(true);
  SoundManager::PlayUISound("sfx_ui_open_popup", "sfx_ui_open_popup");
  // The toggle is set silently and its handler called by hand, so the kill page is built exactly
  // once even if the toggle was already on.
  _ToggleKillSetting->SetOnSilently(true);
  OnValueChanged_ToggleKillSetting();
}

void PvpUI::OnClick_ClosePvpMsgBtn() {
  if (_PvPMsgPop->ActiveSelf()) SoundManager::PlayUISound("sfx_ui_close_popup", "sfx_ui_close_popup");
  _PvPMsgPop->SetActive(false);
}

void PvpUI::OnValueChanged_ToggleKillSetting() {
  // The toggle being switched off has nothing to do: the one switched on sets both panels.
  if (!_ToggleKillSetting->IsOn()) return;
  _KillSettingObj->SetActive(true);
  _DieSettingObj->SetActive(false);
  MakeTauntPage(true);
}

void PvpUI::OnValueChanged_ToggleDieSetting() {
  if (!_ToggleDieSetting->IsOn()) return;
  _KillSettingObj->SetActive(false);
  _DieSettingObj->SetActive(true);
  MakeTauntPage(false);
}

// The owned emoticons of each kind, in the order they are owned: chat emoticons for the picture, kill taunts or grave
// stones for the performance.
void PvpUI::MakeTauntPage(bool kill) {
  // Builds a filter for one emoticon kind. The inner function keeps the kind by value because it
  // is used after ofType has returned. An owned index without a table row is left out.
  const auto ofType = [](TBL::EmoticonType type) {
    return [type](int32_t index) {
      const auto row = TableManager::GetSystemEmotion(index);
      return row && row->EmoticonType == type;
    };
  };
  const auto& owned = UserInfo::Instance()->EmotionList;
  (kill ? _PvpKillEmotionViewList : _PvpDieEmotionViewList).Show(owned, ofType(TBL::EmoticonType_Chatting));
  (kill ? _PvpKillPerformanceViewList : _PvpDiePerformanceViewList)
      .Show(owned, ofType(kill ? TBL::EmoticonType_KillTaunt : TBL::EmoticonType_GraveStone));
  // Comes last because Mark walks the rows that the two Show calls have just made.
  kill ? UpdateKillMsg() : UpdateDieMsg();
}

// Each list passes the tapped index to the function that sends it. The tap itself moves no mark.
void PvpUI::FollowTauntTaps() {
  _PvpKillEmotionViewList.Tapped.Subscribe(this, [this](int32_t index) { SelectKillEmotion(index); });
  _PvpKillPerformanceViewList.Tapped.Subscribe(this, [this](int32_t index) { SelectKillPerformance(index); });
  _PvpDieEmotionViewList.Tapped.Subscribe(this, [this](int32_t index) { SelectDieEmotion(index); });
  _PvpDiePerformanceViewList.Tapped.Subscribe(this, [this](int32_t index) { SelectDiePerformance(index); });
}

// The stored settings shown without sending anything.
void PvpUI::UpdateKillMsg() {
  const KillDeathPerformanceInfo& taunts = Taunts();
  Mark(_PvpKillEmotionViewList, taunts.SetKillEmoticonIndex);
  _KillCheckbox->SetOnSilently(taunts.SetKillMessageNotiFlag);
  _KillSettingInput->SetTextSilently(taunts.SetKillMessage);
  // The list marked here holds the kill taunts, although the field's name speaks of a grave stone;
  // the death page reads GraveStoneEmoticonIndex instead.
  Mark(_PvpKillPerformanceViewList, taunts.SetKillGraveStoneTauntEmoticonIndex);
}

void PvpUI::UpdateDieMsg() {
  const KillDeathPerformanceInfo& taunts = Taunts();
  Mark(_PvpDieEmotionViewList, taunts.SetDeathEmoticonIndex);
  _DieCheckbox->SetOnSilently(taunts.SetDeathMessageNotiFlag);
  _DieSettingInput->SetTextSilently(taunts.SetDeathMessage);
  Mark(_PvpDiePerformanceViewList, taunts.GraveStoneEmoticonIndex);
}

void PvpUI::SelectKillEmotion(int32_t index) { SendTaunt(true, {.emotion = index}); }
void PvpUI::SelectKillPerformance(int32_t index) { SendTaunt(true, {.performance = index}); }
void PvpUI::OnValueChanged_KillCheckbox() { SendTaunt(true, {.flag = _KillCheckbox->IsOn()}); }
void PvpUI::SelectDieEmotion(int32_t index) { SendTaunt(false, {.emotion = index}); }
void PvpUI::SelectDiePerformance(int32_t index) { SendTaunt(false, {.performance = index}); }
void PvpUI::OnValueChanged_DieCheckbox() { SendTaunt(false, {.flag = _DieCheckbox->IsOn()}); }

void PvpUI::KillEditInput(const std::string& text) {
  // A refused text sends nothing, so the stored message stays in force while the input stands
  // empty.
  if (Clean(_KillSettingInput, text)) SendTaunt(true, {.message = text});
}

void PvpUI::DieEditInput(const std::string& text) {
  if (Clean(_DieSettingInput, text)) SendTaunt(false, {.message = text});
}

}  // namespace farland
