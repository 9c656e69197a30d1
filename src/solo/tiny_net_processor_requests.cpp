/*
 * Answers client requests inside the program for a solo map: a packet whose code has a registered
 * handler goes to that handler, and any other is reported as not taken. The move and skill
 * handlers turn a request into calls on the player's entity, and refusals go back through Deliver
 * under the request's own tag. The remaining functions carry outside events, such as a level-up,
 * new health values or worn equipment, into the same entity. They do nothing while there is no
 * player entity.
 */
#include <limits>

#include "data/state/item_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "foundation/vector_xz.h"
#include "net/client/request.h"
#include "net/transport/format.h"
#include "protocol/messages/battle_play.h"
#include "rules/classifications.h"
#include "solo/deliver.h"
#include "solo/tiny_buff.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "support/log.h"

namespace farland::solo {
namespace {

constexpr int32_t kNoRotation = std::numeric_limits<int32_t>::max();

}  // namespace

// True means only that a handler ran. A request that the handler drops or refuses still counts as
// taken.
bool tiny_net_processor::DoDispatch(const Format& packet) {
  tiny_net_processor* processor = Instance();
  if (!processor || !processor->m_initialized) return false;
  const auto found = processor->dispatchers.find(packet.GetCode());
  if (found == processor->dispatchers.end()) return false;
  found->second(packet);
  return true;
}

void tiny_net_processor::RegisterDispatchers() {
  RegisterDispatcher(PacketID::CTS_NEW_MOVE_POS_REQ,
                     [this](const Format& packet) { OnPacket_CTS_NEW_MOVE_POS_REQ(packet); });
  RegisterDispatcher(PacketID::CTS_NEW_USE_SKILL_REQ,
                     [this](const Format& packet) { OnPacket_CTS_NEW_USE_SKILL_REQ(packet); });
}

void tiny_net_processor::RegisterDispatcher(PacketID packetID, std::function<void(const Format&)> action) {
  // emplace keeps the handler registered first; a second one for the same code is logged and
  // discarded.
  if (!dispatchers.emplace(packetID, std::move(action)).second) {
    LogError("[tiny_net_processor] Message {:#x} is intercepted twice", static_cast<int32_t>(packetID));
  }
}

// Without a player entity (the arrange data was missing) the requests are taken and dropped: the map has nothing to
// move or fight, and the server must not answer for a map it does not run.
void tiny_net_processor::OnPacket_CTS_NEW_MOVE_POS_REQ(const Format& format) {
  const CTS_NEW_MOVE_POS_REQ& request = format.Read<CTS_NEW_MOVE_POS_REQ>();
  const int32_t targetId = request.TargetID();
  // Only ids from 1 up are looked up. With 0, a negative id or an unknown one the target stays
  // null and the request is handled as a plain move.
  tiny_net_entity* target = targetId >= 1 ? GetEntity(targetId) : nullptr;
  if (!myEntity) return;
  // Asking again for the current target ends here without a reply, so the input already running is
  // not cleared and restarted.
  if (targetId > 0 && target && myEntity->Target() == target) return;

  if (target) {
    ErrorCode refusal = ErrorCode::SUCCESS;
    // The first failing check decides the code: a target that fails both the PvP and the guard
    // check is answered with the PvP refusal. Guards skip the town check.
    if (!myEntity->IsEnableToPvP(target)) {
      refusal = ErrorCode::eFailure_ZoneCheck_PvP;
    } else if (!myEntity->IsGuardAtk(target)) {
      refusal = ErrorCode::eFailure_ZoneCheck_Guard;
    } else if (!FLM_Extentions::IsGuard(target->UnitType) && !myEntity->IsEnableToTownNpcAtk(target)) {
      refusal = ErrorCode::eFailure_ZoneCheck_TownNPC;
    }
    // Returns before ClearUserInput, so a refused request leaves the earlier input in force.
    if (refusal != ErrorCode::SUCCESS) return Deliver(STC_NEW_MOVE_POS_NAKT{.Code = refusal}, format.Tag());
  }

  // Tested after the zone checks: a dead player still gets a refusal for a forbidden target, while
  // an allowed request is dropped silently.
  if (myEntity->IsDeath()) return;
  myEntity->ClearUserInput();
  myEntity->SetUserInput(request.Angle(), VectorXZ::ToVector3(request.Pos()), targetId, false, kNoRotation, {});
}

void tiny_net_processor::OnPacket_CTS_NEW_USE_SKILL_REQ(const Format& format) {
  const CTS_NEW_USE_SKILL_REQ& request = format.Read<CTS_NEW_USE_SKILL_REQ>();
  if (!myEntity) {
    return Deliver(STC_NEW_USE_SKILL_NAKT{.Code = ErrorCode::eFaulure_Entity_NotExist}, format.Tag());
  }
  const int32_t code = myEntity->UseSkill(static_cast<uint32_t>(request.SkillIndex()), request.TargetID(),
                                          request.TargetDir(), format.Tag());
  // UseSkill reports success as 0; any other number is sent on unchanged as the error code.
  if (code != 0) {
    return Deliver(STC_NEW_USE_SKILL_NAKT{.Code = static_cast<ErrorCode>(code)}, format.Tag());
  }
  Send(CTS_SINGLE_USE_SKILL_NTFT{.TargetID = request.TargetID(), .SkillIndex = request.SkillIndex()});
}

void tiny_net_processor::On_STC_SINGLE_MOVE_POS_NTF(int32_t pos) {
  tiny_net_processor* processor = Instance();
  if (!processor || !processor->myEntity) return;
  processor->MoveField(processor->myEntity, VectorXZ::ToVector3(pos), true);
}

void tiny_net_processor::On_STC_LEVEL_UP_BRC() {
  if (tiny_net_processor* processor = Instance(); processor && processor->myEntity) processor->myEntity->DidLevelUp();
}

void tiny_net_processor::OnAddSkill(uint32_t skillIndex) {
  if (tiny_net_processor* processor = Instance(); processor && processor->myEntity) {
    processor->myEntity->AddSkill(skillIndex, processor->myEntity, -1);
  }
}

void tiny_net_processor::OnHPMPChanged(int32_t hp, int32_t mp) {
  if (tiny_net_processor* processor = Instance(); processor && processor->myEntity) {
    // The values are stored as they come, without a range check or a change of state, even when hp
    // is 0.
    processor->myEntity->CurHP = hp;
    processor->myEntity->CurMP = mp;
  }
}

void tiny_net_processor::RefreshStat() {
  if (tiny_net_processor* processor = Instance(); processor && processor->myEntity) {
    processor->myEntity->RefreshPathfinderData(true);
  }
}

// Equipment with an ability of its own wears it as an endless buff.
void tiny_net_processor::OnUpdateItem(const ItemInfo& itemInfo, bool checkOnlyEquip) {
  if (!myEntity || myEntity->IsDeath()) return;
  const auto row = TableManager::GetItem(itemInfo.ItemIndex);
  if (!row || row->ApplyAbilityIndex == 0) return;
  const auto index = static_cast<int32_t>(row->ApplyAbilityIndex);
  // An item that is not worn loses its buff only when checkOnlyEquip is false; with true, the call
  // can add a buff but not remove one. The buff is found by ability index, not by item.
  if (itemInfo.IsEquipped()) {
    myEntity->AddBuff(index, myEntity, -1, true);
  } else if (!checkOnlyEquip) {
    myEntity->RemoveBuffByIndex(index, EBuffRemoveType::Immediately, true);
  }
}

}  // namespace farland::solo
