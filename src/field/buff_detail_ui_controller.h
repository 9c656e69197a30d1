#pragma once

#include <vector>

#include "data/state/buff_info.h"
#include "field/buff_icon.h"
#include "ui/framework/window.h"

namespace farland {

class BuffDetailInfo;
class Button;

// One buff in the list.
class BuffDetailView : public BuffIcon {
 public:
  BuffDetailView();

  const BuffInfo& Buff() const { return *_BuffInfo; }
  void SetBuffDetail(Shared<BuffInfo> buffInfo);
  void OnSelectEffect(bool value) { _SelectEffect->SetActive(value); }

 private:
  void OnClick_Button_Select();

  Control<SceneObject> _SelectEffect{this, "Selected"};
  Control<Text> _BuffName, _BuffDesc, _BuffRemainTime;
  Control<Button> _Button_Select;
  Shared<BuffInfo> _BuffInfo;
};

// The list of the player's buffs, which BuffUIController keeps up to date. A transformation can be ended here.
class BuffDetailUIController : public Window<BuffDetailUIController> {
 public:
  BuffDetailUIController();

  // Adds its line or refreshes it.
  void AddBuff(const Shared<BuffInfo>& buffInfo);
  void DeleteBuff(int32_t buffIndex);
  void ClearList();
  // The selected line, given again, is deselected.
  void SelectBuffDetailView(Ref<BuffDetailView> view);

  void OnBuffDetailWindow(bool value) { OnUI(value); }
  void OnBuffDetailInfo(bool value);

  // The buff goes when the server reports that it has.
  void ReqUnPoly();
  void ReqUnPet();
  static bool IsPolyBuff(int32_t buffIndex);

 private:
  void OnMessageAwake() override;
  void OnOpened() override;
  void OnClosed() override;
  Ref<BuffDetailView> Find(int32_t buffIndex) const;
  void OnClick_DetailInfo() { OnBuffDetailInfo(true); }

  Control<SceneObject> _ListParent{this, "HeldBuffs"};
  Control<SceneObject> _Empty{this, "NoBuffs"};
  Control<BuffDetailInfo> _BuffDetailInfo;
  Control<Button> _Button_DetailInfo, _Button_DeleteBuff;
  std::vector<Ref<BuffDetailView>> _BuffDetailViewList;
  Ref<BuffDetailView> _SelectBuffDetailView;
};

}  // namespace farland
