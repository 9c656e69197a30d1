#pragma once

#include <cstdint>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/control.h"
#include "ui/framework/slot_effect.h"

namespace farland {

inline constexpr const char* kItemAtlas = "atlas_item";

// What every item slot shows: an icon, a level, an amount and a grade. Only the icon is required of a template.
class SlotFace : public Component, public PointerHandler {
 public:
  int64_t Amount() const { return _Amount; }
  int32_t LV() const { return _LV; }
  int32_t Grade() const { return _Grade; }
  // A negative amount becomes 0.
  void SetAmount(int64_t amount);
  void SetLV(int32_t level);
  void SetGrade(int32_t grade);

  void OnPointerClick(const PointerEvent&) final { PointerClick(); }
  bool OnLongPress(const PointerEvent&) final;

  Control<Image> image{this, "Icon"};
  int32_t ItemIndex = 0;  // 0 while empty.
  int32_t IconCount = 0;
  std::string iconName;

 protected:
  void OnDestroy() override { itemGradeEffect.Clear(); }

  virtual void LongPointerDown() = 0;
  virtual void PointerClick() = 0;
  virtual void ChangeAmount() = 0;
  virtual void ChangeLevel() { ShowLevel(ItemIndex >= 1 && _LV > 0); }
  virtual void ChangeGrade() { itemGradeEffect.ShowGrade(_Grade, _GradeEffectRoot); }

  void ShowIcon(const std::string& atlasName, const std::string& spriteName);
  void ShowLevel(bool shown);
  void ShowAmount(bool shown);
  // A cost: `amount` stands as it is, and the slot is dimmed unless the player has enough.
  void ShowNeed(const std::string& amount, bool have);
  static void ShowMark(const Ref<SceneObject>& mark, bool shown);

  Control<Text> amountText{this, "Amount", kOptional};
  Control<Text> levelText{this, "Level", kOptional};
  Control<SceneObject> _GradeEffectRoot{this, "Grade", kOptional};
  SlotEffect itemGradeEffect;
  Color normalColor{1, 1, 1, 1};

 private:
  int64_t _Amount = 0;
  int32_t _LV = 0;
  int32_t _Grade = 0;
};

}  // namespace farland
