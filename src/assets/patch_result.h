#pragma once

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/http/http_message.h"
#include "support/enum_names.h"

namespace farland {

// FileNotWritable: the device would not let a file be written, for a reason other than a full disk (its text names the
// file and the reason). ImpossibleSize: a list gives sizes that no file has. FolderInUse: another copy of the game is
// patching the same folder.
FARLAND_ENUM(VessaBundleError, int32_t, Success, FileNotExist, NetworkError, CannotFoundVersion, ServerMaintenance,
             ExpiredVersion, JsonParsingFail, CheckHashFailed, DiskFull, FileNotWritable, ImpossibleSize, FolderInUse);

// How a step of a patch ended.
struct VessaBundleResult {
  VessaBundleError error = VessaBundleError::Success;
  int64_t responseCode = 0;  // the HTTP status of a failed request
  std::string errorString;
  std::string market_url;                   // the store page to offer
  HttpFailure failure = HttpFailure::None;  // of a failed request that got no answer

  bool Failed() const { return error != VessaBundleError::Success; }

  static VessaBundleResult Error(VessaBundleError err, std::string msg = {}, std::string url = {}) {
    return {err, 0, std::move(msg), std::move(url)};
  }
  static VessaBundleResult NetworkError(const HttpResponse& response) {
    return {VessaBundleError::NetworkError, response.Status, response.Error, {}, response.Failure};
  }
  static VessaBundleResult FileNotExist(std::string_view bundleName, std::string_view fileName) {
    return Error(VessaBundleError::FileNotExist,
                 fmt::format("bundle[{0}] not contained of file[{1}]", bundleName, fileName));
  }
  static VessaBundleResult JsonParsingFail(std::string error) {
    return Error(VessaBundleError::JsonParsingFail, std::move(error));
  }
  static VessaBundleResult DiskFullError() { return Error(VessaBundleError::DiskFull); }
  // By its cause: a full disk, or whatever else kept the file from being written.
  static VessaBundleResult WriteFailed(std::string_view file, std::error_code cause) {
    if (cause == std::errc::no_space_on_device || cause.value() == EDQUOT) return DiskFullError();
    return Error(VessaBundleError::FileNotWritable,
                 fmt::format("{}: {}", file, cause ? cause.message() : std::string("could not be written")));
  }
};

using VessaAddressableError = VessaBundleError;
using VessaAddressableResult = VessaBundleResult;

}  // namespace farland
