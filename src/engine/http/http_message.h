#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace farland {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string Url;  // http or https; certificates are checked
  std::string Method = "GET";
  HttpHeaders Headers;
  std::string Body;
  // For the whole transfer, in real time. Without one, only half a minute of silence ends it.
  double TimeoutSeconds = 0;
  // When set, a transfer may take TimeoutSeconds and as long again as the body that has come takes at this rate: a
  // long body is waited for while it keeps coming, and one that trickles is given up on, whatever its length.
  double SlowestBytesPerSecond = 0;
  // Sends and keeps cookies, in one store for all requests that ask for it.
  bool UseCookies = false;
  // Up to eight hops. A request that carries a secret turns this off: a hop's address is not checked as the first
  // one is, and may be plain HTTP to anyone.
  bool FollowRedirects = true;
  // When set, the body streams into this file instead of memory. The file is removed unless all went well.
  std::filesystem::path DownloadTo;
  // A longer body fails the transfer, as soon as it passes this or its announced length does. Give each request what
  // fits the answer it asks for.
  int64_t MaxBodyBytes = int64_t{256} << 20;
};

// Why no whole answer came. An answer with an error status is no failure in this sense.
// Redirected: the answer sent the request elsewhere, and it does not follow redirects.
enum class HttpFailure { None, Refused, Network, Timeout, Disk, TooLarge, Aborted, Redirected };

struct HttpResponse {
  HttpFailure Failure = HttpFailure::None;
  int Status = 0;
  HttpHeaders Headers;
  std::string Body;
  // Of a downloaded file, in lower-case hexadecimal.
  std::string Sha256;
  // Empty when Ok. It never holds the address, whose query may be secret.
  std::string Error;
  // Of a download that could not be written: the system's reason.
  std::error_code FileError;

  bool Ok() const { return Failure == HttpFailure::None && Status < 400; }
  bool IsNetworkError() const { return Failure != HttpFailure::None; }
  bool IsHttpError() const { return Failure == HttpFailure::None && Status >= 400; }
  // The name's case does not matter.
  std::optional<std::string> Header(std::string_view name) const;
};

// What a server in the same process sends back (Http::AnswerInProcess): the status, the headers ("Location" for a
// redirect) and the whole body.
struct HttpAnswer {
  int Status = 200;
  HttpHeaders Headers;
  std::string Body;
};

}  // namespace farland
