#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/http/http_worker.h"
#include "support/files.h"

namespace farland {

// Hops of a request that follows redirects.
inline constexpr int kHttpMostRedirects = 8;

// What a transfer makes of an answer as it arrives, from the network or from a stand-in in the process: the headers,
// the body within the request's limit, in memory or in the request's file, and the first cause of a failure.
class HttpReception {
 public:
  // Opens a download's file.
  explicit HttpReception(HttpJob& job);
  HttpReception(const HttpReception&) = delete;

  // A status line: the headers so far were a redirect's.
  void Begin();
  // Each returns false once the answer is refused: a length past the limit, a body that does not fit or is not written.
  bool Header(std::string_view line, int status);
  bool Body(std::string_view bytes, int status);
  // The first cause is the one to report.
  void Fail(HttpFailure failure, std::string error);
  // Once nothing more comes: the status kept, a download's file closed and hashed, or removed when it failed.
  void Finish(int status, bool redirectNotFollowed);

 private:
  bool _IsDownload() const { return !_Job.request.DownloadTo.empty(); }
  bool _RefusesLength(int64_t length, int status) const;
  void _FailTooLarge();
  void _FailOnDisk();
  void _CloseFile();

  HttpJob& _Job;
  std::optional<NewFile> _File;
};

}  // namespace farland
