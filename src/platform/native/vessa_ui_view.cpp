#include "platform/native/vessa_ui_view.h"

#include "platform/native/vessa_bridge.h"

namespace farland {
namespace {

std::tuple<VessaUIViewState> ReadState(VessaParamParser& answer) { return {answer.GetEnumValue<VessaUIViewState>()}; }

}  // namespace

void VessaUIView::ShowNoticeView(bool bIgnoreDontShowForToday, const std::string& szTitle, DelegateUIView callback) {
  VessaBridge::Ask("vessa_show_notice", "vessa_show_notice_callback", ReadState, callback, bIgnoreDontShowForToday,
                   szTitle);
}

void VessaUIView::ShowPromotionView(bool bIgnoreDontShowForToday, DelegateUIView callback) {
  VessaBridge::Ask("vessa_show_promotion", "vessa_show_promotion_callback", ReadState, callback,
                   bIgnoreDontShowForToday);
}

void VessaUIView::ShowAgreementView(const std::string& szTitle, const std::string& szTermsURL,
                                    const std::string& szAgreementURL, DelegateUIView callback) {
  VessaBridge::Ask("vessa_show_agreement", "vessa_show_agreement_callback", ReadState, callback, szTitle, szTermsURL,
                   szAgreementURL);
}

void VessaUIView::ShowCSInquiryView(const std::string& szTitle, DelegateUIView callback) {
  VessaBridge::Ask("vessa_show_cs_inquiry", "vessa_show_cs_inquiry_callback", ReadState, callback, szTitle);
}

void VessaUIView::ShowBaseView(const std::string& szTitle, const std::string& szURL, bool bUseSpinner, bool bCancelable,
                               DelegateUIView callback) {
  VessaBridge::Ask("vessa_show_base", "vessa_show_base_callback", ReadState, callback, szTitle, szURL, bUseSpinner,
                   bCancelable);
}

}  // namespace farland
