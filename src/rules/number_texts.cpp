/*
 * Turns amounts into short or grouped text. Money takes one of two ways by the current locale:
 * thousands with a K, M or B sign, or Korean units built part by part from the largest down.
 */
#include "rules/number_texts.h"

#include "data/tables/localization.h"
#include "support/strings.h"
#include "support/text_format.h"

namespace farland {
namespace {

struct KoreanUnit {
  uint64_t size;
  std::string_view sign;
};
constexpr KoreanUnit kKoreanUnits[] = {
    {10'000'000'000'000'000, "경"}, {1'000'000'000'000, "조"}, {100'000'000, "억"}, {10'000, "만"}, {1, ""}};

// Negating after the cast to unsigned keeps the lowest int64_t defined, which has no positive
// counterpart.
uint64_t Magnitude(int64_t number) { return number < 0 ? -static_cast<uint64_t>(number) : number; }

std::string InKoreanUnits(uint64_t amount, size_t mostParts) {
  std::vector<std::string> parts;
  for (const KoreanUnit& unit : kKoreanUnits) {
    // A unit that does not fit takes no place among the parts, so 100000005 in two parts gives "1억
    // 5". What is left after the last part is dropped, not rounded: 123456789 gives "1억 2345만".
    if (amount < unit.size || parts.size() == mostParts) continue;
    parts.push_back(fmt::format("{}{}", amount / unit.size, unit.sign));
    amount %= unit.size;
  }
  return parts.empty() ? "0" : Join(parts, " ");
}

}  // namespace

std::string FLM_Extentions::ToKMB(int64_t num) {
  const uint64_t size = Magnitude(num);
  if (size < 1'000) return FormatNumber(num);
  return FormatNumber(num, size < 1'000'000 ? "0,.#K" : size < 1'000'000'000 ? "0,,.##M" : "0,,,.###B");
}

std::string FLM_Extentions::ToMoneyString(int64_t nMoney, bool shortType) {
  if (Localization::GetCurrentLocale() != "koKR") return ToKMB(nMoney);
  // Korean units have no way to write a debt: a negative amount reads as nothing.
  if (nMoney < 0) return "";
  return InKoreanUnits(static_cast<uint64_t>(nMoney), shortType ? std::size(kKoreanUnits) : 2);
}

std::string Helpers::DrawNumber(int64_t number) { return number <= 0 ? "0" : FormatText("{0:#,###}", number); }

std::string Helpers::DrawFloatNumber(double number, int decimalPoint) {
  return number <= 0 ? "0" : FormatNumber(number, "#,##0." + std::string(std::max(decimalPoint, 0), '#'));
}

}  // namespace farland
