/*
 * Builds display texts for items, pets and forms: coloured names, the classes that may wear an
 * item, and where it can be obtained. Names go through GradedName, which picks a colour by grade.
 * Sources are found by GainSources, which scans the shop, production, gacha and unit tables on
 * each request. The stages of a unit come from a function that has to be handed in through
 * OfferStagesOfUnit; without it, monster drops are listed without modes.
 */
#include "rules/item_texts.h"

#include <array>

#include "data/tables/groups/gacha_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/production_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/scene/engine.h"
#include "rules/classifications.h"
#include "rules/item_classes.h"
#include "support/strings.h"

namespace farland {
namespace {

using StagesOf = std::function<std::vector<uint32_t>(uint32_t unitIndex)>;

// Returned by reference because OfferStagesOfUnit assigns to it and StagesOfUnit reads it.
StagesOf& OfferedStages() { return EngineLocal<StagesOf>(); }

std::vector<uint32_t> StagesOfUnit(uint32_t unitIndex) {
  const StagesOf& stages = OfferedStages();
  // Calling an empty std::function would throw, so an unset one counts as no stages.
  return stages ? stages(unitIndex) : std::vector<uint32_t>();
}

// For the grades 1 to 7.
using GradeTags = std::array<std::string_view, 7>;
constexpr GradeTags kGradeTags{"<color=#FFFFFF>", "<color=#5DFF00>", "<color=#009BFF>", "<color=#FF0000>",
                               "<color=#DC00FF>", "<color=#FFF300>", "<color=#FFA600>"};
// Runs parallel to kGradeTags, with the same index for the same grade.
constexpr GradeTags kDimmedTags{"<color=#4e4e4e>", "<color=#82aa6b>", "<color=#7588a9>", "<color=#b56d5b>",
                                "<color=#a36eaa>", "<color=#aea46b>", "<color=#af8c64>"};

std::string GradedName(const GradeTags& tags, uint32_t grade, std::string_view key, int level = 0, int64_t count = 1) {
  // `grade` is unsigned, so 0 wraps to a huge number and fails the bounds test just as 8 does;
  // neither gets a colour.
  std::string name(grade - 1 < tags.size() ? tags[grade - 1] : "");
  // Level 3 and count 5 put "+3 " before the name and "(5)" after it; level 0 and count 1 add
  // nothing.
  if (level >= 1) name += fmt::format("+{} ", level);
  name += ToLocales(key);
  if (count > 1) name += fmt::format("({})", count);
  return name + "</color>";
}

template <class T>
void AddOnce(std::vector<T>& list, T value) {
  // Keeps the order of first appearance, which is the order the texts show. The linear search
  // suits short lists.
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
}

// Searches the tables for the sources of one item.
class GainSources {
 public:
  // The order of these calls is the order of the ways in the text: shops, recipe, then drops. The
  // lists are already constructed when the body runs, so the searches can append to them.
  explicit GainSources(uint32_t item) : _Item(item) {
    FindShops();
    FindRecipe();
    FindDrops();
  }

  std::string Text() const {
    std::vector<std::string> ways;
    for (const TBL::GainType gain : _Gains) {
      // `way` refers into the vector and is valid only until the next emplace_back, so the
      // brackets are added within the same pass.
      std::string& way = ways.emplace_back(ToLocales(EnumName(gain)));
      if (gain == TBL::GainType_ShopNpc) way += Bracketed(_Shops);
      if (gain == TBL::GainType_MonsterDrop) way += Bracketed(_Modes);
    }
    // Ways are joined by slashes and the names in brackets by commas, as in "A (x, y)/B".
    return ways.empty() ? ToLocales("GainType_None") : Join(ways, "/");
  }

 private:
  static std::string Bracketed(const std::vector<std::string>& names) {
    return names.empty() ? "" : " (" + Join(names, ", ") + ")";
  }

  void FindShops() {
    for (const auto& offer : TBL::FLM_Shop::RootObject::root().Shop) {
      if (offer.BuyItemId != _Item || offer.ShopType == TBL::ShopType_Test) continue;
      // The name is noted whatever the shop maps to, but Text prints the list only behind
      // GainType_ShopNpc.
      AddOnce(_Shops, ToLocales(EnumName(offer.ShopType)));
      const TBL::GainType gain = FLM_Extentions::ToGainType(offer.ShopType);
      if (gain != TBL::GainType_None) AddOnce(_Gains, gain);
    }
  }

  void FindRecipe() {
    const auto makesItem = [this](const TBL::FLM_Production::NormalProduction& recipe) {
      // A recipe counts only if the item is the top one of its result group; an item further down
      // the group is not reported as made.
      return TableManager::GetNormalRandomProductionTopIndex(recipe.ReseultBonusIndex) == _Item;
    };
    // One matching recipe is enough, so the search stops at the first.
    if (TBL::FLM_Production::RootObject::root().NormalProduction.First(makesItem)) AddOnce(_Gains, TBL::GainType_Make);
  }

  void FindDrops() {
    // Works in two steps: first the gacha groups that contain the item, then the units that drop
    // one of those groups. Collecting the groups without duplicates avoids scanning all units
    // again for each draw of the same group.
    std::vector<uint32_t> groups;
    for (const auto& draw : TBL::FLM_Gacha::RootObject::root().Gacha) {
      if (draw.ItemIndex == _Item) AddOnce(groups, draw.Index);
    }
    for (const uint32_t group : groups) {
      // Added for each group found, even if no unit drops it.
      AddOnce(_Gains, TBL::GainType_Box_1);
      for (const auto& unit : TBL::FLM_Unit::RootObject::root().UnitData) {
        // Either drop group will do, but a unit that TableManager does not return is passed over.
        if ((unit.DropGroup != group && unit.BoosterDropGroup != group) || !TableManager::GetUnit(unit.Index)) continue;
        AddOnce(_Gains, TBL::GainType_MonsterDrop);
        for (const uint32_t stage : StagesOfUnit(unit.Index)) AddMode(stage);
      }
    }
  }

  void AddMode(uint32_t stageIndex) {
    const auto stage = TableManager::GetStage(stageIndex);
    // Stages without a row and those of the QA and boss competition modes leave no trace in the
    // text.
    if (!stage || FLM_Extentions::IsOneOf(stage->ModeType, TBL::ModeType_QaTest, TBL::ModeType_BossCompetition)) return;
    AddOnce(_Modes, ToLocales(EnumName(stage->ModeType)));
  }

  const uint32_t _Item;
  std::vector<TBL::GainType> _Gains;
  std::vector<std::string> _Shops;
  std::vector<std::string> _Modes;
};

}  // namespace

std::string Helpers::GetItemName(Checked<const TBL::FLM_Item::Item> item, int itemLv) {
  return GetItemNameCount(item, itemLv, 1);
}

std::string Helpers::GetItemNameCount(Checked<const TBL::FLM_Item::Item> item, int itemLv, int64_t count) {
  // No row gives an empty text, as in the other name functions here.
  return item ? GradedName(kGradeTags, item->Grade, item->NameLocale, itemLv, count) : "";
}

std::string Helpers::GetItemDisableName(Checked<const TBL::FLM_Item::Item> item, int itemLv) {
  return item ? GradedName(kDimmedTags, item->Grade, item->NameLocale, itemLv) : "";
}

std::string Helpers::GetPetName(Checked<const TBL::FLM_Pet::Pet> pet) {
  return pet ? GradedName(kGradeTags, pet->Grade, pet->UnitNameLocale) : "";
}

std::string Helpers::GetPolyName(Checked<const TBL::FLM_Poly::Poly> poly) {
  return poly ? GradedName(kGradeTags, poly->Grade, poly->UnitNameLocale) : "";
}

std::string Helpers::ItemClassText(const TBL::FLM_Item::Item& item) {
  if (EveryClassMayEquip(item)) return ToLocales("TabType_SkillCommon");
  const std::pair<bool, const char*> classes[] = {{item.IsEquipFighter, "ClassType_Fighter"},
                                                  {item.IsEquipGunner, "ClassType_Gunner"},
                                                  {item.IsEquipDancer, "ClassType_Dancer"},
                                                  {item.IsEquipDoctor, "ClassType_Doctor"}};
  std::string text;
  for (const auto& [allowed, key] : classes) {
    if (!allowed) continue;
    // The separator goes in front of each name but the first, so no comma is left at the end.
    if (!text.empty()) text += ",";
    text += ToLocales(key);
  }
  return text;
}

// Returns the key of a message, or an empty view when nothing speaks against deletion. Being worn
// is reported first, even if the row forbids deletion as well. A missing row is no refusal.
std::string_view Helpers::ItemDeletionRefusal(bool worn, Checked<const TBL::FLM_Item::Item> row) {
  if (worn) return "SystemMsg_Equip_ItemDel";
  return row && !row->IsDel ? "SystemMsg_Cannot_ItemDel" : "";
}

std::string Helpers::MakeItemGainInfo(int itemIndex) {
  // A negative index has to be caught here, because GainSources takes it unsigned and would search
  // for a huge number.
  return itemIndex < 0 ? ToLocales("GainType_None") : GainSources(itemIndex).Text();
}

std::string FLM_Extentions::ToVariableString(std::string_view key) {
  // "$Name" is looked up as "Name"; a key without the dollar sign is returned as it stands.
  return key.starts_with('$') ? ToLocales(key.substr(1)) : std::string(key);
}

void Helpers::OfferStagesOfUnit(std::function<std::vector<uint32_t>(uint32_t unitIndex)> stages) {
  // Replaces the function offered before. Passing an empty one brings back the state without
  // stages.
  OfferedStages() = std::move(stages);
}

}  // namespace farland
