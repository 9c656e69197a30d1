#include "platform/native/vessa_dialog.h"

#include "engine/scene/engine.h"
#include "platform/native/native_sdk.h"

namespace farland {

template <class... Args>
int32_t VessaDialog::_Show(const char* entryPoint, Callback callback, const Args&... arguments) {
  const auto id = CallNative<int32_t>(entryPoint, arguments...);
  if (id > 0 && callback) EngineLocal<VessaDialog>().mDelegates[id] = std::move(callback);
  return id;
}

void VessaDialog::ShowProcess(bool bShow) { CallNative("vessa_dialog_show_process", bShow); }

void VessaDialog::SetLabel(const std::string& szDecide, const std::string& szCancel, const std::string& szClose) {
  CallNative("vessa_dialog_set_label", szDecide, szCancel, szClose);
}

int32_t VessaDialog::ShowSelectDialog(const std::string& szMessage, bool bCancelable, Callback callback) {
  return _Show("vessa_dialog_show_select_dialog", callback, szMessage, bCancelable);
}

int32_t VessaDialog::ShowSelectDialog(const std::string& szTitle, const std::string& szMessage, bool bCancelable,
                                      Callback callback) {
  return _Show("vessa_dialog_show_select_dialog_with_title", callback, szTitle, szMessage, bCancelable);
}

int32_t VessaDialog::ShowCloseDialog(const std::string& szTitle, const std::string& szMessage, bool bCancelable,
                                     Callback callback) {
  return _Show("vessa_dialog_show_close_dialog", callback, szTitle, szMessage, bCancelable);
}

int32_t VessaDialog::ShowSubmitDialog(const std::string& szMessage, bool bCancelable, Callback callback) {
  return _Show("vessa_dialog_show_submit_dialog", callback, szMessage, bCancelable);
}

int32_t VessaDialog::ShowSubmitDialog(const std::string& szTitle, const std::string& szMessage, bool bCancelable,
                                      Callback callback) {
  return _Show("vessa_dialog_show_submit_dialog_with_title", callback, szTitle, szMessage, bCancelable);
}

void VessaDialog::DismissDialog(int32_t nID) { CallNative("vessa_dialog_dismiss_dialog", nID); }

void VessaDialog::Destroy() { EngineLocal<VessaDialog>().mDelegates.clear(); }

void VessaDialog::OnDialogResult(int32_t nID, VessaDialogResult eResult) {
  if (const auto entry = EngineLocal<VessaDialog>().mDelegates.extract(nID))
    entry.mapped()(eResult == VessaDialogResult::Positive);
}

}  // namespace farland
