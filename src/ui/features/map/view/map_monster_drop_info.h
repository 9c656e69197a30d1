#pragma once

#include <cstdint>
#include <string>

#include "data/tables/table_manager.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/bound_list.h"

namespace farland {

class ViewItemSlot;

// An item of a monster's loot and its chance in hundred-thousandths.
struct DropChance {
  Checked<const TBL::FLM_Item::Item> Item;
  uint32_t Percent = 0;
};

// One item of a monster's loot, with its chance where the tables show chances.
class MiniMapDropGameItemSlot : public Component {
 public:
  void SettingView(const DropChance& drop);
  // The name in its grade's colour, with "+level " before it for a level above 0.
  static std::string GetItemName(Checked<const TBL::FLM_Item::Item> item, int32_t itemLv);

 private:
  Control<ViewItemSlot> _ViewItemSlot{this, "Slot"};
  Control<Text> _Name{this, "Name"};
  Control<Text> _Percent{this, "Percent"};
};

// What a monster of the area map drops, and when a boss comes back. Attributes: `dropSlot` (the row's layout).
class MapMonsterDropInfo : public Component {
 public:
  void Init(Ref<SceneObject> selectObject, const Rows<TBL::FLM_Gacha::Gacha>& gachaList, int32_t monsterIndex);
  void Configure(LayoutReader& reader) override;

 private:
  void OnClick_BtnClose();

  Control<Text> _Title{this, "DropTitle"};
  BoundList<MiniMapDropGameItemSlot> _ContentDropItemMain{this, "DropItems"};
  Control<Text> _DropBossText{this, "DropBossText"};
  Control<SceneObject> _DropBossLine{this, "DropBossLine"};
  Control<Button> _BtnClose{this, "BtnClose", &MapMonsterDropInfo::OnClick_BtnClose};
  Ref<SceneObject> _selectObject;
};

}  // namespace farland
