#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/observable_map.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/menu_open_close_manager.h"

namespace farland {

// One notice in the bell's list (ui/events/notice_row); a tap on it acts on the notice.
class GameNoticeSlot : public Component {
 public:
  void SettingView(Checked<const TBL::FLM_System::GameNotice> row);

 private:
  Control<Image> _ItemImage{this, "ItemImage"};
  Control<Text> _ItemName{this, "ItemName"};
};

// The helper bell: notices that the player's situation calls for, offered by level and condition, each resting for
// its cool time once acted on, and never again once its guide is finished.
class GameNotice : public SingletonClassWithoutDontDestroy<GameNotice> {
 public:
  using Row = Checked<const TBL::FLM_System::GameNotice>;

  void CheckLevelUpNotice();
  void CheckExistPet();
  // Asks for the finished guides; `answered` runs once, whatever the answer.
  void ReqGuideCompleteList(std::function<void()> answered);
  void CompleteGuideGameNotice(uint32_t noticeIndex);
  void OpenGameNoticeList();
  void ProgressGameNotice(uint32_t noticeIndex);

  bool IsReady() const { return _ready; }
  const ObservableMap<uint32_t, Row>& ReceiveNotices() const { return _ReceiveNoticeDic; }
  bool IsListOpen() const;
  bool IsTipShown() const;

 private:
  void OnStart() override;
  void CheckGameNotice();
  void CheckReceiveNotice();
  bool IsConditionMet(const TBL::FLM_System::GameNotice& row) const;
  void Offer(Row row);
  void AddReceiveUI(Row row);
  void RemoveReceiveUI(uint32_t noticeIndex);
  void OnBalloonBtn(bool show);
  void RestFor(const TBL::FLM_System::GameNotice& row);
  void OnCloseGameNoticeList();
  void OnClick_CloseBtn();
  // The tip popup of that asset key, one at a time.
  void LoadPrefabAsset(const std::string& tipName);
  void UnLoadPrefabAsset();
  // The popup closed; a player who chose to go is taken to the notice's place.
  void Complete(bool check);

  std::vector<Row> _GameNoticeList;
  ObservableMap<uint32_t, Row> _ReceiveNoticeDic;
  std::map<uint32_t, double> _CoolTimeDic;
  std::set<uint32_t> _CompleteDic;
  // The offered notices as the bell lists them, the newest first.
  Observable<std::vector<Row>> _Offered;
  double lastBallonShowTime = 0;
  bool _existPet = false;
  bool _ready = false;
  uint32_t currentNotice = 0;
  Ref<SceneObject> _NowNoticeInst;

  Control<SceneObject> _GameHelper{this, "GameHelper"};
  Control<Button> _HelperBtn{this, "HelperBtn", &GameNotice::OpenGameNoticeList};
  Control<Button> _BalloonBtn{this, "BalloonBtn", &GameNotice::OpenGameNoticeList};
  Control<Text> _BalloonText{this, "BalloonText"};
  Control<Text> _BellCountText{this, "BellCountText"};
  Control<SceneObject> _NoticeObject{this, "NoticeObject"};
  Control<MenuOpenCloseManager> _menuOpenCloseManager{this, "NoticeObject"};
  BoundList<GameNoticeSlot> _Notices{this, "ItemsParent", "ui/events/notice_row"};
  Control<Button> _CloseBtn{this, "CloseBtn", &GameNotice::OnClick_CloseBtn};
  Control<SceneObject> _NoticePopupUI{this, "NoticePopupUI"};
  Control<SceneObject> _PopupParent{this, "PopupParent"};
};

}  // namespace farland
