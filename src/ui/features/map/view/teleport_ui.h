#pragma once

#include <cstdint>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/window.h"

namespace farland {

class TeleportAcceptUI;

using TeleportRow = Checked<const TBL::FLM_Teleport::Teleport>;

// One destination of a gate: its stage, the fare's item and the fare. A touch asks for the fare and travels; the
// details show what the fare asks of the bag.
class TeleportItemView : public Component {
 public:
  void SettingView(int32_t telePortIndex) { SettingTeleport(telePortIndex); }

 private:
  void SettingTeleport(int32_t telePortIndex);
  void OnClick_BgBtn();
  void OnClick_DetailBtn();

  Control<Button> _BgBtn{this, "BgBtn", &TeleportItemView::OnClick_BgBtn};
  Control<Button> _DetailBtn{this, "DetailBtn", &TeleportItemView::OnClick_DetailBtn};
  Control<Image> _NeedCostIcon{this, "NeedCostIcon"};
  Control<Text> _TeleportName{this, "TeleportName"};
  Control<Text> _NeedCost{this, "NeedCost"};
  Control<SceneObject> _SelectObj{this, "SelectObj"};
  TeleportRow teleport;
};

// The destinations of one teleport group, as a gatekeeper offers them. Attributes: `listItem` (the entry's layout).
class TeleportListUI : public Window<TeleportListUI, UIType::RIGHT> {
 public:
  // Opens on the destinations of a gatekeeper's group.
  void Open(int32_t teleportGroup);
  void ClearTeleportList();
  TeleportAcceptUI& Accept() const { return *_TeleportAccept; }

  void Configure(LayoutReader& reader) override;

 private:
  void OnClosed() override { ClearTeleportList(); }
  void MakeTeleportList(int32_t teleportGroup);

  BoundList<TeleportItemView> _Content{this, "Content"};
  Control<TeleportAcceptUI> _TeleportAccept{this, "TeleportAccept"};
};

// What one destination's fare asks, against what the bag holds, with a travel that waits for enough.
class TeleportAcceptUI : public Component {
 public:
  void SettingAcceptUI(TeleportRow row);
  void OnUI(bool value) { SetActive(value); }

 private:
  void OnClick_OkBtn();
  void OnClick_CancelBtn() { OnUI(false); }

  Control<Text> _TeleportName{this, "AcceptName"};
  Control<Text> _NeedCost{this, "NeedCost"};
  Control<Text> _HaveCost{this, "HaveCost"};
  Control<Image> _NeedCostIcon{this, "NeedCostIcon"};
  Control<Image> _HaveCostIcon{this, "HaveCostIcon"};
  Control<Button> _OkBtn{this, "OkBtn", &TeleportAcceptUI::OnClick_OkBtn};
  Control<Button> _CancelBtn{this, "CancelBtn", &TeleportAcceptUI::OnClick_CancelBtn};
  TeleportRow _Teleport;
};

// Opens the list of a teleport group, for the field's gatekeepers.
class TeleportUIController : public SingletonClassWithoutDontDestroy<TeleportUIController> {
 public:
  void OpenTeleportNPC(int32_t teleportGroup);

 private:
  Control<TeleportListUI> _TeleportListUI{this, "TeleportUI", kOptional};
};

}  // namespace farland
