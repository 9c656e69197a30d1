// The developers' commands that the chat takes as lines, in development builds only.

#include "tools/chat_cheats.h"

#include "tools/log_viewer_ui.h"

namespace farland {

// Stands outside the development guard, so it is compiled into every build; without a viewer it
// does nothing.
void ShowEngineLog() {
  if (const auto viewer = LogViewerUI::Instance()) viewer->Open();
}

}  // namespace farland

#if FARLAND_DEVELOPMENT

#include "data/state/user_info.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"

namespace farland {
namespace {

// One item grant, written out by GrantLines as a single server command in the field order item,
// count, level.
struct Grant {
  int32_t item;
  int64_t count;
  int level;
};

// An item may be listed twice, as 11030308 and 11030309 are: each entry becomes its own command
// line, so a repeated entry is sent as a separate grant and isn't merged.
constexpr Grant kGoodEquipment[] = {
    {11040101, 9000000, 0}, {11040102, 9000000, 0}, {11050102, 50, 0}, {11050103, 50, 0}, {11050104, 50, 0},
    {11050105, 100, 0},     {12060701, 50, 0},      {12060702, 50, 0}, {11010109, 1, 15}, {11021601, 1, 15},
    {11022601, 1, 15},      {11023601, 1, 15},      {11024601, 1, 15}, {11025601, 1, 15}, {11026601, 1, 15},
    {11027601, 1, 15},      {11027553, 1, 15},      {11028601, 1, 15}, {11020904, 1, 15}, {11030209, 1, 15},
    {11030210, 1, 15},      {11030308, 1, 15},      {11030308, 1, 15}, {11030309, 1, 15}, {11030309, 1, 15},
    {11030410, 1, 15},      {11030608, 1, 15},      {11030108, 1, 15}, {11030508, 1, 15}};
constexpr Grant kPolymorphMaterials[] = {{11140105, 530, 0}, {11140205, 530, 0},   {11140305, 530, 0},
                                         {11140405, 530, 0}, {11140505, 530, 0},   {11140605, 530, 0},
                                         {11140705, 530, 0}, {11040101, 580000, 0}};
constexpr Grant kCraftingMaterials[] = {
    {11150702, 60, 0}, {11150701, 60, 0}, {11151202, 20, 0}, {11151203, 20, 0}, {11040101, 80000, 0}};
constexpr Grant kEnchantMaterials[] = {{12060701, 50, 0}, {12060702, 50, 0}, {12060703, 50, 0}, {11040309, 550, 0}};
constexpr Grant kSpecialRing[] = {{99901, 1, 0}, {99902, 1, 0}};
constexpr Grant kResources[] = {{11040101, 9000000, 0}, {11040102, 9000000, 0}, {11100011, 2, 0}};
constexpr Grant kTendencyMaterials[] = {{11040108, 1500, 0}, {11040302, 100, 0}};
constexpr Grant kStatReset[] = {{11090111, 100, 0}};
constexpr Grant kGunnerWeapon[] = {{11010609, 1, 15}};
constexpr Grant kCollectionMaterials[] = {{11030401, 1, 0}, {11030402, 1, 0}, {11010101, 1, 9}, {11010201, 1, 9},
                                          {11023203, 1, 0}, {11024206, 1, 0}, {11024306, 1, 0}, {11026301, 1, 0},
                                          {11010402, 1, 7}, {11030317, 1, 0}, {11024104, 1, 5}, {11025103, 1, 5}};

// Keeps the table's order and gives one line per entry: {11010609, 1, 15} becomes "/buro 11010609
// 1 15". The command takes its numbers by position, so level is written even when it is 0.
std::vector<std::string> GrantLines(std::span<const Grant> grants) {
  std::vector<std::string> lines;
  for (const Grant& grant : grants) {
    lines.push_back("/buro " + std::to_string(grant.item) + " " + std::to_string(grant.count) + " " +
                    std::to_string(grant.level));
  }
  return lines;
}

// Picks the last tutorial quest by the class of the selected character, since each class has its
// own index in the vars table. A class without a case gives an empty text. A new class needs a
// case here as well as its index in the table.
std::string LastTutorialQuest() {
  const auto stat = TableManager::GetDefaultClassStat(UserInfo::Instance()->SelectCharType);
  const auto& vars = *TableManager::Vars();
  // A character type without a default stat row falls back to the zero value of the class enum
  // instead of reading through a null pointer.
  switch (stat ? stat->ClassType : TBL::ClassType{}) {
    case TBL::ClassType_Fighter: return std::to_string(vars.Tutorial_Last_Fighter_QuestIndex);
    case TBL::ClassType_Dancer: return std::to_string(vars.Tutorial_Last_Dancer_QuestIndex);
    case TBL::ClassType_Doctor: return std::to_string(vars.Tutorial_Last_Doctor_QuestIndex);
    case TBL::ClassType_Gunner: return std::to_string(vars.Tutorial_Last_Gunner_QuestIndex);
    case TBL::ClassType_Police: return std::to_string(vars.Tutorial_Last_Police_QuestIndex);
    case TBL::ClassType_Engineer: return std::to_string(vars.Tutorial_Last_Engineer_QuestIndex);
    default: return {};
  }
}

// The commands offered to the chat, each with its description. This list and the comparisons in
// ChatCheatLines are kept in step by hand: a command that sends server lines needs an entry in
// both. "$frami_up", "$frami_low", "$vek" and "$wazo" have no comparison there and so yield no
// lines.
constexpr ChatCheat kCommands[] = {
    {"$wazo", ""},
    {"$frami_up", "밸런스툴 켜기"},
    {"$frami_low", "밸런스툴 끄기"},
    {"$wyrdal", "각종 좋은장비얻기"},
    {"$marnu", "코스프레 레벨업 재료얻기"},
    {"$bexild", "제작 재료얻기"},
    {"$ruvolim", "강화칩 얻기"},
    {"$wyrte", "절대반지얻기"},
    {"$wyrfonk", "자원얻기"},
    {"$kramvel", "튜토리얼 종료"},
    {"$axbrund", "협회퀘스트로 바로가기"},
    {"$moskalvip", "성향 테스트재료 얻기"},
    {"$quinbomal", "스텟초기화아이템 얻기"},
    {"$vek", "로그 보기"},
    {"$wyrbaslek", "거너 장비얻기"},
    {"$hurdavenisk", "컬렉션 테스트재료 얻기"},
};

}  // namespace

// The span views a constant array with static lifetime, so the caller may keep it and has nothing
// to free.
std::span<const ChatCheat> ChatCheats() { return kCommands; }

// The whole text must match, case included: "$wyrte" gives two grant lines, while "$wyrte " with a
// trailing space gives none. An unknown command gives the same empty list as one that sends
// nothing to the server, so the result alone can't tell the two apart.
std::vector<std::string> ChatCheatLines(std::string_view command) {
  if (command == "$wyrdal") return GrantLines(kGoodEquipment);
  if (command == "$marnu") return GrantLines(kPolymorphMaterials);
  if (command == "$bexild") return GrantLines(kCraftingMaterials);
  if (command == "$ruvolim") return GrantLines(kEnchantMaterials);
  if (command == "$wyrte") return GrantLines(kSpecialRing);
  if (command == "$wyrfonk") return GrantLines(kResources);
  if (command == "$moskalvip") return GrantLines(kTendencyMaterials);
  if (command == "$quinbomal") return GrantLines(kStatReset);
  if (command == "$wyrbaslek") return GrantLines(kGunnerWeapon);
  if (command == "$hurdavenisk") return GrantLines(kCollectionMaterials);
  // The only command whose lines depend on the character: the quest index is looked up at the time
  // of the call, so the table manager and the user info must be loaded by then.
  if (command == "$kramvel") return {"/wm " + LastTutorialQuest(), "/sonap 15", "/gruvok 800"};
  if (command == "$axbrund") return {"/wm 31201801", "/sonap 24"};
  return {};
}

}  // namespace farland

#else

namespace farland {

// Other builds keep both functions with empty results, so callers compile and link without a guard
// of their own.
std::span<const ChatCheat> ChatCheats() { return {}; }
std::vector<std::string> ChatCheatLines(std::string_view) { return {}; }

}  // namespace farland

#endif
