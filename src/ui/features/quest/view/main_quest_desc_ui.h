#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "ui/framework/bound_list.h"

namespace farland {

// One chapter of the story book (ui/quest/story_chapter); a tap on it opens its text.
class MainQuestDescSlot : public Component {
 public:
  void SettingView(const TBL::FLM_Quest::QuestMainDes* row);
  void ShowSelected(bool value) { _SelectObj->SetActive(value); }

 private:
  Control<SceneObject> _SelectObj{this, "SelectObj"};
  Control<Text> _Title{this, "Title"};
};

// The story tab: the chapters that the main quests have opened, newest chosen, its text page by page.
class MainQuestDescUI : public SingletonClassWithoutDontDestroy<MainQuestDescUI> {
 public:
  void Open();
  void Close();
  int32_t CurrentPage() const { return currentPage; }
  int32_t PageCount() const { return static_cast<int32_t>(_Pages.size()); }
  int32_t ChapterCount() const { return _mainQuestDescSlotDic.Count(); }

 private:
  void Configure(LayoutReader& reader) override;
  // A chapter opened for the first time joins the book.
  void AddMainQuestDescSlotDic(const TBL::FLM_Quest::QuestMainDes& row);
  void SettingDeatailInfo(const TBL::FLM_Quest::QuestMainDes& row);
  void SetPageInfo(const std::string& desc);
  void ShowPage();
  void SetPageText();
  void OnClick_LeftPageBtn();
  void OnClick_RightPageBtn();

  std::map<std::string, std::string, std::less<>> _mainQuestDesDic;
  // The chapters opened so far, in the order they first showed: the tie-break of the book's order.
  std::vector<const TBL::FLM_Quest::QuestMainDes*> _opened;
  int32_t currentPage = 1;
  std::vector<std::string> _Pages;

  BoundList<MainQuestDescSlot> _mainQuestDescSlotDic{this, "Chapters", "ui/quest/story_chapter"};
  Control<Text> _DetailDes{this, "DetailDes"};
  Control<Button> _LeftPageBtn{this, "LeftPageBtn", &MainQuestDescUI::OnClick_LeftPageBtn};
  Control<Button> _RightPageBtn{this, "RightPageBtn", &MainQuestDescUI::OnClick_RightPageBtn};
  Control<Text> _PageText{this, "PageText"};
};

}  // namespace farland
