#pragma once

#include "engine/canvas/pointer.h"
#include "field/buff_icon.h"
#include "support/checked_ptr.h"

namespace farland {

// One icon of a row of running buffs (ui/buffs/slot). A shade sweeps over it, and its last three seconds blink.
class BuffSlotView : public BuffIcon {
 public:
  BuffSlotView();

  // -1 while the slot is free.
  int32_t BuffIndex() const { return _BuffIndex; }
  // `remainTime` is in seconds, and negative for a buff without end.
  void InitBuff(int32_t buffIndex, int32_t remainTime, uint8_t overlapCount, uint8_t lifeCount);
  void UpdateBuff(int32_t remainTime, uint8_t overlapCount, uint8_t lifeCount);
  void RemoveBuff();
  // Hides the picture but keeps its place in the row.
  void OnHide(bool value) { _Face->SetActive(!value); }

 private:
  void CheckUpdate();
  void OnBuffFinishingEffect();

  Control<SceneObject> _Face{this, "Face"};
  Control<Image> _CoolTimeImage;
  Control<Text> _remainTime;
  int32_t _BuffIndex = -1;
  int32_t RemainTime = 0;
  int32_t durationTime = 0;
  TBL::BuffType buffType{};
};

// A buff that a window only presents, such as a ranking's reward (ui/buffs/plain_slot). It is silent without a row.
class BaseBuffSlot : public Component, public PointerHandler {
 public:
  BaseBuffSlot();

  void SettingBuff(int32_t buffIndex);
  const Ref<Image>& BuffImage() const { return image; }

  bool TakesPress() const override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override { PointerClick(); }
  bool OnLongPress(const PointerEvent&) override;

  Checked<const TBL::FLM_ApplyAbility::Ability> ApplyAbility;
  Subject<Ref<BaseBuffSlot>> OnClickEvent;
  Subject<Ref<BaseBuffSlot>> OnLongTouchEvent;

 protected:
  virtual void PointerClick() { OnClickEvent.Emit(this); }
  virtual void LongPointerDown() { OnLongTouchEvent.Emit(this); }

 private:
  Control<Image> image;
};

}  // namespace farland
