// The taunt settings of the PvP window: what the other side is shown on a kill and on a death. Each change is sent at
// once and shown when the server has confirmed it.

#include <optional>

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

KillDeathPerformanceInfo& Taunts() { return UserInfo::Instance()->MyKillDeathPerformanceInfo; }

template <class View>
void Mark(const std::vector<Ref<View>>& views, int32_t index) {
  for (const Ref<View>& view : views) {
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
  input->SetTextSilently("");
  return false;
}

// What a control changed; the rest of the kind's setting is sent as stored.
struct TauntChange {
  std::optional<int32_t> emotion, performance;
  std::optional<std::string> message;
  std::optional<bool> flag;
};

void SendTaunt(bool kill, const TauntChange& change) {
  const KillDeathPerformanceInfo& t = Taunts();
  PvpManager::Instance()->ReqSetTaunt(
      kill ? kTauntKill : kTauntDeath, change.emotion.value_or(kill ? t.SetKillEmoticonIndex : t.SetDeathEmoticonIndex),
      change.performance.value_or(kill ? t.SetKillGraveStoneTauntEmoticonIndex : t.GraveStoneEmoticonIndex),
      change.message.value_or(kill ? t.SetKillMessage : t.SetDeathMessage),
      change.flag.value_or(kill ? t.SetKillMessageNotiFlag : t.SetDeathMessageNotiFlag));
}

}  // namespace

void PvpUI::OnClick_PvpMessgeEditBtn() {
  _PvPMsgPop->SetActive(true);
  SoundManager::PlayUISound("sfx_ui_open_popup", "sfx_ui_open_popup");
  _ToggleKillSetting->SetOnSilently(true);
  OnValueChanged_ToggleKillSetting();
}

void PvpUI::OnClick_ClosePvpMsgBtn() {
  if (_PvPMsgPop->ActiveSelf()) SoundManager::PlayUISound("sfx_ui_close_popup", "sfx_ui_close_popup");
  _PvPMsgPop->SetActive(false);
}

void PvpUI::OnValueChanged_ToggleKillSetting() {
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
  auto& emotions = kill ? _PvpKillEmotionViewList : _PvpDieEmotionViewList;
  auto& performances = kill ? _PvpKillPerformanceViewList : _PvpDiePerformanceViewList;
  SceneObject& emotionContent = kill ? *_KillEmotionContent : *_DieEmotionContent;
  SceneObject& performanceContent = kill ? *_KillPerformanceContent : *_DiePerformanceContent;
  emotions.clear();
  performances.clear();
  emotionContent.DestroyChildren();
  performanceContent.DestroyChildren();
  const TBL::EmoticonType performanceType = kill ? TBL::EmoticonType_KillTaunt : TBL::EmoticonType_GraveStone;
  for (const int32_t index : UserInfo::Instance()->EmotionList) {
    const auto row = TableManager::GetSystemEmotion(index);
    if (!row) continue;
    if (row->EmoticonType == TBL::EmoticonType_Chatting) {
      auto& view = Instantiate<PvpEmotionView>("ui/pvp/taunt_emotion", &emotionContent);
      view.SettingView(static_cast<int32_t>(row->Index));
      view.Picked.Subscribe(
          this, [this, kill](int32_t picked) { kill ? SelectKillEmotion(picked) : SelectDieEmotion(picked); });
      emotions.emplace_back(&view);
    } else if (row->EmoticonType == performanceType) {
      auto& view = Instantiate<PvpPerformanceView>("ui/pvp/taunt_performance", &performanceContent);
      view.SettingView(static_cast<int32_t>(row->Index));
      view.Picked.Subscribe(
          this, [this, kill](int32_t picked) { kill ? SelectKillPerformance(picked) : SelectDiePerformance(picked); });
      performances.emplace_back(&view);
    }
  }
  kill ? UpdateKillMsg() : UpdateDieMsg();
}

// The stored settings shown without sending anything.
void PvpUI::UpdateKillMsg() {
  const KillDeathPerformanceInfo& taunts = Taunts();
  Mark(_PvpKillEmotionViewList, taunts.SetKillEmoticonIndex);
  _KillCheckbox->SetOnSilently(taunts.SetKillMessageNotiFlag);
  _KillSettingInput->SetTextSilently(taunts.SetKillMessage);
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
  if (Clean(_KillSettingInput, text)) SendTaunt(true, {.message = text});
}

void PvpUI::DieEditInput(const std::string& text) {
  if (Clean(_DieSettingInput, text)) SendTaunt(false, {.message = text});
}

}  // namespace farland
