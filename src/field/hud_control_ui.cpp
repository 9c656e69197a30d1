/*
 * Switches the field's warning overlays from two sources: a watched HP ratio and the buffs that
 * come and go. A new ratio is published as a percentage and then compared with the limit, which
 * turns the tint and the alarm on or off together. isSoundPlay remembers a started alarm, so
 * further HP changes below the limit do not restart it.
 */
#include "field/hud_control_ui.h"

#include <cmath>
#include <optional>

#include "data/state/character_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "field/buff_icon.h"
#include "field/buff_manager.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "world/entities/entity_manager.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr float kLevelUpTextSeconds = 3;

// None until the character stands in a field: before that its HP is not known.
std::optional<float> HpRatio() {
  const auto character = CharacterInfo::Instance();
  if (!character || !EntityManager::MyUnit()) return std::nullopt;
  const int32_t maxHp = character->GetAbility(TBL::AbilityType_Hp);
  // Keeps the division below from a zero maximum. 150 of 600 gives 0.25, which is under the 0.3
  // limit and warns.
  if (maxHp <= 0) return std::nullopt;
  return static_cast<float>(character->CharInfo.CharHp.Get()) / static_cast<float>(maxHp);
}

}  // namespace

FARLAND_COMPONENT(HudControlUI);

HudControlUI::HudControlUI() : _LevelUpStateDesc(this, "LevelUpStateDesc") {}

void HudControlUI::Configure(LayoutReader& layout) { layout.Read("alarm", _HpWarnningSound); }

// It listens from its creation, because the buffs of the sign-in are replayed as soon as the scene starts.
void HudControlUI::OnCreate() {
  // The base class decides first which object is the instance; a copy that is not it subscribes to
  // nothing.
  if (Singleton::OnCreate(); !IsInstance()) return;
  const BuffDictionary& buffs = BuffManager::Instance()->BuffInfoDictionary();
  buffs.Added.Subscribe(this, [this](int32_t, const Shared<BuffInfo>& buff) { AddBuff(*buff); });
  buffs.Removed.Subscribe(this, [this] { RemoveBuff(); });
  // The alarm sounds anew on the player's new unit.
  Hear<FieldEntered>(this, [this] {
    // Without this reset a warning already under way would count as started, and no sound would be
    // played on the new unit.
    isSoundPlay = false;
    UpdateHpWarnning();
  });
}

void HudControlUI::OnStart() {
  Watch(this, HpRatio, [this](std::optional<float> ratio) {
    if (ratio) ChangeHp(*ratio);
  });
}

void HudControlUI::ChangeHp(float hpRatio) {
  // NaN compares false with the limit and would switch a warning off, so a ratio that is not
  // finite stops here.
  if (!std::isfinite(hpRatio)) return;
  Publish(OwnHpRateShown{.percent = hpRatio * 100});
  // The limit itself does not warn: only a ratio below 0.3 does.
  OnHpWarnning(hpRatio < HpWarningRatio);
}

void HudControlUI::UpdateHpWarnning() {
  if (const auto ratio = HpRatio()) OnHpWarnning(*ratio < HpWarningRatio);
}

void HudControlUI::OnHpWarnning(bool value) {
  _HpWarnningObj->SetActive(value);
  if (!value) {
    isSoundPlay = false;
    SoundManager::RemoveSound(_HpWarnningSound);
  } else if (const auto me = EntityManager::MyUnit(); me && !isSoundPlay) {
    // Set only once there is a unit to sound on. Until then the tint shows without the alarm, and
    // a later call can still start it.
    isSoundPlay = true;
    // One may still be sounding from the previous map.
    SoundManager::RemoveSound(_HpWarnningSound);
    SoundManager::PlaySound(&me->Object(), _HpWarnningSound, _HpWarnningSound, 1, true);
  }
}

void HudControlUI::AddBuff(const BuffInfo& buffInfo) {
  const auto row = buffInfo.Data;
  if (row && IsDeBuffType(row->BuffType) && row->ApplyAbilityType == TBL::ApplyAbilityType_Poison) OnPoison(true);
}

// The removal of any buff leads here, and another poison may still be running, so the manager is
// asked anew.
void HudControlUI::RemoveBuff() { OnPoison(BuffManager::Instance()->IsHavaBuffByType(TBL::ApplyAbilityType_Poison)); }

void HudControlUI::OnLevelupStateChange(std::string desc) {
  _LevelUpStateDesc->SetText(std::move(desc));
  _LevelUpStateObj->SetActive(true);
  After(this, kLevelUpTextSeconds, [this] { CloseLevelupStateChange(); });
}

}  // namespace farland
