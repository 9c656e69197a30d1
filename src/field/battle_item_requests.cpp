/*
 * Sends the server a request for each kind of item use and applies the answers to the inventory,
 * character and skills. The item stays untouched while a request is under way; SpendItem books it
 * and starts the cool time once an acknowledgement arrives. Requests with an answer handler here
 * finish their work in that handler, while those that go through Send only send. Automatic uses
 * pass isAuto along so that refusals stay off the screen.
 */
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/skill_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "field/item_uses.h"
#include "field/tutorial_event.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "platform/screen_prompts.h"
#include "platform/store/store_iap_helper.h"
#include "protocol/messages/shop.h"
#include "protocol/messages/use_item.h"
#include "solo/tiny_net_processor.h"
#include "world/entities/entity_manager.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

namespace {

// The flag is copied into the handler because the refusal arrives after the requesting method has
// returned.
auto RefusalUnless(bool isAuto) {
  return [isAuto](ErrorCode code) {
    if (!isAuto) ShowRefusal(code);
  };
}

// The total replaces the old value and is not added to it, so applying the same answer twice
// changes nothing. Wealth is kept in StatExCha, and types outside the list are ignored.
void SetExtraStat(CharExStats& stats, TBL::AbilityType type, int32_t total) {
  switch (type) {
    case TBL::AbilityType_Str: stats.StatExStr = total; break;
    case TBL::AbilityType_Dex: stats.StatExDex = total; break;
    case TBL::AbilityType_Int: stats.StatExInt = total; break;
    case TBL::AbilityType_Con: stats.StatExCon = total; break;
    case TBL::AbilityType_Wis: stats.StatExWis = total; break;
    case TBL::AbilityType_Wealth: stats.StatExCha = total; break;
    default: break;
  }
}

// The unit's figures are set before the event goes out, so listeners that read them find the new
// ones. Callers change the extra stats first, since this takes only the type and level from
// CharInfo.
void RefreshStats() {
  const auto character = CharacterInfo::Instance();
  character->SetUnitAblilityData(character->CharInfo.CharType, character->CharInfo.CharLv.Get());
  Publish(ExtraStatsTold{});
}

}  // namespace

void Battle::SpendItem(const FarlandProtocol::UpdateItemInfo& used) {
  // The update goes in first, then the cool time of the item's type begins. Passing false also
  // announces it through ItemCoolTimeStarted.
  ItemManager::Instance()->Apply(used, ItemAnswer::Update);
  UpdateCoolTime(used.ItemIndex(), false);
}

// One request serves five kinds of item, each with an answer of its own.

void Battle::ReqUseItem(const ItemInfo& item, bool isAuto) {
  Request(this, CTS_USE_ITEM_REQT{.ItemSeq = item.ItemSeq})
      .OnAck([this](const STC_USE_ITEM_ACK& ack) {
        const int32_t index = ack.UseItem()->ItemIndex();
        SpendItem(*ack.UseItem());
        Publish(TutorialEvent{TutorialType::DOUSEITEM, index});
        // The effect is played for the player's own entity. For a return or teleport scroll this
        // call also starts the journey, so it comes after the item has been booked.
        UseItemClient(EntityManager::Instance()->MyEntityId, index);
        if (const auto notice = TableManager::GetBuffItemNotice(index)) ShowMessage(notice->ItemNoticeLocale);
      })
      .OnNak([isAuto, index = item.ItemIndex](ErrorCode code) {
        // Listeners hear of the refusal even in automatic use; only the messages are held back.
        Publish(ItemUseRefused{});
        if (isAuto) return;
        const auto row = TableManager::GetItem(index);
        const bool missing = code == ErrorCode::eFailure_Item_NotExist || code == ErrorCode::eFailure_Item_NotEnough;
        // A missing or used-up item gets a message with its name. If the table has no row for it,
        // the general refusal is shown instead.
        if (row && missing) return ShowMessage("Item_NotEnough", ToLocales(row->NameLocale));
        ShowRefusal(code);
      });
}

void Battle::ReqSkilBookItem(const ItemInfo& item, bool isAuto) {
  Request(this, CTS_USE_ITEM_REQT{.ItemSeq = item.ItemSeq})
      .OnAck([this, index = item.ItemIndex](const STC_USE_SKILL_BOOK_ACK& ack) {
        const UpdateItemInfo& used = *ack.UseItem();
        SoundManager::PlaySoundUI("sfx_use_skillbook");
        SpendItem(used);
        // One book can teach several skills, and each is created and passed on even when it has no
        // table row. The row is needed only for the message.
        for (const int32_t skill : ack.SkillIndex()) {
          SkillManager::Instance()->Create(skill, 0);
          solo::tiny_net_processor::OnAddSkill(static_cast<uint32_t>(skill));
          if (const auto row = TableManager::GetSkill(skill))
            ShowMessage("SystemMsg_SkillLearn_03", ToLocales(row->SkillName));
        }
        Publish(SkillBookLearned{});
        Publish(TutorialEvent{TutorialType::DOUSEITEM, index});
      })
      .OnNak(RefusalUnless(isAuto));
}

void Battle::ReqEmoticonGetItem(const ItemInfo& item, bool isAuto) {
  Request(this, CTS_USE_ITEM_REQT{.ItemSeq = item.ItemSeq})
      .OnAck([this](const STC_USE_EMOTICON_ACK& ack) {
        const UpdateItemInfo& used = *ack.UseItem();
        for (const int32_t emoticon : ack.EmoticonIndex()) UserInfo::Instance()->AddEmotion(emoticon);
        SpendItem(used);
      })
      .OnNak(RefusalUnless(isAuto));
}

void Battle::ReqUseExstatUpItem(const ItemInfo& item, bool isAuto) {
  Request(this, CTS_USE_ITEM_REQT{.ItemSeq = item.ItemSeq})
      .OnAck([this](const STC_USE_EXSTAT_UP_ACK& ack) {
        const auto& raised = *ack.UpExStat();
        const UpdateItemInfo& used = *ack.UseItem();
        // The stat is written before RefreshStats runs.
        SetExtraStat(*CharacterInfo::Instance()->CharExStatsData,
                     static_cast<TBL::AbilityType>(raised.UpStatAbilityType()), raised.UpExStatTotCount());
        SpendItem(used);
        RefreshStats();
      })
      .OnNak(RefusalUnless(isAuto));
}

// The reset callback may be empty. It runs last and only on success, when the points are back, the
// extra stats are cleared and the figures are refreshed.
void Battle::ReqUseStatResetItem(const ItemInfo& item, bool isAuto, std::function<void()> reset) {
  Request(this, CTS_USE_ITEM_REQT{.ItemSeq = item.ItemSeq})
      .OnAck([this, reset = std::move(reset)](const STC_USE_STAT_RESET_ACK& ack) {
        // The answer carries two items: the points handed back, applied as a gain, and the reset
        // item, booked as spent.
        const UpdateItemInfo& points = *ack.StatItem();
        const UpdateItemInfo& used = *ack.UseItem();
        ItemManager::Instance()->Apply(points, ItemAnswer::Gain);
        CharacterInfo::Instance()->CharExStatsData->Clear();
        CharacterInfo::Instance()->CharExStatsDataTest.Clear();
        SpendItem(used);
        RefreshStats();
        if (reset) reset();
      })
      .OnNak(RefusalUnless(isAuto));
}

void Battle::ReqUseBuffPoly(const ItemInfo& item) {
  Request(this, CTS_DISPOSABLE_POLY_CHANGE_REQT{.ItemSeq = item.ItemSeq})
      .OnAck([this](const STC_DISPOSABLE_POLY_CHANGE_ACK& ack) {
        const auto row = TableManager::GetItem(ack.UseItem()->ItemIndex());
        // The event goes out only if the form was really taken on. The item is booked as spent
        // either way, since the server has already accepted its use.
        if (row && FieldScene::ApplyOwnForm(row->Index, static_cast<int32_t>(row->PolyIndex))) {
          Publish(OwnFormTakenByItem{.itemIndex = static_cast<int32_t>(row->Index),
                                     .polyIndex = static_cast<int32_t>(row->PolyIndex)});
        }
        SpendItem(*ack.UseItem());
        Publish(TutorialEvent{TutorialType::DOUSEITEM});
      });
}

void Battle::ReqUseTenBox(const ItemInfo& item) {
  // The acknowledgement is taken without changing anything here, not even the item count.
  Request(this, CTS_USE_RUN_GACHAT{.ItemSeq = item.ItemSeq}).OnAck([](const STC_USE_RUN_GACHA_ACK&) {});
}

void Battle::ReqDisposablePetSummon(const ItemInfo& item) {
  Request(this, CTS_DISPOSABLE_PET_SUMMON_REQT{.ItemSeq = item.ItemSeq})
      .OnAck([this](const STC_DISPOSABLE_PET_SUMMON_ACK& ack) { SpendItem(*ack.UseItem()); });
}

// These are answered through the dispatch table.

void Battle::ReqUseGachaBoxItem(const ItemInfo& item) { Send(CTS_USE_GACHABOX_REQT{.ItemSeq = item.ItemSeq}); }

void Battle::ReqUsePolymorphItem(const ItemInfo& item) { Send(CTS_USE_POLYMORPH_REQT{.ItemSeq = item.ItemSeq}); }

void Battle::ReqUsePetAddItem(const ItemInfo& item) { Send(CTS_USE_PET_GET_REQT{.ItemSeq = item.ItemSeq}); }

void Battle::ReqUseBoostRefillItem(const ItemInfo& item) { Send(CTS_USE_BOOST_REFILL_REQT{.ItemSeq = item.ItemSeq}); }

bool Battle::ReqUsePoly(const ItemInfo& item) {
  const auto user = UserInfo::Instance();
  // Both remembered indices are needed. With a view index of 12 and an ability index of 0, nothing
  // is sent and the caller gets false.
  if (user->LastPolyViewIndex <= 0 || user->LastPolyAbilityIndex <= 0) return false;
  Send(CTS_USE_POLY_CHANGE_REQT{
      .ItemSeq = item.ItemSeq, .PolyIndex = user->LastPolyViewIndex, .AbilityPolyIndex = user->LastPolyAbilityIndex});
  return true;
}

bool Battle::ReqUsePet(const ItemInfo& item) {
  const auto& pets = UserInfo::Instance()->LastPetList;
  if (pets.empty()) return false;
  // Of the remembered pets, the first in the list is summoned.
  Send(CTS_USE_PET_SUMMON_REQT{.ItemSeq = item.ItemSeq, .PetIndex = pets.front()->PetIndex});
  return true;
}

// Purchases that were paid for but never credited.

void Battle::CheckConsumeItems() {
  // The store answers later, so the handler holds a Ref and tests it before use in place of a bare
  // this. An error code ends it without a message.
  StoreIAPHelper::Instance()->GetConsumableItems([self = Ref<Battle>(this)](
                                                     VessaCode code, const std::vector<ConsumableItem>& purchases) {
    if (!self || code != VessaCode{}) return;
    for (const ConsumableItem& purchase : purchases) {
      // Each purchase carries the nickname of a character in its payload. Those with another name
      // are left alone, so they can still be claimed when that character plays.
      if (purchase.payload != CharacterInfo::Instance()->CharInfo.CharNickName) continue;
      // Every matching purchase gets a request of its own, so one refusal, which is ignored, does
      // not hold up the others.
      Request(self.Get(), CTS_PROCESS_INAPP_ITEM_REQT{.ProductID = purchase.product_id, .Receipt = purchase.receipt})
          .OnAck([] {})
          .IgnoreNak();
    }
  });
}

}  // namespace farland
