#pragma once

#include <functional>
#include <string>

#include "support/enum_names.h"

namespace farland {

FARLAND_ENUM(VessaUIViewState, int32_t, OPENED, CLOSED, FAILED, REWARDED);

// The native SDK's own web views.
class VessaUIView {
 public:
  // Told of each state that the view goes through.
  using DelegateUIView = std::function<void(VessaUIViewState)>;

  static void ShowNoticeView(bool bIgnoreDontShowForToday, const std::string& szTitle, DelegateUIView callback);
  static void ShowPromotionView(bool bIgnoreDontShowForToday, DelegateUIView callback);
  static void ShowAgreementView(const std::string& szTitle, const std::string& szTermsURL,
                                const std::string& szAgreementURL, DelegateUIView callback);
  static void ShowCSInquiryView(const std::string& szTitle, DelegateUIView callback);
  static void ShowBaseView(const std::string& szTitle, const std::string& szURL, bool bUseSpinner, bool bCancelable,
                           DelegateUIView callback);
};

}  // namespace farland
