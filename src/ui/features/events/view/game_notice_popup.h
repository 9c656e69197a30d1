#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/geometry.h"

namespace farland {

// The root of a tip popup: pages turned with two buttons, closed, or left towards the place the tip points at.
// Attributes: `type` (shop, weight).
class GameNoticePopup : public Component {
 public:
  enum class NoticeType { GameNotice_Shop, GameNotice_Weight };
  // Told the tip's kind and whether the player chose to go.
  using Callback = std::function<void(NoticeType, bool)>;

  void ShowPopup(Callback callback);
  void UpdatePage();
  int Page() const { return m_page; }
  void Configure(LayoutReader& reader) override;

 private:
  void OnClick_PageLeft();
  void OnClick_PageRight();
  void OnClick_Close() { Finish(false); }
  void OnClick_Move() { Finish(true); }
  void Finish(bool check);
  std::vector<SceneObject*> Pages() const;

  NoticeType _type = NoticeType::GameNotice_Shop;
  Control<SceneObject> _pages{this, "Pages"};
  Control<Button> _btn_left{this, "PageLeft", &GameNoticePopup::OnClick_PageLeft};
  Control<Button> _btn_right{this, "PageRight", &GameNoticePopup::OnClick_PageRight};
  Control<Button> _close{this, "Close", &GameNoticePopup::OnClick_Close};
  Control<Button> _move{this, "Move", &GameNoticePopup::OnClick_Move};
  Control<Text> _text_page{this, "PageText"};
  Color _color_end{1, 1, 1, 0.5f};
  Callback m_callback;
  int m_page = 0;
};

}  // namespace farland
