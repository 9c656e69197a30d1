#pragma once

#include <functional>

#include "engine/scene/ref.h"

namespace farland {

// The order in which a full-screen window closes the others.
enum class CloseAllTurn {
  Map,
  Shop,
  Options,
  Quest,
  CashShop,
  SpecialCashShop,
  CharacterInfo,
  Craft,
  Pet,
  Poly,
  Mail,
  Guild,
  Pvp,
  SpecialDungeon,
  Chat,
  TradeShop,
  TendTree,
  BuffDetail,
  TopMenu,
  PartySettings,
  QuestAdvice,
  Collection,
  Enchant,
  Count,
};

class CloseAll {
 public:
  // `close` is called whether or not the window is open, and may itself open and close windows.
  static void Join(Owner window, CloseAllTurn turn, std::function<void()> close);
  static void Run();
};

}  // namespace farland
