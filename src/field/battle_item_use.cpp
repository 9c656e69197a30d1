/*
 * Decides whether an item may be used, sends the matching request, and later shows the effect of a
 * use. DoUseItem runs the checks in a fixed order: player and item, level, quests, the special
 * cases of InterceptUse, cool time, and last the limits of the item's type. A true result means
 * the use was taken up, not that the server agreed to it. UpdateCoolTime and UseItemClient belong
 * to the other end and are called when an answer arrives. Automatic use silences some refusals but
 * not all of them.
 */
#include <algorithm>
#include "solo/directing_pauses.h"

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/quest_progress.h"
#include "data/state/skill_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/buff_manager.h"
#include "field/field_scene.h"
#include "field/item_uses.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "platform/screen_prompts.h"
#include "rules/classifications.h"
#include "rules/item_texts.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

namespace {

using Item = TBL::FLM_Item::Item;

// The ways to say no. Each gives the result of the refused use.

bool Refuse(std::string_view key, bool silently = false) {
  // The result is false even when the message is held back, so silence never lets a use through.
  if (!silently) ShowMessage(key);
  return false;
}

bool RefuseNaming(std::string_view key, const Item& row) {
  ShowMessage(key, ToLocales(row.NameLocale));
  return false;
}

bool RefuseInWindow(std::string_view key) {
  // Without a popup layer the use is still refused, only with nothing to see.
  if (const auto popups = WorldPrompts::Shown()) popups->OpenNoticeWindow(ToLocales(key), true);
  return false;
}

bool MayLearn(const Item& book) {
  if (SkillManager::Instance()->SkillItemInfoDictionary().Contains(book.SkillLearn)) {
    return RefuseNaming("SystemMsg_SkillLearn_01", book);
  }
  const auto skill = TableManager::GetSkill(book.SkillLearn);
  const TBL::ClassType myClass = TableManager::GetClassTypeByUnitIndex(UserInfo::Instance()->SelectCharType);
  // A skill missing from the table does not block the book. Otherwise the skill has to be open to
  // all classes or to the player's own.
  if (!skill || skill->LearnClass == TBL::ClassType_All || skill->LearnClass == myClass) return true;
  return RefuseNaming("SystemMsg_SkillLearn_02", book);
}

// Null for an item that is no stat potion.
int32_t CharExStats::*StatRaisedBy(TBL::ItemType type) {
  // MayConsume reads the current stat through this pointer and UseConsumable takes a non-null one
  // as the sign of a stat potion. A new potion type added here is picked up by both.
  switch (type) {
    case TBL::ItemType_StrStatPotion: return &CharExStats::StatExStr;
    case TBL::ItemType_DexStatPotion: return &CharExStats::StatExDex;
    case TBL::ItemType_ConStatPotion: return &CharExStats::StatExCon;
    case TBL::ItemType_WisStatPotion: return &CharExStats::StatExWis;
    case TBL::ItemType_IntStatPotion: return &CharExStats::StatExInt;
    case TBL::ItemType_ChaStatPotion: return &CharExStats::StatExCha;
    default: return nullptr;
  }
}

// The limits that belong to one type of consumable.
bool MayConsume(const Item& row, bool isAuto) {
  const auto vars = TableManager::Vars();
  const auto stage = FieldScene::Stage();
  const auto character = CharacterInfo::Instance();
  if (const auto stat = StatRaisedBy(row.ItemType)) {
    const auto level = TableManager::GetExp(CharacterInfo::CurrentLevel());
    // The stat has to be below the limit for the current level: with a limit of 20, 19 passes and
    // 20 is refused. A level without a table row is refused too.
    return (level && std::cmp_less(*character->CharExStatsData.*stat, +level->MaxStatPotion)) ||
           RefuseInWindow("SystemMsg_MaxStatPotion");
  }
  switch (row.ItemType) {
    case TBL::ItemType_Booster:
      // A refill has to fit whole. With a refill of 50 and a maximum of 200, a boost of 150 passes
      // and 151 is refused. The sum is made in 64 bits so that it cannot overflow.
      return int64_t{character->CharInfo.Boost.Get()} + vars->ExpBoost_ItemRefillCnt <= vars->ExpBoost_MaxCnt ||
             Refuse("SystemMsg_Booster_01", isAuto);
    case TBL::ItemType_ReturnScroll:
    case TBL::ItemType_StageTeleportScroll:
    // With no stage loaded, scrolls are allowed.
    case TBL::ItemType_StageReturnScroll: return !stage || stage->IsReturn || Refuse("SystemMsg_FailureReturn");
    case TBL::ItemType_TeleportScroll: return !stage || stage->IsTeleport || Refuse("SystemMsg_FailureTeleport");
    case TBL::ItemType_Box: return !Battle::IsInventoryFull() || Refuse("SystemMsg_InventoryMail");
    case TBL::ItemType_SkillBook: return MayLearn(row);
    case TBL::ItemType_Emoticon: return !Battle::CheckAllHaveEmotion(row.Index) || Refuse("Chatting_UI_018");
    case TBL::ItemType_AddCharSlot:
      // There has to be room for one more slot. With a maximum of 8, 5 basic and 2 extra slots
      // pass, while 5 and 3 are refused.
      return int64_t{vars->Character_CreateSlot} + UserInfo::Instance()->CharExSlot < vars->Character_MaxCreateSlot ||
             Refuse("Common_103");
    default: return true;
  }
}

}  // namespace

bool Battle::DoUseItem(int64_t itemSeq, bool isAuto) {
  if (DirectingPauses::Get().InputPause) return false;
  const auto me = EntityManager::MyUnit();
  const auto item = ItemManager::Instance()->GetItem(itemSeq);
  const auto row = item ? TableManager::GetItem(item->ItemIndex) : nullptr;
  // The row is null for an item that is not held as well as for one without a table entry, so this
  // one test covers both.
  if (!me || me->IsDieReserved || !row) return false;
  if (std::cmp_less(CharacterInfo::CurrentLevel(), +row->UseLevel)) return Refuse("SystemMsg_ItemUseLevel", isAuto);
  if (!ItemUseQuestCheck(*row)) {
    const auto popups = WorldPrompts::Shown();
    if (popups && !isAuto) popups->AddMsg("SystemMsg_ItemUseLevel", ToLocales("SystemMsg_UseItem"));
    return false;
  }
  // The test asks whether there is an answer, not whether it is true. An answer of false also ends
  // the use here.
  if (const auto result = InterceptUse(*item, *row, isAuto)) return *result;
  // The cool time is looked up by item type, the same key under which UpdateCoolTime stores it.
  if (!useItemChecker.GetItemOnlyCheck(row->ItemType)) return Refuse("SystemMsgType_SkillCooltime", isAuto);
  if (!NetworkClient::Instance()->IsEnableHangerItem()) return false;

  switch (row->ItemUseType) {
    case TBL::ItemUseType_Equip:
      if (!IsCanEquipItemByClass(me->EntityType, item->ItemIndex))
        return RefuseInWindow("SystemMsgType_ImpossibleEquip");
      ReqEquipItem(*item);
      return true;
    // The limits are checked first, and a refusal there keeps the request from being sent.
    case TBL::ItemUseType_Use: return MayConsume(*row, isAuto) && UseConsumable(*item, *row, isAuto);
    case TBL::ItemUseType_PetImmediately:
    case TBL::ItemUseType_PolyImmediately: ReqUseTenBox(*item); return true;
    default: return false;
  }
}

// The uses that end before the cool time is looked at, most of them in a window. Nothing for one that goes on.
std::optional<bool> Battle::InterceptUse(const ItemInfo& item, const Item& row, bool isAuto) {
  // Equipment skips everything below, including the lock test.
  if (row.ItemUseType == TBL::ItemUseType_Equip) return std::nullopt;
  if (row.ItemUseType != TBL::ItemUseType_Use) {
    const ItemUse use{.item = item, .row = row, .isAuto = isAuto};
    if (row.PolyLink) {
      // An item with a PolyLink ends here with true, whether or not a handler for forms is found.
      if (const auto form = ItemLinks::Find(ItemLink::Form)) form(use);
      return true;
    }
    // A link of -1 counts as a recipe, as does one that leads to a known production. If it is
    // neither, or no handler is found, the use goes on to the later checks.
    const bool recipe = row.ProductionLink == -1 || TableManager::GetNormalProduction(row.ProductionLink);
    if (const auto craft = recipe ? ItemLinks::Find(ItemLink::Recipe) : nullptr) return craft(use);
    return std::nullopt;
  }

  if (item.ItemLock == 1) return RefuseNaming("Inventory_Rock_Msg", row);
  if (const auto answer = ItemUses::Find(row.ItemType)) {
    // A handler may look at the item and return nothing, in which case the checks below still
    // apply.
    if (const auto result = answer({.item = item, .row = row, .isAuto = isAuto})) return result;
  }
  if (row.ItemType == TBL::ItemType_StatPointReset) {
    OfferStatReset();
    // Only a question has been asked so far. The reset itself starts from the answer, so this use
    // counts as not done.
    return false;
  }
  // An item that may not overlap is refused while its buff needs no refresh. Items without an
  // ability pass.
  if (row.ApplyAbilityIndex != 0 && !row.IsUseOverLap &&
      !BuffManager::Instance()->IsNeedRefresh(row.ApplyAbilityIndex)) {
    return Refuse("SystemMsg_UseItemOverLap", isAuto);
  }
  return std::nullopt;
}

void Battle::OfferStatReset() {
  // The item is looked up again by type, so the window shows the amount of the one found here.
  const auto held = ItemManager::Instance()->GetItem(TBL::ItemType_StatPointReset);
  const auto popups = WorldPrompts::Shown();
  if (!held || !popups) return;
  if (!CharacterInfo::Instance()->CheckUseStatPoint()) return ShowMessage("eFailure_StatPoint_NotUse");
  popups->OnNeedResourceWindow(ToLocales("PopUp_StateReset"), TableManager::GetItem(held->ItemIndex)->IconImgName, 1,
                               held->ItemAmount, [self = Ref<Battle>(this)](bool yes) {
                                 // The answer can come after the battle has gone, hence the test
                                 // of self.
                                 if (yes && self) self->ReqStatReset(CloseQuestion);
                               });
}

bool Battle::UseConsumable(const ItemInfo& item, const Item& row, bool isAuto) {
  switch (row.ItemType) {
    // These two can still fail when no earlier form or pet is remembered, so their result is
    // passed on. The other cases send and report true.
    case TBL::ItemType_PolyScroll: return ReqUsePoly(item);
    case TBL::ItemType_PetScroll: return ReqUsePet(item);
    case TBL::ItemType_Booster: ReqUseBoostRefillItem(item); break;
    case TBL::ItemType_BuffPolyScroll: ReqUseBuffPoly(item); break;
    case TBL::ItemType_BuffPetScroll: ReqDisposablePetSummon(item); break;
    case TBL::ItemType_Box: ReqUseGachaBoxItem(item); break;
    case TBL::ItemType_SkillBook: ReqSkilBookItem(item, isAuto); break;
    case TBL::ItemType_CollectionPoly: ReqUsePolymorphItem(item); break;
    case TBL::ItemType_CollectionPet: ReqUsePetAddItem(item); break;
    case TBL::ItemType_Emoticon: ReqEmoticonGetItem(item, isAuto); break;
    default: StatRaisedBy(row.ItemType) ? ReqUseExstatUpItem(item, isAuto) : ReqUseItem(item, isAuto);
  }
  return true;
}

bool Battle::IsInventoryFull() {
  const auto items = ItemManager::Instance();
  // With no item manager the inventory counts as not full.
  return items && items->FreeSlots() <= 0;
}

bool Battle::ItemUseQuestCheck(const Item& item) {
  // Only the first entry decides whether a list is in use, so an empty list and one that starts
  // with 0 both mean no condition.
  const auto isSet = [](const auto& quests) { return !quests.empty() && quests.front() != 0; };
  const bool whileRunning = isSet(item.UseRunQuestIndex), onceCleared = isSet(item.UseComQuestIndex);
  // Potions are exempt from quest conditions. For the rest, one match is enough: with running
  // quest 101 and cleared quest 90 listed, the item works while 101 runs or once 90 is cleared.
  if (item.ItemType == TBL::ItemType_Potion || (!whileRunning && !onceCleared)) return true;
  const QuestProgress* quests = QuestProgress::Kept();
  if (!quests) return false;
  return (whileRunning &&
          std::ranges::any_of(item.UseRunQuestIndex, [&](int32_t q) { return quests->IsQuestRun(q); })) ||
         (onceCleared &&
          std::ranges::any_of(item.UseComQuestIndex, [&](int32_t q) { return quests->IsQuestClear(q); }));
}

bool Battle::CheckAllHaveEmotion(int32_t itemIndex) {
  const auto row = TableManager::GetItem(itemIndex);
  const auto& owned = UserInfo::Instance()->EmotionList;
  // An unknown item and an empty group both count as fully owned, so MayConsume refuses them. One
  // emoticon still missing is enough to allow the use.
  return !row || std::ranges::all_of(TableManager::GetEmotionGroup(row->EmoticonIndex),
                                     [&](int32_t emoticon) { return owned.Contains(emoticon); });
}

void Battle::UpdateCoolTime(int32_t itemIndex, bool onlyCheck) {
  const auto row = TableManager::GetItem(itemIndex);
  if (!row) return;
  // The table holds milliseconds: 1500 becomes 1.5 seconds. Items of one type share a cool time,
  // because it is stored under the type.
  const float delay = static_cast<float>(row->ReUseDelay) * 0.001f;
  useItemChecker.SetItemCheck(row->ItemType, delay);
  if (!onlyCheck) Publish(ItemCoolTimeStarted{.itemType = row->ItemType, .seconds = delay});
}

// Works for any unit, not just the player's own. Only healing potions, buff potions and the two
// travel scrolls named below have something to show.
void Battle::UseItemClient(int32_t entityId, int32_t itemIndex) {
  const auto unit = EntityManager::FindUnit(entityId);
  const auto row = TableManager::GetItem(itemIndex);
  if (!unit || !row || row->ItemUseType != TBL::ItemUseType_Use) return;
  const bool heals = row->ItemType == TBL::ItemType_Potion && row->MinHpHeal != 0;
  const bool buffs = row->ItemType == TBL::ItemType_BuffPotion && row->ApplyAbilityIndex != 0;
  const bool travels = FLM_Extentions::IsOneOf(row->ItemType, TBL::ItemType_ReturnScroll, TBL::ItemType_TeleportScroll);
  if (!heals && !buffs && !travels) return;

  // Somebody else who leaves is about to vanish, so the effect stays behind.
  if (travels && !unit->IsMyEntity()) {
    return EffectManager::CreateEffectAsync(row->Effect, unit->Position(), nullptr, unit->UnitHeight);
  }
  FieldScene::ShowEffect(row->Effect, *unit);
  // Other players' travel has returned above, so from here on a scroll belongs to the player and
  // may move the camera and ask the server for the journey.
  if (row->ItemType == TBL::ItemType_ReturnScroll) {
    TeleportLobbyProcess();
    RefreshCamera();
  } else if (row->ItemType == TBL::ItemType_TeleportScroll) {
    FieldScene::StopPathGuide();
    RefreshCamera();
    unit->RefreshPos();
    unit->ShowSprite(true);
    ReqMoveServer(row->UseTeleportIndex, false);
  }
}

}  // namespace farland
