#include "engine/http/http_reception.h"

#include <fmt/format.h>

#include "support/crypto.h"
#include "support/strings.h"

namespace farland {

HttpReception::HttpReception(HttpJob& job) : _Job(job) {
  if (!_IsDownload()) return;
  std::error_code ignored;  // shows as a file that cannot be written
  std::filesystem::create_directories(_Job.request.DownloadTo.parent_path(), ignored);
  _File.emplace(_Job.request.DownloadTo);
}

void HttpReception::Begin() { _Job.response.Headers.clear(); }

bool HttpReception::Header(std::string_view line, int status) {
  const size_t colon = line.find(':');
  if (colon == line.npos) return true;
  const auto& [name, value] =
      _Job.response.Headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  if (!EqualsIgnoreCase(name, "Content-Length")) return true;
  _Job.expected = ParseNumber<int64_t>(value).value_or(0);
  if (!_RefusesLength(_Job.expected, status)) return true;
  _FailTooLarge();
  return false;
}

bool HttpReception::Body(std::string_view bytes, int status) {
  if (_IsDownload() && status >= 400) return true;  // an error page is not the file

  if ((_Job.received += std::ssize(bytes)) > _Job.request.MaxBodyBytes) {
    _FailTooLarge();
  } else if (!_IsDownload()) {
    _Job.response.Body += bytes;
  } else if (!_File->Write(bytes)) {
    _FailOnDisk();
  }
  return !_Job.response.IsNetworkError();
}

void HttpReception::Fail(HttpFailure failure, std::string error) {
  if (_Job.response.IsNetworkError()) return;
  _Job.response.Failure = failure;
  _Job.response.Error = std::move(error);
}

void HttpReception::Finish(int status, bool redirectNotFollowed) {
  HttpResponse& response = _Job.response;
  response.Status = status;
  if (redirectNotFollowed) Fail(HttpFailure::Redirected, fmt::format("HTTP {}, a redirect not followed", status));
  if (response.IsHttpError()) response.Error = fmt::format("HTTP {}", status);
  if (_IsDownload()) _CloseFile();
}

// An answer that says at once that it will be too long is refused before its body: a success's, as the body of an
// error or a redirect is not what the request keeps. A HEAD's length is that of a body it never sends.
bool HttpReception::_RefusesLength(int64_t length, int status) const {
  if (_Job.request.Method == "HEAD") return false;
  return status >= 200 && status < 300 && length > _Job.request.MaxBodyBytes;
}

// What was read of it is no answer, and may be large.
void HttpReception::_FailTooLarge() {
  Fail(HttpFailure::TooLarge, "The answer is too long");
  std::string().swap(_Job.response.Body);
}

void HttpReception::_FailOnDisk() {
  const std::error_code error = _File ? _File->Error() : std::error_code();
  Fail(HttpFailure::Disk, fmt::format("Cannot write {}: {}", _Job.request.DownloadTo.filename().string(),
                                      error ? error.message() : "unknown"));
  if (_Job.response.Failure == HttpFailure::Disk && !_Job.response.FileError) _Job.response.FileError = error;
}

void HttpReception::_CloseFile() {
  const std::filesystem::path& path = _Job.request.DownloadTo;
  if (!_File->Close() && _Job.response.Ok()) _FailOnDisk();
  if (_Job.response.Ok()) {
    _Job.response.Sha256 = ToHex(Sha256OfFile(path).value_or(""));
  } else {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

}  // namespace farland
