#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class Button;
class Text;

// One chapter of the story book.
class MainQuestDescSlot : public Component {
 public:
  void Init(const TBL::FLM_Quest::QuestMainDes& row);
  void Select(bool value) { _SelectObj->SetActive(value); }
  const TBL::FLM_Quest::QuestMainDes* Row() const { return _QuestMainDes; }

 private:
  void OnClick_BG();

  const TBL::FLM_Quest::QuestMainDes* _QuestMainDes = nullptr;
  Control<Button> _BG{this, "BG", &MainQuestDescSlot::OnClick_BG};
  Control<SceneObject> _SelectObj{this, "SelectObj"};
  Control<Text> _Title{this, "Title"};
};

// The story tab: the chapters that the main quests have opened, newest chosen, its text page by page.
class MainQuestDescUI : public SingletonClassWithoutDontDestroy<MainQuestDescUI> {
 public:
  void Open();
  void Close();
  void SettingDeatailInfo(MainQuestDescSlot& slot);
  int32_t CurrentPage() const { return currentPage; }
  int32_t PageCount() const { return static_cast<int32_t>(_Pages.size()); }
  int32_t ChapterCount() const { return static_cast<int32_t>(_mainQuestDescSlotDic.size()); }

 private:
  void AddMainQuestDescSlotDic(uint32_t key, const TBL::FLM_Quest::QuestMainDes& row);
  void Sort();
  void SetPageInfo(const std::string& desc);
  void ShowPage();
  void SetPageText();
  void OnClick_LeftPageBtn();
  void OnClick_RightPageBtn();

  std::map<std::string, std::string, std::less<>> _mainQuestDesDic;
  std::map<uint32_t, Ref<MainQuestDescSlot>> _mainQuestDescSlotDic;
  std::vector<uint32_t> _addedKeys;  // In the order the entries were made.
  Ref<MainQuestDescSlot> _SelectSlot;
  int32_t currentPage = 1;
  std::vector<std::string> _Pages;

  Control<SceneObject> _Content{this, "Chapters"};
  Control<SceneObject> _PageArea{this, "PageArea"};
  Control<Text> _ChapterTitle{this, "ChapterTitle"};
  Control<Text> _DetailDes{this, "DetailDes"};
  Control<Button> _LeftPageBtn{this, "LeftPageBtn", &MainQuestDescUI::OnClick_LeftPageBtn};
  Control<Button> _RightPageBtn{this, "RightPageBtn", &MainQuestDescUI::OnClick_RightPageBtn};
  Control<Text> _PageText{this, "PageText"};
};

}  // namespace farland
