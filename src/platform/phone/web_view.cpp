#include "platform/phone/web_view.h"

#include <algorithm>
#include <array>

#include "engine/canvas/widgets.h"
#include "engine/http/http.h"
#include "engine/scene/layout.h"
#include "support/strings.h"

namespace farland {
namespace {

constexpr std::array kBlockTags{"p", "div", "br", "li", "tr", "h1", "h2", "h3", "h4"};
constexpr std::array kUnseenTags{"head", "script", "style"};
constexpr std::array<std::pair<const char*, const char*>, 6> kEntities{
    {{"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}}};

bool IsAmong(const auto& names, const std::string& name) { return std::ranges::find(names, name) != names.end(); }

}  // namespace

std::string DesktopWebView::TextOfPage(std::string_view html) {
  std::string flow;
  bool unseen = false;
  for (size_t at = 0; at < html.size(); ++at) {
    if (html[at] != '<') {
      if (!unseen) flow += kWhitespace.find(html[at]) == std::string_view::npos ? html[at] : ' ';
      continue;
    }
    const size_t end = std::min(html.find('>', at), html.size());
    const std::string_view tag = html.substr(at + 1, end - at - 1);
    const std::string name = ToLower(TrimView(tag.substr(0, tag.find_first_of(kWhitespace)), "/"));
    if (IsAmong(kUnseenTags, name)) unseen = !tag.starts_with('/');
    if (IsAmong(kBlockTags, name)) flow += '\n';
    at = end;
  }

  std::vector<std::string> paragraphs;
  for (const std::string& line : Split(flow, '\n')) {
    if (!IsBlank(line)) paragraphs.push_back(Join(Split(line, ' ', EmptyParts::Drop), " "));
  }
  std::string text = Join(paragraphs, "\n\n");
  for (const auto& [entity, character] : kEntities) text = Replace(text, entity, character);
  return text;
}

void DesktopWebView::Show(SceneObject& area, const std::string& url, float fadeSeconds) {
  Hide();
  _Page = Instantiate("ui/platform/web_page", &area);
  _Page->Get<Image>()->SetColor(BackgroundColor);
  _Page->Get<CanvasGroup>()->FadeTo(1, fadeSeconds).SetUnscaled();

  const Ref<Text> text = _Page->Find("PageText")->Get<Text>();
  Http::Send(text, {.Url = url, .TimeoutSeconds = 10, .MaxBodyBytes = 1 << 20}, [text](const HttpResponse& page) {
    page.Ok() ? text->SetText(TextOfPage(page.Body)) : text->SetKey("WebView_Unreachable");
  });
}

void DesktopWebView::Hide() {
  if (_Page) _Page->DestroyNow();
}

}  // namespace farland
