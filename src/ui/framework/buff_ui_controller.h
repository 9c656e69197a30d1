#pragma once

#include <vector>

#include "data/state/buff_info.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class BuffSlotView;

// Fact: a buff that lets the guards see the player began or ended; the player panel shows its siren meanwhile.
struct GuardCognitionShown {
  bool on = false;
};

// The two rows of buff icons on the head-up display. It also passes every change of the player's buffs on to the
// ability totals, the log and the screen's darkness; the buff list follows the store itself.
// Attributes: `buffSlots` and `debuffSlots`; a buff beyond them gets no icon.
class BuffUIController : public SingletonClassWithoutDontDestroy<BuffUIController> {
 public:
  using Slots = std::vector<Ref<BuffSlotView>>;

  BuffUIController();

  const Slots& BuffList() const { return _BuffSlots; }
  const Slots& DeBuffList() const { return _DeBuffSlots; }
  void ClearList();

  void Configure(LayoutReader& layout) override;

 private:
  void OnCreate() override;

  void AddBuff(const Shared<BuffInfo>& buffInfo);
  void RemoveBuff(const BuffInfo& buffInfo);
  void UpdateBuff(const Shared<BuffInfo>& buffInfo);
  void ChildBuffModified(const Shared<BuffInfo>& buffInfo);
  // In the row that the buff belongs to; the index -1 finds a free one.
  Ref<BuffSlotView> FindSlot(const BuffInfo::Ability& row, int32_t buffIndex) const;
  void OnClick_Button_Open();

  Control<SceneObject> _BuffParent{this, "Buffs"};
  Control<SceneObject> _DeBuffParent{this, "Debuffs"};
  Control<Button> _Button_Open;
  Slots _BuffSlots;
  Slots _DeBuffSlots;
  int _BuffSlotCount = 0;
  int _DeBuffSlotCount = 0;
};

}  // namespace farland
