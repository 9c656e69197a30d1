// Buffs, HP and MP, levels, alignment and the rewards of a kill.

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "net/dispatch/register.h"
#include "platform/services/service_manager.h"
#include "protocol/messages/battle_system.h"
#include "protocol/messages/unit_state.h"
#include "solo/tiny_net_processor.h"
#include "world/entities/entity_manager.h"
#include "world/entities/known_unit.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int kLevelsBetweenReports = 5;
constexpr int kQuietLevel = 9;  // Reaching it is not celebrated.

// The character, when the id is that of the player's own entity.
Ref<CharacterInfo> OwnCharacter(int32_t entityId) {
  // Handlers use a null result as the test for "not mine", which also covers the time before the
  // entities exist.
  const auto entities = EntityManager::Instance();
  return entities && entities->MyEntityId == entityId ? CharacterInfo::Instance() : nullptr;
}

void TakeLevel(CharacterInfo& character, const LevelInfo& level) {
  CharInfoClient& values = character.CharInfo;
  // Compared before CharLv is set below, or the level would never look higher. Going from 11 to 12
  // takes the packet's experience; a repeated 12 or a fall to 11 keeps the present one.
  if (level.CurLevel() > values.CharLv.Get()) values.CharExp.Set(level.CurExp());
  values.CharLv.Set(level.CurLevel());
  if (const auto me = EntityManager::MyUnit()) {
    character.SetUnitAblilityData(me->EntityType, level.CurLevel());
    me->Stat.CurHP = level.MaxHP();
    me->Stat.CurMP = level.MaxMP();
  }
  // HP and MP are filled to their maximum on the unit and here alike; without a unit on the map,
  // the character's values still follow.
  values.CharHp.Set(level.MaxHP());
  values.CharMp.Set(level.MaxMP());
}

// A fall in level is published too, with Raised false: PreLevel 12 and CurLevel 11, for example.
void Celebrate(const LevelInfo& level) {
  if (level.CurLevel() == kQuietLevel) return;
  Publish(LevelUpCelebrated{
      .Level = level.CurLevel(), .PreLevel = level.PreLevel(), .Raised = level.PreLevel() < level.CurLevel()});
}

}  // namespace

// Unlike the others, it does not wait for the field to be in play.
FARLAND_HANDLER(STC_BUFF_BRC, packet) {
  if (const auto battle = Battle::Instance()) battle->BuffEntity(packet.EntityId(), *packet.BuffData());
}

FARLAND_HANDLER(STC_CHANGE_STATINFO_BRC, packet) {
  if (const auto battle = Battle::InPlay()) battle->ChangeBattleStatInfo(packet);
}

FARLAND_HANDLER(STC_CHANGE_HP_MP_NTF, packet) {
  const auto character = OwnCharacter(packet.EntityID());
  if (!character) {
    // Another entity's packet only updates the HP and MP shown for a known unit, and none of the
    // player's own values.
    if (const auto unit = KnownUnit(packet.EntityID())) unit->SetPartyHpMp(packet.HP(), packet.MP(), false, 0, 0);
    return;
  }
  // A change of 0 leaves that value alone, so a packet about HP does not touch MP. The stored
  // value stops at 0: an HP of -5 is kept as 0, while SetDamage below still gets -5.
  if (packet.ChangeHP() != 0) character->CharInfo.CharHp.Set(std::max(0, packet.HP()));
  if (packet.ChangeMP() != 0) character->CharInfo.CharMp.Set(std::max(0, packet.MP()));
  if (const auto me = EntityManager::MyUnit()) {
    me->SetDamage(me->EntityId, packet.ChangeHP(), packet.HP(), packet.ChangeMP(), packet.MP(), DamageType::Normal);
  }
  solo::tiny_net_processor::OnHPMPChanged(packet.HP(), packet.MP());
}

FARLAND_HANDLER(STC_LEVEL_UP_BRC, packet) {
  const auto character = OwnCharacter(packet.EntityId());
  if (!character) return;
  const LevelInfo& level = *packet.LevelData();
  // Comes before the facts are published, so the character already holds the new level when they
  // go out.
  TakeLevel(*character, level);
  // Levels 10 and 15 are logged, 12 is not.
  if (level.CurLevel() % kLevelsBetweenReports == 0 && ServiceManager::InstanceExists()) {
    ServiceManager::Instance()->EventLog().Log("levelUp", {{"level", level.CurLevel()}});
  }
  Celebrate(level);
  Publish(LevelUpTaken{.level = level.CurLevel()});
  solo::tiny_net_processor::On_STC_LEVEL_UP_BRC();
  Publish(LevelUpTold{.level = level.CurLevel()});
}

FARLAND_HANDLER(STC_ENTITY_KILL_REWARD_NTF, packet) {
  if (!Battle::InPlay()) return;
  Battle::GetRewardProcess(packet.AddMoney(), packet.Exp());
  // The reward may come without a money item, and one whose ItemSeq is not positive is not applied
  // to the bag.
  if (const auto money = packet.MoneyItem(); money && money->ItemSeq() > 0) {
    ItemManager::Instance()->Apply(*money, ItemAnswer::Gain);
  }
}

FARLAND_HANDLER(STC_BOOST_CHANGE_NTF, packet) {
  if (const auto character = CharacterInfo::Instance()) character->CharInfo.Boost.Set(packet.TotBoost());
}

FARLAND_HANDLER(STC_SELF_DEFENSE_TEND_NTF, packet) {
  // The player's own alignment is kept twice, on the character and on the unit; for anyone else
  // only the unit and its title bar change.
  if (const auto character = OwnCharacter(packet.EntityID())) character->TakeTend(packet.Tend());
  const auto unit = KnownUnit(packet.EntityID());
  if (!unit) return;
  unit->Tend.Set(packet.Tend());
  if (const auto title = unit->TitleUI()) title->UpdateTend(packet.Tend());
}

FARLAND_HANDLER(STC_UPDATE_TEND_VALUE_NTF, packet) {
  const auto character = OwnCharacter(packet.EntityID());
  if (!character) return;
  // Raised before TakeTend, so that whatever the new alignment sets off already finds the flag up.
  UserInfo::Instance()->IsTendColorStop = true;
  character->TakeTend(packet.Tend());
}

FARLAND_HANDLER(STC_WEALTH_STAT_NTF, packet) {
  const auto character = CharacterInfo::Instance();
  if (!character) return;
  // Stored first, then the ability data is set again at the unchanged level, the same call that
  // TakeLevel makes for a new one.
  character->CharExStatsData->StatExCha = packet.Value();
  if (const auto me = EntityManager::MyUnit()) {
    character->SetUnitAblilityData(me->EntityType, character->CharInfo.CharLv.Get());
  }
}

FARLAND_HANDLER(STC_ETC_POLY_INFO_NTF, packet) {
  // The present and the last form each have a view index and an ability index; all four are
  // replaced together, so no pair mixes old and new.
  UserInfo& user = *UserInfo::Instance();
  user.NowPolyViewIndex = packet.PolyIndex();
  user.NowPolyAbilityIndex = packet.AbilityPolyIndex();
  user.LastPolyViewIndex = packet.LastPolyIndex();
  user.LastPolyAbilityIndex = packet.LastAbilityPolyIndex();
}

FARLAND_EMPTY_HANDLER(STC_DELETE_BUFF_ACK);
FARLAND_REFUSAL_HANDLER(STC_DELETE_BUFF_NAK);
FARLAND_EMPTY_HANDLER(STC_STAT_INFO_BRC);
FARLAND_EMPTY_HANDLER(STC_BATTLE_STATINFO_BRC);

}  // namespace farland
