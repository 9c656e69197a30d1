# Fails when a source file includes from a layer above its own. Run as `cmake -DROOT=<project> -P check_layers.cmake`.

set(game "rules/|data/state/|net/client/|net/dispatch/|assets/|platform/|ui/|startup/|world/|field/|solo/|tools/|app/")

# forbid(<folder> <regex>): no include of the folder may start with the regex; a file's path stands for itself alone.
function(forbid folder pattern)
  if(folder MATCHES "\\.(h|cpp)$")
    set(files ${ROOT}/${folder})
  else()
    file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  endif()
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^#include ${pattern}")
    if(lines)
      message(SEND_ERROR "${file} reaches above its layer: ${lines}")
    endif()
  endforeach()
endfunction()

forbid(src "\"(sandbox/|tests/|content/)")
forbid(src/support "\"(engine/|foundation/|protocol/|net/|data/|${game})")
forbid(src/engine "\"(foundation/|protocol/|net/|data/|${game})")
forbid(src/foundation "\"(protocol/|net/|data/|${game})")
forbid(src/protocol "\"(net/|data/|${game})")
forbid(src/net/transport "\"(data/|${game})")
forbid(src/net/dormant "\"(data/|${game})")
forbid(src/data/tables "\"(${game})")
forbid(sandbox "\"(${game})")
# data/ reaches no screen, framework, world or patch.
forbid(src/data "\"(assets/|platform/|ui/framework/|startup/|world/|tools/|app/)")
# The solo simulation reads stores and the field, never a screen.
forbid(src/solo "\"ui/")
# A handler that fills a feature's store stands in that feature's folder; net/ names no feature.
forbid(src/net "\"ui/features/")
foreach(folder support foundation protocol net data rules assets platform ui startup world field solo tools)
  forbid(src/${folder} "<SDL")
endforeach()

# The item store holds the bag's facts and its handlers stand in its feature, so the net reads no item window.
forbid(src/net "\"ui/features/items/")
# The world and the field name no feature, start-up screen or tool. They read the player's settings, the power-saving
# state, the quest records (quest_progress.h) and the runner's reward from data/state; the party's and the guild's
# stores offer what the title bars colour by and what the field shares with them (world/units/unit_relations.h); a
# window or store that the field opens or tells hears its facts (npc_taps.h, field_touches.h, death_facts.h,
# field_entry_facts.h, action_button.h...) or offers itself (field_touches.h, worn_items.h, item_uses.h, field_scene.h);
# the loading screen hears the world's map load, and a developer's switch offers the echo of blows (damage_echo.h).
forbid(src/world "\"(ui/features/|startup/|tools/)")
forbid(src/field "\"(ui/features/|startup/|tools/)")

# The interface framework reaches no feature: a feature offers itself to it, or hears what it publishes. The
# developers' panels are windows of it, and hear it the same way (BalanceToolAsked).
forbid(src/ui/framework "\"(ui/features/|tools/)")

# data/ reaches no feature and no field.
forbid(src/data "\"(ui/|field/)")

# The game's base stands below the features: a feature registers with it (field/first_entry_steps.h, npc_taps.h,
# item_uses.h) or hears its facts, and the session tells the screens through facts or callbacks.
forbid(src/platform "\"(ui/features/|field/|startup/|tools/)")
forbid(src/data "\"solo/")
forbid(src/rules "\"ui/features/")
forbid(src/assets "\"ui/features/")
forbid(src/net "\"(startup/|field/|tools/)")

# Within the base each folder stands on those below it: platform, assets, net, data, rules, world, solo, field. The
# session hears the stores, the world and the simulation through what they offer it (NetworkClient::OfferAccount,
# OfferStandIn, NetworkChat::OfferArrival) and tells them through facts (session_facts.h); the stores reach no rule; the
# simulation tells the world how units face (Unit2D::OfferPlacedFacings), and the field hands the simulation what it
# asks of the field (tiny_net_processor::FieldSide); the field controller is the world's record of its targets and
# offers the world what the units ask of it (world/targeting/field_targets.h, attack_offers.h).
forbid(src/net "\"data/state/")
forbid(src/net "\"rules/")
forbid(src/net "\"world/")
forbid(src/net "\"solo/")
forbid(src/data "\"rules/")
forbid(src/world "\"solo/")
forbid(src/world "\"field/")
forbid(src/solo "\"field/")

# A feature's state (its store, commands, handlers, facts and records) shows nothing: it never includes a view, of
# its own feature or another's, and neither does the game's base.
forbid("src/ui/features/*/state" "\"ui/features/[^/\"]+/view/")
foreach(folder rules assets data net platform solo)
  forbid(src/${folder} "\"ui/features/[^/\"]+/view/")
endforeach()

# The start-up's screens stand above the features and the framework, as the wiring does: they fill the features'
# stores and hear the facts they follow (the login, the loading screen), and nothing of the interface or the tools names
# a start-up screen; the session hands over how to reach them at wiring (net/client/session_screens.h).
foreach(folder ui tools rules assets solo)
  forbid(src/${folder} "\"startup/")
endforeach()

# The tutorial's step hook reaches the windows of other features by their layout paths, by what they answer they show
# (ui/framework/shown_control.h) and by the holds and asks they hear (ui/framework/tutorial_event.h).
forbid(src/ui/features/mission/view/tutorial_hook.cpp
       "\"ui/features/(cash_shop|character|chat|dungeon|events|guild|items|map|options|party|pets|pvp|quest|shop)/")
# The rest of the mission feature (the tutorial's overlay and steps, the guides, the tips' links, the missions' tabs and
# rows) reaches them the same way, by the class that a layout names (WindowBase::OfClass) and by the facts that the quest
# window hears (mission_facts.h); it reads the quest's and the guild's stores, and draws with the framework's shared
# parts (the slot effect, the tracker's colours, the guild mark). Its mission row fills the reward cells of the quests'
# reward layout, which build on the item slot of the items' view.
file(GLOB_RECURSE mission_files ${ROOT}/src/ui/features/mission/*.h ${ROOT}/src/ui/features/mission/*.cpp)
foreach(file IN LISTS mission_files)
  file(STRINGS ${file} lines REGEX "^#include \"ui/features/(cash_shop|character|chat|dungeon|events|guild|items|map|options|party|pets|pvp|quest|shop)/view/")
  if(file MATCHES "/mission/view/mission_item_slot\\.h$")
    list(REMOVE_ITEM lines "#include \"ui/features/quest/view/quest_reward_cell.h\"")
  endif()
  if(lines)
    message(SEND_ERROR "${file} reaches another feature's window: ${lines}")
  endif()
endforeach()

# The game's base shows no window itself: it tells and asks through the prompts that the popups offer
# (platform/screen_prompts.h), publishes facts that the windows hear (field/tutorial_event.h among them), or reads
# what the interface offers it (the floating layouts, the darkness).
foreach(folder rules assets data net platform solo world field)
  forbid(src/${folder} "\"ui/framework/")
endforeach()

# The developers' tools stand above the features, beside the wiring: they fill what a feature offers them (the chat's
# commands, chat_cheats.h, which the wiring hands over) and hear the framework's facts, and nothing of the interface
# or the game's base names a tool.
foreach(folder ui rules assets data net platform solo world field)
  forbid(src/${folder} "\"tools/")
endforeach()
