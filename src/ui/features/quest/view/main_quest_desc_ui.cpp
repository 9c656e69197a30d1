#include "ui/features/quest/view/main_quest_desc_ui.h"

#include <algorithm>

#include "data/tables/groups/quest_table.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {
namespace {

using ChapterRow = TBL::FLM_Quest::QuestMainDes;

// A chapter that is not always open takes part only with two opening quests, the first of them not 0.
bool TakesPart(const ChapterRow& row) { return row.OpenQuestIndex.size() >= 2 && row.OpenQuestIndex.front() != 0; }

bool IsOpened(const ChapterRow& row) {
  const QuestManager& quests = *QuestManager::Instance();
  return std::ranges::any_of(row.OpenQuestIndex, [&](uint32_t quest) {
    const auto info = quests.GetQuestInfo(static_cast<int32_t>(quest));
    return info && info->IsFinished();
  });
}

// Paragraphs, in the order written.
std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> paragraphs;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find("\n\n", start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!paragraph.empty()) paragraphs.push_back(std::move(paragraph));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return paragraphs;
}

}  // namespace

FARLAND_COMPONENT(MainQuestDescSlot);
FARLAND_COMPONENT(MainQuestDescUI);

void MainQuestDescSlot::Init(const ChapterRow& row) {
  _QuestMainDes = &row;
  _Title->SetText(ToLocales(row.TitleLocale));
}

void MainQuestDescSlot::OnClick_BG() {
  if (MainQuestDescUI::InstanceExists()) MainQuestDescUI::Instance()->SettingDeatailInfo(*this);
}

void MainQuestDescUI::Open() {
  currentPage = 1;
  Object().SetActive(true);
  _mainQuestDesDic = QuestHelper::GetMainQuestDesDic();
  for (const ChapterRow& row : TBL::FLM_Quest::RootObject::root().QuestMainDes) {
    if (row.IsRoot || (TakesPart(row) && IsOpened(row))) AddMainQuestDescSlotDic(row.Index, row);
  }
  if (_addedKeys.empty()) return;
  if (const Ref<MainQuestDescSlot>& newest = _mainQuestDescSlotDic[_addedKeys.back()]) SettingDeatailInfo(*newest);
}

void MainQuestDescUI::Close() { Object().SetActive(false); }

void MainQuestDescUI::AddMainQuestDescSlotDic(uint32_t key, const ChapterRow& row) {
  if (!_mainQuestDescSlotDic.contains(key)) {
    SceneObject& object = Instantiate("ui/quest/story_chapter", &*_Content);
    if (const Ref<MainQuestDescSlot> slot = object.GetInChildren<MainQuestDescSlot>()) {
      slot->Init(row);
      _mainQuestDescSlotDic.emplace(key, slot);
      _addedKeys.push_back(key);
    }
  }
  Sort();
}

void MainQuestDescUI::Sort() {
  std::vector<Ref<MainQuestDescSlot>> slots;
  for (const uint32_t key : _addedKeys) slots.push_back(_mainQuestDescSlotDic[key]);
  std::ranges::stable_sort(slots, [](const Ref<MainQuestDescSlot>& a, const Ref<MainQuestDescSlot>& b) {
    return a->Row()->TitleList > b->Row()->TitleList;
  });
  for (int index = 0; index < static_cast<int>(slots.size()); ++index) slots[index]->Object().SetSiblingIndex(index);
}

void MainQuestDescUI::SettingDeatailInfo(MainQuestDescSlot& slot) {
  if (!slot.Row()) return;
  if (_SelectSlot) _SelectSlot->Select(false);
  slot.Select(true);
  _SelectSlot = &slot;
  const auto text = _mainQuestDesDic.find(slot.Row()->DesFile);
  if (text == _mainQuestDesDic.end()) return;
  _ChapterTitle->SetText(ToLocales(slot.Row()->TitleLocale));
  SetPageInfo(text->second);
}

// Pages hold whole paragraphs, as many as the page area has room for; a paragraph longer than a page stands alone.
void MainQuestDescUI::SetPageInfo(const std::string& desc) {
  _Pages.clear();
  const float room = RectTransform::Of(*_PageArea).Size().y;
  std::string page;
  for (const std::string& paragraph : Paragraphs(desc)) {
    const std::string longer = page.empty() ? paragraph : page + "\n\n" + paragraph;
    _DetailDes->SetText(longer);
    if (!page.empty() && _DetailDes->PreferredHeight() > room) {
      _Pages.push_back(std::exchange(page, paragraph));
    } else {
      page = longer;
    }
  }
  if (!page.empty() || _Pages.empty()) _Pages.push_back(page);
  currentPage = 1;
  ShowPage();
}

void MainQuestDescUI::ShowPage() {
  _DetailDes->SetText(_Pages.empty() ? "" : _Pages[currentPage - 1]);
  SetPageText();
}

void MainQuestDescUI::SetPageText() {
  const int32_t pages = PageCount();
  _PageText->SetText(std::to_string(currentPage) + " / " + std::to_string(pages));
  if (currentPage == 1) {
    _LeftPageBtn->SetInteractable(false);
    _RightPageBtn->SetInteractable(true);
  } else {
    _LeftPageBtn->SetInteractable(true);
    _RightPageBtn->SetInteractable(currentPage != pages);
  }
}

void MainQuestDescUI::OnClick_LeftPageBtn() {
  currentPage = std::max(1, currentPage - 1);
  ShowPage();
}

void MainQuestDescUI::OnClick_RightPageBtn() {
  currentPage = std::min(std::max(PageCount(), 1), currentPage + 1);
  ShowPage();
}

}  // namespace farland
