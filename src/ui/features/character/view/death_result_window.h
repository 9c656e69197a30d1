#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "ui/framework/window.h"

namespace farland {

class Effect;
class Unit2D;
struct LossInfo;

// The killer or the victim, as the death window shows them.
class DeathCombatantView : public Component {
 public:
  DeathCombatantView();

  // Class and guild are the player's unit's; without one there are none.
  void Show(std::string name, const Ref<Unit2D>& player);
  // A monster shows its face in place of a class, and no guild; one without a row shows only the name.
  void ShowMonster(std::string name, int32_t monsterIndex);

 private:
  Control<Text> _Name, _Guild;
  Control<Image> _GuildImg, _ClassImg, _FaceImg;
  Control<SceneObject> _Unknown{this, "NoClass"};
};

// Tells the player who killed them and what it cost, and takes them back to town: at a tap, or by itself after a while.
// It fills itself from each death notice (PlayerDeathTold), and comes up and goes when it is due (DeathWindowDue).
class DeathResultWindow : public Window<DeathResultWindow> {
 public:
  DeathResultWindow();

 private:
  void OnMessageAwake() override;
  // Before SettingView, and only for a death at a player's hands.
  void SettingTaunt(int32_t killEmoticon, std::string killMessage);
  // A `monsterIndex` below 1 means that a player killed.
  void SettingView(const std::string& killerUserName, int32_t killerEntityId, int32_t monsterIndex,
                   const LossInfo& lossExpInfo, std::span<const LossInfo> LossItemList);
  // Opening it again starts the wait afresh.
  void OnOpened() override;
  void OnClosed() override { _AutoGoTown.Cancel(); }
  void ShowKiller(const std::string& userName, int32_t entityId, int32_t monsterIndex);
  void AddListItem(const LossInfo& lossInfo);
  void ShowTaunt();
  void PlayEmotion(int32_t index);
  void StopEmotion();
  void InitView();
  void OfferRestart(bool offered);
  static void GoToTown();

  void OnClick_ReStartBtn();
  void OnClick_CloseBtn();
  void OpenEmotionMsg() { _EmotionMsgObj->SetActive(true); }
  void CloseEmotionMsg() { _EmotionMsgObj->SetActive(false); }

  Control<DeathCombatantView> _Attacker{this, "Attacker"};
  Control<DeathCombatantView> _Victim{this, "Victim"};
  Control<SceneObject> _ContentParent{this, "LostItems"};
  Control<SceneObject> _EmotionMsgObj{this, "Taunt"};
  Control<SceneObject> _EmotionIconParent{this, "TauntEmoticon"};
  Control<Text> _ExpLoss, _EmotionMsgText;
  Control<Button> _ReStartBtn, _CloseBtn, _AttackMsgBtn, _CloseEmotionMsgObjBtn;

  bool isSendServer = false;  // The restart has been asked for.
  int32_t _killEmoticon = 0;
  std::string _killMessage;
  Ref<Effect> _emotionInst;
  Subscription _AutoGoTown;
  Subscription _TauntTimer;
};

}  // namespace farland
