#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/vessa_records.h"
#include "platform/desktop/vessa_coupon.h"
#include "platform/desktop/vessa_iap_base.h"

namespace farland::VessaDesktop {

// Writes a callback string: each field is followed by '$', and a text is preceded by its length.
class VessaStringUtil {
 public:
  template <class... Fields>
  static std::string Write(const Fields&... fields) {
    VessaStringUtil writer;
    writer.AddAll(fields...);
    return std::move(writer._Text);
  }

 private:
  template <class... Fields>
  void AddAll(const Fields&... fields) {
    (Add(fields), ...);
  }

  // Numbers in decimal; a boolean as "true" or "false".
  template <class T>
    requires std::is_arithmetic_v<T>
  void Add(T value) {
    _Text += fmt::format("{}$", value);
  }
  template <class E>
    requires std::is_enum_v<E>
  void Add(E value) {
    Add(static_cast<int32_t>(value));
  }
  template <class T>
  void Add(const std::vector<T>& list) {
    Add(list.size());
    for (const T& element : list) Add(element);
  }
  template <class T>
  void Add(const std::optional<T>& record) {
    if (record) Add(*record);
  }
  void Add(std::string_view text);
  void Add(const VessaChannelInfo& info);
  void Add(const VessaChannelOption& option);
  void Add(const VessaCouponInfo& coupon);
  void Add(const VessaPurchaseItem& purchase);
  void Add(const VessaSkuItem& sku);

  std::string _Text;
};

}  // namespace farland::VessaDesktop
