/*
 * Turns an announcement into the line that players read, or passes plain text through unchanged.
 * RenderWorldMessage splits the message at its commas, and the first field decides the path: the
 * three item kinds go on to RenderItemGain, while "policekill" and "wantedend" need only a name.
 * The name is escaped once, before either path uses it.
 */
#include "ui/framework/world_message.h"

#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rich_text.h"
#include "rules/item_texts.h"
#include "support/strings.h"

namespace farland {
namespace {

const char* SummonKey(TBL::ItemType type) {
  if (type == TBL::ItemType_CollectionPoly) return "ChattingType_SystemWorld_Poly_Msg";
  if (type == TBL::ItemType_CollectionPet) return "ChattingType_SystemWorld_Pet_Msg";
  return "ChattingType_SystemWorld_Item_Msg";
}

std::optional<WorldMessage> RenderItemGain(const std::vector<std::string>& fields, UnknownItem unknownItem) {
  const bool enchant = fields[0] == "enchant";
  if (fields.size() < (enchant ? 4u : 3u)) return std::nullopt;
  const auto index = ParseNumber<int>(fields[2]);
  const auto level = enchant ? ParseNumber<int>(fields[3]) : 0;
  // Both are optionals, so this catches a field that is no number, while a level of 0 passes: the
  // kinds without a level field use 0.
  if (!index || !level) return std::nullopt;

  const auto item = TableManager::GetItem(*index);
  const std::string itemName = item ? Helpers::GetItemName(item, *level) : "";
  if (fields[0] == "gacha") {
    // An unknown item leaves this text empty whatever `unknownItem` says, yet the message keeps
    // its chatting type.
    return WorldMessage{item ? ToLocales(SummonKey(item->ItemType), fields[1], itemName) : "",
                        TBL::ChattingType_SystemWorld_Item};
  }
  if (!item && unknownItem == UnknownItem::EmptyText) return WorldMessage{};
  const char* key = enchant ? "ChattingType_SystemWorld_Enchant_Msg" : "ChattingType_SystemWorld_Production_Msg";
  return WorldMessage{ToLocales(key, fields[1], itemName)};
}

}  // namespace

std::optional<WorldMessage> RenderWorldMessage(std::string_view msg, UnknownItem unknownItem) {
  std::vector<std::string> fields = Split(msg, ',');
  const bool policeKill = fields[0] == "policekill";
  if (!IsItemGainMessage(msg) && !policeKill && fields[0] != "wantedend") return WorldMessage{std::string(msg)};
  if (fields.size() < 2) return std::nullopt;
  fields[1] = EscapeRichText(fields[1]);
  if (IsItemGainMessage(msg)) return RenderItemGain(fields, unknownItem);
  return WorldMessage{ToLocales(policeKill ? "SystemMsg_PoliceKill" : "SystemMsgWantedKill", fields[1])};
}

bool IsItemGainMessage(std::string_view msg) {
  // Without a comma, `find` gives npos and the whole text is the kind, so a bare "gacha" counts as
  // coded and then fails for lack of fields.
  const std::string_view kind = msg.substr(0, msg.find(','));
  return kind == "gacha" || kind == "production" || kind == "enchant";
}

std::string MakeWorldMessage(std::string_view msg) {
  return RenderWorldMessage(msg, UnknownItem::EmptyName).value_or(WorldMessage{}).text;
}

}  // namespace farland
