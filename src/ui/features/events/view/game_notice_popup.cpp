/*
 * Turns the pages of a tip popup and hands the player's answer back to whoever showed it.
 * ShowPopup stores the callback and starts at the first page; the two arrow buttons move m_page
 * and redraw through UpdatePage. Closing and moving both end in Finish, which reports the choice
 * and hides the popup.
 */
#include "ui/features/events/view/game_notice_popup.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(GameNoticePopup);

void GameNoticePopup::Configure(LayoutReader& reader) {
  using enum NoticeType;
  reader.Choose("type", _type, {{"shop", GameNotice_Shop}, {"weight", GameNotice_Weight}});
}

std::vector<SceneObject*> GameNoticePopup::Pages() const { return _pages->Children(); }

void GameNoticePopup::ShowPopup(Callback callback) {
  m_callback = std::move(callback);
  m_page = 0;
  UpdatePage();
}

void GameNoticePopup::UpdatePage() {
  const std::vector<SceneObject*> pages = Pages();
  const int count = static_cast<int>(pages.size());
  _text_page->SetText(fmt::format("{}/{}", m_page + 1, count));
  for (int i = 0; i < count; ++i) pages[i]->SetActive(i == m_page);
  const auto tint = [this](Button& button, bool end) {
    if (const auto image = button.Object().Get<Image>()) image->SetColor(end ? _color_end : Color{1, 1, 1, 1});
  };
  tint(*_btn_left, m_page == 0);
  tint(*_btn_right, m_page == count - 1);
}

void GameNoticePopup::OnClick_PageLeft() {
  m_page = std::max(m_page - 1, 0);
  UpdatePage();
}

void GameNoticePopup::OnClick_PageRight() {
  // The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs a low
  // bound that is not above the high one.
  m_page = std::clamp(m_page + 1, 0, std::max(static_cast<int>(Pages().size()) - 1, 0));
  UpdatePage();
}

void GameNoticePopup::Finish(bool check) {
  // m_callback is emptied before the call, so a second Finish, even one from inside the callback,
  // reports nothing.
  if (const Callback callback = std::exchange(m_callback, {})) callback(_type, check);
  Object().SetActive(false);
}

}  // namespace farland
