#pragma once

#include <cstdint>

#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "engine/scene/engine.h"
#include "support/checked_ptr.h"

namespace farland {

// The steps of entering a map, as the field controller takes them. The windows that show the field each hear those
// they follow, in their own folders; where one step must come before another, they are told apart.

// A map has been loaded into the world and its start begins: the windows put away what belonged to the last map (the
// tower mode's display, the left menu's exit, the search list and its tab), and the open menus close.
struct MapStartBegun {};

// Then the field stands clear for the new map: what waited for it may open (the snake tower's page after a next
// floor), and the minimap drops the last map's quest marks.
struct MapStartCleared {};

// The field asks the server to let the player into the map: a snake tower run that was still going ends.
struct FieldEntryAsked {};

// The server let the player in, before their entity stands: the special dungeons set their clocks from the dungeon's
// time left and the colosseum's round.
struct FieldEntryAnswered {
  int64_t DungeonRemainSec = 0;
  int32_t ColosseumRoundIndex = 0;
};

// The server let the player in: their own entity stands in the map, and as much of the map's finish as needs no wait
// has run. The HP alarm starts anew for the new unit; the quest dialogue looks for the event of the next main quest.
struct FieldEntered {};

// The map is about to be shown: the quest's walking mark, the map's name, the left menu's party tab. The loading
// screen goes after these, once `MapStartPending` turns false.
struct MapShown {
  Checked<const TBL::FLM_Stage::Stage> Stage;  // Null for a map that the tables do not know.
};

// The map's start is over, with the first entry's settling and the runner's reward: the cash shop looks, once a
// session, for store purchases that wait.
struct MapStartFinished {};

// The first entry after choosing a character has settled: what waited for the character to stand in the field shows
// (the bag's weight notice and bar, the tend's buff, the battle power).
struct FirstEntrySettled {};

// The first entry after choosing a character asks the server for the lists that the windows need, one step at a time,
// before its map is shown. The quest window hears these steps: at the start it replays the directing of the main
// quest under way, after the missions it marks their boards, and after the last request it starts the first quest.
struct FirstEntryDataBegun {};
struct FirstEntryMissionsListed {};
struct FirstEntryDataAnswered {};

// True from a map's start until the map is shown; the loading screen, which brought the map in, stays up while it
// holds.
inline Observable<bool>& MapStartPending() {
  struct Holder {
    Observable<bool> pending{false};
  };
  return EngineLocal<Holder>().pending;
}

}  // namespace farland
