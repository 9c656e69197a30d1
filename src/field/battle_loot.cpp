/*
 * Finds loot, asks the server for it and shows what was gained. An automatic pick-up ranks the
 * items on the field by distance, waits for a path to each candidate and targets the first that
 * passes. A later call to SendGetItemToServer marks the item as eaten and sends the request; the
 * answer either books the item and queues its effect, or clears the mark again. Effects leave
 * ItemEffectQueue one at a time through a single running routine, so a burst of loot is shown in
 * sequence.
 */
#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/chat_log.h"
#include "data/state/item_gain_line.h"
#include "data/state/item_manager.h"
#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/navigation/path_finder.h"
#include "field/battle.h"
#include "net/client/request.h"
#include "platform/screen_prompts.h"
#include "protocol/messages/inventory.h"
#include "rules/item_texts.h"
#include "solo/tiny_net_processor.h"
#include "support/text_format.h"
#include "world/effects/effect_manager.h"
#include "world/effects/floating_templates.h"
#include "world/entities/entity_manager.h"
#include "world/entities/item_entity.h"
#include "world/units/unit_2d.h"

namespace farland {

namespace {

constexpr double kSecondsBetweenEffects = 0.5;

// Gives null for an empty reference and for an entity of another kind, so callers need one test
// only. The kind check is what makes the static_cast valid.
ItemEntity* AsItem(const Ref<Entity>& entity) {
  return entity && entity->GetEntityKind() == EEntityKind::Item ? static_cast<ItemEntity*>(entity.Get()) : nullptr;
}

bool IsMine(const ItemEntity& item) { return item.IsPickupPossible(UserInfo::Instance()->SelectCharSeq); }

// Ownership and the item option always count. The filter by item index is skipped while there is
// no ItemManager, so an item then passes without it.
bool IsWorthTaking(const ItemEntity& item) {
  const auto items = ItemManager::Instance();
  return IsMine(item) && EntityManager::CheckItemOption(item.EntityType) &&
         (!items || items->IsEnablePickItem(item.ItemIndex));
}

// An `itemIndex` of -1 shows the amount instead of a picture.
void FloatOverMe(const EffectManager::TemplatePtr& source, Vec3 offset, int64_t count, int32_t itemIndex = -1) {
  // Without a unit of my own there is no position to float over, and nothing is shown.
  if (const auto me = EntityManager::MyUnit()) {
    EffectManager::CreateEffectGetItem(source, me->Position() + offset, count, itemIndex);
  }
}

}  // namespace

// Finding loot.

void Battle::DoPickUp() {
  // A target that is already an item is left alone, so repeated calls do not start a new search
  // while one is being fetched.
  if (!AsItem(_AttackTarget)) StartRoutine(FindItemAuto());
}

// Tries the items nearest first and stops at the first accepted one, so at most one target is sent
// per run. The paths are awaited one after another.
Routine Battle::FindItemAuto() {
  const auto me = EntityManager::MyUnit();
  if (MoveStop || !me || me->IsDeath() || me->IsDieReserved) co_return;
  for (const Ref<Entity>& item : CalItemDistanceOrder(*me)) {
    // Each wait for a path lets time pass in which the item or my unit can go, so both are tested
    // again on every turn, and the item once more after the wait.
    if (!item || !me) continue;
    PathRequest request{.Start = me->Position(), .End = item->position()};
    const Path path = co_await FindPath(std::move(request));
    if (!item || path.Failed() || std::ssize(path.Points) >= item->DistancePoint + kLongestDetour) continue;
    SendUserAttack(item->EntityId);
    co_return;
  }
}

// Writes each candidate's distance into its SearchPoint, then filters and sorts by that field.
// CheckSearchPoint_Item overwrites the same field with a search level, so the value holds only
// until the next ranking.
std::vector<Ref<Entity>> Battle::CalItemDistanceOrder(const Unit2D& me) {
  const int32_t range = SearchRadius(1);
  std::vector<Ref<Entity>> items;
  for (const Ref<Entity>& entity : EntityManager::Instance()->EntityList()) {
    ItemEntity* item = AsItem(entity);
    if (!item || !IsWorthTaking(*item)) continue;
    item->SearchPoint = GetNodeDistance(me.Position(), item->position());
    if (item->SearchPoint <= range) items.push_back(entity);
  }
  // Stable, so items at the same distance keep the order of the entity list.
  std::ranges::stable_sort(items, {}, [](const Ref<Entity>& item) { return item->SearchPoint; });
  return items;
}

bool Battle::CheckSearchPoint_Item(ItemEntity& kTargetItem) {
  if (!IsWorthTaking(kTargetItem)) return false;
  kTargetItem.SearchPoint = OptionManager::Instance()->itemOption.itemOrder != 0 ? SEARCH_LEVEL06 : SEARCH_LEVEL01;
  return true;
}

// Returns the first item in list order that is close enough, which need not be the nearest, and
// does not test who owns it.
Ref<Entity> Battle::FindCanGetItem() const {
  const auto me = EntityManager::MyUnit();
  if (!me) return nullptr;
  for (const Ref<Entity>& entity : EntityManager::Instance()->EntityList()) {
    if (!AsItem(entity)) continue;
    const Vec3 apart = entity->position() - me->Position();
    if (glm::dot(apart, apart) < _GetItemDistance) return entity;
  }
  return nullptr;
}

// Tests ownership only. A click can therefore fetch an item that IsWorthTaking would pass over
// because of the player's filters.
void Battle::ItemClickProcess(const ItemEntity& item) {
  if (!IsMine(item)) return ShowMessage("SystemMsg_ItemOwnership");
  SendUserAttack(item.EntityId);
}

// Taking it.

void Battle::SendGetItemToServer(Ref<Entity> kEntity, int32_t itemCount) {
  const Ref<ItemEntity> item = AsItem(kEntity);
  if (!item || item->IsEat) return;
  if (const auto items = ItemManager::Instance()) {
    const ReceiveItemInfo loot[] = {{.ItemIndex = item->ItemIndex, .ItemCount = itemCount}};
    if (!items->IsCanGetRewards_SlotCount(loot)) return ShowMessage("SystemMsg_InventoryMail");
    if (!items->IsCanGetRewards_Weight(loot)) return ShowMessage("eFailure_Inven_WeightLimit");
  }
  // Set before the request goes out, so that a second call for this item returns at the top while
  // the answer is pending. A refusal or an error clears it; success leaves it set.
  item->IsEat = true;
  Request(this, CTS_EAT_ITEM_REQT{.EntityId = item->EntityId})
      .OnAck([this, entityId = item->EntityId](const STC_EAT_ITEM_ACK& ack) {
        const ServerItemInfo& added = *ack.AddItem();
        solo::tiny_net_processor::RemoveItem(entityId);
        ItemManager::Instance()->Apply(added);
        RunEatItem(added.ItemSeq(), added.ItemIndex(), ack.AddCount());
        if (const auto row = TableManager::GetItem(added.ItemIndex())) {
          PostItemGain(Helpers::GetItemName(row, added.ItemLevel()), ack.AddCount());
        }
      })
      .OnNak([item](ErrorCode code) {
        ShowRefusal(code);
        if (!item) return;
        item->IsEat = false;
        // The server no longer knows this item, so the local one goes too; otherwise it would stay
        // on the field and be asked for again.
        if (code == ErrorCode::eFaulure_ItemEntity_NotExist) EntityManager::Instance()->RemoveEnitiy(item);
      })
      .OnError([item] {
        if (item) item->IsEat = false;
      });
}

// Showing what was gained.

void Battle::RunEatItem(int64_t /*itemSeq*/, int32_t itemIndex, int64_t count) {
  // The routine is started only when none is running; a running one picks up the new entry from
  // the queue itself.
  ItemEffectQueue.push_back({itemIndex, count});
  if (!_ItemEffects.Running()) _ItemEffects = StartRoutine(RunEatItemClientEffect());
}

Routine Battle::RunEatItemClientEffect() {
  while (!ItemEffectQueue.empty()) {
    const ItemArrival next = ItemEffectQueue.front();
    ItemEffectQueue.pop_front();
    EatItemClientEffect(next.ItemIndex, next.Count);
    // Also waits after the last entry, so an item that arrives within that half second still keeps
    // its distance. Three items queued together appear at about 0, 0.5 and 1 second, and the
    // routine ends at about 1.5.
    co_await Seconds(kSecondsBetweenEffects);
  }
}

void Battle::EatItemClientEffect(int32_t itemIndex, int64_t count) {
  const auto row = TableManager::GetItem(itemIndex);
  // Unknown items, ItemType_Pkcoin and counts below 1 show nothing. ItemType_Zen shows its amount
  // if the gold option is on; everything else shows its picture whatever that option says.
  if (!row || row->ItemType == TBL::ItemType_Pkcoin || count < 1) return;
  if (row->ItemType != TBL::ItemType_Zen) return DelayEffectItem(count, itemIndex);
  if (OptionManager::Instance()->outputOption.gold != 0) {
    FloatOverMe(FloatingTemplates::Current().Coin, {0.7f, 1.2f, -1}, count);
  }
}

void Battle::DelayEffectItem(int64_t count, int32_t itemIndex) {
  FloatOverMe(FloatingTemplates::Current().Item, {0, 1.2f, 0}, count, itemIndex);
}

void Battle::GetRewardProcess(int64_t money, int64_t exp) {
  if (!EntityManager::MyUnit()) return;
  const OutputOption& output = OptionManager::Instance()->outputOption;
  if (money > 0 && output.gold != 0) FloatOverMe(FloatingTemplates::Current().Coin, {0.7f, 0.5f, -1}, money);
  // Money is dealt with by now. This also keeps a negative value from the unsigned cast below,
  // where it would turn into a huge gain.
  if (exp <= 0) return;
  // The option hides only the floating number; the total and the chat line follow regardless.
  if (output.exp != 0) FloatOverMe(FloatingTemplates::Current().Exp, {-3, 1, -1}, exp);
  Observable<uint64_t>& total = CharacterInfo::Instance()->CharInfo.CharExp;
  total.Set(total.Get() + static_cast<uint64_t>(exp));
  WriteToChatLog("", ToLocales("SystemMsg_Get_Goods_2", FormatNumber(exp, "#,##0")), TBL::ChattingType_SystemExp);
}

void Battle::MakeDropItem(int32_t itemNumber, float x, float z) {
  VessaAddressableManager::InstantiateAsset("item_" + std::to_string(itemNumber), nullptr, false, Vec3(0),
                                            [x, z](Ref<SceneObject> model) {
                                              // The model arrives later through this callback and
                                              // may be null, in which case nothing is placed.
                                              if (!model) return;
                                              model->SetPosition({x, 0, z});
                                              model->SetRotation(Quat(1, 0, 0, 0));
                                            });
}

}  // namespace farland
