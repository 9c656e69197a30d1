// What the party hears of its members each second: levels, bars and buffs; who counts for the party buff; and the
// target that the master shares.

#include <array>

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "field/action_button.h"
#include "field/buff_manager.h"
#include "net/client/request.h"
#include "protocol/messages/party_member.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_member_view.h"
#include "ui/features/party/view/party_ui.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// The party buffs for 2, 3, 4 and 5 members who count.
std::array<uint32_t, 4> PartyBuffs() {
  const auto& vars = *TableManager::Vars();
  return {vars.Party_BuffBonus_Cnt_2, vars.Party_BuffBonus_Cnt_3, vars.Party_BuffBonus_Cnt_4,
          vars.Party_BuffBonus_Cnt_5};
}

void RemoveBuff(BuffManager& buffs, uint32_t index) { buffs.Create(static_cast<int32_t>(index), 0, {}, 1, 1); }

}  // namespace

void PartyUI::UpdatePartyMember(const FarlandProtocol::PartyUpdatePartherInfo& info) {
  const int place =
      PartyManager::Instance()->Places().TakeStatus(info.CharName(), info.EntityID(), info.CharacterLevel());
  const Ref<PartyMemberView> row = place >= 0 ? _PartyMemberViews.RowAt(place) : nullptr;
  if (!row) return;
  std::vector<FarlandProtocol::BattleBuffInfoT> buffs;
  for (const auto& buff : info.BuffList()) buffs.push_back(Unpack(buff));
  row->UpdateBuff(buffs, false);
  // A member in view reports its own bars, which damage keeps current between two broadcasts. The field tells
  // nobody another player's MP: that comes from here, or the bar would stand empty.
  const Ref<Unit2D> unit = EntityManager::FindUnit(info.EntityID());
  if (unit && unit->NickName == info.CharName()) {
    unit->SetDamageMP(info.CharacterMP());
    return unit->SetPartyHpMp(info.CharacterHP(), info.CharacterMP(), true, info.MaxHP(), info.MaxMP());
  }
  row->UpdateHpMp(info.CharacterHP(), info.MaxHP(), info.CharacterMP(), info.MaxMP());
}

void PartyUI::UpdatePartyMemberHpSpUI(int32_t entityId, int32_t hp, int32_t maxHp, int32_t mp, int32_t maxMp) {
  const int place = PartyManager::Instance()->Places().FindEntity(entityId);
  if (const Ref<PartyMemberView> row = place >= 0 ? _PartyMemberViews.RowAt(place) : nullptr) {
    row->UpdateHpMp(hp, maxHp, mp, maxMp);
  }
}

void PartyUI::CheckPartyBuff(const FarlandProtocol::PartyUpdatePartherInfo& info) {
  PartyManager::Instance()->TakeBuffStanding(info.CharName(), info.CharacterHP(), info.MapIndex());
}

void PartyUI::UpdatePartyBuff(int32_t count) {
  if (count < 0 || count > 5) return;
  if (count < 2) return DeleteAllPartyBuff();
  const uint32_t index = PartyBuffs()[count - 2];
  DeleteAnotherPartyBuff(index);
  if (const auto buffs = BuffManager::Instance()) {
    buffs->Create(static_cast<int32_t>(index), -1, TableManager::GetChildBuffList(index), 1, 1);
  }
}

void PartyUI::DeleteAllPartyBuff() {
  const auto buffs = BuffManager::Instance();
  if (!buffs) return;
  for (const uint32_t index : PartyBuffs()) RemoveBuff(*buffs, index);
}

void PartyUI::DeleteAnotherPartyBuff(uint32_t index) {
  const auto buffs = BuffManager::Instance();
  const std::array<uint32_t, 4> all = PartyBuffs();
  if (!buffs || std::ranges::find(all, index) == all.end()) return;
  for (const uint32_t other : all) {
    if (other != index) RemoveBuff(*buffs, other);
  }
}

}  // namespace farland
