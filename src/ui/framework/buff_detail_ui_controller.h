#pragma once

#include "data/state/buff_info.h"
#include "engine/canvas/controls_fwd.h"
#include "field/buff_icon.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

class BuffDetailInfo;

// One buff in the list.
class BuffDetailView : public BuffIcon {
 public:
  BuffDetailView();

  void SettingView(Shared<BuffInfo> buffInfo);
  void OnSelectEffect(bool value) { _SelectEffect->SetActive(value); }

 private:
  Control<SceneObject> _SelectEffect{this, "Selected"};
  Control<Text> _BuffName, _BuffDesc, _BuffRemainTime;
};

// The list of the buffs that the player holds and that show an icon, in step with BuffManager. A transformation can
// be ended here.
class BuffDetailUIController : public Window<BuffDetailUIController> {
 public:
  BuffDetailUIController();

  void OnBuffDetailWindow(bool value) { OnUI(value); }
  void OnBuffDetailInfo(bool value);

  // The buff goes when the server reports that it has.
  void ReqUnPoly();
  void ReqUnPet();
  static bool IsPolyBuff(int32_t buffIndex);

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override;
  bool IsListed(const BuffInfo& buffInfo) const;
  void MarkLines(const Shared<BuffInfo>& selected);
  void SelectBuffDetailView(const Shared<BuffInfo>& selected);
  void OnClick_DetailInfo() { OnBuffDetailInfo(true); }

  // Ordered by the names that BuffIcon gives its lines.
  BoundList<BuffDetailView> _BuffDetailViewList{this, "HeldBuffs", "ui/buffs/line"};
  Control<ScrollView> _ListParent{this, "HeldBuffs"};
  Control<BuffDetailInfo> _BuffDetailInfo;
  Control<Button> _Button_DetailInfo, _Button_DeleteBuff;
  // The selected line, tapped again, is deselected.
  bool _Retapped = false;
};

}  // namespace farland
