#pragma once

#include <cstdint>

#include "support/enum_names.h"

namespace farland {

// What the player has just done on a screen that the tutorial or a content guide walks through. 8 is no event.
FARLAND_ENUM(TutorialType, int32_t, OPENINVENTORY = 0, OPENPOLY = 1, OPENENCHANT = 2, SETENCHANTITEM = 3,
             DOENCHANTITEM = 4, DOEQUIPITEM = 5, DOUSEITEM = 6, DOCHANGEPOLY = 7, DOJOYPADMOVE = 9, DOAUTOTOGGLE = 10,
             CLICKQUESTMOVE = 11, CLICKSTATEBUTTON = 12, CLICKSTATETAP = 13, CLICKSTATEDETAIL = 14, OPENSKILLUI = 15,
             CLICKSKILL = 16, CLICKITEM = 17, CLICKQUICKSLOT = 18, CLICKENCHANTITEM = 19, OPENSHOP_USE = 20,
             SHOPCARTENTER = 21, SHOPBUYITEM = 22, OPENEXTENDMENU = 23, OPENGUILDMENU = 24, NEXTBTN = 25, OPENMAP = 26,
             OPENPOLYFAST = 27, OPENPOLYFASTTAPMENU = 28, SELECTPOLYFASTTAPMENU = 29, SELECTPOLYFASTSLOT = 30,
             DOPOLY = 31, OPENQUICKSLOTSETTING = 32, CLICKQUICKSLOTAUTO = 33, CLICKQUICKSLOTLONGAUTO = 34,
             OPENDUNGEON = 35, ENTERDUNGEON = 36, SELECTPOLYLEVELTAP = 37, OPENTENDTREE = 38, OPENSPECIALCASHSHOP = 39,
             SELECTCASHSHOPGACHAMENU = 40, CASHSHOPBUYOPEN = 41, CASHSHOPBUYEND = 42, OPENPET = 43, OPENCRAFT = 44,
             CASHSHOPBUYCLOSE = 45, CASHSHOBUYSTART = 46, SELECTPETHAVE = 47, SHOPBUYEND = 48, CLOSESHOP = 49,
             CLOSEMAP = 50, CLICKSTATECLOSEBUTTON = 51, CLICKSHOPTAPUSE = 52, CLICKSHOPTAPEQUIP = 53,
             CLICKSHOPTAPSKILLBOOK = 54, CLICKSHOPTAPSELL = 55, SELECTDUNGEONCHALLENGETAP = 56,
             CLICKSELECTVIEWPOLY = 57, CLICKSELECTABILITYPOLY = 58, CLICKSELECTVIEWPOLYSLOT = 59,
             CLICKSELECTABILITYPOLYSLOT = 60, CLICKSELECTVIEWPOLYACCEPT = 61, CLICKSELECTABILITYPOLYACCEPT = 62,
             CLICKMAPQUICKMOVE = 63, CLICKMAPNPCSLOT = 64);

// Published where it happens; the tutorial and the content guides hear it. `questItemIndex` is the item that an
// item-use answer names, or the bag's chosen item that a tap on a quick slot puts there; -1 for every other event.
struct TutorialEvent {
  TutorialType type;
  int32_t questItemIndex = -1;
};

// The events that only the content guides are told of: the screens of contents that unlock after the tutorial.
constexpr bool IsContentGuideEvent(TutorialType type) {
  const auto value = static_cast<int32_t>(type);
  return type == TutorialType::OPENPOLY || (value >= 35 && value <= 47) ||
         type == TutorialType::SELECTDUNGEONCHALLENGETAP;
}

}  // namespace farland
