#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Locale {

// One page of a loading screen.
struct Loading {
  std::string GroupKeyId;
  TBL::LoadingType LoadingType{};
  uint8_t TypePage = 0;  // Order within the group.
  uint32_t ReplayTime = 0;
  std::string PrefabFileName;
  std::string ImgFileName;
  std::string DesLocaleKey01;
  std::string DesLocaleKey02;
};

struct Locale {
  std::string KeyId;
  std::string Value;  // A backslash and "n" stand for a line break.
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Locale";

  RowList<FLM_Locale::Loading> Loading;
  KeyedList<&FLM_Locale::Locale::KeyId> Locale;
};

}  // namespace farland::TBL::FLM_Locale
