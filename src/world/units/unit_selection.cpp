/*
 * Builds a unit's title bar and changes title, outline and material as the unit is clicked,
 * targeted or changes sides. SetUnitTitle asks the scene for the bar that suits the species, then
 * leaves its look to OnUnitTitleUICheck, which can be called again whenever party, guild or team
 * change. OnClickted and OnTargeted share ShowSelection for the body and ShowTitleAsSelected for
 * the bar, and treat town NPCs apart. The title bar may be null throughout, so each use of it is
 * guarded.
 */
#include "data/state/option_manager.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "foundation/facts.h"
#include "rules/classifications.h"
#include "world/map/battle_scene_controller.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_facts.h"
#include "world/units/unit_relations.h"

namespace farland {
namespace {

constexpr Color kClickedOutline = Color::Bytes(255, 255, 255, 112);
constexpr Color kTargetedOutline = Color::Bytes(255, 0, 0, 112);

std::string TownNpcTitle(const TBL::FLM_Unit::Unit& row) {
  const std::string name = ToLocales(row.Name);
  return IsNoneText(row.TitleLocale) ? name : name + "\n" + ToLocales(row.TitleLocale) + "\n";
}

std::string MonsterTitle(const TBL::FLM_Unit::Unit& row) {
  std::string text = ToLocales(row.Name);
  // With the option at 1 the species follows the name, as in "Wolf (Beast)"; a title, if there is
  // one, goes on a line of its own.
  if (const auto options = OptionManager::Instance(); options && options->outputOption.speciesView == 1) {
    text += " (" + ToLocales(EnumName(row.SpeciesType)) + ")";
  }
  return IsNoneText(row.TitleLocale) ? text : text + "\n" + ToLocales(row.TitleLocale);
}

}  // namespace

void Unit2D::SetUnitTitle(const GenerateUserInfo* generateUserInfo) {
  const auto row = TableManager::GetUnit(EntityType);
  if (!row) return;
  const bool townNpc = SpeciesType == TBL::SpeciesType_TownNpc;
  const bool nameless = townNpc && UnitType == TBL::UnitType_Pet;
  // Set before the scene is asked for, so the name is there even when no bar can be made. Players
  // and town pets keep the NickName they already have.
  if (SpeciesType != TBL::SpeciesType_Player && !nameless) NickName = ToLocales(row->Name);

  const auto scene = BattleSceneController::Instance();
  if (!scene) return;
  if (SpeciesType == TBL::SpeciesType_Player) {
    _unitTitleUI = scene->MakeUnitTitle(Object(), NickName, generateUserInfo);
  } else if (townNpc) {
    // A town pet still gets a bar, but with no text.
    _unitTitleUI = scene->MakeNpcTitle(Object(), nameless ? "" : TownNpcTitle(*row));
  } else {
    _unitTitleUI = scene->MakeMonsterTitle(Object(), MonsterTitle(*row), generateUserInfo);
  }
  if (!_unitTitleUI) return;
  _unitTitleUI->FollowPicture(_characterSprite);
  // The new bar starts without gauges and quest mark; the check that follows then shows what the
  // unit's standing calls for, so it must come last.
  _unitTitleUI->OnHpMpBar(false);
  _unitTitleUI->HideQuestmark();
  OnUnitTitleUICheck();
}

void Unit2D::OnUnitTitleUICheck() {
  if (!_unitTitleUI) return;
  UnitTitleUI& title = *_unitTitleUI;
  const bool enemyGuild = IsEnemyGuild();
  // The order of the tests is the order of precedence. A party member who is also a guildmate gets
  // the party look, and a guard, though a town NPC, goes on to the later tests.
  if (IsMyEntity()) {
    title.SetMyState();
  } else if (FLM_Extentions::IsTownNPC(SpeciesType) && UnitType != TBL::UnitType_Guard) {
    title.OnUnitTitle(true, false);
    title.SetMark(EntityType);
  } else if (IsMyParty()) {
    title.SetPartyState();
  } else if (IsMyGuild() || enemyGuild) {
    // Without a guild name on the bar there is nothing to colour, and the title is hidden instead.
    title.GetGuildName().empty() ? title.OnUnitTitle(false, false) : title.SetMyGuildState();
  } else if (!Npc && SpeciesType == TBL::SpeciesType_Player) {
    title.SetOtherPlayerState(IsOtherPlayerNamed() || IsMyEntity(true));
  } else {
    title.SetMonsterState();
  }
  // One who has left the party, or whose party has ended, loses its number, though a guildmate keeps its look.
  title.SetPartyNumber(IsMyParty() ? UnitRelations::PartyNumber(NickName) : 0);
  title.OnEnemyGuild(enemyGuild);

  const auto scene = BattleSceneController::Instance();
  const bool inTeam = scene && scene->IsTowerMode.Get() && UnitType == TBL::UnitType_Pc;
  // Outside tower mode both calls run with false and clear both colours. Inside it only the call
  // for the unit's own team runs, with true: a red unit gets OnRedTeam(true) and no call for blue.
  if (!inTeam || TeamType == static_cast<int32_t>(ETeamType::Red)) title.OnRedTeam(inTeam);
  if (!inTeam || TeamType == static_cast<int32_t>(ETeamType::Blue)) title.OnBlueTeam(inTeam);
}

void Unit2D::OnClickted(bool value) {
  const bool townNpc = FLM_Extentions::IsTownNPC(SpeciesType);
  // Comes before ShowSelection, whose CheckQuestMark may set the outline of a town NPC again when
  // the click is taken back.
  if (townNpc) SetOutline(value, kClickedOutline);
  ShowSelection(value, kClickedOutline);
  // Only a selection is published, not its end. A dead unit is not announced unless it is a town
  // NPC.
  if (value && (townNpc || !IsDeath())) Publish(UnitClicked{*this});
  if (townNpc || !_unitTitleUI) return;
  ShowTitleAsSelected(value);
  _unitTitleUI->OnTargeted(value);
}

void Unit2D::OnTargeted(bool value) {
  if (IsMyEntity()) return;
  // A town NPC shows a target by its outline alone; title and body stay as they are.
  if (FLM_Extentions::IsTownNPC(SpeciesType)) return SetOutline(value, kTargetedOutline);
  ShowSelection(value, kTargetedOutline);
  ShowTitleAsSelected(value);
  OnAttacked(value);
}

void Unit2D::ShowSelection(bool selected, Color outline) {
  // Limits the change of material and outline to units that can be targets. The quest marks below
  // are handled for the others too.
  if (!FLM_Extentions::IsTownNPC(SpeciesType) && FLM_Extentions::IsTargetNPC(UnitType)) {
    ChangeShader(selected, IsDeath());
    SetOutline(selected, outline);
  }
  if (IsDeath()) {
    // The dead lose their mark whether selected or not, while a living unit has its marks worked
    // out anew when the selection ends.
    OnQuestAssociated(false, TBL::QuestType_None);
  } else if (!selected) {
    CheckQuestMark(false);
  }
}

void Unit2D::ShowTitleAsSelected(bool selected) {
  if (_unitTitleUI) {
    // Losing the selection hides the title only of units that have no other reason to show it.
    _unitTitleUI->OnUnitTitle(selected || IsMyEntity() || IsMyParty() || IsMyGuild() || IsOtherPlayerNamed(), false);
  }
}

bool Unit2D::IsOtherPlayerNamed() const {
  const auto options = OptionManager::Instance();
  return !Npc && SpeciesType == TBL::SpeciesType_Player && !IsMyEntity() && options &&
         options->OtherPlayerTitleSetting.Get();
}

void Unit2D::OnAttacked(bool value) {
  if (_unitTitleUI) _unitTitleUI->OnAttacked(value);
}

bool Unit2D::CheckEnableTarget() const {
  // IsDieReserved rules a unit out even while IsDeath is still false.
  return !IsDieReserved && !IsDeath() && FLM_Extentions::IsTargetNPC(UnitType) &&
         !FLM_Extentions::IsTownNPC(SpeciesType);
}

void Unit2D::SetPartyHpMp(int32_t hp, int32_t mp, bool refreshMaxMp, int32_t maxHp, int32_t maxMp) {
  // The flag picks which pair is taken and the other is ignored: with hp 50, mp 20, maxHp 100 and
  // maxMp 80, true sets only the maxima 100 and 80, false only the current values 50 and 20. Bar
  // and subscribers get all four either way.
  if (refreshMaxMp) {
    Stat.MaxHP = maxHp;
    Stat.MaxMP = maxMp;
  } else {
    Stat.CurHP = hp;
    Stat.CurMP = mp;
  }
  if (!Npc && _unitTitleUI) _unitTitleUI->UpdateHpMp(Stat.CurHP, Stat.MaxHP, Stat.CurMP, Stat.MaxMP);
  Publish(PartyUnitHpMp{EntityId, Stat.CurHP, Stat.MaxHP, Stat.CurMP, Stat.MaxMP});
}

}  // namespace farland
