#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Poly {

// The materials that raise a form by one level. `Index` is the form's `CompletionGroup` plus its level.
struct Completion {
  uint32_t Index = 0;
  int32_t CompletionCnt = 0;
  int32_t PolyWeaponIndex = 0;
  int32_t PolyWeaponCnt = 0;
  int32_t PolyFaceIndex = 0;
  int32_t PolyFaceCnt = 0;
  int32_t PolyHeadIndex = 0;
  int32_t PolyHeadCnt = 0;
  int32_t PolyGloveIndex = 0;
  int32_t PolyGloveCnt = 0;
  int32_t PolyShoesIndex = 0;
  int32_t PolyShoesCnt = 0;
  int32_t PolyPantsIndex = 0;
  int32_t PolyPantsCnt = 0;
  int32_t PolyShirtsIndex = 0;
  int32_t PolyShirtsCnt = 0;
  int32_t EnchantSuccessPer = 0;  // Out of 1,000,000.
};

// A bonus that a form gives from a completion level on.
struct CompletionBuff {
  uint32_t Index = 0;
  bool IsView = false;
  int32_t CompletionCnt = 0;
  TBL::AbilityType AbilityType{};
  int32_t AbilityValue = 0;
};

// A fusion recipe.
struct PolyCombine {
  uint32_t Index = 0;
  TBL::ItemType ItemType{};
  int32_t Grade = 0;
  std::vector<uint32_t> PolyIndexList;  // A single entry marks the grade's random recipe.
  uint32_t GachaIndex = 0;
  uint32_t CostItemIndex = 0;
  uint32_t CostItemCnt = 0;
  uint32_t PolyCombinePoint = 0;
};

// A polymorph form. The flags from `IsDagger` on say which equipment it may use.
struct Poly {
  uint32_t Index = 0;
  int32_t Order = 0;
  TBL::PolyGroupType PolyGroupType{};
  std::string TabName;
  uint8_t Grade = 0;
  TBL::ClassType ClassType{};
  uint8_t UseLevel = 0;
  std::string UnitNameLocale;
  uint32_t PolyUnitIndex = 0;
  uint32_t ApplyAbilityIndex = 0;
  bool IsView = false;  // Part of the player's collection.
  std::string ClassImgFile;
  uint32_t MaxCompletion = 0;
  uint32_t CompletionGroup = 0;
  uint32_t CompletionBuffGroup = 0;  // Owns the 1000 CompletionBuff indexes from here on.
  bool IsDagger = false;
  bool IsSword = false;
  bool IsGauntlet = false;
  bool IsHighheel = false;
  bool IsGun = false;
  bool IsStaff = false;
  bool IsTonfa = false;
  bool IsTohandSword = false;
  bool IsAxe = false;
  bool IsHead = false;
  bool IsT = false;
  bool IsShirts = false;
  bool IsPants = false;
  bool IsGlove = false;
  bool IsShoes = false;
  bool IsShield = false;
  bool IsCloak = false;
  bool IsFace = false;
  bool IsBelt = false;
  bool IsEarring = false;
  bool IsRing = false;
  bool IsRingSpecial = false;
  bool IsNecklace = false;
  bool IsSpecial = false;
  bool IsPattern = false;
};

struct PolyCombinePointReward {
  uint32_t NeedPolyCombinePoint = 0;
  std::vector<std::string> GetItem;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Poly";

  KeyedList<&FLM_Poly::Completion::Index> Completion;
  KeyedList<&FLM_Poly::CompletionBuff::Index> CompletionBuff;
  KeyedList<&FLM_Poly::PolyCombine::Index> PolyCombine;
  KeyedList<&FLM_Poly::Poly::Index> Poly;
  KeyedList<&FLM_Poly::PolyCombinePointReward::NeedPolyCombinePoint> PolyCombinePointReward;
};

}  // namespace farland::TBL::FLM_Poly
