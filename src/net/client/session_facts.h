#pragma once

namespace farland {

// Turns of the game session that the field and the start-up screens follow; the client names neither.

// A lost connection has been logged in again: the field repeats the entry that the loss cut short.
struct SessionResumed {};

// Another game server has taken the player in, with the map that the answer named (`NetworkClient::MapIndex`): the
// loading screen comes up for it, and the field's play stops until the map is entered.
struct ServerMoveLoggedIn {};

// The player leaves her character for the character list: what the field drew for the character goes, before the
// request goes out.
struct CharacterSelectAsked {};

}  // namespace farland
