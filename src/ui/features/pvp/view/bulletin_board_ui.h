#pragma once

#include <vector>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/party/state/rank_reset.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/party/view/ranking_rows.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

// The wanted board (ui/windows/bulletin_board.xml), opened by its NPC: the bounties on killers' heads, asked for at
// every visit, and the sheriffs by honour, kept until the sheriff ranking's next reset, to which it counts down.
class BulletinBoardUI : public Window<BulletinBoardUI, UIType::FULL> {
 public:
  // The ranking of that kind from the ranking store.
  void MakeRankingList(RankingTapType tab);

  RankingTapType NowRankingTapType() const { return _NowRankingTapType; }
  TBL::RankSubTabType NowSubRankingTapType() const { return _NowSubRankingTapType; }
  double RemainTime_Sheriff() const { return _SheriffCountdown.RemainTime(); }
  const RankingRows& Rows() const { return _Rows; }

 private:
  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;
  void OnValueChanged_WantedToggle();
  void OnValueChanged_SheriffToggle();
  void SelectSubTap(TBL::RankMainTabType main, TBL::RankSubTabType sub);
  void CheckRankUpdate();

  TBL::RankSubTabType _NowSubRankingTapType = TBL::RankSubTabType_None;
  RankingTapType _NowRankingTapType = RankingTapType::Max;
  // The tab chosen last, whose list an answer may show.
  RankingTapType _ShownTab = RankingTapType::Max;
  RankResetCountdown _SheriffCountdown{TBL::RankCondtionType_Police};
  SlotEffect _Effect_BG_Inst;

  Control<SceneObject> _BgEffectParent{this, "BgEffect"};
  Control<Toggle> _WantedToggle{this, "WantedToggle", &BulletinBoardUI::OnValueChanged_WantedToggle};
  Control<Toggle> _SheriffToggle{this, "SheriffToggle", &BulletinBoardUI::OnValueChanged_SheriffToggle};
  Control<SceneObject> _PvPWantedObj{this, "PvPWantedObj"};
  Control<SceneObject> _PvPSheriffObj{this, "PvPSheriffObj"};
  Control<Text> _RemainSheriffTime{this, "RemainSheriffTime"};
  Control<SceneObject> _WaitSheriffTime{this, "WaitSheriffTime"};
  Control<SceneObject> _RankingObj{this, "RankingObj"};
  Control<SceneObject> _MyTemplateParent{this, "MyTemplateParent"};
  SubTabList _RankingSubTapViewList{this, "RankingSubTapContent", "ui/party/rank_subtab"};
  Control<SceneObject> _EmptyPvpList{this, "EmptyPvpList"};
  RankingRows _Rows{this, "RankingList"};
};

}  // namespace farland
