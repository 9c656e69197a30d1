/*
 * Ties the account store to the network session and resets it at two depths. Clear drops the
 * account's identity along with the character lists, while Init keeps the identity and drops the
 * character's progress; both share ClearCharacterLists.
 */
#include "data/state/user_info.h"

#include "net/client/network_client.h"

namespace farland {

// The character choice forgets the account's character first.
FARLAND_SESSION_STORE(UserInfo);

void UserInfo::OnCreate() {
  // The base runs first, because IsInstance is asked straight after it and a spare object must not
  // offer itself to the session.
  if (SessionSingleton<UserInfo>::OnCreate(); !IsInstance()) return;
  // The callbacks return references to the live fields, so later changes show through; tempToken's
  // is writable, which lets the session replace the token.
  NetworkClient::OfferAccount(this, {.userId = [this]() -> const std::string& { return UserId; },
                                     .tempToken = [this]() -> std::string& { return SelectCharTempToken; },
                                     .characterName = [this]() -> const std::string& { return SelectCharName; }});
}

void UserInfo::Clear() {
  UserSeq = 0;
  UserId.clear();
  UserNickName.clear();
  SelectCharTempToken.clear();
  CharInfoList.clear();
  ClearCharacterLists();
}

void UserInfo::Init() {
  ClearCharacterLists();
  LastPetList.clear();
  LastPolyList.clear();
  ItemCollectionRunInfoList.clear();
  ItemCollectionComInfoList.clear();

  ChattingBlockTime = 0;
  for (auto* count : {&CeilingPolyCount, &CeilingPetCount, &CeilingMaxPolyCount, &CeilingMaxPetCount}) count->Set(0);
  NowPolyViewIndex = NowPolyAbilityIndex = LastPolyViewIndex = LastPolyAbilityIndex = 0;
  IsCharacterLoadDone = IsEndTutorial = IsFirstConnect = false;
}

void UserInfo::AddEmotion(int32_t emotionIndex) {
  // Keeps the list free of duplicates when the same emotion is told twice.
  if (!EmotionList.Contains(emotionIndex)) EmotionList.Add(emotionIndex);
}

void UserInfo::ClearCharacterLists() {
  ItemList.clear();
  BuffList.clear();
  PolyList.clear();
  QuickSlotList.clear();
  SkillTempList.clear();
  PetList.clear();
  InitEmotionList();
  TendTreeList.clear();
}

}  // namespace farland
