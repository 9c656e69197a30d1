#pragma once

#include <cstdint>
#include <string>

namespace farland {
namespace FLM_Extentions {

// "999", "1.5K", "1.25M", "1.125B".
std::string ToKMB(int64_t num);
// ToKMB, except in Korean, which counts in its own units: two parts of them, or with `shortType` all.
std::string ToMoneyString(int64_t nMoney, bool shortType = false);

}  // namespace FLM_Extentions

namespace Helpers {

// Grouped in threes. Both write "0" for a negative number.
std::string DrawNumber(int64_t number);
std::string DrawFloatNumber(double number, int decimalPoint);
inline std::string ChangeMoney(int64_t count) { return FLM_Extentions::ToMoneyString(count, false); }

// Euclid's rule; with a negative argument the result may be negative.
constexpr int GetGCD(int a, int b) { return b == 0 ? a : GetGCD(b, static_cast<int>(int64_t{a} % b)); }

}  // namespace Helpers
}  // namespace farland
