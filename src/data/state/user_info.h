#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/state/buff_info.h"
#include "data/state/character_records.h"
#include "data/state/item_info.h"
#include "data/state/session_store.h"
#include "engine/rx/observable.h"
#include "engine/rx/observable_list.h"
#include "support/date_time.h"

namespace farland {

// The signed-in account and its chosen character, as the server told them. It only holds data: packet handlers and
// answer callbacks write the fields, and windows read them.
class UserInfo : public SessionSingleton<UserInfo> {
 public:
  // Forgets the account; called on returning to the login scene.
  void Clear();
  // Forgets the previous character; the feature stores forget theirs beside it (SessionStore::InitAll).
  void Init() override;

  void InitEmotionList() { EmotionList.Clear(); }
  void AddEmotion(int32_t emotionIndex);
  // Whether the tend notice asked that the tend's colour stay as it is; the ask holds for one showing only.
  bool TakeTendColorStop() { return std::exchange(IsTendColorStop, false); }

  // The account.
  int32_t UserSeq = 0;
  std::string UserId;
  std::string UserNickName;
  std::string SelectCharTempToken;  // Lets the session log in again; never log it.
  std::vector<Shared<CharInfo>> CharInfoList;
  int8_t CharExSlot = 0;
  // A chat ban: its length in seconds, and when it was told, in the server's zone.
  int64_t ChattingBlockTime = 0;
  DateTime ChattingBlockStartTime;

  // The chosen character.
  int32_t SelectCharSeq = 0;
  std::string SelectCharName;
  int32_t SelectCharType = 0;
  DateTime CharacterCreateTime;  // In the server's zone.
  Shared<farland::CharExStats> CharExStats = Share(farland::CharExStats{});
  int32_t CharacterTend = 0;
  int32_t TempBoost = 0;
  int8_t TendAwaken = 0;
  bool IsEatTend = true;
  bool IsTendColorStop = false;  // Set by the tend notice: the tend's colour stays this once.
  int32_t GuideQuestOrder = 0;

  // Its possessions.
  int32_t ExpansionSlotCount = 0;
  std::vector<Shared<ItemInfo>> ItemList;  // As last listed. The live inventory is ItemManager.
  std::vector<Shared<BuffInfo>> BuffList;
  std::vector<Shared<PolyInfo>> PolyList;
  std::vector<Shared<PolyInfo>> LastPolyList;
  std::vector<Shared<PetInfo>> PetList;
  std::vector<Shared<PetInfo>> LastPetList;
  std::vector<QuickSlotDataInfo> QuickSlotList;
  std::vector<SkillTempInfo> SkillTempList;
  std::vector<TendTreeInfo> TendTreeList;
  std::vector<ItemCollectionRunningInfo> ItemCollectionRunInfoList;
  std::vector<ItemCollectionCompleteInfo> ItemCollectionComInfoList;
  ObservableList<int32_t> EmotionList;
  KillDeathPerformanceInfo MyKillDeathPerformanceInfo;
  int32_t NowPolyViewIndex = 0;
  int32_t NowPolyAbilityIndex = 0;
  int32_t LastPolyViewIndex = 0;
  int32_t LastPolyAbilityIndex = 0;

  // Summons made towards a guaranteed reward, and how many it takes. A count of 30000 or more: the reward is claimed.
  Observable<int32_t> CeilingPolyCount;
  Observable<int32_t> CeilingPetCount;
  Observable<int32_t> CeilingMaxPolyCount;
  Observable<int32_t> CeilingMaxPetCount;

  // How far the present play has come.
  bool IsEndTutorial = true;
  bool IsCharacterLoadDone = false;  // The character stands in the field.
  bool IsFirstConnect = false;       // A field has been entered since Init.
  bool IsFromLoginScene = false;
  bool IsGetDataFinish = false;
  bool IsSelectSceneEnter = true;

 private:
  // Offers the session the account and the character that it signs in as.
  void OnCreate() override;
  void ClearCharacterLists();
};

}  // namespace farland
