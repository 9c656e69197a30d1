#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Item {

// An item that the server opens as soon as it is gained.
struct AutoUseBox {
  uint32_t ItemIndex = 0;
};

// What a new character of one class starts with.
struct DefaultUnitItem {
  uint32_t ClassIndex = 0;  // A ClassType value.
  std::vector<std::string> EquipItemId;
  std::vector<std::string> ItemId;
  uint32_t EmoticonGrop = 0;
  uint32_t StartMainQuest = 0;
  std::vector<std::string> DefaultQuickSolt;
};

// The slots in which one kind of item may be worn.
struct ItemEquip {
  TBL::ItemType ItemType{};
  std::vector<TBL::EquipType> EquipType;
};

// What an item adds to its wearer. `Index` is the item's.
struct ItemData {
  uint32_t Index = 0;
  int32_t Str = 0;
  int32_t Dex = 0;
  int32_t Int = 0;
  int32_t Con = 0;
  int32_t Wis = 0;
  int32_t Hp = 0;
  int32_t Mp = 0;
  int32_t WeaponDmg = 0;
  int32_t NearDmg = 0;
  int32_t RangeDmg = 0;
  int32_t MagicDmg = 0;
  int32_t AddDmg = 0;
  int32_t MagicHit = 0;
  int32_t NearHit = 0;
  int32_t RangeHit = 0;
  int32_t Hit = 0;
  int32_t WeaponeHit = 0;
  int32_t EvadeNear = 0;
  int32_t EvadeRange = 0;
  int32_t Defence = 0;
  int32_t ReduceDmg = 0;
  int32_t MagicDefence = 0;
  int32_t HpRecovery = 0;
  int32_t MpRecovery = 0;
  int32_t Weight = 0;
  int32_t Sp = 0;
  int32_t FireResist = 0;
  int32_t WaterResist = 0;
  int32_t WindResist = 0;
  int32_t EarthResist = 0;
  int32_t PotionHpRecoveryPer = 0;
  int32_t PotionHpRecovery = 0;
  int32_t AtkSpeed = 0;
  int32_t Critical = 0;
  int32_t CriticalDmg = 0;
  int32_t CriticalDmgReduce = 0;
  int32_t CriticalResist = 0;
  int32_t StunTolerance = 0;
  int32_t PoisonTolerance = 0;
  int32_t SleepTolerance = 0;
  int32_t ParalysisTolerance = 0;
  int32_t FrozenTolerance = 0;
  int32_t HoldTolerance = 0;
  int32_t StoneTolerance = 0;
  int32_t DarkTolerance = 0;
  int32_t SilenceTolerance = 0;
  int32_t StunHit = 0;
  int32_t PoisonHit = 0;
  int32_t SleepHit = 0;
  int32_t FrozenHit = 0;
  int32_t HoldHit = 0;
  int32_t StoneHit = 0;
  int32_t DarkHit = 0;
  int32_t SilenceHit = 0;
  int32_t PVPNearDmg = 0;
  int32_t PVPRangeDmg = 0;
  int32_t PVPMagicDmg = 0;
  int32_t PVPEvadeNear = 0;
  int32_t PVPEvadeRange = 0;
  int32_t PVPReduceDmg = 0;
  int32_t PVENearDmg = 0;
  int32_t PVERangeDmg = 0;
  int32_t PVEMagicDmg = 0;
  int32_t PVEEvadeNear = 0;
  int32_t PVEEvadeRange = 0;
  int32_t PVEReduceDmg = 0;
};

struct Item {
  uint32_t Index = 0;
  std::string NameLocale;
  TBL::ItemUseType ItemUseType{};
  TBL::ItemType ItemType{};
  TBL::ItemType EnchantItemType{};  // The kind that picks its enchant rates.
  std::string IconImgName;
  uint8_t UseLevel = 0;
  uint32_t Grade = 0;
  uint32_t SafeEnchant = 0;  // The highest level reached without risk.
  uint8_t MaxEnchant = 0;
  uint32_t MainEnchantIndex = 0;  // Level L uses the Enchant row of this index plus L.
  uint32_t SubEnchantIndex = 0;
  bool IsEquipFighter = false;
  bool IsEquipPolice = false;
  bool IsEquipDancer = false;
  bool IsEquipDoctor = false;
  bool IsEquipGunner = false;
  bool IsEquipEngineer = false;
  uint8_t AtkRange = 0;
  bool IsSell = false;
  uint32_t SellGoldCost = 0;
  uint32_t Weight = 0;
  bool IsViewInventory = false;  // Without it the item is held but never listed.
  uint32_t SkillIndex = 0;
  uint32_t ApplyAbilityIndex = 0;
  uint32_t MinHpHeal = 0;
  uint32_t MaxHpHeal = 0;
  uint32_t ReUseDelay = 0;  // Milliseconds, shared by all items of its ItemType.
  uint32_t ExpireTime = 0;
  uint32_t UseTeleportIndex = 0;
  uint32_t GachaIndex = 0;  // The draw group of a box.
  std::string Effect;
  bool IsUseSlots = false;
  uint8_t IsBless = 0;
  uint8_t EquipCnt = 0;  // Most copies worn at once, for rings and earrings.
  bool IsTradeShop = false;
  uint32_t TradeShopMinPrice = 0;
  uint32_t TradeShopMaxPrice = 0;
  uint32_t TradeCheatPeriod = 0;  // Seconds.
  bool IsDel = false;
  uint32_t DismantleIndex = 0;
  bool IsStorage = false;
  bool IsDeathDrop = false;
  bool IsTohand = false;
  std::string DropPrefabName;
  bool IsAuto = false;
  bool IsEnchantReward = false;
  uint32_t SkillLearn = 0;
  uint32_t PolyIndex = 0;
  uint32_t PetIndex = 0;
  uint32_t EmoticonIndex = 0;
  TBL::AttachmentType Attachment{};
  std::string Des;  // Text key.
  std::string ItemTypeLocale;
  TBL::TabType TabType{};
  bool IsPrisonUse = false;
  uint32_t RestorationCost = 0;
  uint8_t SpecialImgCnt = 0;
  uint32_t ItemAddOptionSlotId = 0;
  std::vector<uint32_t> UseComQuestIndex;  // Usable once one of these is completed,
  std::vector<uint32_t> UseRunQuestIndex;  // or while one of these runs.
  bool IsWorldMsg = false;
  uint32_t WorldMsgCheckEnchant = 0;
  int32_t ProductionLink = 0;  // A recipe to open; -1 opens just the craft window.
  bool PolyLink = false;
  bool IsUseOverLap = false;
  bool IsViewDropInfo = false;
  std::vector<std::string> DropInfoEtc;  // Text keys; "0" ends the list.
};

// One possible result of taking an item apart.
struct ItemDismantle {
  uint32_t GroupIndex = 0;
  uint32_t GetItem = 0;
  uint32_t MinCnt = 0;
  uint32_t MaxCnt = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Item";

  KeyedList<&FLM_Item::AutoUseBox::ItemIndex> AutoUseBox;
  KeyedList<&FLM_Item::DefaultUnitItem::ClassIndex> DefaultUnitItem;
  KeyedList<&FLM_Item::ItemEquip::ItemType> ItemEquip;
  KeyedList<&FLM_Item::ItemData::Index> ItemData;
  KeyedList<&FLM_Item::Item::Index> Item;
  RowList<FLM_Item::ItemDismantle> ItemDismantle;
};

}  // namespace farland::TBL::FLM_Item
