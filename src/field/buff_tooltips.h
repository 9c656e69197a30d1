#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/state/buff_info.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class AblilityData;

// A dialog with a buff's duration and ability values, or its description when it has none (ui/buffs/values).
class BuffValuesPanel : public Component {
 public:
  BuffValuesPanel();

  Subject<> Dismissed;

 protected:
  void Fill(const BuffInfo::Ability& row, const AblilityData& values);
  void Dismiss();

 private:
  void AddHeader(std::string_view key);
  void AddLine(std::string desc, std::string value = {});

  Control<SceneObject> _Lines{this, "BuffValues"};
  Control<Text> _Title;
  Control<Button> _CloseBtn;
};

// The values that the table promises. A tap on the dimmed screen around it puts it away too.
class BuffDescription : public BuffValuesPanel {
 public:
  // An index without a row changes nothing.
  void SetBuffDetailInfo(int32_t buffIndex);

 private:
  void OnCreate() override;
  void OnClick_CloseBgBtn();
};

// The values that a held buff gives now.
class BuffDetailInfo : public BuffValuesPanel {
 public:
  void SetBuffDetailInfo(const BuffInfo& buffinfo);
};

// Explains a buff that a window presents in a BaseBuffSlot.
class BuffTooltipController : public SingletonClassWithoutDontDestroy<BuffTooltipController> {
 public:
  void OpenBuffTooltip(int32_t buffIndex);
  void CloseBuffTooltip() { _BuffTooltip->SetActive(false); }

 private:
  Control<BuffDescription> _BuffTooltip{this, "BuffDescription"};
};

// Name, kind, duration and description (ui/buffs/simple_tooltip). A tap anywhere puts it away.
class BuffSimpleTooltip : public Component {
 public:
  BuffSimpleTooltip();

  // Fills and shows it; an index without a row changes nothing.
  void SettingData(int64_t abilityIndex);

 private:
  void OnClick_Btn() { SetActive(false); }

  Control<SceneObject> _DurationLine{this, "DurationLine"};
  Control<Text> _Text_SkillName, _Kind, _Duration, _Text_Comment;
  Control<Button> _CloseBtn;
};

// "02:05"; "--:--" for a negative time.
std::string BuffClockText(int32_t seconds);

}  // namespace farland
