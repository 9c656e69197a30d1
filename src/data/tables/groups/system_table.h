#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_System {

struct Radioactivity {
  uint32_t ItemIndex = 0;
  uint32_t BuyItemIndex = 0;
};

struct LogExclude {
  uint32_t ItemIndex = 0;
};

// One level of the booster gauge.
struct Boost {
  uint32_t Index = 0;
  uint8_t Level = 0;
  int16_t BoostMin = 0;
  int16_t BoostMax = 0;
  int16_t BoostCostExp = 0;
  std::string Name;  // Text key.
  std::string IconFileName;
  int16_t AddExpPer = 0;
  bool IsAddDrop = false;
  uint32_t BuffIndex = 0;
  std::string BuffDes;  // Text key.
};

// One line of the detailed stats window.
struct DetailStatsView {
  uint32_t Index = 0;
  uint8_t PageGroup = 0;
  uint8_t Order = 0;
  std::string GroupName;
  std::string Locale;
  std::vector<TBL::AbilityType> SubAbilityType;
  bool IsView = false;
  bool IsPer = false;
};

// How an ability is written in stat texts.
struct ItemToolTipView {
  TBL::AbilityType AbilityType{};
  bool IsView = false;
  bool IsPer = false;
};

struct AtkBtnIcon {
  TBL::ItemType EquipItemType{};
  std::string AtkBtnIconName;
};

// Where a system message appears. One without a row goes to the player notice line.
struct SystemMsg {
  std::string LocaleKey;
  TBL::SystemMsgType SystemMsgType{};
  bool IsChatting = false;
  uint32_t ChattingDelay = 0;
};

// The rules of one kind of zone.
struct Zone {
  TBL::ZoneType ZoneType{};
  std::string Name;  // Text key.
  bool IsPlayerAtk = false;
  bool IsTownNpcAtk = false;
  bool IsDeathExpItemDrop = false;
  bool IsGuardAtk = false;
  bool IsPVPHistory = false;
  bool IsPlayerKillItem = false;
  bool IsPlayerKillGuardCognition = false;
  bool IsNpcAttack = false;
  std::vector<uint32_t> PlayerBuffIndex;
  std::vector<uint32_t> MonsterBuffIndex;
  bool IsTend = false;
  bool IsWantedCashPrisonPolice = false;
  bool IsWantedCashPolice = false;
  bool IsWantedCashPrisonPc = false;
  bool IsWantedCashPc = false;
  bool IsWantedCashPrisonGuard = false;
  bool IsWantedCashGuard = false;
  bool IsDeathEffect = false;
  bool IsSelfDefense = false;
  bool PKLevel = false;
};

// A band of tend (alignment) values, bounds included.
struct Tend {
  uint32_t Index = 0;
  int16_t MinTend = 0;
  int16_t MaxTend = 0;
  std::string ColorValue;  // RRGGBB.
  uint32_t DeathItemDropRate = 0;
  bool IsGuardAtk = false;
  uint32_t DeBuffApplyAbilityIndex = 0;
  uint32_t BuffApplyAbilityIndex = 0;
  uint8_t MaxDeathItemDropCnt = 0;
  TBL::TendType TendType{};
  bool IsPlayerKillItem = false;
  bool IsPlayerKillGuardCognition = false;
};

// A menu button and what unlocks it.
struct BtnControl {
  TBL::MenuBtnType MenuBtnType{};
  uint8_t Order = 0;
  uint8_t Level = 0;  // Unlocks at this level; 0 for no unlock notice.
  bool IsGuild = false;
  std::string LocaleKeyId;
  bool IsBtnHide = false;  // Sits in the folded part of the menu.
  uint8_t BtnHideOnLevel = 0;
  bool IsBtnUse = false;
  bool IsBtnUseQuest = false;
  std::vector<std::string> QuestIndex;  // Disabled until one of these is completed.
  std::string Icon;
  std::string MenuName;  // Text key.
};

// The shop of one NPC.
struct ShopSetting {
  uint32_t UnitIndex = 0;
  std::string BgFile;
  std::string ShopNpcFile;
  std::string InSoundFile;
  std::string OutSoundFile;
  std::vector<TBL::ShopType> ShopType;
  TBL::ShopType BaseShopType{};
  std::vector<uint32_t> TopGoodsItem;
  std::string ShopName;  // Text key.
};

struct MoneyToolTip {
  uint32_t Index = 0;
  uint8_t Order = 0;
  uint32_t ItemIndex = 0;
  bool IsViewIcon = false;
  bool DefalutView = false;
  std::vector<TBL::ShopType> ButtonLink;
  bool IsFixed = false;
};

struct EmoticonSkin {
  uint32_t Index = 0;
  uint32_t Group = 0;        // The EmoticonIndex of the item that grants it.
  std::string EmoticonName;  // Text key.
  uint8_t Order = 0;
  TBL::EmoticonType EmoticonType{};
  std::string EmoticonImg;
  std::string EmoticonEffect;
  TBL::UseConditionType UseCondition{};
  uint32_t ConditionValue = 0;
};

// One chat channel.
struct Chatting {
  TBL::ChattingTabType ChattingTabType{};
  TBL::ChattingType ChattingType{};
  std::string ColorValue;  // RRGGBB.
  uint32_t UseLevel = 0;
  std::vector<std::string> UseCost;  // One item entry; "0:0:0" is free.
  uint32_t ChattingMsgCnt = 0;
};

struct ChattingTip {
  uint32_t Index = 0;
  std::string LocaleDes;
};

// One entry of the automatic buy, sell, warehouse and dismantle settings.
struct AutoSet {
  uint32_t Index = 0;
  uint32_t Order = 0;
  TBL::AutoSetType AutoSetType{};
  uint32_t ItemIndex = 0;
  bool IsCheckBox = false;
  uint32_t LimitCnt = 0;
  TBL::ItemUseType ItemUseType{};
  std::vector<std::string> ItemTypeList;
  uint32_t Grade = 0;
  bool IsTradeShop = false;
};

// The price of one inventory or warehouse expansion.
struct ExpansionCost {
  uint32_t GroupIndex = 0;
  uint32_t ExpansionCnt = 0;          // The slot count afterwards.
  std::vector<std::string> CostList;  // Item entries.
};

// A hint that the notice bar offers while its condition holds.
struct GameNotice {
  uint32_t Index = 0;
  TBL::GameNoticeType GameNoticeType{};
  uint32_t CheckItem = 0;
  bool IsRepeat = false;
  uint32_t RepeatCheckTime = 0;  // Seconds.
  uint32_t LevelMin = 0;
  uint32_t LevelMax = 0;
  uint32_t BattlePoint = 0;
  uint32_t Order = 0;
  std::string LocaleName;
  bool IsCloseBtn = false;
  bool IsSimpleTuto = false;
  std::string SimpleTutoName;
  uint32_t LinkGuide = 0;
  std::string TeleportBtnLocale;
  uint32_t TeleportIndex = 0;
  std::string Icon;
  TBL::MenuBtnType MenuBtnTypeLink{};
  std::vector<std::string> CheckQuest;
};

// One tip on getting stronger.
struct DeathPopupTip {
  TBL::DeathPopupTipType Type{};
  uint32_t Order = 0;
  bool IsView = false;
  TBL::MenuBtnType MenuBtnTypeLink{};
  std::string TitleName;  // Text key.
  std::string LinkPage;
  std::string IconName;
  std::string ImageName;
  std::string LocaleDes;
};

struct SupportLanguage {
  std::string Key;
  std::string DisplayName;
  std::string CountryCode;
  std::string LanguageCode;
  bool isDefault = false;
};

// The message shown once an item has been used.
struct ItemNotice {
  uint32_t ItemIndex = 0;
  std::string ItemNoticeLocale;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_System";

  KeyedList<&FLM_System::Radioactivity::ItemIndex> Radioactivity;
  KeyedList<&FLM_System::LogExclude::ItemIndex> LogExclude;
  KeyedList<&FLM_System::Boost::Index> Boost;
  KeyedList<&FLM_System::DetailStatsView::Index> DetailStatsView;
  KeyedList<&FLM_System::ItemToolTipView::AbilityType> ItemToolTipView;
  KeyedList<&FLM_System::AtkBtnIcon::EquipItemType> AtkBtnIcon;
  KeyedList<&FLM_System::SystemMsg::LocaleKey> SystemMsg;
  KeyedList<&FLM_System::Zone::ZoneType> Zone;
  KeyedList<&FLM_System::Tend::Index> Tend;
  KeyedList<&FLM_System::BtnControl::MenuBtnType> BtnControl;
  KeyedList<&FLM_System::ShopSetting::UnitIndex> ShopSetting;
  KeyedList<&FLM_System::MoneyToolTip::Index> MoneyToolTip;
  KeyedList<&FLM_System::EmoticonSkin::Index> EmoticonSkin;
  RowList<FLM_System::Chatting> Chatting;
  KeyedList<&FLM_System::ChattingTip::Index> ChattingTip;
  KeyedList<&FLM_System::AutoSet::Index> AutoSet;
  RowList<FLM_System::ExpansionCost> ExpansionCost;
  KeyedList<&FLM_System::GameNotice::Index> GameNotice;
  RowList<FLM_System::DeathPopupTip> DeathPopupTip;
  KeyedList<&FLM_System::SupportLanguage::Key> SupportLanguage;
  KeyedList<&FLM_System::ItemNotice::ItemIndex> ItemNotice;
};

}  // namespace farland::TBL::FLM_System
