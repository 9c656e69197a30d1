#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/http/http.h"
#include "sandbox/sandbox.h"
#include "sandbox/web/http_server.h"
#include "support/strings.h"

namespace farland {

// A target's web servers answer the client in the process, at the HTTP layer: the client's requests and what it makes
// of the answers run as over loopback, with no socket, thread or wait between them.
namespace web_in_process {

// As the server reads the request off the socket: the path decoded with its doubled slashes folded, the query's
// values decoded, a '+' as a space, and the headers' names in lower case.
inline WebRequest Received(const HttpRequest& request, std::string_view origin) {
  const std::string target = request.Url.substr(std::min(origin.size(), request.Url.size()));
  const size_t mark = target.find('?');
  WebRequest received{.Method = request.Method, .Target = target, .Body = request.Body};
  received.Path = "/" + Join(Split(PercentDecode(target.substr(0, mark)), '/', EmptyParts::Drop), "/");
  const auto decoded = [](std::string text) {
    std::ranges::replace(text, '+', ' ');
    return PercentDecode(text);
  };
  if (mark != std::string::npos) {
    for (const std::string& pair : Split(target.substr(mark + 1), '&', EmptyParts::Drop)) {
      const size_t equals = pair.find('=');
      received.Query.emplace(decoded(pair.substr(0, equals)),
                             equals == std::string::npos ? "" : decoded(pair.substr(equals + 1)));
    }
  }
  for (const auto& [name, value] : request.Headers) received.Headers.emplace(ToLower(name), value);
  return received;
}

inline HttpAnswer Sent(const WebAnswer& answer) {
  HttpAnswer sent{.Status = answer.Status, .Headers = {{"Content-Type", answer.ContentType}}, .Body = answer.Body};
  if (!answer.Location.empty()) sent.Headers.emplace_back("Location", answer.Location);
  return sent;
}

// While the owner lives.
inline void Serve(Owner owner, HttpServer& server) {
  Http::AnswerInProcess(std::move(owner), server.Url(), [&server, origin = server.Url()](const HttpRequest& request) {
    return Sent(server.Answer(Received(request, origin)));
  });
}

inline void Serve(Owner owner, Sandbox& sandbox) {
  Serve(owner, sandbox.Patch().Http());
  Serve(std::move(owner), sandbox.Platform().Http());
}

}  // namespace web_in_process
}  // namespace farland
