/*
 * Gathers the story chapters whose quests are finished, lists them and shows the chosen one's text
 * page by page. Opening fills the list and selects a chapter; the selection callback then looks up
 * that chapter's text, cuts it into pages by measured height and shows page 1. The page buttons
 * move currentPage, which counts from 1, and redraw through ShowPage. The gathered chapters stay
 * in _opened from one opening to the next, and its order settles both ties in the list and which
 * chapter is selected.
 */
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

// One finished quest among the row's indexes is enough. A quest the manager has no info for counts
// as not finished.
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
  // The loop lets start reach the text's end, where substr still gives an empty piece. For "A",
  // four line feeds and "B" the cuts fall at 1 and 3; the empty piece between them is dropped,
  // leaving A and B.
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

void MainQuestDescSlot::SettingView(const ChapterRow* row) { _Title->SetText(ToLocales(row->TitleLocale)); }

void MainQuestDescUI::Configure(LayoutReader& reader) {
  SingletonClassWithoutDontDestroy::Configure(reader);
  _mainQuestDescSlotDic.Selected.Subscribe(this, [this](const ChapterRow* const* chosen) {
    if (chosen) SettingDeatailInfo(**chosen);
  });
}

// The book lists its chapters by their title order, highest first; chapters of one title stand in the order they
// opened. It opens on the chapter that opened last.
void MainQuestDescUI::Open() {
  currentPage = 1;
  Object().SetActive(true);
  // Read before anything is selected, because the selection callback looks the chapter's text up
  // in this map.
  _mainQuestDesDic = QuestHelper::GetMainQuestDesDic();
  for (const ChapterRow& row : TBL::FLM_Quest::RootObject::root().QuestMainDes) {
    if (row.IsRoot || (TakesPart(row) && IsOpened(row))) AddMainQuestDescSlotDic(row);
  }
  // Sorts a copy, so that _opened keeps its order of opening. Chapters opened with TitleList 3, 5,
  // 3 are shown as 5, 3, 3, and the last opened is selected at index 2.
  std::vector<const ChapterRow*> shown = _opened;
  std::ranges::stable_sort(shown, std::greater{}, [](const ChapterRow* row) { return row->TitleList; });
  _mainQuestDescSlotDic.Show(shown);
  if (_opened.empty()) return;
  _mainQuestDescSlotDic.SelectAt(static_cast<int>(std::ranges::find(shown, _opened.back()) - shown.begin()));
}

// Compares addresses, so the row has to be the table's own element and not a copy.
void MainQuestDescUI::AddMainQuestDescSlotDic(const ChapterRow& row) {
  if (std::ranges::find(_opened, &row) == _opened.end()) _opened.push_back(&row);
}

void MainQuestDescUI::Close() { Object().SetActive(false); }

void MainQuestDescUI::SettingDeatailInfo(const ChapterRow& row) {
  const auto text = _mainQuestDesDic.find(row.DesFile);
  if (text == _mainQuestDesDic.end()) return;
  Object().Find("ChapterTitle")->Get<Text>()->SetText(ToLocales(row.TitleLocale));
  SetPageInfo(text->second);
}

// Pages hold whole paragraphs, as many as the page area has room for; a paragraph longer than a page stands alone.
void MainQuestDescUI::SetPageInfo(const std::string& desc) {
  _Pages.clear();
  const float room = RectTransform::Of(*Object().Find("PageArea")).Size().y;
  std::string page;
  for (const std::string& paragraph : Paragraphs(desc)) {
    const std::string longer = page.empty() ? paragraph : page + "\n\n" + paragraph;
    _DetailDes->SetText(longer);
    // With room for 100 and paragraphs 60, 30 and 50 high, the third one overflows: the first two
    // become a page and the third begins the next. Without the test for an empty page, a tall
    // first paragraph would push a blank page before itself.
    if (!page.empty() && _DetailDes->PreferredHeight() > room) {
      _Pages.push_back(std::exchange(page, paragraph));
    } else {
      page = longer;
    }
  }
  // An empty text still gives one blank page. The label was used for measuring, so ShowPage has to
  // put the right text back.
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
