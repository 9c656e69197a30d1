// Roads chosen at random from a seed. A newcomer plays the first hour, doing each step one of the ways a player does;
// what must always hold is checked at every frame, and at the end each quest has been paid after its giver spoke, with
// the bag and the purse as the server keeps them. A player of level 30 opens, uses and closes the menus' windows in a
// random order. A failing road prints its seed and its choices; scripts/roads walks many seeds, or one again.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "data/state/character_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_text.h"
#include "engine/canvas/button.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/device/device.h"
#include "engine/scene/clock.h"
#include "engine/scene/on_demand.h"
#include "field/action_button.h"
#include "field/field_entry_facts.h"
#include "field/field_scene.h"
#include "net/client/network_client.h"
#include "net/transport/format.h"
#include "net/transport/service_client.h"
#include "protocol/messages/quest.h"
#include "protocol/messages/server_move.h"
#include "protocol/messages/use_item.h"
#include "protocol/packet_id.h"
#include "sandbox/field/staging.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/messages/dungeons.h"
#include "sandbox/messages/mail.h"
#include "sandbox/messages/pvp.h"
#include "sandbox/messages/restoration.h"
#include "startup/loading/loading_ui.h"
#include "tests/scenarios/other_player.h"
#include "tests/scenarios/random_road.h"
#include "tests/scenarios/road_moves.h"
#include "tests/scenarios/shop_scenario.h"
#include "tests/scenarios/tutorial_scenario.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/features/items/view/quick_slot_view.h"
#include "ui/features/map/view/mini_map_helper.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/features/quest/view/quest_helper_ui.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/window.h"
#include "world/entities/entity.h"
#include "world/entities/entity_manager.h"
#include "world/map/path_guider_controller.h"
#include "world/map/walkable.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int32_t kRaiders = 1003, kMirasCart = 2001, kMira = 30001, kDiamond = 11040102;
// How long the server takes to start a quest where the road opens a window before its step comes up.
constexpr double kQuestStartTakes = 3;

struct Newcomer {
  int unit;
  int32_t gearUp, brighterBlade, weapon;
};
constexpr Newcomer kNewcomers[] = {{kFighter, kGearUp, kBrighterBlade, kSteelSword}, {kGunner, 831, 836, kSteelPistol}};

// Whether a line of the steps names that control: by its name, its name's start with a '*' at its end, or the slot of
// an item, in the bag or in the enchant window's list.
std::optional<bool> StepLineNames(std::string_view line, SceneObject& control, int32_t weapon) {
  struct Named {
    std::string_view line;
    std::string_view control;
    int32_t item = 0;
    // The window that the control lies in, where another window has one of that name.
    std::string_view window = {};
  };
  static constexpr int32_t kScroll = 12060701, kPotion = 11010101;
  const Named lines[] = {{"Open your bag.", "InventoryBtn"},
                         {"Choose your new weapon.", "", weapon},
                         {"Tap it again to wear it.", "", weapon},
                         {"Well done. Close the bag.", "CloseBtn", 0, "Inventory"},
                         {"Choose the enchant scroll.", "", kScroll},
                         {"Tap it again to use it.", "", kScroll},
                         {"Tap Enchant.", "EnchantBtn"},
                         // The enchant window opened again without the scroll that it had taken.
                         {"Open the Scrolls tab.", "ScrollTab", 0, "Enchant"},
                         {"Open the Equipment tab.", "EquipTab", 0, "Enchant"},
                         {"Choose a potion.", "", kPotion},
                         {"Choose the potion.", "", kPotion},
                         {"Tap it again to drink it.", "", kPotion},
                         {"You feel better. Close the bag.", "CloseBtn", 0, "Inventory"},
                         {"Close the bag.", "CloseBtn", 0, "Inventory"},
                         {"Tap your portrait to see your character.", "UnitStateBtn"},
                         {"Open the stats page.", "StateTab"},
                         {"Look at all your abilities.", "StatDetail"},
                         // The hand points at the Next button, beside the framed panel that the line tells of.
                         {"These are your abilities. Tap Next.", "StatsDetail"},
                         {"Close the character window.", "CloseBtn", 0, "UnitState"},
                         {"Open your skill book.", "SkillBtn"},
                         {"Choose the skill.", "Skill_1002"},
                         {"Tap an empty quick slot to put it there.", "QuickSlot_*"},
                         {"Drag the slot down: now it fires by itself.", "QuickSlot_*"}};
  const auto named = std::ranges::find(lines, line, &Named::line);
  if (named == std::end(lines)) return std::nullopt;
  const std::string_view name = control.Name();
  if (named->item != 0) {
    const Ref<ItemSlot> slot = Inventory::Instance()->Grid().GetItemSlotByIndex(named->item);
    return name == fmt::format("ItemSlot_{}", named->item) || (slot && &slot->Object() == &control);
  }
  const std::string_view wanted = named->control;
  if (!named->window.empty()) {
    bool within = false;
    for (const SceneObject* at = &control; at && !within; at = at->Parent()) within = at->Name() == named->window;
    if (!within) return false;
  }
  return wanted.ends_with('*') ? name.starts_with(wanted.substr(0, wanted.size() - 1)) : name == wanted;
}

// What each seed of the suite walks and arms. Together they walk every way that a road offers and arm every check of
// the watch (`SuiteSeeds.TogetherArmEveryCheck`); a suite's seed that walks or arms less than its row says fails, and
// so does any road that offers a way that no row of its road names. A road walked from FARLAND_ROAD_SEED prints its
// row, for a seed chosen into the suite.
struct SuiteSeed {
  std::string_view road;
  uint32_t seed;
  std::vector<std::string_view> walks;
  std::vector<std::string_view> arms;
};
// The checks that every seed of a road arms.
const std::map<std::string_view, std::vector<std::string_view>> kEverySeedArms = {
    {"Newcomer",
     {"a close button left its window open",
      "a frame without its dim",
      "a frame without its hand",
      "a frame without its line",
      "a hand away from the control that its step frames",
      "a line that names no control the road knows",
      "a panel of a window built on demand stands while it is closed",
      "a panel stands while its window is closed",
      "a quest paid without its giver's talk",
      "a quest's reward is not shown",
      "a quest's reward is not what its table names",
      "a step came up without its guide",
      "a step walked as it leads stopped short of its end",
      "a tap in a step's first second put it away",
      "a tap on the dim reached the control under it",
      "a tap on the quick bar under a talk was not the talk's",
      "a tap on the rewards left them standing",
      "a used item told its step nothing",
      "a window stands without a way to close it",
      "no spot of the dim to tap",
      "the back key under a step's frame reached a window that stood before it",
      "the hand and the line name two controls"}},
    {"Menus",
     {"a close button left its window open", "a double tap charged twice", "a double tap sent two requests",
      "a menu entry opened another window than its own", "a paid button's result is not shown",
      "a panel stands while its window is closed", "a window stands without a way to close it",
      "the back key left the window on top", "the back key with no window open did something"}},
};
// The ways that every seed of a road walks.
const std::map<std::string_view, std::vector<std::string_view>> kEverySeedWalks = {
    {"Newcomer",
     {"a talk tapped through its typing", "a tap on the quest button's place beside the talk",
      "a tap on the quick bar beside the talk", "a window open as its step came up", "the dim tapped: over a control",
      "the rewards: left to close", "the rewards: tapped away"}},
    {"Menus",
     {"close the top: by its X", "then: a paid button", "then: a window of the menu", "then: a window of the top bar",
      "then: the back key"}},
};
// A row's own ways or checks, and those that every seed of its road walks or arms.
std::vector<std::string_view> WithEverySeeds(const std::map<std::string_view, std::vector<std::string_view>>& every,
                                             std::string_view road, const std::vector<std::string_view>& own) {
  std::vector<std::string_view> all = own;
  if (const auto found = every.find(road); found != every.end()) {
    all.insert(all.end(), found->second.begin(), found->second.end());
  }
  return all;
}
// What each seed walks and the checks that it arms, besides those of every seed of its road.
const std::vector<SuiteSeed> kSuiteSeeds = {
    {"Newcomer",
     201,
     {"Mira paid by: a tap on her",
      "Mira's request: taken after it",
      "a party invitation over the talk, refused",
      "broken off for: the client killed and started again",
      "broken off for: the power-saving screen",
      "broken off for: the tracker on another map",
      "broken off midway",
      "class: gunner",
      "closed by: its X",
      "its guide brought back after: the client killed and started again",
      "its step's first second tapped: at its end",
      "its step's first second tapped: early",
      "its step's first second tapped: midway",
      "its step: guided",
      "its step: the window closed by its X and opened again",
      "its step: the window closed while its panel is open",
      "other players standing by the hero",
      "standing by her: one",
      "standing by her: two",
      "the back key at rest",
      "the break after: no control",
      "the character window's side panels",
      "the dim tapped: over the field",
      "the journey's Accept double-tapped",
      "the rewards tapped on: a cell",
      "the rewards tapped on: the close",
      "the rewards tapped on: the list",
      "the talk to report: a tap on the elder",
      "to Mira: a tap on her",
      "to meet the elder: the tracker",
      "to the slimes: the area map's gate"},
     {"a double tap charged twice", "a double tap sent two requests", "a held window's X showed no step",
      "a name, mark, bar or balloon stands by another unit", "a tap meant for another window skipped a talk line",
      "a tap on the dim reached the field under it", "the back key with no window open did something",
      "the tracker tapped away from its quest's map led nowhere"}},
    {"Newcomer",
     202,
     {"Mira paid by: her entry",
      "Mira's request: taken before the raiders' hunt",
      "class: fighter",
      "its step's first second tapped: at its end",
      "its step's first second tapped: midway",
      "its step's first second tapped: not at all",
      "its step: a stray tap on the dim",
      "its step: a tap on the dim over the quest button",
      "its step: the back key midway",
      "its step: the quick bar",
      "its step: the window closed by its X and opened again",
      "other players standing by the hero",
      "standing by her: one",
      "the back key after: two controls",
      "the dim tapped: over the field",
      "the enchant window first opened by the tracker",
      "the journey: declined, and on foot through the gate",
      "the locked button tapped: the cash shop",
      "the rewards tapped on: a cell",
      "the rewards tapped on: the close",
      "the rewards tapped on: the list",
      "the rewards tapped on: the panel",
      "the stray tap after: one control",
      "the talk to report: a tap on the elder",
      "the tap over the quest button after: one control",
      "to Mira: a tap on her",
      "to meet the elder: the tracker",
      "to the slimes: the tracker's Set off",
      "windows opened during it"},
     {"a held window's X showed no step", "a journey's Cancel took the journey",
      "a locked button did not tell the level that it needs", "a name, mark, bar or balloon stands by another unit",
      "a single tap sent other than one request", "a tap on the dim reached the field under it",
      "a window opened during a step left it otherwise than it stood"}},
    {"Newcomer",
     208,
     {"Mira paid by: a tap on her",
      "Mira's request: taken before the raiders' hunt",
      "a party invitation over the talk, refused",
      "broken off for: the tracker on another map",
      "broken off midway",
      "class: gunner",
      "closed by: its X",
      "its step's first second tapped: early",
      "its step: a stray tap on the dim",
      "its step: guided",
      "its step: the back key midway",
      "the back key after: one control",
      "the back key at rest",
      "the character window's side panels",
      "the dim tapped: over the field",
      "the locked button tapped: the cash shop",
      "the rewards tapped on: a cell",
      "the rewards tapped on: the close",
      "the rewards tapped on: the list",
      "the rewards tapped on: the panel",
      "the stray tap after: none",
      "the stray tap after: two controls",
      "the talk to report: the tracker",
      "to Mira: her entry's walk",
      "to meet the elder: the tracker",
      "to the slimes: the area map's gate",
      "windows opened during it"},
     {"a held window's X showed no step", "a locked button did not tell the level that it needs",
      "a single tap charged other than once", "a single tap sent other than one request",
      "a tap meant for another window skipped a talk line", "a tap on the dim reached the field under it",
      "a window opened during a step left it otherwise than it stood", "the back key with no window open did something",
      "the tracker tapped away from its quest's map led nowhere"}},
    {"Newcomer",
     210,
     {"Mira paid by: a tap on her",
      "Mira's request: taken before the raiders' hunt",
      "a party invitation over the talk, refused",
      "broken off for: the options",
      "broken off for: the tracker on another map",
      "broken off midway",
      "class: gunner",
      "closed by: its X",
      "its step's first second tapped: at its end",
      "its step's first second tapped: early",
      "its step: a stray tap on the dim",
      "its step: a tap on the dim over the quest button",
      "its step: guided",
      "its step: the back key midway",
      "other players standing by the hero",
      "standing by her: one",
      "standing by her: two",
      "the back key after: one control",
      "the back key at rest",
      "the break after: one control",
      "the character window's side panels",
      "the dim tapped: over the field",
      "the journey's Accept double-tapped",
      "the locked button tapped: the cash shop",
      "the rewards tapped on: a cell",
      "the stray tap after: one control",
      "the talk to report: a tap on the elder",
      "the tap over the quest button after: none",
      "the window closed by: its X",
      "the window closed by: the back key, then its X",
      "the window opened: the friends' list",
      "the window opened: the map",
      "the window opened: the options",
      "to Mira: her entry's walk",
      "to meet the elder: the tracker",
      "to the slimes: the area map's gate",
      "windows opened during it"},
     {"a double tap sent two requests", "a held window's X showed no step",
      "a locked button did not tell the level that it needs", "a name, mark, bar or balloon stands by another unit",
      "a tap meant for another window skipped a talk line", "a tap on the dim reached the field under it",
      "a window opened during a step left it otherwise than it stood",
      "an unfolded menu's entry lies under a window, out of reach", "the back key with no window open did something",
      "the tracker tapped away from its quest's map led nowhere"}},
    {"Newcomer",
     212,
     {"Mira paid by: a tap on her",
      "Mira's request: taken before the raiders' hunt",
      "a party invitation over the talk, refused",
      "broken off for: Change Hero and back",
      "broken off for: a tap on Mira",
      "broken off midway",
      "class: gunner",
      "closed by: its X",
      "its guide brought back after: Change Hero and back",
      "its step's first second tapped: at its end",
      "its step's first second tapped: not at all",
      "its step: a tap on the dim over the quest button",
      "its step: the back key midway",
      "its step: the window closed by its X and opened again",
      "other players standing by the hero",
      "standing by her: one",
      "the back key after: two controls",
      "the back key at rest",
      "the break after: no control",
      "the character window's side panels",
      "the dim tapped: over the field",
      "the journey's Accept double-tapped",
      "the journey: taken",
      "the locked button tapped: the cash shop",
      "the rewards tapped on: a cell",
      "the rewards tapped on: the list",
      "the rewards tapped on: the panel",
      "the talk to report: a tap on the elder",
      "the tap over the quest button after: one control",
      "to Mira: a tap on her",
      "to meet the elder: the tracker",
      "to the slimes: the quest window's Go",
      "windows opened during it"},
     {"a double tap sent two requests", "a held window's X showed no step",
      "a locked button did not tell the level that it needs", "a name, mark, bar or balloon stands by another unit",
      "a single tap sent other than one request", "a tap meant for another window skipped a talk line",
      "a tap on the dim reached the field under it", "a window opened during a step left it otherwise than it stood",
      "the back key with no window open did something"}},
    {"Newcomer",
     214,
     {"Mira paid by: her entry",
      "Mira's request: taken before the raiders' hunt",
      "a party invitation over the talk, refused",
      "class: fighter",
      "closed by: the back key, which waits on the step's frame",
      "its step's first second tapped: at its end",
      "its step: a tap on the dim over the quest button",
      "its step: guided",
      "its step: the back key midway",
      "other players standing by the hero",
      "standing by her: one",
      "standing by her: two",
      "the back key after: two controls",
      "the character window's side panels",
      "the dim tapped: over the field",
      "the journey: declined, and on foot through the gate",
      "the locked button tapped: the cash shop",
      "the rewards tapped on: the close",
      "the rewards tapped on: the list",
      "the rewards tapped on: the panel",
      "the talk to report: a tap on the elder",
      "the tap over the quest button after: one control",
      "the window closed by: its X",
      "the window closed by: the back key, then its X",
      "the window opened: the bag",
      "the window opened: the friends' list",
      "the window opened: the map",
      "the window opened: the options",
      "to Mira: her entry's walk",
      "to meet the elder: a tap on the elder",
      "to the slimes: the tracker's Move",
      "windows opened during it"},
     {"a held window's X showed no step", "a journey's Cancel took the journey",
      "a locked button did not tell the level that it needs", "a name, mark, bar or balloon stands by another unit",
      "a single tap sent other than one request", "a tap meant for another window skipped a talk line",
      "a tap on the dim reached the field under it", "a window opened during a step left it otherwise than it stood",
      "an unfolded menu's entry lies under a window, out of reach"}},
    {"Newcomer",
     221,
     {"Mira paid by: her entry",
      "Mira's request: taken before the raiders' hunt",
      "a party invitation over the talk, refused",
      "broken off for: the power-saving screen",
      "broken off for: the tracker on another map",
      "broken off midway",
      "class: gunner",
      "closed by: the back key, which waits on the step's frame",
      "its step's first second tapped: at its end",
      "its step's first second tapped: early",
      "its step's first second tapped: not at all",
      "its step: a tap on the dim over the quest button",
      "its step: the back key midway",
      "its step: the quick bar",
      "the back key after: two controls",
      "the back key at rest",
      "the break after: no control",
      "the break after: two controls",
      "the character window's side panels",
      "the dim tapped: over the field",
      "the journey: taken",
      "the locked button tapped: the cash shop",
      "the rewards tapped on: a cell",
      "the rewards tapped on: the close",
      "the rewards tapped on: the list",
      "the rewards tapped on: the panel",
      "the talk to report: the tracker",
      "the tap over the quest button after: none",
      "to Mira: a tap on her",
      "to meet the elder: a tap on the elder",
      "to the slimes: the quest window's Go",
      "windows opened during it"},
     {"a held window's X showed no step", "a locked button did not tell the level that it needs",
      "a single tap sent other than one request", "a tap meant for another window skipped a talk line",
      "a tap on the dim reached the field under it", "a window opened during a step left it otherwise than it stood",
      "the back key with no window open did something", "the tracker tapped away from its quest's map led nowhere"}},
    {"Menus",
     103,
     {"in the book: a skill tapped, then the book closed", "out by: Return to town", "over it: the last in reach",
      "the Raise double-tapped", "the floor: lost", "the keep-tend switch turned, and refused",
      "the restoration's Accept double-tapped", "then: a window over another, then the back key",
      "under it: a window of the menu", "which: Craft", "which: Friends", "which: Market",
      "which: a cash shop purchase", "which: a restoration", "which: a tower floor entered", "which: bag",
      "which: revenge", "which: skills", "which: the tend tree's Raise"},
     {"a panel of a window built on demand stands while it is closed",
      "a refused keep-tend switch moved, or its refusal went untold", "a single tap charged other than once",
      "a single tap sent other than one request", "the back key closed a window under the top"}},
    {"Menus",
     105,
     {"close the top: by the back key",
      "in the book: nothing tapped",
      "left open: the bag",
      "left open: what stands",
      "out by: the next challenge",
      "the floor: cleared",
      "the tower's Enter double-tapped",
      "then: a fall",
      "then: a purchase with a double tap",
      "then: a teleport",
      "to: the meadow",
      "under it: a window of the menu",
      "which: Dungeons",
      "which: Pets",
      "which: a tower floor entered",
      "which: bag",
      "which: character",
      "which: quests",
      "which: revenge",
      "which: skills",
      "which: the tend tree's Raise"},
     {"a map start closed a window that it keeps", "a panel of a window built on demand stands while it is closed",
      "a single tap charged other than once", "a single tap sent other than one request"}},
    {"Menus",
     128,
     {"close the top: by the back key",
      "in the book: a skill tapped, then the book closed",
      "in the book: nothing tapped",
      "left open: what stands",
      "over it: the first in reach",
      "the listing's Buy double-tapped",
      "the listings dragged to their end",
      "then: a fall",
      "then: a purchase with a double tap",
      "then: a window over another, then the back key",
      "two windows stand, one of them built on demand",
      "under it: the friends' list",
      "which: Craft",
      "which: Options",
      "which: PvP",
      "which: a market purchase",
      "which: bag",
      "which: character",
      "which: skills",
      "which: the tower's sweep"},
     {"a map start closed a window that it keeps", "a map start left open a window that it closes",
      "a panel of a window built on demand stands while it is closed", "a single tap charged other than once",
      "a single tap sent other than one request", "the back key closed a window under the top",
      "the market's list dragged to its end showed other than the server's next page"}},
    {"Menus",
     143,
     {"close the top: by the back key",
      "left open: the skill book",
      "left open: the world map",
      "left open: what stands",
      "out by: the next challenge",
      "over it: the first in reach",
      "the floor: lost",
      "the package's Buy double-tapped",
      "the restoration's Accept double-tapped",
      "then: a fall",
      "then: a teleport",
      "then: a window over another, then the back key",
      "to: the meadow",
      "to: the town",
      "under it: the character window",
      "which: Craft",
      "which: a cash shop purchase",
      "which: a market purchase",
      "which: a restoration",
      "which: a tower floor entered",
      "which: quests"},
     {"a map start closed a window that it keeps", "a map start left open a window that it closes",
      "a panel of a window built on demand stands while it is closed", "a single tap charged other than once",
      "a single tap sent other than one request", "the back key closed a window under the top"}},
    {"Menus",
     157,
     {"close the top: by the back key", "in the book: a skill tapped, then the book closed",
      "left open: the skill book", "the entry's Accept double-tapped", "the sweep's OK double-tapped", "then: a fall",
      "then: a purchase with a double tap", "under it: a window of the menu", "which: Collection", "which: Friends",
      "which: Guild", "which: Market", "which: Pets", "which: Ranking", "which: a restoration",
      "which: a tower entry bought", "which: bag", "which: skills", "which: the tower's sweep"},
     {"a map start closed a window that it keeps", "a panel of a window built on demand stands while it is closed",
      "a single tap charged other than once", "a single tap sent other than one request"}},
    {"Menus",
     179,
     {"left open: the bag", "left open: the world map", "left open: what stands", "over it: the first in reach",
      "revenge's Accept double-tapped", "the PvP settlements claimed first", "then: a fall", "then: a teleport",
      "then: a window over another, then the back key", "to: the meadow", "under it: the character window",
      "which: Mail", "which: bag", "which: character", "which: revenge"},
     {"a claim of the PvP settlements did not take each into the bag", "a map start closed a window that it keeps",
      "a map start left open a window that it closes", "the back key closed a window under the top"}},
    // The map start's watch, with each window of its lists open as a map starts.
    {"MapStartWatch",
     0,
     {},
     {"a map start closed a window that it keeps", "a map start left open a window that it closes"}},
    // The talk's watch, with the rewards over the opening talk and a tap on them (0), or a tap that they pass on (1).
    {"TalkWatch", 0, {}, {"a tap meant for another window skipped a talk line"}},
    {"TalkWatch", 1, {}, {"a tap meant for another window skipped a talk line"}},
};

std::vector<uint32_t> SuiteSeedsOf(std::string_view road) {
  std::vector<uint32_t> seeds;
  for (const SuiteSeed& row : kSuiteSeeds) {
    if (row.road == road) seeds.push_back(row.seed);
  }
  return seeds;
}

// The checks that its row says the seed arms, and those that every seed of its road arms, armed.
void ExpectTheArms(std::string_view name, uint32_t seed, const RoadWatch& watch) {
  for (const SuiteSeed& row : kSuiteSeeds) {
    if (row.road != name || row.seed != seed) continue;
    for (const std::string_view check : WithEverySeeds(kEverySeedArms, name, row.arms)) {
      EXPECT_TRUE(watch.Armed().contains(std::string(check))) << "the seed no longer arms \"" << check << "\"";
    }
  }
}

// At a road's end: it walked and armed what its row says, and it offered no way that the suite's seeds leave.
void ExpectTheRow(std::string_view name, const Road& road, const RoadWatch& watch) {
  ExpectTheArms(name, road.Seed(), watch);
  std::set<std::string_view> walkedBySome;
  for (const SuiteSeed& row : kSuiteSeeds) {
    if (row.road != name) continue;
    const std::vector<std::string_view> walks = WithEverySeeds(kEverySeedWalks, name, row.walks);
    walkedBySome.insert(walks.begin(), walks.end());
    if (row.seed != road.Seed()) continue;
    for (const std::string_view way : walks) {
      const std::string why = road.WhyNot(std::string(way));
      EXPECT_TRUE(road.Walked().contains(std::string(way)))
          << "the seed no longer walks \"" << way << "\"" << (why.empty() ? "" : ": it could not, for " + why);
    }
  }
  for (const std::string& way : road.Offered()) {
    EXPECT_TRUE(walkedBySome.contains(way)) << "no seed of the suite walks \"" << way << "\"";
  }
  if (GivenRoadSeeds().empty()) return;
  std::vector<std::string> walks, arms;
  for (const std::string& way : road.Walked()) walks.push_back(fmt::format("\"{}\"", way));
  for (const auto& [check, times] : watch.Armed()) arms.push_back(fmt::format("\"{}\"", check));
  std::cout << fmt::format("its row: {{\"{}\", {}, {{{}}}, {{{}}}}},\n", name, road.Seed(), fmt::join(walks, ", "),
                           fmt::join(arms, ", "));
  for (const auto& [check, times] : watch.Armed()) std::cout << fmt::format("  armed {} times: {}\n", times, check);
  std::vector<std::string> offered;
  for (const std::string& way : road.Offered()) offered.push_back(fmt::format("\"{}\"", way));
  std::cout << fmt::format("its offers: {{{}}}\n", fmt::join(offered, ", "));
}

TEST(SuiteSeeds, TogetherArmEveryCheck) {
  std::set<std::string_view> armed;
  for (const SuiteSeed& row : kSuiteSeeds) {
    for (const std::string_view check : WithEverySeeds(kEverySeedArms, row.road, row.arms)) {
      EXPECT_TRUE(std::ranges::find(RoadWatch::Checks(), check) != RoadWatch::Checks().end())
          << "the watch makes no check \"" << check << "\"";
      armed.insert(check);
    }
  }
  for (const std::string_view check : RoadWatch::Checks()) {
    EXPECT_TRUE(armed.contains(check)) << "no seed of the suite arms \"" << check << "\"";
  }
}

// The messages that the client sent, but those it sends on its own clock whatever the player does: the ping every half
// minute, and the online time's question when a time reward comes due. How many, and those from the one of that count
// on, by their ids.
constexpr std::array kClockMessages = {PacketID::CTC_PING_INFO_NTF, PacketID::CTS_EVENT_TIME_REWARD_INFO_REQ};
size_t CountRequests(const sandbox::Script& script) {
  size_t count = script.CountAll();
  for (const PacketID id : kClockMessages) count -= script.Count(id);
  return count;
}
std::string RequestsFrom(const sandbox::Script& script, size_t from) {
  std::vector<std::string> ids;
  for (const PacketID id : script.HeardFrom(0)) {
    if (std::ranges::find(kClockMessages, id) != kClockMessages.end()) continue;
    if (from > 0) {
      --from;
    } else {
      ids.push_back(fmt::format("{:#x}", static_cast<int32_t>(id)));
    }
  }
  return fmt::format("{}", fmt::join(ids, ", "));
}

// The questions that can come up over the field, by the buttons that answer them no, or that a one-button question
// has: the field's popups and the global ones.
constexpr std::array<std::string_view, 5> kAnswersNo = {"Button_Cancel", "Button_No", "GlobalNo", "Button_OK",
                                                        "GlobalOk"};
// The back key with no window open: nothing answers it, so no window opens, no question comes up, the hero stays
// where she stands and nothing is asked of the server. A question that came up all the same is answered no.
void PressBackOverNothing(UiDriver& ui, RoadWatch& watch, const sandbox::Script& script) {
  // The questions on show, by what they ask: the texts of the popup round each answer, but its buttons' own.
  const auto asked = [&] {
    std::set<std::string> shown;
    for (const std::string_view no : kAnswersNo) {
      for (const Ref<SceneObject>& button : ui.FindAll(no)) {
        SceneObject* popup = button->Parent() && button->Parent()->Parent() ? button->Parent()->Parent() : &*button;
        std::vector<std::string> lines;
        for (const Ref<Text>& line : popup->GetAllInChildren<Text>()) {
          if (RectTransform::Of(line->Object()).IsShown() && !line->Object().GetInParents<Button>()) {
            lines.push_back(line->PlainText());
          }
        }
        shown.insert(fmt::format("\"{}\"", fmt::join(lines, " ")));
      }
    }
    return shown;
  };
  const std::set<std::string> before = OpenWindows();
  const std::set<std::string> askedBefore = asked();
  const size_t requests = CountRequests(script);
  const Ref<Unit2D> hero = EntityManager::MyUnit();
  const std::optional<Vec3> stood = hero ? std::optional(hero->Position()) : std::nullopt;
  ui.PressBack();
  ui.Run(1);
  std::vector<std::string> did;
  if (const std::set<std::string> now = OpenWindows(); now != before) {
    did.push_back(fmt::format("opened {}", fmt::join(now, ", ")));
  }
  if (std::set<std::string> now = asked(); now != askedBefore) {
    for (const std::string& standing : askedBefore) now.erase(standing);
    did.push_back(fmt::format("asked {}", fmt::join(now, ", ")));
  }
  if (const Ref<Unit2D> now = EntityManager::MyUnit(); now && stood && glm::distance(now->Position(), *stood) > 0.05f) {
    did.push_back(fmt::format("walked the hero {:.2f}", glm::distance(now->Position(), *stood)));
  }
  if (CountRequests(script) != requests) {
    did.push_back(fmt::format("asked the server {}", RequestsFrom(script, requests)));
  }
  watch.Expect("the back key with no window open did something", did.empty(),
               fmt::format("the back key, with nothing open, {}", fmt::join(did, "; ")));
  for (const std::string_view no : kAnswersNo) {
    if (ui.IsShown(no)) ui.Tap(no);
  }
  ui.Run(0.5);
}

// The windows that stand open, whoever opened them, the latest opened last: the back key answers the last.
std::vector<std::string> WindowStack(const RoadWatch& watch) {
  const std::set<std::string> open = OpenWindows();
  std::vector<std::string> stack = watch.OpenOrder();
  std::erase_if(stack, [&](const std::string& name) { return !open.contains(name); });
  return stack;
}
// The back key closes the window on top, whoever opened it, and that one alone; with none open it does nothing.
void PressBackOnTop(UiDriver& ui, RoadWatch& watch, const sandbox::Script& script) {
  const std::vector<std::string> before = WindowStack(watch);
  if (before.empty()) return PressBackOverNothing(ui, watch, script);
  ui.PressBack();
  ui.Run(1);
  const std::set<std::string> open = OpenWindows();
  watch.Expect("the back key left the window on top", !open.contains(before.back()), before.back());
  for (size_t at = 0; at + 1 < before.size(); ++at) {
    watch.Expect("the back key closed a window under the top", open.contains(before[at]),
                 fmt::format("{} under {}", before[at], before.back()));
  }
}

// The windows that a map's start closes, as every scripted moment closes them: every full-screen window and the
// feature windows that the close of all names; and those that stay open over it, the bag, the skill book and the
// friends' list.
constexpr std::string_view kMapStartCloses[] = {
    "MapUI",      "Shop",       "Option",  "Quest",   "CashShopUI", "SpecialCashShopUI", "CharacterUI", "Craft",
    "PetUI",      "PolyUI",     "Mailbox", "GuildUI", "PvpUI",      "SpecialDungeon",    "TradeShop",   "TendTreeUI",
    "BuffDetail", "Collection", "Enchant", "Ranking"};
constexpr std::string_view kMapStartKeeps[] = {"Inventory", "SkillUI", "FriendUI"};
bool MapStartCloses(std::string_view window) {
  return std::ranges::find(kMapStartCloses, window) != std::end(kMapStartCloses);
}

class NewcomerRoad : public TutorialScenario, public testing::WithParamInterface<uint32_t> {
 protected:
  // One phone for the whole road, so that a client killed on it starts again with its data.
  NewcomerRoad() { Device::SetDataFolder(_Phone.Path()); }
  void TearDown() override {
    ReportTheRoad(road, watch ? &*watch : nullptr, "--road Newcomer ");
    TutorialScenario::TearDown();
  }

  static bool Rewarded(int32_t quest) {
    const auto info = QuestManager::Instance()->GetQuestInfo(quest);
    return info && info->IsFinished();
  }
  static QuickSlotView& BarSlot(int number) { return *QuickSlotController::Instance()->quickSlotViewList[number]; }

  // Taps on through the talks until `done` holds: on each line once it is typed out, or through its typing.
  template <class Done>
  void TalkOn(Done done, std::string_view what, int tenths = 400) {
    for (int wait = 0; wait < tenths && !done(); ++wait) {
      // The rewards that a talk shows close on a tap anywhere on them, which is theirs and not the talk's; or they are
      // left to close by themselves (the frames' watch forgets them once they close).
      if (RewardDisplayer::IsOpen() && rewardsLeft && Clock::UnscaledNow() - *rewardsLeft > 5) {
        ADD_FAILURE() << "the rewards left to close stood for 5 s";
        ui.TapAt({640, 100});
        ui.Run(0.3);
      } else if (RewardDisplayer::IsOpen() && !rewardsLeft) {
        if (road.Draw("the rewards", {"tapped away", "left to close"}) == 1) {
          rewardsLeft = Clock::UnscaledNow();
          road.Did("the rewards");
        } else if (const Undone undone = TapTheRewards()) {
          road.CouldNot("the rewards", *undone);
        } else {
          road.Did("the rewards");
        }
      }
      if (ui.IsShown("MyNext") || ui.IsShown("YouNext")) {
        const bool typing = QuestEventUI::Instance()->IsTutorialEventPlaying();
        // A popup that comes over the talk takes the tap on its own button, and the line stays.
        if (!typing && !TalkLine().empty() && road.OnceIn("a party invitation over the talk, refused", 12)) {
          inviter.InviteAndBeRefused("Anna");
          continue;
        }
        // The quick bar, where a slot beside the talk holds an item to use up: what takes the tap there answers it, the
        // slot or the talk.
        if (SceneObject* slot = !typing && !TalkLine().empty() ? UsableQuickSlot() : nullptr;
            slot && road.OnceIn("a tap on the quick bar beside the talk", 8)) {
          TapTheQuickBar(*slot);
          continue;
        }
        // A tap meant for the quest button, where the talk leaves the field bare.
        if (!TalkLine().empty() && road.OnceIn("a tap on the quest button's place beside the talk", 8)) {
          ui.TapAt(RectTransform::Of(ui.Find("QuestBtn")).ScreenRect().Center());
          ui.Run(0.3);
          CloseWhatIsOpen();
          continue;
        }
        if (!typing || road.OnceIn("a talk tapped through its typing", 6)) {
          ui.Tap(ui.IsShown("MyNext") ? "MyNext" : "YouNext");
        }
      }
      ui.Run(0.1);
    }
    ASSERT_TRUE(done()) << "waited in vain for " << what << ": " << WhatIsSeen();
  }
  // The rewards on show, once they take a tap, tapped on a part of them drawn (a cell, the list beside the cells, the
  // panel round it, the close round them), each of which closes them at once; where a part shows no spot to tap,
  // another is drawn. Why none was tapped, where none was.
  Undone TapTheRewards() {
    constexpr std::string_view kWhat = "  the rewards tapped on";
    for (int wait = 0; wait < 40 && RewardDisplayer::IsOpen() && !ui.IsShown("RewardDisplay/Hint"); ++wait) {
      ui.Run(0.05);
    }
    if (!ui.IsShown("RewardDisplay/Hint")) return fmt::format("they took no tap before they closed: {}", WhatIsSeen());
    std::vector<std::string_view> parts(std::begin(kRewardParts), std::end(kRewardParts));
    for (std::vector<std::string> whyNot; !parts.empty();) {
      const size_t part = road.Draw(kWhat, parts);
      const std::vector<Vec2> spots = RewardSpots(parts[part]);
      if (spots.empty()) {
        whyNot.push_back(fmt::format("no spot of {} to tap", parts[part]));
        road.CouldNot(kWhat, whyNot.back());
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(part));
        if (parts.empty()) return fmt::format("{}", fmt::join(whyNot, "; "));
        continue;
      }
      const Vec2 at = spots[road.Among("   the spot", spots.size())];
      const Ref<SceneObject> hit = HitTestUi(at);
      const std::string cells = fmt::format("{}", RewardCellsShown());
      ui.TapAt(at);
      ui.Run(0.1);
      const bool hintGone = !ui.IsShown("RewardDisplay/Hint");
      // They are gone once their cells have folded away, well before they would have closed by themselves.
      ui.Run(0.3);
      for (int wait = 0; wait < 8 && RewardDisplayer::IsOpen(); ++wait) ui.Run(0.05);
      watch->Expect("a tap on the rewards left them standing", hintGone && !RewardDisplayer::IsOpen(),
                    fmt::format("a tap on {} at {:.0f},{:.0f}, which {} took, left the rewards {} standing{}",
                                parts[part], at.x, at.y, hit ? hit->Path() : std::string("nothing"), cells,
                                hintGone ? " once their hint had gone" : ""));
      road.Did(kWhat);
      return std::nullopt;
    }
    return "no part of them to tap";
  }
  // A shown slot of the quick bar that holds an item to use up, or none.
  static SceneObject* UsableQuickSlot() {
    const Ref<QuickSlotController> bar = QuickSlotController::Instance();
    for (int number = 0; bar && number < bar->quickSlotViewList.Count(); ++number) {
      QuickSlotView& view = *bar->quickSlotViewList[number];
      if (RectTransform::Of(view.Object()).IsShown() && UsesUp(view)) return &view.Object();
    }
    return nullptr;
  }
  static bool UsesUp(const QuickSlotView& view) {
    const auto row = view.SlotType == QuickSlotType::Item ? TableManager::GetItem(view.SlotObjIndex) : nullptr;
    return row && row->ItemUseType == TBL::ItemUseType_Use && !view.IsCooling();
  }
  // A tap at a quick slot's middle while a talk stands: the talk lies over the whole screen, the bar too, and a tap
  // anywhere on it is the talk's. The talk goes on, and no use of the slot's item is asked for.
  void TapTheQuickBar(SceneObject& slot) {
    const std::string line = TalkLine();
    const bool accepting = ui.IsShown("AcceptBtn");
    const int asked = Script().Count(PacketID::CTS_USE_ITEM_REQ);
    const Vec2 at = RectTransform::Of(slot).ScreenRect().Center();
    const Ref<SceneObject> hit = HitTestUi(at);
    ui.TapAt(at);
    ui.Run(0.5);
    const int uses = Script().Count(PacketID::CTS_USE_ITEM_REQ) - asked;
    // On to its next line, or at its last to what the talk ends in: its quest's accept window, its rewards, or none.
    const bool wentOn = TalkLine() != line || (!accepting && ui.IsShown("AcceptBtn")) || RewardDisplayer::IsOpen() ||
                        !QuestEventUI::Instance()->IsPlayingTalkEvent();
    watch->Expect(
        "a tap on the quick bar under a talk was not the talk's", uses == 0 && wentOn,
        fmt::format("a tap on {} under the talk's line \"{}\", which {} took, asked {} uses of its item {}, "
                    "and the line {}",
                    slot.Name(), line, hit ? hit->Path() : "nothing", uses, slot.Peek<QuickSlotView>()->SlotObjIndex,
                    wentOn ? "went on" : "stayed, and nothing that the talk ends in came up"));
  }
  // The first control of each step, which brings its frame back when it is tapped again.
  static std::string_view FirstOf(int32_t quest) {
    switch (quest) {
      case kKnowYourself: return "UnitStateBtn";
      case kSkillsAtHand: return "SkillBtn";
      default: return "InventoryBtn";
    }
  }
  // Closes what stands open, by its own close button, as a player does.
  void CloseWhatIsOpen() {
    for (const char* close : {"Inventory/CloseBtn", "Enchant/CloseBtn", "UnitState/CloseBtn", "Skills/CloseSkills",
                              "Quest/CloseBtn", "MapUI/CloseBtn", "Shop/CloseShop"}) {
      if (ui.IsShown(close) && ui.CanTap(close)) {
        ui.Tap(close);
        ui.Run(0.8);
      }
    }
  }
  // The tip pages that a step may show first.
  void CloseTheAdvice() {
    if (!ui.IsShown("QuestAdvicTutorialCloseBtn")) return;
    ui.Run(1.1);
    ui.Tap("QuestAdvicTutorialCloseBtn");
    ui.Run(0.5);
  }
  // The points of a grid over the screen that lie on the dimmed screen of the step that stands, row by row.
  static std::vector<Vec2> DimmedSpots() {
    std::vector<Vec2> spots;
    for (float y = 30; y < 720; y += 60) {
      for (float x = 30; x < 1280; x += 60) {
        if (OnTheDimmedScreen({x, y})) spots.emplace_back(x, y);
      }
    }
    return spots;
  }
  // A tap on the step's dim where nothing stands over it, as a newcomer's stray tap lands: over the field or over a
  // control that the dim hides, for the watch to see that the tap reaches neither. Whether a spot was tapped.
  bool PutTheMaskAway() {
    ui.WaitUntil([] { return Lifted(); }, "the step's frame");
    ui.WaitForShown("FocusEffect");
    WaitForTheDimToTakeTaps();
    // A spot of the dim over the field, and one over a control that it hides, where there are: drawn from the whole
    // dimmed screen, whatever catches a tap there.
    std::vector<Vec2> spots, overControls;
    const std::vector<Ref<SceneObject>> controls = ControlsUnderTheDim();
    for (const Vec2& at : DimmedSpots()) (ControlAt(controls, at) ? overControls : spots).push_back(at);
    const auto anyOf = [&](const std::vector<Vec2>& among, std::string_view what) -> std::optional<Vec2> {
      if (among.empty()) return std::nullopt;
      return among[road.Among(what, among.size())];
    };
    const std::optional<Vec2> spot = anyOf(spots, "   the spot over the field");
    const std::optional<Vec2> overAControl = anyOf(overControls, "   the spot over a control");
    const bool both = spot && overAControl;
    // The step's window lifted whole over the dim (the enchant window) leaves no spot of it to tap.
    const Ref<SceneObject> lifted = Tutorial().FocusSub();
    const bool wholeWindow = lifted && (lifted->Peek<WindowBase>() || (lifted->Name() == "Base" && lifted->Parent() &&
                                                                       lifted->Parent()->Peek<WindowBase>()));
    watch->Expect("no spot of the dim to tap", spot || overAControl || wholeWindow,
                  fmt::format("no tap lands on the dim round {}, and no window is lifted whole over it{}",
                              Tutorial().FocusTarget()->Name(), lifted ? " (" + lifted->Path() + " is lifted)" : ""));
    if (!spot && !overAControl) {
      road.Note("  no spot of the dim to tap: its window stands over it");
      return false;
    }
    const bool overTheField =
        both ? road.Choose("  the dim tapped", {"over a control", "over the field"}) == 1 : spot.has_value();
    ui.TapAt(overTheField ? *spot : *overAControl);
    ui.Run(0.5);
    return true;
  }
  // The step's controls tapped up to the `most` that `what` drew, and the step still standing for the next: what
  // stood in the way, where it did not.
  Undone TapControls(std::string_view what, int most) {
    const StepWalk walk = WalkTheStep({}, most);
    if (walk.stalled) {
      watch->Expect("a step walked as it leads stopped short of its end", false,
                    fmt::format("{}, tapped {}: {}", *walk.stalled, walk.tapped, WhatIsSeen()));
    }
    const size_t tapped = walk.tapped.size();
    if (tapped == static_cast<size_t>(most) && Lifted()) {
      road.Did(what);
      return std::nullopt;
    }
    const std::string why = fmt::format("the step let go after {} of {} controls: {}", tapped, most, WhatIsSeen());
    road.CouldNot(what, why);
    return why;
  }
  // Back on the guided road after a step was left: the step's first control again, then as it leads to its end. A
  // step that holds on (the back key waits while a frame stands) goes on where it stood.
  void BackOnTheRoad(int32_t quest) {
    if (!Lifted()) {
      ReopenTheStep(quest);
      if (QuestManager::Instance()->IsQuestClear(quest) && !Lifted()) return;
    }
    WalkToItsEnd(quest);
  }
  // The step walked as it leads, each control tapped once its frame stands, until it ends: a frame that does not
  // come, or a step that stands on after its controls, stops it short.
  void WalkToItsEnd(int32_t quest) {
    const auto step = static_cast<int32_t>(TableManager::GetQuest(quest)->SubGuideIndex);
    const StepWalk walk = WalkTheStep();
    const bool stands = Tutorial().NowTutorialIndex() == step && Tutorial().FocusTarget();
    watch->Expect("a step walked as it leads stopped short of its end", !walk.stalled && !stands,
                  fmt::format("the step of quest {}, walked as it leads, tapped {}, and {}: {}", quest, walk.tapped,
                              walk.stalled ? *walk.stalled : "it stands on", WhatIsSeen()));
  }
  // Closes what stands open and taps the step's first control; the X of a window that the step holds brings the step
  // back instead.
  void ReopenTheStep(int32_t quest) {
    CloseWhatIsOpen();
    if (Lifted() || QuestManager::Instance()->IsQuestClear(quest)) return;
    CloseTheAdvice();
    ui.Tap(FirstOf(quest));
    ui.Run(0.6);
  }

  // One step, one of the ways a player takes.
  void Walk(int32_t quest) {
    const auto step = static_cast<int32_t>(TableManager::GetQuest(quest)->SubGuideIndex);
    if (ended.contains(step)) {
      ASSERT_EQ(quest, kKnowYourself) << "the character window's X ended the step of another window";
      ui.WaitUntil([=] { return QuestManager::Instance()->GetQuestInfo(quest) != nullptr; }, "the quest", 20);
      road.Note(fmt::format("quest {}: without its step, which the window's X ended", quest));
      LookAtTheCharacter();
      TellTheElder("the talk to report");
      return;
    }
    WaitForStepOf(quest);
    // A step comes up with its guide within its time; only one whose dim the road tapped away is brought back, at its
    // first control.
    for (int wait = 0; wait < 10 * (RoadWatch::kStepComes + RoadWatch::kGrace) && !Lifted(); ++wait) ui.Run(0.1);
    if (!Lifted()) {
      watch->Expect("a step came up without its guide", watch->StepTappedAway(),
                    fmt::format("the step of quest {} stands put away, and the road tapped no dim of it", quest));
      ReopenTheStep(quest);
    }
    std::vector<std::string_view> ways = {"guided", "a stray tap on the dim", "the back key midway",
                                          "a tap on the dim over the quest button"};
    if (quest == kDrinkAPotion || quest == kPotionsAtHand) ways.push_back("the quick bar");
    if (quest == kKnowYourself) ways.push_back("the window closed while its panel is open");
    if (quest == enchantQuest) ways.push_back("the window closed by its X and opened again");
    road.Note(fmt::format("quest {}", quest));
    // Or broken off after a control or two, for something else that a player does; but the enchant's step, whose
    // window stands whole over the dim and holds it, leaves nothing else in reach.
    if (quest != enchantQuest && road.DrawOnceIn("  broken off midway", 4)) {
      BreakOff(quest);
      road.Did("  broken off midway");
    } else {
      const size_t way = road.Draw("  its step", ways);
      if (const Undone undone = WalkOneWay(quest, ways[way])) {
        road.CouldNot("  its step", *undone);
      } else {
        road.Did("  its step");
      }
    }
    // Its report is made to the elder, unless a break off by the tracker led the hero to him and made it already.
    if (quest == kKnowYourself && !Rewarded(quest)) {
      CloseWhatIsOpen();
      TellTheElder("the talk to report");
    }
  }

  // The step walked the way `chosen` of those that Walk offers; why it could not be, where the step let go first.
  Undone WalkOneWay(int32_t quest, std::string_view chosen) {
    Undone undone;
    if (chosen == "guided") {
      // Sometimes with a window of the player's own opened first, through the step's dim, and closed again.
      SometimesAWindowDuringTheStep(quest);
      if (!QuestManager::Instance()->IsQuestClear(quest) || Lifted()) WalkToItsEnd(quest);
    } else if (chosen == "a stray tap on the dim") {
      undone =
          TapControls("  the stray tap after",
                      static_cast<int>(road.Draw("  the stray tap after", {"none", "one control", "two controls"})));
      if (!undone && !PutTheMaskAway()) undone = "no spot of the dim to tap";
      // Sometimes with a window of the player's own opened while the step is put away, and closed again.
      if (!undone) SometimesAWindowDuringTheStep(quest);
      BackOnTheRoad(quest);
    } else if (chosen == "a tap on the dim over the quest button") {
      // The dim alone takes it: the quest book does not open through it.
      undone =
          TapControls("  the tap over the quest button after",
                      static_cast<int>(road.Draw("  the tap over the quest button after", {"none", "one control"})));
      if (!undone) {
        ui.TapAt(RectTransform::Of(ui.Find("QuestBtn")).ScreenRect().Center());
        ui.Run(0.6);
        SometimesAWindowDuringTheStep(quest);
      }
      BackOnTheRoad(quest);
    } else if (chosen == "the back key midway") {
      undone = TapControls("  the back key after",
                           1 + static_cast<int>(road.Draw("  the back key after", {"one control", "two controls"})));
      ui.PressBack();
      ui.Run(0.8);
      BackOnTheRoad(quest);
    } else if (chosen == "the quick bar") {
      if (!PutTheMaskAway()) undone = "no spot of the dim to tap";
      if (quest == kDrinkAPotion) {
        ui.Tap(BarSlot(0).Object());
      } else {
        ui.Drag(BarSlot(0).Object(), {0, -30});
      }
      ui.Run(1);
      // The step done so, in a bag that it opened, frames the bag's X.
      if (Lifted()) WalkStep();
    } else if (chosen == "the window closed by its X and opened again") {
      CloseAndOpenTheEnchantAgain();
    } else {
      size_t tapped = 0;
      for (int taps = 0; taps < 3; ++taps) tapped += WalkStep({}, 1).size();
      if (tapped < 3) undone = fmt::format("the step let go after {} of 3 controls: {}", tapped, WhatIsSeen());
      if (Lifted()) PutTheMaskAway();
      ui.Tap("UnitState/CloseBtn");
      ui.Run(1.5);
      BackOnTheRoad(quest);
    }
    return undone;
  }

  // The enchant window opened at the weapon that the step frames: by the tracker, the step's dim tapped away (as a
  // player who left the guide does), or by the step's own controls where the bag that it holds stands open; closed
  // there by its X under the dim and opened again by the tracker. The opening lists the window's rows anew, and the
  // step frames its new row (or the tab of the scroll that the window gave back), which the watch then looks at, before
  // it is walked to its end.
  void CloseAndOpenTheEnchantAgain() {
    const auto open = [] { return EnchantItemController::Instance()->GetOpen(); };
    const auto openByTheTracker = [&](std::string_view what) {
      ui.Tap("BgBtn");
      ui.WaitUntil([&] { return open() && Lifted(); }, what);
    };
    if (ClearTheWay("BgBtn")) {
      road.Met("  the enchant window first opened by the tracker");
      openByTheTracker("the enchant window, its step framed");
    } else {
      for (int most = 0; most < 3 && !open(); ++most) WalkStep({}, 1);
      ui.WaitUntil([&] { return open() && Lifted(); }, "the enchant window by the bag, its step framed");
    }
    ui.WaitForShown("FocusEffect");
    CloseTheEnchantWindowUnderTheDim();
    ASSERT_FALSE(open()) << "the enchant window's X left it open: " << WhatIsSeen();
    openByTheTracker("the enchant window again, its step framed");
    WalkStep();
  }

  // Sometimes, while a step stands, the windows of the player's own that are in reach opened one after another.
  void SometimesAWindowDuringTheStep(int32_t quest) {
    constexpr std::string_view kWhat = "   windows opened during it";
    if (road.DrawOnceIn(kWhat, 2)) OpenWindowsDuringTheStep(quest, kWhat);
  }
  // The windows that a player opens while a step stands, each by the top menu or by its button on the head-up display,
  // where the step's dim lies over them (the first tap is the dim's, and puts the step away), and each closed by its
  // X, or first tried with the back key, which the step holds while it points at its control. The cash shop's button,
  // below the level that the shop needs, tells that level and opens nothing. No step hears these windows: the step
  // stands as it stood, put away, with its control still picked, while each window stands and once it has closed;
  // and its first control brings it back with its dim, frame, line and hand. The step's own window (the bag of a step
  // through the bag) is its road, not one of these; a window that the step holds open over the top bar leaves none
  // in reach.
  void OpenWindowsDuringTheStep(int32_t quest, std::string_view what) {
    struct StepWindow {
      std::string_view way, button, entry, window;
    };
    static constexpr StepWindow kWindows[] = {{"the options", "ExtendBtn", "Options", "Option"},
                                              {"the bag", "InventoryBtn", "", "Inventory"},
                                              {"the map", "MiniMap/Map", "", "MapUI"},
                                              {"the friends' list", "ExtendBtn", "Friends", "FriendUI"},
                                              {"the cash shop", "ShopBtn", "", "CashShopUI"}};
    const int32_t step = Tutorial().NowTutorialIndex();
    const Ref<SceneObject> picked = Tutorial().FocusTarget();
    const std::string pickedName = picked ? picked->Name() : "nothing";
    std::vector<std::string> whyNot;
    for (const StepWindow& window : kWindows) {
      const Undone undone = window.button == FirstOf(quest)
                                ? Undone(fmt::format("{} is the step's own window", window.window))
                                : OpenDuringTheStep(window.button, window.entry, window.window);
      if (undone) {
        whyNot.push_back(fmt::format("{}: {}", window.way, *undone));
        continue;
      }
      // The cash shop's button told the level that it needs, below it, and opened nothing.
      if (window.window == "CashShopUI" && !OpenWindows().contains("CashShopUI")) {
        road.Met(fmt::format("    the locked button tapped: {}", window.way));
        ExpectTheStepAsItStood(step, picked, "after the cash shop's locked button");
        continue;
      }
      road.Met(fmt::format("    the window opened: {}", window.way));
      const std::string name(window.window);
      ui.Run(1);
      ExpectTheStepAsItStood(step, picked, fmt::format("with {} open over it", window.way));
      if (road.Choose("    the window closed by", {"its X", "the back key, then its X"}) == 1) {
        ui.PressBack();
        ui.Run(0.8);
        ExpectTheStepAsItStood(step, picked, fmt::format("after the back key over {}", window.way));
      }
      if (OpenWindows().contains(name)) CloseByItsX(name);
      ui.Run(1);
      ExpectTheStepAsItStood(step, picked, fmt::format("once {} closed", window.way));
    }
    if (whyNot.size() == std::size(kWindows)) return road.CouldNot(what, fmt::format("{}", fmt::join(whyNot, "; ")));
    road.Did(what);
    if (!whyNot.empty()) road.Note(fmt::format("    not opened: {}", fmt::join(whyNot, "; ")));
    // Brought back at its first control, which frames the next.
    if (Lifted() || Tutorial().NowTutorialIndex() != step) return;
    ReopenTheStep(quest);
    // A quest whose goal the step's controls met taps nothing to bring its step back: closing its window pays it.
    if (QuestManager::Instance()->IsQuestClear(quest) && !Lifted()) return;
    for (int wait = 0; wait < 10 * RoadWatch::kStepComes && !WhatTheGuideLacks().empty(); ++wait) ui.Run(0.1);
    const std::vector<std::string_view> lacks = WhatTheGuideLacks();
    watch->Expect("a window opened during a step left it otherwise than it stood", lacks.empty(),
                  fmt::format("step {}, put away at {}, brought back shows no {} of its guide", step, pickedName,
                              fmt::join(lacks, ", ")));
  }
  // `button` tapped as a player taps it while a step's dim lies over it: once for the dim, once for the button; and
  // the menu's `entry` then, where one is named. Why `window` did not open, where it did not.
  Undone OpenDuringTheStep(std::string_view button, std::string_view entry, std::string_view window) {
    WaitForTheDimToTakeTaps();
    if (!ui.IsShown(button)) return fmt::format("{} is not shown: {}", button, WhatIsSeen());
    if (const Vec2 at = ShownRect(ui.Find(button)).Center(); OnTheDimmedScreen(at)) {
      ui.TapAt(at);
      ui.Run(0.6);
    }
    if (!ui.CanTap(button)) return fmt::format("{} is out of reach: {}", button, WhatIsSeen());
    if (!entry.empty() && ui.IsShown("ExtendMenu") && ui.Shows(entry)) {
      if (Undone under = MenuEntryUnderAWindow(entry)) return under;
      ui.TapText(entry);
    } else {
      ui.Tap(button);
      ui.Run(0.5);
      if (!entry.empty()) {
        if (!ui.Shows(entry)) return fmt::format("the menu shows no {}: {}", entry, WhatIsSeen());
        if (Undone under = MenuEntryUnderAWindow(entry)) return under;
        ui.TapText(entry);
      }
    }
    ui.Run(1);
    if (OpenWindows().contains(std::string(window))) return std::nullopt;
    // The cash shop's button, below the level that the shop needs, tells that level and opens nothing.
    if (constexpr int kShopsLevel = 16; window == "CashShopUI" && CharacterInfo::CurrentLevel() < kShopsLevel) {
      const std::string told = fmt::format("This opens at level {}.", kShopsLevel);
      watch->Expect(
          "a locked button did not tell the level that it needs", ui.Shows(told),
          fmt::format("{} tapped at level {}, and \"{}\" is not shown", button, CharacterInfo::CurrentLevel(), told));
      if (ui.Shows(told)) return std::nullopt;
      return fmt::format("the locked {} told no level: {}", button, WhatIsSeen());
    }
    return fmt::format("{} did not open: {}", window, WhatIsSeen());
  }
  // The top bar's menu, once the player has unfolded it, is hers to tap: an entry that a window covers (the character
  // window's abilities reach over the bar, beside the menu's button) is a fault that she meets. The road then folds the
  // menu again by its Close, and goes on without that window.
  Undone MenuEntryUnderAWindow(std::string_view entry) {
    const bool reached = ui.CanTapText(entry);
    watch->Expect("an unfolded menu's entry lies under a window, out of reach", reached,
                  fmt::format("the menu's {} is covered", entry));
    if (reached) return std::nullopt;
    Undone under = fmt::format("the menu unfolds under a window, its {} out of reach", entry);
    ui.Tap("FoldMenuBtn");
    ui.Run(0.5);
    return under;
  }
  // The window's own close button, as a player taps it.
  void CloseByItsX(const std::string& window) {
    for (const Ref<Button>& button : ui.Find(window).GetAllInChildren<Button>()) {
      std::string name = button->Object().Name();
      std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name.find("close") == std::string::npos || !button->Interactable() ||
          !RectTransform::Of(button->Object()).IsShown()) {
        continue;
      }
      ui.Tap(button->Object());
      ui.Run(0.8);
      return;
    }
    ADD_FAILURE() << window << " shows no close button: " << WhatIsSeen();
  }
  // The step that stood at its first control stands still, put away, with that control picked.
  void ExpectTheStepAsItStood(int32_t step, const Ref<SceneObject>& picked, std::string_view when) {
    const int32_t now = Tutorial().NowTutorialIndex();
    std::vector<std::string> otherwise;
    if (now != step) otherwise.push_back(now > 0 ? fmt::format("step {} stands instead", now) : "no step stands");
    if (Tutorial().IsTutorialOn()) otherwise.emplace_back("its dim stands again, which nothing brought back");
    if (now == step && Tutorial().FocusTarget() != picked) {
      const Ref<SceneObject> target = Tutorial().FocusTarget();
      otherwise.push_back(fmt::format("it picks {} rather than {}", target ? target->Name() : "nothing",
                                      picked ? picked->Name() : "nothing"));
    }
    watch->Expect("a window opened during a step left it otherwise than it stood", otherwise.empty(),
                  fmt::format("step {} {}: {}", step, when, fmt::join(otherwise, "; ")));
  }

  // A step left after a control or two (before its first, for the tracker) for something else that a player does, and
  // taken up again where it stood.
  void BreakOff(int32_t quest) {
    static constexpr std::array<std::string_view, 6> kMoves = {"the client killed and started again",
                                                               "Change Hero and back",
                                                               "the options",
                                                               "the power-saving screen",
                                                               "a tap on Mira",
                                                               "the tracker on another map"};
    size_t move = road.Draw("  broken off for", kMoves);
    // A client started anew and a hero chosen again build the step's overlay afresh, which brings the step's guide
    // back by itself; after the other moves the road brings back at its first control a step whose dim it tapped away.
    // The tracker is tapped before the step's first control, whose window would hold the step and cover the way to it.
    // The other moves come before the step's goal is met, so that its guide has to come back: before its first control
    // (where the control's window would hold the step and leave nothing else in reach), after one control, or two from
    // the step's first (not from one further in, where its window stood open already), short of the goal of a step
    // that needs three.
    if (move != 5) {
      static constexpr std::array<std::string_view, 3> kAfter = {"no control", "one control", "two controls"};
      const bool atItsFirst = Lifted() && Tutorial().FocusTarget()->Name() == FirstOf(quest);
      // The window that a step's first control opens holds the step (the bag, the skill book; not the character
      // window), and leaves the top bar out of reach of a move that needs it.
      const bool needsTheBar = move >= 1 && move <= 4 && quest != kKnowYourself;
      const auto after = std::span(kAfter).first(needsTheBar ? 1 : atItsFirst ? 3 : 2);
      TapControls("  the break after", static_cast<int>(road.Draw("  the break after", after)));
    }
    // A step whose goal is still to meet when its overlay is built anew must bring its guide back by itself.
    const bool guideToBringBack = Lifted() && !QuestManager::Instance()->IsQuestClear(quest);
    // A move that needs the top bar, where a window that the step holds (the skill book until its slot is dragged
    // down) leaves nothing else in reach, is told and another drawn of those left; the client killed needs nothing.
    std::vector<std::string_view> left(kMoves.begin(), kMoves.end());
    for (;;) {
      const std::string_view button = move == 3   ? "PowerSavingBtn"
                                      : move == 4 ? "SetFullBtn"
                                      : move == 5 ? "BgBtn"
                                                  : "ExtendBtn";
      if (move == 0 || ClearTheWay(button)) break;
      road.CouldNot("  broken off for",
                    fmt::format("{} is out of reach while the step stands: {}", button, WhatIsSeen()));
      std::erase(left, kMoves[move]);
      move = std::ranges::find(kMoves, left[road.Draw("  broken off for", left)]) - kMoves.begin();
    }
    road.Did("  broken off for");
    const auto step = static_cast<int32_t>(TableManager::GetQuest(quest)->SubGuideIndex);
    // The way cleared (the character window's X may end its step), the step stands still to come back by itself.
    const bool comesBack = guideToBringBack && move <= 1 && Tutorial().NowTutorialIndex() == step;
    switch (move) {
      case 0: KillAndStartAgain(); break;
      case 1: ChangeHeroAndBack(ui, "Anna"); break;
      case 2: OpenAndCloseTheOptions(ui); break;
      case 3: SaveAndWakeAgain(ui); break;
      case 4: TapMiraMidStep(); break;
      default: TapTheTrackerAway(); break;
    }
    // Its guide comes back with the step, or with the next one's where the quest was paid on the way; the character
    // window's X, which cleared the way, ends its step instead, and the window is then looked at by hand. A client
    // killed with the window open cleared no way: its step comes back after the new start.
    const auto ended = [&] { return move != 0 && quest == kKnowYourself && Tutorial().NowTutorialIndex() != step; };
    // A step whose dim the road tapped away to make the move is the road's to bring back.
    const auto back = [&] {
      return !QuestEventUI::Instance()->IsPlayingTalkEvent() &&
             (Lifted() || QuestManager::Instance()->IsQuestClear(quest) || ended() || watch->StepTappedAway());
    };
    // A step started again after a new start of the client (which keeps no started steps) shows its quest's tip pages
    // first, and waits for them to be read.
    TalkOn([&] { return back() || ui.IsShown("QuestAdvicTutorialCloseBtn"); },
           fmt::format("the step of quest {} back", quest), 200);
    CloseTheAdvice();
    TalkOn(back, fmt::format("the step of quest {} back", quest), 200);
    if (comesBack) {
      const auto guided = [&] { return Lifted() && Tutorial().NowTutorialIndex() == step; };
      for (int wait = 0; wait < 10 * RoadWatch::kStepComes && !guided(); ++wait) ui.Run(0.1);
      watch->Expect("a step came up without its guide", guided(),
                    fmt::format("step {} stood before {}, and its guide is not back after it", step, kMoves[move]));
      if (guided()) road.Met(fmt::format("  its guide brought back after: {}", kMoves[move]));
    }
    if (!Lifted() && !QuestManager::Instance()->IsQuestClear(quest) && ended()) {
      road.Note("  its step ended by the window's X");
      return LookAtTheCharacter();
    }
    // A step that still stands asks for its last controls, also where the quest's goal was met on the way (the skill
    // on the bar, before its slot is dragged down).
    if (!QuestManager::Instance()->IsQuestClear(quest) || (Lifted() && Tutorial().NowTutorialIndex() == step)) {
      return BackOnTheRoad(quest);
    }
    // A goal met while the step was put away waits for its report: the tracker sends it, as a player taps it.
    ui.Run(2);
    if (!Rewarded(quest) && !QuestEventUI::Instance()->IsPlayingTalkEvent() && ui.CanTap("BgBtn")) {
      road.Note("  its report by the tracker");
      ui.Tap("BgBtn");
      ui.Run(1);
    }
  }
  // The dim tapped away and the step's windows closed, so that `button` of the top bar takes taps; false where the
  // step still stands over it.
  bool ClearTheWay(std::string_view button) {
    for (int most = 0; most < 3; ++most) {
      if (Lifted()) PutTheMaskAway();
      CloseWhatIsOpen();
      // The X of a window that the step holds brings the step back a moment later.
      ui.Run(1);
      if (ui.CanTap(button)) return true;
    }
    return false;
  }
  // The hero taken to a field, as the world map takes a player there, and the tracker tapped: it leads back to the
  // step's map (the journey offered, which is taken, or a walk), or brings the step's guide back where she stands.
  void TapTheTrackerAway() {
    sandbox::Staging(World(), *hero).MoveToMap(kMeadow);
    ui.WaitForField();
    WaitUntilFree();
    ui.Run(1);
    // A step that came back with the map's start is put away again, for the tracker to be in reach.
    if (Lifted()) PutTheMaskAway();
    CloseWhatIsOpen();
    ui.Tap("BgBtn");
    TheTrackerLeads();
  }
  // After a tap on the tracker away from its quest's map: the journey back offered and taken, a walk, or the step's
  // guide where the hero stands.
  void TheTrackerLeads() {
    const auto journey = [this] { return ui.IsShown("NeedResourceWindow"); };
    const auto led = [&] { return Lifted() || journey() || PathGuiderController::Instance()->IsMove(); };
    for (int wait = 0; wait < 30 && !led(); ++wait) ui.Run(0.1);
    watch->Expect("the tracker tapped away from its quest's map led nowhere", led(),
                  fmt::format("on map {}, no journey offered, no walk and no step's guide; {}",
                              NetworkClient::Instance()->MapIndex, WhatIsSeen()));
    if (!journey()) return;
    ui.Run(0.3);
    TakeTheJourney();
    // Back on the quest's map the tracker leads on from there.
    TalkToItsEnd();
    if (ui.CanTap("BgBtn")) ui.Tap("BgBtn");
  }
  // Back in the town from a field that a break took the hero to, through the gate, with a step that came up since put
  // away; the next step comes back at its first control.
  void BackToTheTown() {
    if (NetworkClient::Instance()->MapIndex == kTown) return;
    road.Note("  back to the town through the gate");
    ui.Run(1);
    if (Lifted()) PutTheMaskAway();
    ToTheTown();
  }

  // Mira, tapped while a step stands: her choice of what she offers, closed by its X, and what it opened closed.
  void TapMiraMidStep() {
    WalkToMira();
    if (!QuestEventUI::Instance()->IsPlayingTalkEvent()) TapWhereItShows(Mira());
    ui.Run(1.5);
    if (ui.IsShown("BaseSelect") && ui.IsShown("CloseSelectBtn")) {
      ui.Tap("CloseSelectBtn");
      ui.Run(1);
    }
    TalkToItsEnd();
    CloseWhatIsOpen();
  }

  // A tap on a spot of the unit's body that shows, as a player taps past whoever stands before it; where nothing of
  // it shows, the road fails and names what stands in its way.
  void TapWhereItShows(const Unit2D& unit) {
    const Vec2 foot = OnScreen(unit.Position());
    const Vec2 head = OnScreen(unit.Position() + Vec3(0, unit.UnitHeight, 0));
    std::set<std::string> before;
    for (const float up : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
      for (const float aside : {0.0f, -0.2f, 0.2f}) {
        const Vec2 at = glm::mix(foot, head, up) + Vec2(aside * glm::distance(foot, head), 0);
        const std::optional<RayHit> hit = FieldScene::Pick(at);
        const Ref<Entity> entity = hit && hit->Object ? hit->Object->GetInParents<Entity>() : nullptr;
        const Ref<SceneObject> control = HitTestUi(at);
        if (entity && entity->AsUnit() == &unit && !control) return ui.TapAt(at);
        if (control) before.insert(control->Path());
        if (entity && entity->AsUnit() != &unit) before.insert(entity->Object().Name());
      }
    }
    ADD_FAILURE() << "nothing of " << unit.Object().Name()
                  << " shows to be tapped; before it: " << fmt::format("{}", fmt::join(before, ", "));
  }

  // Walks to the elder, one of the ways a player does, for the talk that a quest asks for.
  void TellTheElder(std::string_view what) {
    ui.WaitUntil([] { return !QuestEventUI::Instance()->IsPlayingTalkEvent(); }, "the talk's end", 20);
    const bool away = NetworkClient::Instance()->MapIndex != kTown;
    if (road.Choose(what, {"the tracker", "a tap on the elder"}) == 0) {
      ui.Tap("BgBtn");
      if (away) TheTrackerLeads();
    } else {
      BackToTheTown();
      const Ref<Unit2D> elder = EntityManager::Instance()->GetEntityByUnitIndex(kElder);
      ASSERT_TRUE(elder);
      TapWhereItShows(*elder);
    }
    ui.Run(1);
  }

  // The next step comes up by itself as the rewards before it close, and takes no tap for its first second, the moment
  // in which a tap meant for the rewards lands on its dim: sometimes a tap then, early, midway or at its end, on a spot
  // of the dimmed screen, which must leave the step standing, its dim up (and, as the watch looks at a tap on the dim,
  // do nothing else).
  void TapInTheFirstSecondOf(int32_t quest) {
    constexpr std::string_view kWhat = "its step's first second tapped";
    static constexpr double kMoments[] = {0.25, 0.5, 0.92};
    const size_t when = road.Draw(kWhat, {"not at all", "early", "midway", "at its end"});
    if (when == 0) return road.Did(kWhat);
    const auto step = static_cast<int32_t>(TableManager::GetQuest(quest)->SubGuideIndex);
    if (ended.contains(step)) return road.CouldNot(kWhat, fmt::format("step {} was ended before", step));
    const auto came = [&] { return Tutorial().NowTutorialIndex() == step ? watch->StepCameUp() : std::nullopt; };
    // A quest's tip pages come first, and the step once they are read.
    for (double waited = 0; waited < 4 && !came(); waited += UiDriver::kFrameSeconds) {
      if (ui.IsShown("QuestAdvicTutorialCloseBtn")) CloseTheAdvice();
      ui.Step();
    }
    const double moment = kMoments[when - 1];
    if (!came()) return road.CouldNot(kWhat, fmt::format("step {} did not come up: {}", step, WhatIsSeen()));
    if (Clock::UnscaledNow() + UiDriver::kFrameSeconds > *came() + moment) {
      return road.CouldNot(
          kWhat, fmt::format("step {} came up {:.2f} s before the road looked", step, Clock::UnscaledNow() - *came()));
    }
    while (Clock::UnscaledNow() + UiDriver::kFrameSeconds < *came() + moment) ui.Step();
    const std::vector<Vec2> spots = DimmedSpots();
    if (spots.empty()) return road.CouldNot(kWhat, fmt::format("no spot of step {}'s dim: {}", step, WhatIsSeen()));
    const Vec2 spot = spots[road.Among("  the spot", spots.size())];
    const double tapped = Clock::UnscaledNow() + UiDriver::kFrameSeconds - *came();
    ui.TapAt(spot);
    ui.Run(0.3);
    const Ref<SceneObject> mask = Tutorial().Object().Find("Mask");
    watch->Expect("a tap in a step's first second put it away",
                  Tutorial().NowTutorialIndex() == step && Tutorial().IsTutorialOn() && mask &&
                      RectTransform::Of(*mask).IsShown(),
                  fmt::format("a tap at {:.0f},{:.0f}, {:.2f} s after step {} came up", spot.x, spot.y, tapped, step));
    road.Did(kWhat);
  }

  // While the next quest's start takes its time, the friends' list opened by the menu: its step comes up over it, and
  // the step's close of the menus keeps it (the back key closes it, which a step's frame holds). The back key under the
  // step's frame, which locks the key, must leave the list open and the step as it stands; the list is then closed by
  // its X, through the dim, and the step brought back at its first control.
  void OpenTheFriendsListAsTheStepComes(int32_t quest) {
    constexpr std::string_view kWhat = "a window open as its step came up";
    const auto step = static_cast<int32_t>(TableManager::GetQuest(quest)->SubGuideIndex);
    if (QuestManager::Instance()->GetQuestInfo(quest) || Tutorial().NowTutorialIndex() == step) {
      return road.CouldNot(kWhat, fmt::format("quest {} had started already", quest));
    }
    if (!ui.CanTap("ExtendBtn"))
      return road.CouldNot(kWhat, fmt::format("ExtendBtn is out of reach: {}", WhatIsSeen()));
    ui.Tap("ExtendBtn");
    ui.Run(0.5);
    ui.TapText("Friends");
    ui.Run(0.5);
    if (!OpenWindows().contains("FriendUI")) {
      return road.CouldNot(kWhat, fmt::format("the friends' list did not open: {}", WhatIsSeen()));
    }
    for (int wait = 0; wait < 100 && !(Lifted() && Tutorial().NowTutorialIndex() == step); ++wait) {
      CloseTheAdvice();
      ui.Run(0.1);
    }
    if (!Lifted() || Tutorial().NowTutorialIndex() != step) {
      return road.CouldNot(kWhat, fmt::format("step {} did not come up with its frame: {}", step, WhatIsSeen()));
    }
    if (!OpenWindows().contains("FriendUI")) {
      return road.CouldNot(kWhat, fmt::format("step {} closed the friends' list: {}", step, WhatIsSeen()));
    }
    road.Did(kWhat);
    const Ref<SceneObject> picked = Tutorial().FocusTarget();
    ui.PressBack();
    ui.Run(0.8);
    std::vector<std::string> otherwise;
    if (!OpenWindows().contains("FriendUI")) otherwise.emplace_back("the friends' list closed");
    if (Tutorial().NowTutorialIndex() != step || !Tutorial().IsTutorialOn() || Tutorial().FocusTarget() != picked) {
      otherwise.push_back(fmt::format("the step stands otherwise: {}", WhatIsSeen()));
    }
    watch->Expect(
        "the back key under a step's frame reached a window that stood before it", otherwise.empty(),
        fmt::format("step {} at {}: {}", step, picked ? picked->Name() : "nothing", fmt::join(otherwise, "; ")));
    if (Lifted()) PutTheMaskAway();
    CloseByItsX("FriendUI");
  }

  // What a player does between steps, now and then, with a tap on the next step's dim first where it stands.
  void Wander() {
    const bool backKey = road.OnceIn("the back key at rest", 4);
    const bool panels = road.OnceIn("the character window's side panels", 4);
    const bool together = road.OnceIn("other players standing by the hero", 4);
    // The next step's tip pages come first, over the whole screen.
    if (backKey || panels) CloseTheAdvice();
    // A step that came up by itself takes no tap for a moment: the road taps on once it does.
    WaitForTheDimToTakeTaps();
    if ((backKey || panels) && Lifted()) PutTheMaskAway();
    if (backKey) PressBackAtRest();
    if (together) {
      passersby.StandBy(*watch, 1 + static_cast<int>(road.Choose("  standing by her", {"one", "two"})));
    }
    if (panels) {
      OpenTheStatsPage();
      // The character window is where the next step may begin: its dim comes up over the window.
      if (Lifted()) PutTheMaskAway();
      // Its X then ends that step, which does not come again.
      const int32_t standing = Tutorial().NowTutorialIndex();
      // The back key waits while a step frames a control, its dim tapped away or not: the X then closes the window.
      const bool framed = Tutorial().FocusTarget() != nullptr;
      if (road.Choose("  closed by",
                      {"its X", framed ? "the back key, which waits on the step's frame" : "the back key"}) == 0) {
        ui.Tap("UnitState/CloseBtn");
      } else {
        ui.PressBack();
        ui.Run(0.5);
        ui.PressBack();
        if (framed) {
          ui.Run(0.5);
          watch->Expect("the back key under a step's frame reached a window that stood before it",
                        CharacterUIController::Instance()->IsShowingUI(),
                        fmt::format("the character window closed under the frame of step {}", standing));
          ui.Tap("UnitState/CloseBtn");
        }
      }
      ui.Run(1.5);
      EXPECT_FALSE(CharacterUIController::Instance()->IsShowingUI()) << "the character window stays";
      if (standing != 0 && Tutorial().NowTutorialIndex() != standing) ended.insert(standing);
    }
  }
  // The back key at rest: with no window open it does nothing at all; while a step frames a control, put away or
  // not, the key waits on its frame and every window stands as it stood; else it closes the window on top, whoever
  // opened it, and that one alone.
  void PressBackAtRest() {
    const std::set<std::string> before = OpenWindows();
    if (before.empty()) return PressBackOverNothing(ui, *watch, Script());
    const int32_t step = Tutorial().NowTutorialIndex();
    const Ref<SceneObject> framed = Tutorial().FocusTarget();
    road.Note(fmt::format("  over {}{}", fmt::join(before, ", "), framed ? ", under a step's frame" : ""));
    if (step <= 0 || !framed) return PressBackOnTop(ui, *watch, Script());
    ui.PressBack();
    ui.Run(0.8);
    std::vector<std::string> otherwise;
    if (const std::set<std::string> now = OpenWindows(); now != before) {
      otherwise.push_back(fmt::format("the windows {} stand, where {} stood", now, before));
    }
    if (Tutorial().NowTutorialIndex() != step || Tutorial().FocusTarget() != framed) {
      otherwise.push_back(fmt::format("the step stands otherwise: {}", WhatIsSeen()));
    }
    watch->Expect(
        "the back key under a step's frame reached a window that stood before it", otherwise.empty(),
        fmt::format("the back key at rest, step {} at {}: {}", step, framed->Name(), fmt::join(otherwise, "; ")));
  }
  void OpenTheStatsPage() {
    ui.Tap("UnitStateBtn");
    ui.Run(0.8);
    ui.Tap("StateTab");
    ui.Run(0.4);
    ui.Tap("StatDetail");
    ui.Run(0.8);
  }
  // The character window's step done by hand, as a player does without its frame.
  void LookAtTheCharacter() {
    OpenTheStatsPage();
    ui.Tap("UnitState/CloseBtn");
    ui.Run(1.5);
    EXPECT_FALSE(CharacterUIController::Instance()->IsShowingUI()) << "the character window stays";
  }

  // The slime hunt, reached one of the ways a player takes: the journey that the tracker's advice, its Move or the
  // quest window's Go offers from the town, or on foot through the area map's gate to the wood, where the advice walks
  // on to the slimes; then hunted, and paid.
  void HuntTheSlimes() {
    TalkToItsEnd();
    const size_t way = road.Choose("to the slimes", {"the tracker's Set off", "the tracker's Move",
                                                     "the quest window's Go", "the area map's gate"});
    if (way == 0) {
      SetOffOnTheAdvice();
    } else if (way == 1) {
      ui.Tap("MainQuestBtnArea/MoveBtn");
    } else if (way == 2) {
      ui.Tap("QuestBtn");
      ui.Run(0.6);
      ui.TapText("Go");
    }
    if (way < 3) {
      ui.WaitForText("Travel to the quest's destination?");
      ui.Run(0.3);
      if (road.Choose("  the journey", {"taken", "declined, and on foot through the gate"}) == 0) {
        TakeTheJourney();
      } else {
        DeclineTheJourney();
        WalkThroughTheGate();
      }
    } else {
      WalkThroughTheGate();
    }
    HuntUntil([] { return Rewarded(kSlimes) && QuestManager::Instance()->GetQuestInfo(kRaiders); },
              "the slimes' reward");
  }
  // Its Cancel closes the question and takes no journey: no move is asked, and nothing is paid.
  void DeclineTheJourney() {
    const int32_t map = NetworkClient::Instance()->MapIndex;
    const int32_t zen = static_cast<int32_t>(TableManager::Vars()->SellItem_RewardZenId);
    const int64_t purse = Items().GetItemCountByIndex(zen);
    const int asked = Script().Count(PacketID::CTS_MOVE_SERVER_REQ);
    ui.Tap("NeedResourceWindow/Button_Cancel");
    ui.WaitForHidden("NeedResourceWindow");
    ui.Run(0.3);
    const int moves = Script().Count(PacketID::CTS_MOVE_SERVER_REQ) - asked;
    watch->Expect("a journey's Cancel took the journey",
                  moves == 0 && NetworkClient::Instance()->MapIndex == map && Items().GetItemCountByIndex(zen) == purse,
                  fmt::format("{} moves asked, on map {} from {}, {} paid", moves, NetworkClient::Instance()->MapIndex,
                              map, purse - Items().GetItemCountByIndex(zen)));
  }
  // The area map's list walks to the wood's gate and through it; in the wood the advice walks on to the slimes.
  void WalkThroughTheGate() {
    WalkThroughTheGateTo("Whisperwood", kMeadow);
    SetOffOnTheAdvice();
  }
  // The stat points of a level won by the last blow open the character window half a second after their notice,
  // in the map's place: the map is opened again.
  void OpenTheAreaMap() {
    for (int tries = 0; tries < 3 && !ui.IsShown("AreaViewport"); ++tries) {
      CloseWhatIsOpen();
      ui.Tap("SetFullBtn");
      ui.Run(1);
    }
  }
  // The entry of the area map's list that bears that name, before its title if it has one: a tap walks there.
  void TapInTheAreaMapsList(std::string_view name) {
    OpenTheAreaMap();
    ui.Tap("MapUI/FoldBtn");
    ui.WaitForShown("NPCContentMain");
    ui.Run(0.3);
    const std::vector<Ref<SceneObject>> names = ui.FindAll("NPCContentMain/NpcName");
    const auto entry = std::ranges::find_if(names, [&](const Ref<SceneObject>& shown) {
      const std::string text = shown->Get<Text>()->PlainText();
      return text == name || text.starts_with(std::string(name) + " ");
    });
    if (entry == names.end()) {
      std::vector<std::string> listed;
      for (const Ref<SceneObject>& shown : names) listed.push_back(shown->Get<Text>()->PlainText());
      FAIL() << "the area map lists no " << name << ", only " << fmt::format("{}", fmt::join(listed, ", "));
    }
    ui.Tap(**entry);
  }
  // Through the gate of the area map's list that bears that map's name.
  // Monsters that followed the hero from a hunt may stand in the walk's way: the hero fights them off and sets off
  // again.
  void WalkThroughTheGateTo(std::string_view name, int map) {
    const auto there = [map] { return NetworkClient::Instance()->MapIndex == map; };
    for (int tries = 0; tries < 4 && !there(); ++tries) {
      if (tries > 0) FightOff();
      TapInTheAreaMapsList(name);
      for (int wait = 0; wait < 60 && !there(); ++wait) ui.Run(0.5);
    }
    ASSERT_TRUE(there()) << "the walk through the gate did not reach " << name << ": " << WhatIsSeen();
    ui.WaitForField();
    WaitUntilFree();
  }
  void FightOff() {
    road.Note("  the monsters in the way fought off");
    CloseWhatIsOpen();
    ActionButton& action = *ActionButton::Instance();
    if (!action.IsAuto()) ui.Tap(*action.Object().Find("Auto"));
    ui.Run(15);
    if (action.IsAuto()) ui.Tap(*action.Object().Find("Auto"));
    TalkToItsEnd();
  }

  // Mira's request, which the slimes' end brings, and the raiders' camp of the next main quest: a newcomer takes her
  // request before the raiders' hunt or after it; both are hunted, and each is paid by its giver's talk.
  void TheRaidersAndMirasRequest() {
    TalkToItsEnd();
    if (road.Choose("Mira's request", {"taken before the raiders' hunt", "taken after it"}) == 0) {
      TakeMirasRequest();
      HuntTheRaiders([] { return Rewarded(kRaiders) && QuestManager::Instance()->IsQuestClear(kMirasCart); });
    } else {
      HuntTheRaiders([] { return Rewarded(kRaiders); });
      TakeMirasRequest();
      HuntMirasGoblins();
    }
    HandInMirasRequest();
  }
  template <class Done>
  void HuntTheRaiders(Done done) {
    TalkToItsEnd();
    // A quest without advice sets off at the tracker's tap.
    ui.WaitForShown("QuestTitle");
    ui.Tap("BgBtn");
    TakeAJourneyIfAsked();
    HuntUntil(done, "the raiders' reward");
  }
  // Her entry in the tracker, once her request is taken, leads to the goblins.
  void HuntMirasGoblins() {
    TalkToItsEnd();
    ui.Tap(MirasEntry());
    TakeAJourneyIfAsked();
    HuntUntil([] { return QuestManager::Instance()->IsQuestClear(kMirasCart); }, "Mira's goblins");
  }
  // Taps on through a talk that stands, and its rewards, until the field is free.
  void TalkToItsEnd() {
    TalkOn([] { return !QuestEventUI::Instance()->IsPlayingTalkEvent() && !RewardDisplayer::IsOpen(); },
           "the talk's end");
    WaitUntilFree();
    // The stat points of a level won by the last blow open the character window half a second after their notice.
    ui.Run(1);
    CloseWhatIsOpen();
  }
  // The journey asked for when the way leads to another map, taken.
  void TakeAJourneyIfAsked() {
    ui.Run(1);
    if (ui.IsShown("NeedResourceWindow")) TakeTheJourney();
  }
  // Its Accept tapped, or double-tapped: one move is asked and paid once, and the hero arrives.
  void TakeTheJourney() {
    const int before = NetworkClient::Instance()->MapIndex;
    const int32_t zen = static_cast<int32_t>(TableManager::Vars()->SellItem_RewardZenId);
    const int64_t purse = Items().GetItemCountByIndex(zen);
    const size_t asked = Script().Received<CTS_MOVE_SERVER_REQ>().size();
    const bool doubled = road.OnceIn("  the journey's Accept double-tapped", 3);
    if (doubled) {
      DoubleTap(ui, "NeedResourceWindow/Button_Accept");
    } else {
      ui.Tap("NeedResourceWindow/Button_Accept");
    }
    ui.WaitUntil([=] { return NetworkClient::Instance()->MapIndex != before; }, "the journey", 40);
    ui.WaitForField();
    const auto moves = Script().Received<CTS_MOVE_SERVER_REQ>();
    ExpectOneRequest(*watch, doubled, static_cast<int>(moves.size() - asked), "move requests");
    ASSERT_GT(moves.size(), asked);
    const auto teleport = TableManager::GetTeleport(static_cast<uint32_t>(moves.back().TeleportIndex));
    ASSERT_TRUE(teleport);
    if (teleport->ItemIndex == 0) {
      ExpectOneCharge(*watch, doubled, purse - Items().GetItemCountByIndex(zen),
                      static_cast<int64_t>(teleport->ItemCost));
    }
  }
  // At the walk's end the hunt starts; a player whose hero stands switches the auto-hunt on, also after a talk,
  // which switches it off, came in the middle of the hunt.
  template <class Done>
  void HuntUntil(Done done, std::string_view what) {
    ui.WaitUntil([] { return !PathGuiderController::Instance()->IsMove(); }, "the walk to the hunt", 60);
    ui.Run(2.5);
    const auto standing = [] {
      return !ActionButton::Instance()->IsAuto() && !QuestEventUI::Instance()->IsPlayingTalkEvent() &&
             !RewardDisplayer::IsOpen();
    };
    for (int rounds = 0; rounds < 4 && !done(); ++rounds) {
      if (standing()) {
        road.Note("  the hunt: the auto-hunt switched on by hand");
        ui.Tap(*ActionButton::Instance()->Object().Find("Auto"));
      }
      TalkOn([&] { return done() || standing(); }, what, 2400);
    }
    ASSERT_TRUE(done()) << "the hunt did not end: " << what << ": " << WhatIsSeen();
    // Leaving the hunt, the hero stops fighting.
    if (ActionButton::Instance()->IsAuto()) ui.Tap(*ActionButton::Instance()->Object().Find("Auto"));
  }
  SceneObject& MirasEntry() {
    ui.WaitUntil([] { return QuestHelperUI::Instance()->Slots().contains(kMirasCart); }, "Mira's entry", 20);
    return QuestHelperUI::Instance()->Slots().at(kMirasCart)->Object();
  }
  void ToTheTown() {
    if (NetworkClient::Instance()->MapIndex != kTown) WalkThroughTheGateTo("Emberfall", kTown);
  }
  static Unit2D& Mira() {
    const Ref<Unit2D> mira = EntityManager::Instance()->GetEntityByUnitIndex(kMira);
    if (!mira) throw std::runtime_error("Mira is not in the town");
    return *mira;
  }
  // The entry of the talk's list of quests that bears that title.
  void TapTheChoice(std::string_view title) {
    for (const Ref<Text>& text : ui.Find("BaseSelect").GetAllInChildren<Text>()) {
      if (text->PlainText() != title || !RectTransform::Of(text->Object()).IsShown()) continue;
      for (SceneObject* entry = text->Object().Parent(); entry; entry = entry->Parent()) {
        for (SceneObject* part : entry->Children()) {
          if (part->Name() == "BGBtn") return ui.Tap(*part);
        }
      }
    }
    FAIL() << "the talk offers no " << title << ": " << WhatIsSeen();
  }
  // Within sight of her, by a tap on the area map beside her (the list names no one with a request); the walk's end
  // may start her talk by itself.
  void WalkToMira() {
    OpenTheAreaMap();
    const Vec3 beside = GetNearWalkablePos(Mira().Position() + Vec3(1.5f, 0, -1.5f));
    ui.TapAt(RectTransform::Of(ui.Find("IconRoot"))
                 .LocalToScreen(Vec2(beside.x, beside.z) * MiniMapHelper::GetMiniMapScale()));
    ui.WaitUntil([] { return PathGuiderController::Instance()->IsMove(); }, "the walk to Mira", 5);
    ui.WaitUntil([] { return !PathGuiderController::Instance()->IsMove(); }, "the walk's end", 40);
    if (ui.IsShown("MapUI/CloseBtn")) ui.Tap("MapUI/CloseBtn");
    ui.Run(1);
  }
  // In the town, by her entry's walk or by a tap on her; her talk ends in the window that takes her request.
  void TakeMirasRequest() {
    TalkToItsEnd();
    ToTheTown();
    if (road.Choose("  to Mira", {"her entry's walk", "a tap on her"}) == 0) {
      ui.Tap(MirasEntry());
      ui.WaitForText("paces to them?");
      ui.Run(0.3);
      ui.Tap("Button_OK");
    } else {
      WalkToMira();
      if (!ui.IsShown("BaseSelect")) TapWhereItShows(Mira());
      ui.WaitForShown("BaseSelect", 20);
      ui.Run(0.5);
      // The quick bar stands beside her choice and takes its own taps, where one takes a tap.
      if (const Ref<SceneObject> slot = ReachableQuickSlot();
          slot && road.OnceIn("  a quick slot tapped beside her choice", 2)) {
        ui.Tap(*slot);
        ui.Run(0.5);
      }
      TapTheChoice("Mira's Lost Cart");
    }
    TalkOn([this] { return ui.IsShown("AcceptBtn"); }, "Mira's request", 600);
    ui.Run(0.3);
    ui.Tap("AcceptBtn");
    ui.WaitUntil([] { return QuestManager::Instance()->GetQuestInfo(kMirasCart) != nullptr; }, "her request taken");
  }
  // Back in the town, her entry or a tap on her plays her closing words, which end in her reward.
  void HandInMirasRequest() {
    TalkToItsEnd();
    ToTheTown();
    if (road.Choose("  Mira paid by", {"her entry", "a tap on her"}) == 0) {
      ui.Tap(MirasEntry());
    } else {
      WalkToMira();
      if (!QuestEventUI::Instance()->IsPlayingTalkEvent()) TapWhereItShows(Mira());
    }
    TalkOn([] { return Rewarded(kMirasCart); }, "Mira's reward", 600);
  }
  void SetOffOnTheAdvice() {
    ui.WaitForShown("QuestTitle");
    ui.Tap("BgBtn");
    ui.WaitForShown("QuestAdviceObj");
    ui.Run(0.3);
    ui.Tap("QuestAdviceMoveBtn");
    ui.WaitForHidden("QuestAdviceObj");
  }

  // What the player holds that a quest's reward adds to: the bag's items of each index, and the experience; or what
  // they grew by.
  struct Holdings {
    std::map<int32_t, int64_t> items;
    int64_t exp = 0;
    bool operator==(const Holdings&) const = default;
  };
  static Holdings Held() {
    Holdings held;
    for (const auto& item : Items().ItemInfoDictionary().Values()) held.items[item->ItemIndex] += item->ItemAmount;
    held.exp = static_cast<int64_t>(CharacterInfo::Instance()->CharInfo.CharExp.Get());
    return held;
  }
  // Adds to `grown` what `after` holds beyond `before`: the count of each index that changed, and the experience.
  static void AddGrowth(Holdings& grown, const Holdings& before, const Holdings& after) {
    std::map<int32_t, int64_t> change = after.items;
    for (const auto& [index, count] : before.items) change[index] -= count;
    for (const auto& [index, gain] : change) {
      if (gain != 0 && (grown.items[index] += gain) == 0) grown.items.erase(index);
    }
    grown.exp += after.exp - before.exp;
  }
  // What its table names: its items, its Zen among them, and its experience; each item's count and the experience
  // each show as a cell of the rewards.
  static Holdings RewardOf(int32_t quest) {
    const auto& row = *TableManager::GetQuest(quest);
    Holdings reward{.exp = static_cast<int64_t>(row.RewardExp)};
    for (const ItemEntry& item : ParseItemEntries(row.RewardItem))
      reward.items[static_cast<int32_t>(item.Index)] += item.Count;
    return reward;
  }

  // How the cells of its rewards read, as its table names them: its experience, then its items.
  static std::vector<std::string> RewardCellsOf(int32_t quest) {
    const auto& row = *TableManager::GetQuest(quest);
    std::vector<std::string> cells;
    if (row.RewardExp > 0) cells.push_back(RewardCellOf(-1, static_cast<int64_t>(row.RewardExp)));
    for (const ItemEntry& item : ParseItemEntries(row.RewardItem)) {
      cells.push_back(RewardCellOf(static_cast<int32_t>(item.Index), item.Count, item.Level));
    }
    std::ranges::sort(cells);
    return cells;
  }

  // What each quest's reward answers did to the holdings, measured around the client's own take-in of each answer:
  // the holdings after it less those just before it. Only the server's messages write the holdings, so those before a
  // message are those after the message before it, or at the end of the last frame; a kill's purse or a pick-up that
  // arrives in the same moments is its own message and counts for no quest. The socket's observers run in the order
  // they subscribed, so this one hears each message after the client has taken it in.
  void HearTheRewardAnswers() {
    const auto network = NetworkClient::Instance();
    if (!network) return;
    // Each connect adds a new socket after the one it drops.
    Ref<ServiceClient> socket;
    for (const auto& component : network->Object().Components()) {
      if (auto* each = dynamic_cast<ServiceClient*>(component.get())) socket = each;
    }
    if (!socket || socket == _Heard) return;
    _Heard = socket;
    _Heard->ReceivedHandler.Subscribe(&*watch, [this](const Format& message) {
      if (!ItemManager::Instance() || !CharacterInfo::Instance()) return;
      const Holdings after = Held();
      if (const std::optional<int32_t> quest =
              QuestPaidBy<STC_QUEST_FINISH_ACK, STC_QUEST_TRIGGER_FINISH_ACK, STC_MAIN_QUEST_SKIP_ACK>(message)) {
        Holdings gain;
        AddGrowth(gain, _HeldBeforeMessage, after);
        AddGrowth(_Answered[*quest], _HeldBeforeMessage, after);
        // A quest already found paid as its table names is paid again by an answer that adds anything.
        if (_Paid.contains(*quest) && gain != Holdings{} &&
            std::ranges::none_of(_Payments, [&](const Payment& payment) { return payment.quest == *quest; })) {
          watch->Expect(
              "a quest's reward is not what its table names", false,
              fmt::format("quest {} was paid again, adding {} and {} experience", *quest, gain.items, gain.exp));
        }
      }
      if (message.GetCode() == PacketIdOf<STC_USE_ITEM_ACK>) {
        HeardAUse(message.Read<STC_USE_ITEM_ACK>().UseItem()->ItemIndex());
      }
      _HeldBeforeMessage = after;
    });
  }

  // An item used for the goal of the quest whose step stood at the last frame, its goal still to meet: the step hears
  // of the use, and moves on from the control that it framed (to the bag's X, or to its end) within the time that a
  // step takes to come up.
  struct UseHeard {
    int32_t step;
    Ref<SceneObject> framed;
    int32_t item;
    double at;
  };
  void HeardAUse(int32_t item) {
    for (const int32_t quest : paid) {
      const TBL::FLM_Quest::Quest& row = *TableManager::GetQuest(quest);
      if (row.ChallengeType != TBL::ChallengeType_Use || static_cast<int32_t>(row.ItemIndex) != item ||
          static_cast<int32_t>(row.SubGuideIndex) != _StepLastFrame.step || _StepLastFrame.goalMet) {
        continue;
      }
      watch->Arm("a used item told its step nothing");
      _UseHeard = {_StepLastFrame.step, _StepLastFrame.framed, item, Clock::UnscaledNow()};
    }
  }
  void ExpectTheUseTold() {
    const Ref<TutorialUI> tutorial = TutorialUI::Instance();
    if (_UseHeard) {
      const bool movedOn =
          !tutorial || tutorial->NowTutorialIndex() != _UseHeard->step || tutorial->FocusTarget() != _UseHeard->framed;
      if (movedOn) {
        _UseHeard.reset();
      } else if (Clock::UnscaledNow() - _UseHeard->at > RoadWatch::kStepComes) {
        watch->Expect("a used item told its step nothing", false,
                      fmt::format("step {} still frames {} {:.1f} s after item {} was used", _UseHeard->step,
                                  _UseHeard->framed ? _UseHeard->framed->Path() : std::string("nothing"),
                                  Clock::UnscaledNow() - _UseHeard->at, _UseHeard->item));
        _UseHeard.reset();
      }
    }
    _StepLastFrame = {};
    if (!tutorial || tutorial->NowTutorialIndex() <= 0) return;
    _StepLastFrame.step = tutorial->NowTutorialIndex();
    _StepLastFrame.framed = tutorial->FocusTarget();
    for (const int32_t quest : paid) {
      if (static_cast<int32_t>(TableManager::GetQuest(quest)->SubGuideIndex) == _StepLastFrame.step) {
        _StepLastFrame.goalMet = QuestManager::Instance()->IsQuestClear(quest);
      }
    }
  }
  template <class... Answers>
  static std::optional<int32_t> QuestPaidBy(const Format& message) {
    std::optional<int32_t> quest;
    ((message.GetCode() == PacketIdOf<Answers> ? void(quest = message.Read<Answers>().QuestIndex()) : void()), ...);
    return quest;
  }

  // A quest's payment is looked at as it comes: its reward answers add to the bag, the purse and the experience what
  // its table names, by the time it shows as paid or within two seconds of it, and the rewards that came up before it,
  // which ask for it as they close, had a cell for each.
  struct Payment {
    int32_t quest;
    double at;
  };
  void WatchThePayments(const std::vector<int32_t>& quests) {
    if (RewardDisplayer::IsOpen()) _RewardsShown = {RewardCellsShown(), Clock::UnscaledNow()};
    for (const int32_t quest : quests) {
      if (!Rewarded(quest) || _Paid.contains(quest)) continue;
      _Paid.insert(quest);
      _Payments.push_back({quest, Clock::UnscaledNow()});
      const std::vector<std::string> cells = RewardCellsOf(quest);
      if (cells.empty()) continue;
      const bool shown = Clock::UnscaledNow() - _RewardsShown.second < 10 && _RewardsShown.first == cells;
      watch->Expect(
          "a quest's reward is not shown", shown,
          fmt::format("quest {}: the rewards showed {}, where its table names {}", quest, _RewardsShown.first, cells));
      _RewardsShown = {};
    }
    std::erase_if(_Payments, [&](const Payment& payment) {
      const Holdings reward = RewardOf(payment.quest);
      const Holdings& added = _Answered[payment.quest];
      const bool exact = added == reward;
      const bool late = Clock::UnscaledNow() - payment.at > 2;
      if (exact || late) {
        watch->Expect("a quest's reward is not what its table names", exact,
                      fmt::format("quest {} added {} and {} experience, its table names {} and {}", payment.quest,
                                  added.items, added.exp, reward.items, reward.exp));
      }
      return exact || late;
    });
  }

  // The watch, made again with each start of the client, and what the quests' givers said.
  void Watch() {
    watch.emplace(
        ui,
        [weapon = weapon](std::string_view line, SceneObject& control) { return StepLineNames(line, control, weapon); },
        MapStartCloses);
    watch->CountRequestsBy([this] { return CountRequests(Script()); },
                           [this](size_t from) { return RequestsFrom(Script(), from); });
    _HeldBeforeMessage = Held();
    _Heard = nullptr;
    _UseHeard.reset();
    _StepLastFrame = {};
    // The quests whose goal was met and whose giver then spoke before the reward came.
    ui.AfterEachFrame(&*watch, [this] {
      // The rewards left to close are those on show since then, not others that came after them.
      if (!RewardDisplayer::IsOpen()) rewardsLeft.reset();
      // Nothing is held or said while the heroes are chosen again.
      if (!ItemManager::Instance() || !CharacterInfo::Instance()) return;
      HearTheRewardAnswers();
      WatchThePayments(paid);
      ExpectTheUseTold();
      _HeldBeforeMessage = Held();
      const Ref<QuestEventUI> talk = QuestEventUI::Instance();
      if (!talk || !talk->IsPlayingTalkEvent() || !ui.IsShown("NameYouText")) return;
      const std::string speaker = ui.Get<Text>("NameYouText").PlainText();
      for (const int32_t quest : paid) {
        const auto giver = TableManager::GetUnit(static_cast<int32_t>(TableManager::GetQuest(quest)->UnitIndex));
        if (QuestManager::Instance()->IsQuestClear(quest) && !Rewarded(quest) && giver &&
            speaker == ToLocales(giver->Name)) {
          talked.insert(quest);
        }
      }
    });
  }
  // The client killed as it stands and started again on the same phone; the faults found so far are told.
  void KillAndStartAgain() {
    for (const std::string& fault : watch->Faults()) ADD_FAILURE() << fault;
    framesBefore += watch->Frames();
    lookedBefore += watch->FramesLooked();
    const std::map<std::string, int> armed = watch->Armed();
    watch.reset();
    inviter.Leave();
    farland::KillAndStartAgain(ui, sandbox, _Phone.Path(), "Anna");
    Watch();
    // What the watches of the earlier starts armed counts for the road.
    for (const auto& [check, times] : armed) {
      for (int time = 0; time < times; ++time) watch->Arm(check);
    }
  }

  TempFolder _Phone;
  Road road{GetParam()};
  std::optional<RoadWatch> watch;
  // The game server's socket whose messages are heard, and the holdings before its next message.
  Ref<ServiceClient> _Heard;
  Holdings _HeldBeforeMessage;
  // What the reward answers of each quest added.
  std::map<int32_t, Holdings> _Answered;
  // The cells of the rewards last shown, as they read, and when.
  std::pair<std::vector<std::string>, double> _RewardsShown;
  std::set<int32_t> _Paid;
  std::vector<Payment> _Payments;
  // The step that stood at the last frame, what it framed and whether its quest's goal was met; and the use of an item
  // that it is to hear.
  struct StepSeen {
    int32_t step = 0;
    Ref<SceneObject> framed;
    bool goalMet = false;
  };
  StepSeen _StepLastFrame;
  std::optional<UseHeard> _UseHeard;
  // What the watches of the client's earlier starts looked at.
  int framesBefore = 0, lookedBefore = 0;
  int32_t weapon = 0, enchantQuest = 0;
  sandbox::Character* hero = nullptr;
  std::vector<int32_t> paid;
  Inviter inviter{ui, sandbox};
  Passersby passersby{ui, sandbox};
  // When the rewards on show were left to close by themselves.
  std::optional<double> rewardsLeft;
  std::set<int32_t> talked;
  // The steps that a window closed while they stood ended before their quest was walked.
  std::set<int32_t> ended;
};

TEST_P(NewcomerRoad, TheFirstHourHoldsWhateverTheNewcomerChooses) {
  const Newcomer newcomer = kNewcomers[road.Choose("class", {"fighter", "gunner"})];
  sandbox::Character& anna = PlayAs(newcomer.unit, "Anna", true);
  hero = &anna;
  weapon = newcomer.weapon;
  enchantQuest = newcomer.brighterBlade;
  const std::vector<int32_t> chain = {newcomer.gearUp, newcomer.brighterBlade, kDrinkAPotion,
                                      kKnowYourself,   kSkillsAtHand,          kPotionsAtHand};
  paid = chain;
  paid.insert(paid.end(), {kMeetTheElder, kSlimes, kRaiders, kMirasCart});
  Watch();
  TalkOn([] { return QuestManager::Instance()->GetQuestInfo(kGearUp) || QuestManager::Instance()->GetQuestInfo(831); },
         "the first quest");
  for (size_t at = 0; at < chain.size(); ++at) {
    Walk(chain[at]);
    const int32_t next = at + 1 < chain.size() ? chain[at + 1] : kMeetTheElder;
    // Sometimes the next quest's start takes its time, and a window of the player's stands as its step comes up.
    const int started = Script().Count(PacketID::CTS_QUEST_START_REQ);
    const bool windowBefore = at + 1 < chain.size() && road.DrawOnceIn("a window open as its step came up", 3);
    if (windowBefore) Script().Delay(PacketID::CTS_QUEST_START_REQ, kQuestStartTakes);
    TalkOn(
        [&] {
          return Rewarded(chain[at]) &&
                 (QuestManager::Instance()->GetQuestInfo(next) ||
                  (windowBefore && Script().Count(PacketID::CTS_QUEST_START_REQ) > started &&
                   !RewardDisplayer::IsOpen() && !QuestEventUI::Instance()->IsPlayingTalkEvent()));
        },
        fmt::format("the reward of {}", chain[at]));
    if (windowBefore) {
      OpenTheFriendsListAsTheStepComes(next);
    } else if (at + 1 < chain.size()) {
      TapInTheFirstSecondOf(chain[at + 1]);
    }
    if (at + 1 < chain.size()) {
      BackToTheTown();
      Wander();
    }
  }
  TellTheElder("to meet the elder");
  TalkOn([] { return Rewarded(kMeetTheElder) && QuestManager::Instance()->GetQuestInfo(kSlimes); },
         "the elder's reward");
  HuntTheSlimes();
  TheRaidersAndMirasRequest();
  ui.Run(1);

  ui.Run(4);
  for (const int32_t quest : paid) {
    EXPECT_TRUE(Rewarded(quest)) << quest;
    if (TableManager::GetQuest(quest)->EndTalkIndex != 0) {
      watch->Expect("a quest paid without its giver's talk", talked.contains(quest), std::to_string(quest));
    }
  }
  ExpectSameItems(anna);
  ExpectNoRefusal();
  ExpectTheRow("Newcomer", road, *watch);
  EXPECT_GT(framesBefore + watch->Frames(), 1000);
  EXPECT_GT(lookedBefore + watch->FramesLooked(), 100) << "the steps' hands and lines went unseen";
}

// A few seeds in the suite; scripts/roads walks many more.
INSTANTIATE_TEST_SUITE_P(Seed, NewcomerRoad, testing::ValuesIn(SuiteSeedsOf("Newcomer")),
                         [](const auto& info) { return std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(Given, NewcomerRoad, testing::ValuesIn(GivenRoadSeeds()),
                         [](const auto& info) { return std::to_string(info.param); });

// The watch of the talk lines itself: the rewards shown over the opening talk take a tap of their own on each part of
// them, which closes them and leaves the talk's line; a window that passed its tap on to the talk under it is told,
// here by a tap on a cell, which the rewards' list takes.
class TalkWatch : public TutorialScenario, public testing::WithParamInterface<bool> {};

TEST_P(TalkWatch, TellsALineThatATapOnAWindowOverTheTalkSkipped) {
  const bool passedOn = GetParam();
  PlayAs(kFighter, "Anna", true);
  RoadWatch watch(ui, nullptr);
  ui.WaitForText("Emberfall wakes", 20);
  ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
  const std::string line = TalkLine();

  Scope faulty;
  if (passedOn) {
    AnyPointerDown().Subscribe(&faulty, [this](const PointerEvent& event) {
      if (event.Hit && event.Hit->IsWithin(ui.Find("RewardDisplay"))) {
        ui.Get<Button>(ui.IsShown("MyNext") ? "MyNext" : "YouNext").Click();
      }
    });
  }
  const auto parts = passedOn ? std::span(kRewardParts).first(1) : std::span(kRewardParts);
  for (const std::string_view part : parts) {
    SCOPED_TRACE(part);
    RewardDisplayer::Instance()->CallQuestRewardDisplayerList(*TableManager::GetQuest(kGearUp));
    // The rewards take a tap once all of them have shown.
    ui.WaitForShown("RewardDisplay/Base/Hint");
    const std::vector<Vec2> spots = RewardSpots(part);
    ASSERT_FALSE(spots.empty()) << "no spot of " << part << " to tap: " << WhatIsSeen();
    ui.TapAt(spots[spots.size() / 2]);
    ui.Run(0.1);
    EXPECT_FALSE(ui.IsShown("RewardDisplay/Base/Hint")) << "the tap left the rewards standing";
    ui.Run(1);
    EXPECT_FALSE(RewardDisplayer::IsOpen());
    EXPECT_EQ(TalkLine() != line, passedOn) << "now \"" << TalkLine() << "\"";
  }
  ASSERT_EQ(watch.Faults().size(), passedOn ? 1U : 0U) << fmt::format("{}", fmt::join(watch.Faults(), "\n"));
  if (passedOn) EXPECT_THAT(watch.Faults()[0], testing::HasSubstr("RewardDisplay"));
  ExpectTheArms("TalkWatch", passedOn ? 1 : 0, watch);
}

INSTANTIATE_TEST_SUITE_P(Tap, TalkWatch, testing::Bool(),
                         [](const auto& info) { return info.param ? "PassedOnToTheTalk" : "KeptByTheRewards"; });

// What the menus open, as the top bar and its unfolded menu name them: each button of the top bar and its window.
struct HudWindow {
  std::string_view button, window;
};
constexpr HudWindow kHudWindows[] = {
    {"InventoryBtn", "Inventory"}, {"SkillBtn", "SkillUI"}, {"QuestBtn", "Quest"}, {"UnitStateBtn", "CharacterUI"}};
// Each entry of the menu and the window that it opens.
struct MenuEntry {
  std::string_view entry, window;
};
constexpr MenuEntry kMenuEntries[] = {{"Friends", "FriendUI"}, {"Mail", "Mailbox"},
                                      {"Ranking", "Ranking"},  {"Options", "Option"},
                                      {"Guild", "GuildUI"},    {"Collection", "Collection"},
                                      {"Pets", "PetUI"},       {"Craft", "Craft"},
                                      {"Market", "TradeShop"}, {"Dungeons", "SpecialDungeon"},
                                      {"PvP", "PvpUI"}};
constexpr auto kMenuWindows = [] {
  std::array<std::string_view, std::size(kMenuEntries)> entries;
  std::ranges::transform(kMenuEntries, entries.begin(), &MenuEntry::entry);
  return entries;
}();
// The windows that the road leaves open as the map changes: the bag and the skill book, which a map start keeps, and
// the world map, which it closes (on a fall the death window closes it first); each by the button that opens it.
struct LeftOpen {
  std::string_view way, button, window;
};
constexpr LeftOpen kLeftOpen[] = {{"what stands", "", ""},
                                  {"the bag", "InventoryBtn", "Inventory"},
                                  {"the skill book", "SkillBtn", "SkillUI"},
                                  {"the world map", "MiniMap/Map", "MapUI"}};

class MenusRoad : public ShopScenario, public testing::WithParamInterface<uint32_t> {
 protected:
  void TearDown() override {
    ReportTheRoad(road, watch ? &*watch : nullptr, "--road Menus ");
    ShopScenario::TearDown();
  }

  // The windows that stand open, whoever opened them, the latest opened last: the back key answers the last.
  std::vector<std::string> Stack() { return WindowStack(*watch); }
  // A tap that opens a window, or none if it stands open already or a layer forbids it.
  void Opening(const std::function<void()>& tap) {
    tap();
    ui.Run(1);
  }
  // What a player does to reach a button that a window covers: closes the window on top until it shows.
  bool Uncover(std::string_view button) {
    for (int most = 0; most < 6 && !ui.CanTap(button) && !Stack().empty(); ++most) CloseTheTop();
    return ui.CanTap(button);
  }
  // An entry of the unfolded menu opens its own window and no other. An entry whose window stood open already may
  // leave it or toggle it shut. Why its window could not be opened, where it could not.
  Undone OpenFromTheMenu(std::string_view entry) {
    if (!ui.IsShown("ExtendMenu")) {
      if (!Uncover("ExtendBtn")) return fmt::format("the menu's button is out of reach: {}", WhatIsSeen());
      ui.Tap("ExtendBtn");
    }
    ui.Run(0.5);
    if (!ui.Shows(entry)) return fmt::format("the menu shows no {}: {}", entry, WhatIsSeen());
    const std::set<std::string> before = OpenWindows();
    ui.TapText(entry);
    ui.Run(1);
    const std::set<std::string> after = OpenWindows();
    const std::string own(std::ranges::find(kMenuEntries, entry, &MenuEntry::entry)->window);
    std::vector<std::string> opened;
    std::ranges::set_difference(after, before, std::back_inserter(opened));
    // It opens its own window and nothing else.
    const bool ownAlone = (after.contains(own) || before.contains(own)) &&
                          std::ranges::all_of(opened, [&](const std::string& window) { return window == own; });
    watch->Expect("a menu entry opened another window than its own", ownAlone,
                  fmt::format("the menu's {} opened {}, where it opens {} alone", entry,
                              opened.empty() ? "nothing" : fmt::format("{}", fmt::join(opened, ", ")), own));
    if (!after.contains(own)) return fmt::format("{} did not open", own);
    return std::nullopt;
  }
  // Before the map changes, sometimes a window left open that the road opens for it, where it is in reach.
  void LeaveAWindowOpen() {
    std::array<std::string_view, std::size(kLeftOpen)> ways;
    std::ranges::transform(kLeftOpen, ways.begin(), &LeftOpen::way);
    const LeftOpen& left = kLeftOpen[road.Draw("  left open", ways)];
    if (!left.window.empty() && !OpenWindows().contains(std::string(left.window)) && Uncover(left.button)) {
      Opening([&] { ui.Tap(left.button); });
    }
    if (left.window.empty() || OpenWindows().contains(std::string(left.window))) return road.Did("  left open");
    road.CouldNot("  left open", fmt::format("{} did not open: {}", left.window, WhatIsSeen()));
  }
  // In the skill book, sometimes a skill tapped, whose brief shows by the book, and the book then closed.
  void TapASkillAndClose() {
    if (road.Choose("  in the book", {"nothing tapped", "a skill tapped, then the book closed"}) == 0) return;
    const Ref<SceneObject> book = SceneObject::FindAnywhere("SkillUI");
    ASSERT_TRUE(book);
    SceneObject* skill = nullptr;
    for (SceneObject* part : book->Subtree()) {
      if (!skill && part->Name().starts_with("Skill_") && RectTransform::Of(*part).IsShown()) skill = part;
    }
    ASSERT_TRUE(skill) << "the skill book shows no skill: " << WhatIsSeen();
    ui.Tap(*skill);
    ui.Run(0.5);
    EXPECT_TRUE(ui.IsShown("SkillUI/SkillBrief")) << "a tap on " << skill->Name() << " showed no brief";
    CloseTheTop();
    // The brief must go with the book, and stay gone.
    ui.Run(1.2);
  }
  // A window of the top bar or of the menu, whichever the window on top leaves in reach, opened over it.
  void OpenOverTheTop() {
    std::vector<std::string_view> reach;
    for (const HudWindow& hud : kHudWindows) {
      if (ui.CanTap(hud.button)) reach.push_back(hud.button);
    }
    if (ui.CanTap("ExtendBtn") || ui.IsShown("ExtendMenu")) reach.push_back("ExtendBtn");
    if (reach.empty()) return road.Note("  nothing in reach over it");
    const std::string_view button =
        reach[road.Draw("  over it", {"the first in reach", "the last in reach"}) == 0 ? 0 : reach.size() - 1];
    const std::vector<std::string> stood = Stack();
    if (button == "ExtendBtn") {
      OpenAMenuWindow();
    } else {
      road.Note(fmt::format("  over it: {}", button));
      Opening([&] { ui.Tap(button); });
    }
    if (Stack().size() > stood.size()) return road.Did("  over it");
    // The menu's entry of the window on top may toggle it shut, and leave nothing standing.
    road.CouldNot("  over it", fmt::format("no window opened over {}: {}", stood.back(), WhatIsSeen()));
  }
  // The menu's window `which`, over what stands; why it could not be opened, where it could not.
  Undone OpenAMenuWindow() {
    const size_t which = road.Draw("  which", {"Friends", "Mail", "Ranking", "Options", "Guild", "Collection", "Pets",
                                               "Craft", "Market", "Dungeons", "PvP"});
    Undone undone;
    Opening([&] { undone = OpenFromTheMenu(kMenuWindows[which]); });
    if (undone) {
      road.CouldNot("  which", *undone);
    } else {
      road.Did("  which");
    }
    return undone;
  }
  // The window that another is to stand over, where none stands: a window of the menu, the character window, or the
  // friends' list, which is built on demand; the side windows leave the other side's buttons in reach.
  void OpenUnderneath() {
    const size_t way = road.Draw("  under it", {"a window of the menu", "the character window", "the friends' list"});
    Undone undone;
    if (way == 0) {
      undone = OpenAMenuWindow();
    } else if (way == 2) {
      Opening([&] { undone = OpenFromTheMenu("Friends"); });
    } else if (Uncover("UnitStateBtn")) {
      Opening([&] { ui.Tap("UnitStateBtn"); });
      if (!OpenWindows().contains("CharacterUI")) undone = fmt::format("UnitStateBtn opened nothing: {}", WhatIsSeen());
    } else {
      undone = fmt::format("UnitStateBtn is out of reach: {}", WhatIsSeen());
    }
    if (undone) return road.CouldNot("  under it", *undone);
    road.Did("  under it");
  }
  // The back key closes the window on top, whoever opened it, and that one alone.
  void PressBackOnTop() { farland::PressBackOnTop(ui, *watch, Script()); }
  // A potion from the merchant, its purchase confirmed by a double tap: one request goes, one potion is bought, and
  // the bag's pane shows it.
  void BuyWithADoubleTap(sandbox::Character& anna) {
    CloseAll();
    if (NetworkClient::Instance()->MapIndex != kTown) Travel(anna, kTown);
    OpenMerchant();
    const int64_t potions = Items().GetItemCountByIndex(kPotion);
    const int asked = Script().Count(PacketID::CTS_NPC_BUY_ITEM_REQ);
    ui.Tap(Product(kPotionProduct));
    ui.Run(0.2);
    ui.Tap("Buy");
    ui.WaitForText("Buy the items in the cart?");
    ui.Run(0.3);
    DoubleTap(ui, "Button_OK");
    ui.WaitUntil([&] { return Items().GetItemCountByIndex(kPotion) > potions; }, "the purchase");
    ui.Run(1);
    ExpectOneRequest(*watch, true, Script().Count(PacketID::CTS_NPC_BUY_ITEM_REQ) - asked, "purchases");
    ExpectOneCharge(*watch, true, Items().GetItemCountByIndex(kPotion) - potions, 1);
    std::string shown;
    for (const Ref<Text>& text : InventorySlot(kPotion).Object().GetAllInChildren<Text>()) {
      if (RectTransform::Of(text->Object()).IsShown()) shown += text->PlainText() + " ";
    }
    const std::string count = std::to_string(Items().GetItemCountByIndex(kPotion));
    watch->Expect("a paid button's result is not shown", shown.find(count) != std::string::npos,
                  fmt::format("the bag's pane shows \"{}\" for {} potions", shown, count));
    Shop().ExitShop();
    ui.Run(0.8);
  }
  // The window on top, by the back key or its own close button.
  void CloseTheTop() {
    if (road.Choose("  close the top", {"by the back key", "by its X"}) == 0) {
      PressBackOnTop();
      return;
    }
    const std::string top = Stack().back();
    const Ref<SceneObject> window = SceneObject::FindAnywhere(top);
    ASSERT_TRUE(window);
    Ref<Button> close;
    for (const Ref<Button>& button : window->GetAllInChildren<Button>()) {
      if (button->Object().Name().find("Close") != std::string::npos && RectTransform::Of(button->Object()).IsShown())
        close = button;
    }
    ASSERT_TRUE(close) << top << " shows no close button: " << WhatIsSeen();
    ui.Tap(close->Object());
    ui.Run(1);
    watch->Expect("a close button left its window open", !OpenWindows().contains(top),
                  fmt::format("{} stays after a tap on its {}", top, close->Object().Name()));
  }
  // The map's start is left to settle, for the windows that it keeps to be seen standing until it has.
  void Travel(sandbox::Character& anna, int32_t map) {
    sandbox::Staging(World(), anna).MoveToMap(map);
    ui.WaitForField();
    WaitUntilFree();
    ui.WaitUntil([this] { return !watch->MapStarting(); }, "the map's start to settle", 30);
  }
  // Killed where it stands, over whatever is open, and back in the town by the death's own button.
  void Fall(sandbox::Character& anna) {
    sandbox::Staging(World(), anna).SetHp(0);
    ui.WaitForShown("DeathResult/Restart", 20);
    ui.TapWhenReady("DeathResult/Restart");
    // The town is loaded again, also for a fall in it.
    ui.WaitUntil([] { return LoadingUI::Instance()->IsShown(); }, "the way back", 20);
    ui.WaitForField();
    EXPECT_EQ(NetworkClient::Instance()->MapIndex, kTown);
    WaitUntilFree();
    ui.WaitUntil([this] { return !watch->MapStarting(); }, "the map's start to settle", 30);
  }
  // Closes all that the road opened.
  void CloseAll() {
    for (int most = 0; most < 10 && !Stack().empty(); ++most) CloseTheTop();
    EXPECT_THAT(Stack(), testing::IsEmpty()) << "windows that would not close";
  }

  Road road{GetParam()};
  std::optional<OtherPlayer> killer;
  std::optional<RoadWatch> watch;
};

TEST_P(MenusRoad, EveryWindowOpensOverTheOthersAnswersTheBackKeyAndCloses) {
  sandbox::Character& anna = EnterWithZen(100000, [this](sandbox::Character& character) {
    character.level = 30;
    // The tower climbed to its third floor today, with one entry left, its sweep and its entries to buy; diamonds to
    // pay for them.
    sandbox::ClimbTower(World(), character, 3, 1);
    character.inventory.Add(World(), kDiamond, 2000);
    // Two of her kills settled by the server, their rewards waiting on the PvP window's reward tab.
    const TBL::FLM_Vars& vars = World().Vars();
    for (int kill = 0; kill < 2; ++kill) {
      sandbox::SendMail(World(), character,
                        {.MailMessage = "Cole",
                         .MailType = static_cast<int8_t>(TBL::MailType_PvPCalculate),
                         .MailItemIndex = static_cast<int32_t>(vars.PVP_PlayerKill_ItemIndex),
                         .MailItemCount = std::max<int64_t>(vars.PVP_PlayerKill_ItemCnt, 1)},
                        vars.PVPRestoration_CalculateStorageTime);
    }
    // Experience lost in three falls, kept for an hour, to buy back; no free restoration is left.
    sandbox::SheetOf(character).ResetExpFreeCount = 0;
    for (int32_t seq = 1; seq <= 3; ++seq) {
      character.Get<sandbox::ExpLosses>().kept.push_back(
          {.loss = {.Seq = 700 + seq, .RemainSec = 3600, .LossExp = 30, .RestoreCost = 40},
           .endsAt = sandbox::World::UnixNow() + 3600});
    }
  });
  // The player who killed her last, standing in the meadow, on whom she may take her revenge.
  killer.emplace(ui, sandbox, kGunner, "Bobby");
  killer->Character().level = 30;
  sandbox::Staging(World(), killer->Character()).MoveToMap(kMeadow);
  killer->EnterWorld();
  sandbox::RecordPvpKill(World(), killer->Character(), anna, 0);
  ui.WaitUntil([] { return PvpManager::Instance()->PvpHistoryDictionary().Count() > 0; }, "her death in the history");
  watch.emplace(ui, nullptr, MapStartCloses);
  watch->CountRequestsBy([this] { return CountRequests(Script()); },
                         [this](size_t from) { return RequestsFrom(Script(), from); });
  // A move that could not be made is told, and another drawn in its place.
  int refused = 0;
  for (int step = 0, redrawn = 0; step < 14; ++step) {
    Undone undone;
    switch (road.Draw(
        "then", {"a window of the top bar", "a window of the menu", "the back key", "a purchase with a double tap",
                 "a teleport", "a fall", "a window over another, then the back key", "a paid button"})) {
      case 0: {
        const std::string_view button =
            kHudWindows[road.Draw("  which", {"bag", "skills", "quests", "character"})].button;
        if (Uncover(button)) Opening([&] { ui.Tap(button); });
        if (!OpenWindows().contains(std::string(std::ranges::find(kHudWindows, button, &HudWindow::button)->window))) {
          undone = fmt::format("{} opened nothing: {}", button, WhatIsSeen());
          road.CouldNot("  which", *undone);
          break;
        }
        road.Did("  which");
        if (button == "SkillBtn" && Stack().back() == "SkillUI") TapASkillAndClose();
        break;
      }
      case 1: undone = OpenAMenuWindow(); break;
      case 6: {
        // A second window over the first, where the layers let it stand there; the back key closes the second alone.
        if (Stack().empty()) OpenUnderneath();
        if (!Stack().empty()) OpenOverTheTop();
        if (const std::vector<std::string> stack = Stack(); stack.size() > 1) {
          const std::string& top = stack.back();
          const std::string& under = stack[stack.size() - 2];
          road.Note(fmt::format("  two windows stand, {} over {}", top, under));
          if (watch->BuiltOnDemand(top) || watch->BuiltOnDemand(under)) {
            road.Met("  two windows stand, one of them built on demand");
          }
        } else {
          undone = fmt::format("no two windows stand: {}", WhatIsSeen());
        }
        PressBackOnTop();
        break;
      }
      case 2: PressBackOnTop(); break;
      case 3: BuyWithADoubleTap(anna); break;
      case 4:
        LeaveAWindowOpen();
        Travel(anna, road.Choose("  to", {"the meadow", "the town"}) == 0 ? kMeadow : kTown);
        break;
      case 5:
        LeaveAWindowOpen();
        Fall(anna);
        break;
      case 7: {
        CloseAll();
        PaidButtons paid(ui, road, *watch, Script(), anna);
        switch (
            road.Draw("  which", {"the tend tree's Raise", "a restoration", "a cash shop purchase", "the tower's sweep",
                                  "a tower entry bought", "revenge", "a market purchase", "a tower floor entered"})) {
          case 0: paid.RaiseATendNode(); break;
          case 1:
            // The button shows while a loss is left to restore; away from the town it says where losses are
            // restored, and opens nothing.
            if (ui.CanTap("RestorationBtn") && NetworkClient::Instance()->MapIndex != kTown) {
              ui.Tap("RestorationBtn");
              ui.Run(0.6);
              EXPECT_TRUE(ui.Shows("Losses can be restored only in town."));
              EXPECT_THAT(OpenWindows(), testing::IsEmpty());
              Travel(anna, kTown);
            }
            paid.RestoreTheFirstLoss();
            break;
          case 2: paid.BuyACashPackage(); break;
          case 3: paid.SweepTheTower(); break;
          case 4: paid.BuyATowerEntry(World()); break;
          case 5: paid.TakeRevenge(*killer); break;
          case 6: paid.BuyFromTheMarket(World()); break;
          case 7: paid.EnterTheNextFloor(World()); break;
        }
        undone = paid.Undone();
        refused += paid.Refused();
        if (undone) {
          road.CouldNot("  which", *undone);
        } else {
          road.Did("  which");
        }
        break;
      }
    }
    if (!undone) {
      road.Did("then");
      continue;
    }
    road.CouldNot("then", *undone);
    if (redrawn++ < 8) --step;
  }
  CloseAll();
  // With every window closed, the back key has nothing to answer.
  PressBackOverNothing(ui, *watch, Script());
  ExpectSameItems(anna);
  ExpectTheRow("Menus", road, *watch);
  // The server refused nothing but what the road had it refuse.
  const std::string logged = LoggedText();
  int refusals = 0;
  for (size_t at = logged.find("The server refused"); at != std::string::npos;
       at = logged.find("The server refused", at + 1)) {
    ++refusals;
  }
  EXPECT_EQ(refusals, refused) << logged;
}

INSTANTIATE_TEST_SUITE_P(Seed, MenusRoad, testing::ValuesIn(SuiteSeedsOf("Menus")),
                         [](const auto& info) { return std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(Given, MenusRoad, testing::ValuesIn(GivenRoadSeeds()),
                         [](const auto& info) { return std::to_string(info.param); });

// The map start's watch itself: each window that a map's start closes, and each that it keeps, stands open as a map
// starts, one after another, and the watch finds each closed, or still open until the map has settled, as it must be.
class MapStartWatch : public ShopScenario {
 protected:
  // The window whose object bears that name, built now if it waits to be built on demand.
  static Ref<WindowBase> WindowNamed(std::string_view name) {
    for (const Ref<OnDemandLayout>& waiting : OnDemandLayout::Waiting()) {
      const std::string* root = waiting->Root().Get("name");
      const std::string* component = waiting->Root().Get("component");
      if (root && component && *root == name) return WindowBase::OfClass(*component);
    }
    for (SceneObject* root : SceneObject::Roots()) {
      for (const Ref<WindowBase>& window : root->GetAllInChildren<WindowBase>()) {
        if (window->Object().Name() == name) return window;
      }
    }
    return nullptr;
  }
};

TEST_F(MapStartWatch, FindsEveryWindowOfItsListsAsAMapStartLeavesIt) {
  sandbox::Character& anna = EnterWithZen(100000, [](sandbox::Character& character) { character.level = 30; });
  RoadWatch watch(ui, nullptr, MapStartCloses);
  std::vector<std::string_view> windows(std::begin(kMapStartCloses), std::end(kMapStartCloses));
  windows.insert(windows.end(), std::begin(kMapStartKeeps), std::end(kMapStartKeeps));
  int32_t map = kTown;
  for (const std::string_view name : windows) {
    const Ref<WindowBase> window = WindowNamed(name);
    ASSERT_TRUE(window) << "no window is named " << name;
    window->Open();
    ui.Run(0.5);
    ASSERT_TRUE(window->Opened()) << name << " did not open: " << WhatIsSeen();
    map = map == kTown ? kMeadow : kTown;
    sandbox::Staging(World(), anna).MoveToMap(map);
    ui.WaitForField();
    WaitUntilFree();
    ui.WaitUntil([&] { return !watch.MapStarting(); }, "the map's start to settle", 30);
    window->Close();
    ui.Run(0.5);
  }
  EXPECT_THAT(watch.Faults(), testing::IsEmpty());
  ExpectTheArms("MapStartWatch", 0, watch);
}

// A kept window that shuts a moment after the map's start has finished, as a late listener of it would shut it, is
// told: the watch looks until the map has settled, not at the start's first frame alone.
TEST_F(MapStartWatch, TellsAKeptWindowThatShutsAMomentAfterTheStart) {
  sandbox::Character& anna = EnterWithZen(100000, [](sandbox::Character& character) { character.level = 30; });
  RoadWatch watch(ui, nullptr, MapStartCloses);
  const Ref<WindowBase> bag = WindowNamed("Inventory");
  ASSERT_TRUE(bag);
  bag->Open();
  ui.Run(0.5);
  ASSERT_TRUE(bag->Opened());
  Scope faulty;
  std::optional<double> finished;
  Hear<MapStartFinished>(&faulty, [&] { finished = Clock::UnscaledNow(); });
  ui.AfterEachFrame(&faulty, [&] {
    if (finished && Clock::UnscaledNow() - *finished > 0.5 && bag->Opened()) bag->Close();
  });
  sandbox::Staging(World(), anna).MoveToMap(kMeadow);
  ui.WaitForField();
  ui.WaitUntil([&] { return !watch.MapStarting(); }, "the map's start to settle", 30);
  ASSERT_EQ(watch.Faults().size(), 1U) << fmt::format("{}", fmt::join(watch.Faults(), "\n"));
  EXPECT_THAT(watch.Faults()[0], testing::HasSubstr("a map start closed a window that it keeps: Inventory closed"));
}

}  // namespace
}  // namespace farland
