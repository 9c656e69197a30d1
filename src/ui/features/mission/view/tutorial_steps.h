#pragma once

#include "data/tables/groups/quest_table.h"
#include "engine/scene/scene_object.h"
#include "foundation/facts.h"
#include "support/checked_ptr.h"
#include "ui/framework/tutorial_event.h"

namespace farland::tutorial {

// The controls that the steps point at, by their layout paths.
inline constexpr const char* kInventoryBtn = "TopMenu/InventoryBtn";
inline constexpr const char* kSkillBtn = "TopMenu/SkillBtn";
inline constexpr const char* kExtendBtn = "TopMenu/ExtendBtn";
inline constexpr const char* kStateBtn = "PlayerData/UnitStateBtn";
inline constexpr const char* kQuickSlotSettingBtn = "BottomMenu/QuickSlotSetting";
inline constexpr const char* kInventoryCloseBtn = "Inventory/CloseBtn";
inline constexpr const char* kInventoryRoot = "Inventory/Base";
inline constexpr const char* kStateTab = "CharacterUI/StateTab";
inline constexpr const char* kStatDetailBtn = "StatPoints/StatDetail";
inline constexpr const char* kStatsTitle = "CharacterUI/StatsDetail";
inline constexpr const char* kCharacterCloseBtn = "UnitState/CloseBtn";
inline constexpr const char* kSkillRoot = "SkillUI/Base";
inline constexpr const char* kSkillCloseBtn = "Skills/CloseSkills";
inline constexpr const char* kEnchantRoot = "Enchant/Base";
inline constexpr const char* kEnchantBtn = "Enchant/EnchantBtn";
inline constexpr const char* kEnchantGearTab = "Enchant/EquipTab";
inline constexpr const char* kEnchantScrollTab = "Enchant/ScrollTab";
inline constexpr const char* kMiniMapBtn = "MiniMap/MiniMapBtn";
inline constexpr const char* kQuestTrackerBtn = "QuestHelper/StateBtn";
inline constexpr const char* kGuildMenuBtn = "ExtendMenu/MenuBtnType_Guild";
inline constexpr const char* kGuildJoinTab = "GuildUI/Toggle_JoinRequest";
inline constexpr const char* kGuildCreateTab = "GuildUI/Toggle_Create";
inline constexpr const char* kMapCloseBtn = "MapUI/CloseBtn";
inline constexpr const char* kMapWorldTab = "MapUI/Mini_Toggle_Area";
inline constexpr const char* kMapListBtn = "MapUI/FoldBtn";
inline constexpr const char* kQuickPolyViewBtn = "PolyFastUI/ViewPolySelectBtn";
inline constexpr const char* kQuickPolyAbilityBtn = "PolyFastUI/AbilityPolySelectBtn";
inline constexpr const char* kQuickPolyFirst = "PolyFastUI/LastPolyGrid/#1";
inline constexpr const char* kQuickPolyAcceptBtn = "PolyFastUI/SelectSkinBtn";
inline constexpr const char* kQuickPolyChangeBtn = "PolyFastUI/ChangeSkinBtn";
inline constexpr const char* kShopSellTab = "ShopTabs/ShopType_Sell";
inline constexpr const char* kShopUseTab = "ShopTabs/ShopType_Use";
inline constexpr const char* kShopEquipTab = "ShopTabs/ShopType_Equipment";
inline constexpr const char* kShopSkillBookTab = "ShopTabs/ShopType_SkillBook";
inline constexpr const char* kShopBuyBtn = "ShopCommon/Buy";
inline constexpr const char* kShopCloseBtn = "Shop/CloseShop";
inline constexpr const char* kQuestion = "YesOrNotWindow";
inline constexpr const char* kQuestionOkBtn = "YesOrNotWindow/Button_OK";
// The windows that a step must find open, by their layout names.
inline constexpr const char* kSkillWindow = "SkillUI";
inline constexpr const char* kQuickPolyWindow = "PolyFastUI";
// The quick bar's setting panel, which shows while its base does.
inline constexpr const char* kQuickSlotSetting = "QuickSetting";

// The scroll that the enchanting step puts on the quest's gear, and the first villager of the tutorial map.
inline constexpr int32_t kEnchantStepItem = 12060701;
inline constexpr int32_t kFirstTalkUnit = 10204;

// What a step holds still on a window or asks of one; the window hears it, and nothing happens where it is absent.
inline void Hold(TutorialHold hold, bool on = true) { Publish(TutorialHeld{hold, on}); }
inline void Ask(TutorialAsk ask, int32_t index = -1) { Publish(TutorialAsked{ask, index}); }

// The quest that the quest talk shows, else the main quest whose item and skill the steps use, or none.
Checked<const TBL::FLM_Quest::Quest> NowQuest();
// The bag's slot of that quest's item, scrolled into view.
Ref<SceneObject> QuestItemSlot();
Ref<SceneObject> InventoryRoot();
bool IsInventoryOpen();
void OpenInventory();
void CloseInventory();
// Whether the window of that layout name is open.
bool IsWindowOpen(const char* name);
bool IsQuickSlotSettingOpen();
// Whether a scene of the story plays.
bool ScenePlaying();

}  // namespace farland::tutorial
