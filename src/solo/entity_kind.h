#pragma once

// What a solo entity stands for is the world's own EEntityKind: None, Pc, Npc or Item.
#include "rules/entity_enums.h"
