#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/state/item_info.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "protocol/messages/dungeon.h"
#include "support/checked_ptr.h"
#include "support/date_time.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

namespace TBL::FLM_Stage {
struct Colosseum;
}

// The entry popup: the colosseum's name, levels, price and the countdown to its opening; the enter button shows in the
// last ten minutes.
class ColosseumEnter : public Component {
 public:
  void Init();
  void UpdateTime();
  bool EnterEnable() const { return _enterEnable; }

 private:
  void OnStart() override;
  void OnClick_CancelBtn();
  void OnClick_EnterBtn();
  void OnClick_InfoBtn();

  DateTime _enterEnableTime;
  // The colosseum last shown; a key without a row keeps it.
  Checked<const TBL::FLM_Stage::Colosseum> _row;
  bool _enterEnable = false;
  Control<Button> _CancelBtn{this, "CancelBtn", &ColosseumEnter::OnClick_CancelBtn};
  Control<Button> _EnterBtn{this, "EnterBtn", &ColosseumEnter::OnClick_EnterBtn};
  Control<Button> _InfoBtn{this, "InfoBtn", &ColosseumEnter::OnClick_InfoBtn};
  Control<Text> _TitleText{this, "TitleText"};
  Control<Text> _EnterLevelText{this, "EnterLevelText"};
  Control<Text> _EnterTimeText{this, "EnterTimeText"};
  Control<Text> _EnterPriceText{this, "EnterPriceText"};
};

// The levels, the opening hours and the rewards of the colosseum.
class ColosseumInfo : public Component {
 public:
  void Init();

 private:
  void OnClick_InfoCloseBtn() { Object().SetActive(false); }

  Control<Text> _InfoTitleText{this, "InfoTitleText"};
  Control<Button> _InfoCloseBtn{this, "InfoCloseBtn", &ColosseumInfo::OnClick_InfoCloseBtn};
  Control<Text> _EnterLevelInfoText{this, "EnterLevelInfoText"};
  Control<Text> _EnterTimeInfoText{this, "EnterTimeInfoText"};
  BoundList<ViewItemSlot> _ContentGetReward{this, "ContentGetReward", "ui/pvp/result_item"};
};

// A finished match in a popup. Results are shown on the result screen instead.
class ColosseumResult : public Component {
 public:
  void Init(const FarlandProtocol::STC_COLOSSEUM_RESULT_NTFT& result);

 private:
  void OnClick_CloseButton();

  Control<Text> _SuccessText{this, "SuccessText"};
  Control<Text> _FailText{this, "FailText"};
  Control<Text> _RountText{this, "RountText"};
  Control<Text> _ExpText{this, "ExpText"};
  Control<Text> _GuildExpText{this, "GuildExpText"};
  Control<Text> _RankPointText{this, "RankPointText"};
  Control<Button> _CloseButton{this, "CloseButton", &ColosseumResult::OnClick_CloseButton};
  BoundList<ViewItemSlot> _ContentGetReward{this, "ContentGetReward", "ui/pvp/result_item"};
};

// The colosseum (ui/windows/colosseum.xml), opened by a colosseum NPC on the colosseum of its unit index. For the whole
// life of the world it also posts the notices before an opening, hands the countdown to the top menu, and prepares the
// result screen of a finished match, which it shows at the next field entry.
class ColosseumUI : public Window<ColosseumUI, UIType::FULL> {
 public:
  // From the NPC: that colosseum's entry.
  void OpenColosseum(int32_t stageIndex);
  void Init(int32_t stageIndex) { _StageIndex = stageIndex; }
  void ShowInfo();
  // At the end of entering a field: a result that waits is shown, once.
  void CheckColosseumUI();

  int32_t StageIndex() const { return _StageIndex; }
  int32_t EnableEnterStageIndex() const { return _EnableEnterStageIndex; }
  bool ResultWaiting() const { return _resultInfo; }

 private:
  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;
  void SettingResult();
  void CheckNotify();
  void NotifyNpc(uint32_t key);
  void CheckEnter(uint32_t key);
  void UpdateTime();

  int32_t _StageIndex = 0;
  int32_t _EnableEnterStageIndex = 0;
  DateTime _enterEnableTime;
  bool _resultInfo = false;
  Control<ColosseumEnter> _ColosseumEnter{this, "ColosseumEnter"};
  Control<ColosseumInfo> _ColosseumInfo{this, "ColosseumInfo"};
  Control<ColosseumResult> _ColosseumResult{this, "ColosseumResult"};
};

}  // namespace farland
