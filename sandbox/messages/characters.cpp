// The character selection, and the state that a selected character is told.

#include "sandbox/messages/characters.h"

#include <algorithm>

#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_text.h"
#include "engine/scene/clock.h"
#include "protocol/messages/character.h"
#include "sandbox/field/death.h"
#include "sandbox/field/experience.h"
#include "sandbox/field/field.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/game/handlers.h"
#include "support/utf16.h"

namespace farland::sandbox {
namespace {

// 0 for a character that is not being deleted, and negative once its wait is over.
int32_t DeleteRemainSecond(const Character& character) {
  // With the wait ending at 1000, a call at 990 gives 10, and one at 1000 gives -1: a wait that
  // has just ended must not read as 0, which stands for no deletion at all.
  if (!character.deletableAt) return 0;
  const int64_t left = *character.deletableAt - World::UnixNow();
  return left > 0 ? static_cast<int32_t>(left) : -1;
}

// The selection list and the creation reply both go through here, so the client gets the same
// picture of a character from either. The remaining seconds are worked out at the moment of the
// call.
UserCharacterInfoT ListEntry(const Character& character) {
  return {.CharacterSeq = character.seq,
          .CharacterIndex = character.unitIndex,
          .CharacterLevel = character.level,
          .CharacterExp = character.exp,
          .CharacterNick = character.nick,
          .CharacterHP = character.hp,
          .CharacterDeleteRemainSecond = DeleteRemainSecond(character)};
}

// One of the caller's own characters, by sequence number or nickname.
template <class Key>
Character& OwnCharacter(const Call& call, Key Character::*field, const Key& key) {
  // The search stays within the caller's account, so a request cannot reach a character of another
  // account. The list's nodes do not move, so the returned reference lasts until that character
  // itself is erased.
  std::list<Character>& characters = call.Caller().characters;
  const auto character = std::ranges::find(characters, key, field);
  Require(character != characters.end(), ErrorCode::eFailure_NotFindCharNick);
  return *character;
}

// An empty nick fails with the length error, before the lookup. The limit counts UTF-16 units, not
// the bytes of the string, and the lookup covers the world, not just the caller's account.
void RequireFreeNick(World& world, const std::string& nick) {
  Require(!nick.empty() && Utf16Length(nick) <= world.Vars().Character_NickName_Length, ErrorCode::eFailure_NickLen);
  Require(!world.FindCharacter(nick), ErrorCode::eFailure_Overlapped_Nick);
}

// In the first free slot that suits it.
void Wear(World& world, Inventory& inventory, Item& item) {
  const auto& tables = world.Table<TBL::FLM_Item::RootObject>();
  const auto slots = tables.ItemEquip.Find(tables.Item.Find(item.ItemIndex)->ItemType);
  for (const TBL::EquipType slot : slots->EquipType) {
    // A slot is taken when an item in the inventory carries its number. If a type lists slots 5
    // and 6, the first such item gets 5, the second 6, and a third leaves the loop unworn and
    // stays in the bag.
    if (std::ranges::count(inventory.items, static_cast<int32_t>(slot), &Item::EquipType) > 0) continue;
    item.EquipType = static_cast<int32_t>(slot);
    return;
  }
}

// A level the sample curve knows, with the experience of its start.
void StartAt(World& world, Character& character, int16_t level) {
  // An unusable start level is no error: the character keeps the state it was created with. Level
  // 1 needs no work here either.
  if (level <= 1 || level > world.Vars().Character_MaxLevel || !world.Table<TBL::FLM_Exp::RootObject>().Exp.Find(level))
    return;
  // The level comes first, because the experience and the sheet's maximum below are both derived
  // from it.
  character.level = level;
  character.exp = ExpAtStartOf(world, character.level);
  SheetOf(character).CharacterMaxLevel = character.level;
  // It begins the level whole, as one who has just reached it.
  Revive(world, ActorOf(world, character));
}

}  // namespace

void SendCharacterList(const Call& call) {
  STC_CHARACTER_LIST_NTFT list{.CharExSlot = call.Caller().extraSlots};
  // Entries are built afresh on each call, so a running deletion shows the seconds left now.
  for (const Character& character : call.Caller().characters) list.CharacterList.push_back(ListEntry(character));
  call.Send(list);
}

SANDBOX_HANDLER(CTS_CREATE_CHARACTER_REQ, call, request) {
  Account& account = call.Caller();
  const auto offer = call.world.Table<TBL::FLM_Unit::RootObject>().CharacterCreate.Find(request.CharacterIndex());
  Require(offer && offer->IsCreate, ErrorCode::Auth_AbnormalData);
  // With 4 configured slots and 2 extra ones, a sixth character passes (5 < 6) and a seventh is
  // refused (6 < 6 fails).
  Require(std::ssize(account.characters) < call.world.Vars().Character_CreateSlot + account.extraSlots,
          ErrorCode::Auth_AbnormalData);
  RequireFreeNick(call.world, request.CharacterNick());
  // Creation waits until the offer, the slots and the nick have all passed, so a refused request
  // leaves no half-made character behind.
  Character& character = call.world.CreateCharacter(account, request.CharacterIndex(), request.CharacterNick());
  // Must precede the reply, whose list entry reads the level, experience and HP set here.
  StartAt(call.world, character, call.world.startLevel);
  call.Reply(STC_CREATE_CHARACTER_ACKT{.CharacterInfo = ListEntry(character)});
}

SANDBOX_HOOK(Created, world, character) {
  // The kit is found in two steps: the unit index gives the class, and the class gives the default
  // items. If either row is missing, the hook adds nothing.
  const auto stats = world.Table<TBL::FLM_Unit::RootObject>().DefaultClassStat.Find(character.unitIndex);
  if (!stats) return;
  const auto kit = world.Table<TBL::FLM_Item::RootObject>().DefaultUnitItem.Find(static_cast<int>(stats->ClassType));
  if (!kit) return;
  Inventory& inventory = character.inventory;
  for (const ItemEntry& entry : ParseItemEntries(kit->EquipItemId)) {
    // Add returns a description of the item, so the stored one is fetched again by its sequence
    // number; Wear has to write the slot into that one. Each entry gives a single piece, whatever
    // count it names.
    Wear(world, inventory, inventory.At(inventory.Add(world, entry.Index, 1, entry.Level).ItemSeq));
  }
  // These go into the bag unworn, in the count of their entry.
  for (const ItemEntry& entry : ParseItemEntries(kit->ItemId))
    inventory.Add(world, entry.Index, entry.Count, entry.Level);
}

SANDBOX_HANDLER(CTS_SELECT_CHARACTER_DETAIL_REQ, call, request) {
  const Character& character = OwnCharacter(call, &Character::seq, request.CharacterSeq());
  call.Reply(STC_SELECT_CHARACTER_DETAIL_ACKT{.CreateTime = character.createdAt,
                                              .LastLogOutTime = character.loggedOutAt,
                                              .GuildName = character.guildName,
                                              .Tend = character.tend});
}

SANDBOX_HANDLER(CTS_SELECT_CHARACTER_REQ, call, request) {
  Character& character = OwnCharacter(call, &Character::seq, request.CharacterSeq());
  // The mark stays set after the wait has run out, so such a character cannot enter either until
  // the deletion is cancelled.
  Require(!character.deletableAt, ErrorCode::State_Error);
  // Answered before entering, so the client knows the map ahead of whatever entering sends.
  call.Reply(STC_SELECT_CHARACTER_ACKT{.MapIndex = character.mapIndex});
  // The Login hook below reports a server move whenever this token is not empty. A leftover one
  // would make a plain selection look like a move.
  character.account.moveToken.clear();
  call.world.EnterWorld(character);
}

SANDBOX_HOOK(Login, world, character) {
  // A reference to the character's own sheet: the fields set here stay in it, and the rest, such
  // as the maximum level from StartAt, go out as they stand.
  STC_CHARACTER_SUB_INFO_NTFT& sheet = SheetOf(character);
  sheet.CharacterTend = character.tend;
  sheet.ServerTimeStamp = World::UnixNow();
  sheet.ServerLocalTimeUtcTimeDiff = std::chrono::duration_cast<std::chrono::hours>(Clock::UtcOffset()).count();
  character.Send(sheet);

  const Inventory& inventory = character.inventory;
  character.Send(STC_INVENTORY_NTFT{.MoveServer = !character.account.moveToken.empty(),
                                    .ItemList = {inventory.items.begin(), inventory.items.end()},
                                    .TotalExpansionSlotNum = inventory.expansionSlots});
}

SANDBOX_HANDLER(CTS_VIEW_CHARACTER_REQ, call, request) {
  // Leaving comes before the list is built, so the list shows the character as it is after it has
  // left.
  call.world.LeaveWorld(call.Caller());
  call.Reply(STC_VIEW_CHARACTER_ACKT{});
  SendCharacterList(call);
}

SANDBOX_HANDLER(CTS_DELETE_CHARACTER_REQ, call, request) {
  Character& character = OwnCharacter(call, &Character::nick, request.CharacterNick());
  // Refusing a second request keeps it from restarting a countdown that is already running.
  Require(!character.deletableAt && !character.IsPlaying(), ErrorCode::State_Error);
  // At least one second, even if the configured time is 0. Otherwise nothing would be left at
  // once, and the reply would carry -1 instead of a countdown.
  character.deletableAt = World::UnixNow() + std::max(call.world.Vars().Character_DelTime, 1);
  call.Reply(
      STC_DELETE_CHARACTER_ACKT{.CharacterNick = character.nick, .DeleteRemainSecond = DeleteRemainSecond(character)});
}

SANDBOX_HANDLER(CTS_DELETE_CANCEL_CHARACTER_REQ, call, request) {
  Character& character = OwnCharacter(call, &Character::nick, request.CharacterNick());
  // Cancelling still works after the wait is over, as long as the final request has not removed
  // the character.
  Require(character.deletableAt.has_value(), ErrorCode::State_Error);
  character.deletableAt.reset();
  call.Reply(STC_DELETE_CANCEL_CHARACTER_ACKT{.CharacterNick = character.nick});
}

SANDBOX_HANDLER(CTS_DELETE_CHARACTER_FINAL_REQ, call, request) {
  // The test below accepts 1 and -1 but refuses 2. An unset mark would give 0 and pass the
  // comparison, hence the separate check for it.
  Character& character = OwnCharacter(call, &Character::nick, request.CharacterNick());
  // The client's countdown may run out up to a second early.
  Require(character.deletableAt && DeleteRemainSecond(character) <= 1, ErrorCode::State_Error);
  call.world.DeleteCharacter(character);
  // The nick comes from the request, because the character is gone by now and its reference must
  // not be read.
  call.Reply(STC_DELETE_CHARACTER_FINAL_ACKT{.CharacterNick = request.CharacterNick()});
}

SANDBOX_HANDLER(CTS_INTEGRATED_CHARNICK_CHANGE_REQ, call, request) {
  Character& character = OwnCharacter(call, &Character::seq, request.CharacterSeq());
  // Checked before the assignment, so a refused nick leaves the old one in place.
  RequireFreeNick(call.world, request.CharacterNick());
  character.nick = request.CharacterNick();
  call.Reply(STC_INTEGRATED_CHARNICK_CHANGE_ACKT{.CharacterNick = character.nick});
}

}  // namespace farland::sandbox
