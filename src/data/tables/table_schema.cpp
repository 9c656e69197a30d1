/*
 * Builds, once and on first use, the descriptions by which the table reader fills its records: one
 * for each group of tables and one for the constants. The templates of table_schema.h make a
 * sample root or row and note its fields' names, offsets and kinds, which is why the full
 * definitions of the groups are included here. Both results are function-local statics, so one
 * thread builds each while others wait, and references to them stay valid until static
 * destruction.
 */
#include "data/tables/table_schema.h"

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/ban_word_table.h"
#include "data/tables/groups/battle_system_table.h"
#include "data/tables/groups/bullet_table.h"
#include "data/tables/groups/ceiling_table.h"
#include "data/tables/groups/collection_table.h"
#include "data/tables/groups/directing_table.h"
#include "data/tables/groups/dungeon_section_table.h"
#include "data/tables/groups/enchant_table.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/gacha_table.h"
#include "data/tables/groups/guide_table.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/item_add_option_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/locale_table.h"
#include "data/tables/groups/mail_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/production_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/rank_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/star_ability_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/groups/trade_shop_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"

namespace farland::TBL {

// A position in this list is a group's slot: TableSet takes the number that GroupSlot gives for a
// file name and indexes this list, its roots and its loaded flags with it. An entry moved or added
// without the same change to TableFileNames() would have a file read by another group's schema.
const std::vector<GroupSchema>& GroupSchemas() {
  // The braces copy each schema into the vector, so GroupSchema and what it holds must stay
  // copyable.
  static const std::vector<GroupSchema> groups = {
      DescribeGroup<FLM_Exp::RootObject>(),          DescribeGroup<FLM_Gacha::RootObject>(),
      DescribeGroup<FLM_Item::RootObject>(),         DescribeGroup<FLM_Locale::RootObject>(),
      DescribeGroup<FLM_Shop::RootObject>(),         DescribeGroup<FLM_Stage::RootObject>(),
      DescribeGroup<FLM_Teleport::RootObject>(),     DescribeGroup<FLM_Unit::RootObject>(),
      DescribeGroup<FLM_Skill::RootObject>(),        DescribeGroup<FLM_Poly::RootObject>(),
      DescribeGroup<FLM_Pet::RootObject>(),          DescribeGroup<FLM_Enchant::RootObject>(),
      DescribeGroup<FLM_System::RootObject>(),       DescribeGroup<FLM_Mail::RootObject>(),
      DescribeGroup<FLM_ApplyAbility::RootObject>(), DescribeGroup<FLM_Quest::RootObject>(),
      DescribeGroup<FLM_Production::RootObject>(),   DescribeGroup<FLM_TendAbility::RootObject>(),
      DescribeGroup<FLM_TradeShop::RootObject>(),    DescribeGroup<FLM_ItemAddOption::RootObject>(),
      DescribeGroup<FLM_Guild::RootObject>(),        DescribeGroup<FLM_StageDungeon::RootObject>(),
      DescribeGroup<FLM_Bullet::RootObject>(),       DescribeGroup<FLM_Resource::RootObject>(),
      DescribeGroup<FLM_Rank::RootObject>(),         DescribeGroup<FLM_DungeonSection::RootObject>(),
      DescribeGroup<FLM_Event::RootObject>(),        DescribeGroup<FLM_BanWord::RootObject>(),
      DescribeGroup<FLM_Directing::RootObject>(),    DescribeGroup<FLM_BattleSystem::RootObject>(),
      DescribeGroup<FLM_Guide::RootObject>(),        DescribeGroup<FLM_Collection::RootObject>(),
      DescribeGroup<FLM_Ceiling::RootObject>(),      DescribeGroup<FLM_StarAbility::RootObject>(),
  };
  return groups;
}

const RecordSchema& VarsSchema() {
  // Only the listed bases are walked, so a constant declared in FLM_Vars itself, or in a base not
  // named here, would get no field. Offsets count from the whole record: a field 8 bytes into a
  // base that starts at 400 is noted at 408.
  static const RecordSchema vars = DescribeRecord<FLM_Vars, CharacterVars, SocialVars, ActivityVars>();
  return vars;
}

}  // namespace farland::TBL
