#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "support/enum_names.h"

namespace farland {

FARLAND_ENUM(VessaDialogResult, int32_t, Positive, Negative, None);

// The native SDK's modal dialogs. Each Show gives the dialog's id, which is above 0 if it is shown.
class VessaDialog {
 public:
  // Told true for the positive button; once.
  using Callback = std::function<void(bool)>;

  // The SDK's busy indicator.
  static void ShowProcess(bool bShow);
  static void SetLabel(const std::string& szDecide, const std::string& szCancel, const std::string& szClose);

  static int32_t ShowSelectDialog(const std::string& szMessage, bool bCancelable, Callback callback);
  static int32_t ShowSelectDialog(const std::string& szTitle, const std::string& szMessage, bool bCancelable,
                                  Callback callback);
  static int32_t ShowCloseDialog(const std::string& szTitle, const std::string& szMessage, bool bCancelable,
                                 Callback callback);
  static int32_t ShowSubmitDialog(const std::string& szMessage, bool bCancelable, Callback callback);
  static int32_t ShowSubmitDialog(const std::string& szTitle, const std::string& szMessage, bool bCancelable,
                                  Callback callback);
  static void DismissDialog(int32_t nID);
  // Forgets the callbacks of all open dialogs.
  static void Destroy();

  static void OnDialogResult(int32_t nID, VessaDialogResult eResult);

 private:
  template <class... Args>
  static int32_t _Show(const char* entryPoint, Callback callback, const Args&... arguments);

  std::map<int32_t, Callback> mDelegates;
};

}  // namespace farland
