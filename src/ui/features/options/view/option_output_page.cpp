/*
 * Ties on/off toggle pairs to single bytes of the output record and, for the player panel, the
 * names and the loot titles, passes the choice on to the running game. RadioPair writes the byte
 * first and calls the effect after it, so once the page is ready an effect that reads the record
 * finds the new choice. Pairs bound without an effect just store their byte.
 */
#include "ui/features/options/view/option_output_page.h"

#include "engine/canvas/toggle.h"
#include "engine/scene/layout_registry.h"
#include "ui/features/character/view/player_data_ui.h"
#include "world/entities/entity_manager.h"

namespace farland {
namespace {

OptionPage::Field OutputByte(uint8_t OutputOption::*member) { return OptionByte(&OptionManager::outputOption, member); }

}  // namespace

FARLAND_COMPONENT(Option_OutputPage);

// The pair for other players' pets stands in the layout with no field behind it.
void Option_OutputPage::ConfigureObservers() {
  // The panel follows what is stored, so before the page is ready it takes the stored choice.
  RadioPair(_CharacterInfoOn, _CharacterInfoOff, OutputByte(&OutputOption::playerInfo), [](int) {
    // The argument goes unused because a write is dropped until `_Init`, and the record may then
    // differ from it.
    const auto panel = PlayerDataUI::Instance();
    if (panel && OptionManager::InstanceExists()) {
      panel->HidePlayerInfo(OptionManager::Instance()->outputOption.playerInfo != 0);
    }
  });
  // The effect gets the pair's own 1 or 0 instead of the stored byte: a stored 5 shows On, and On
  // passes 1.
  RadioPair(_CharacterNameOn, _CharacterNameOff, OutputByte(&OutputOption::playerName), [](int on) {
    if (OptionManager::InstanceExists()) OptionManager::Instance()->ShowPlayerTitles(on != 0);
  });
  RadioPair(_DropItemOn, _DropItemOff, OutputByte(&OutputOption::dropItemName), [this](int) {
    // `_Init` keeps the refresh from running while the stored choice is being shown.
    if (const auto entities = EntityManager::Instance(); entities && _Init) entities->CheckItemTitle();
  });
  RadioPair(_NpcNameOn, _NpcNameOff, OutputByte(&OutputOption::npcName), [](int on) {
    if (OptionManager::InstanceExists()) OptionManager::Instance()->ShowNpcTitles(on != 0);
  });
  RadioPair(_OtherPCNameOn, _OtherPCNameOff, OutputByte(&OutputOption::otherPCName), [](int on) {
    if (OptionManager::InstanceExists()) OptionManager::Instance()->ShowOtherPlayerTitles(on != 0);
  });
  RadioPair(_NpcSpeciesOn, _NpcSpeciesOff, OutputByte(&OutputOption::speciesView));
  RadioPair(_CriticalFXOn, _CriticalFXOff, OutputByte(&OutputOption::critical));
  RadioPair(_EvadeFXOn, _EvadeFXOff, OutputByte(&OutputOption::miss));
  RadioPair(_DamageFXOn, _DamageFXOff, OutputByte(&OutputOption::damage));
  RadioPair(_ExpFXOn, _ExpFXOff, OutputByte(&OutputOption::exp));
  RadioPair(_GoldFXOn, _GoldFXOff, OutputByte(&OutputOption::gold));
  RadioPair(_CameraShakeOn, _CameraShakeOff, OutputByte(&OutputOption::cameraShake));
}

}  // namespace farland
