/*
 * Fills the panel that tells what a monster drops and, for bosses, when it returns. Init turns the
 * loot rows into a list without repeats, hands it to the bound list, whose slots write name, icon
 * and chance through SettingView, and then sets the title and the respawn line by the unit's type.
 * The panel keeps the object selected on the map so that closing can hide both together.
 */
#include "ui/features/map/view/map_monster_drop_info.h"

#include <fmt/format.h>

#include <set>
#include <vector>

#include "data/tables/groups/gacha_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "support/strings.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/map/view/map_ui.h"

namespace farland {
namespace {

// By grade, from 1.
constexpr const char* kGradeColors[] = {"#8F8FA2", "#5DFF00", "#009BFF", "#FF0000", "#DC00FF", "#FFF300", "#FFA600"};

// Hours run on past a day: a respawn is a span, not a time of day.
std::string RespawnSpan(uint32_t seconds) {
  // 90061 seconds give 25:01:01.
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace

FARLAND_COMPONENT(MiniMapDropGameItemSlot);
FARLAND_COMPONENT(MapMonsterDropInfo);

std::string MiniMapDropGameItemSlot::GetItemName(Checked<const TBL::FLM_Item::Item> item, int32_t itemLv) {
  if (!item) return "";
  std::string name;
  // The range check keeps the index inside the seven colours: grade 3 reads entry 2, and a grade
  // of 0 or above 7 gets no colour.
  if (item->Grade >= 1 && item->Grade <= 7) name = fmt::format("<color={}>", kGradeColors[item->Grade - 1]);
  if (itemLv > 0) name += fmt::format("+{} ", itemLv);
  return name + ToLocales(item->NameLocale) + "</color>";
}

void MiniMapDropGameItemSlot::SettingView(const DropChance& drop) {
  const auto& [itemTable, percent] = drop;
  if (!itemTable) return;
  _ViewItemSlot->Init(itemTable->IconImgName, 0, 1, static_cast<int32_t>(itemTable->Index), "atlas_item");
  _Name->SetText(GetItemName(itemTable, 0));
  // The cast comes before the division so that the fraction survives: 2500 becomes 0.025.
  _Percent->SetText(ToLocales("Map_DropRate", true, fmt::format("{}", static_cast<float>(percent) / 100000)));
  _Percent->SetActive(TableManager::Vars()->WorldMap_DropRateView);
}

void MapMonsterDropInfo::Configure(LayoutReader& reader) {
  _ContentDropItemMain.SetRowLayout(reader.Require("dropSlot"));
}

void MapMonsterDropInfo::Init(Ref<SceneObject> selectObject, const Rows<TBL::FLM_Gacha::Gacha>& gachaList,
                              int32_t monsterIndex) {
  _selectObject = std::move(selectObject);
  std::set<uint32_t> listed;
  std::vector<DropChance> drops;
  for (const auto& row : gachaList) {
    const auto item = TableManager::GetItem(row->ItemIndex);
    // Rows without a known item and rows of the Zen type are passed over. The insert stands last,
    // so it runs just for rows that could be listed, and it fails for an item already there: two
    // rows of one item with 500 and 300 show a single slot with 500.
    if (!item || item->ItemType == TBL::ItemType_Zen || !listed.insert(item->Index).second) continue;
    drops.push_back({.Item = item, .Percent = row->Percent});
  }
  _ContentDropItemMain.Show(drops);
  SetActive(true);
  const auto unit = TableManager::GetUnit(monsterIndex);
  // The drop list and the panel are already up here, so an unknown monster index affects the title
  // and the respawn line alone.
  if (!unit) return;
  _Title->SetText(ToLocales("Map_MonsterInfo", true, ToLocales(unit->Name)));
  const bool boss = unit->UnitType == TBL::UnitType_Boss || unit->UnitType == TBL::UnitType_TimeBoss;
  if (unit->UnitType == TBL::UnitType_TimeBoss) {
    // A time boss's hours are looked up by stage as well as by monster, and the stage is the one
    // selected in the map window.
    const auto map = MapUI::Instance();
    if (!map) return;
    if (const auto openBoss = TableManager::GetStageOpenBoss(map->GetWorldMapSelectIndex(), monsterIndex)) {
      std::vector<std::string> hours;
      for (const uint32_t hour : openBoss->BossStartSponTime) hours.push_back(std::to_string(hour));
      _DropBossText->SetText(ToLocales("Map_TimeBossRespawn", true, Join(hours, ",")));
      _DropBossLine->SetActive(true);
    }
  } else if (unit->UnitType == TBL::UnitType_Boss) {
    _DropBossText->SetText(ToLocales("Map_BossRespawn", true, RespawnSpan(unit->Spawn)));
    _DropBossLine->SetActive(true);
  } else {
    _DropBossText->SetActive(false);
    _DropBossLine->SetActive(false);
  }
  if (boss) _DropBossText->SetActive(true);
}

void MapMonsterDropInfo::OnClick_BtnClose() {
  if (_selectObject) _selectObject->SetActive(false);
  SetActive(false);
}

}  // namespace farland
