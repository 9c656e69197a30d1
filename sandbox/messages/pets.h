#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "sandbox/game/account.h"

namespace farland::sandbox {

// The forms and pets of one character, and what it wears and has at its side.
struct Collection {
  struct Form {
    int32_t count = 0;
    int32_t level = 0;
  };
  std::map<int32_t, Form> forms;
  std::map<int32_t, int32_t> pets;
  std::vector<int32_t> recentForms;  // oldest first
  std::vector<int32_t> recentPets;
  int32_t view = 0;  // the form whose look the character has, 0 for its own
  int32_t ability = 0;
  int32_t lastView = 0;  // the choices the next change applies
  int32_t lastAbility = 0;
  int32_t pet = 0;
};

inline Collection& CollectionOf(Character& character) { return character.Get<Collection>(); }

class World;

// Back to the character's own look and abilities: a form lasts as long as its buff.
void EndForm(World& world, Character& character);

}  // namespace farland::sandbox
