/*
 * Gives the waiting player something to look at: short tips for the minigame, a rotation of tip
 * pages during the download, and the title characters at the end. The tips run in a routine that
 * owns its list, while the pages share one list, one current index and one timer. OnPatchLoading
 * starts and stops that timer, RestartPages renews it, and ShowNextPage has ChooseNextPage move
 * the index before it builds the page.
 */
#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/locale_table.h"
#include "data/tables/table_manager.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "engine/scene/random.h"
#include "rules/scene_layers.h"
#include "startup/login/patch_ui.h"
#include "startup/tip_text.h"
#include "ui/framework/portrait_custom_data.h"

namespace farland {
namespace {

using TBL::LoadingType;

constexpr std::array kTitleCharacters{"unit_n_character_n_prefab_0001", "unit_n_character_r_prefab_0001"};

void PlaceTitleCharacter(Ref<SceneObject> character) {
  const Ref<PortraitCustomData> data = character->Get<PortraitCustomData>();
  // Without custom data the figure is scaled to 0.7; a Size of 1.5 gives 1.05.
  const float scale = 0.7f * (data ? data->Size : 1);
  character->SetLocalScale({scale, scale, 1});
  if (data) character->SetLocalPosition({2.f * data->UiPosition, 0});
  character->SetLayerRecursively(LayerNumber(SceneLayer::Default));
}

}  // namespace

void PatchUI::PatchUITipUpdateStart() {
  Tips tips = TableManager::GetLoading("Minigame_01");
  std::erase_if(tips, [](const auto& tip) {
    return tip->LoadingType != LoadingType::LoadingType_Minigame || IsNoneText(tip->DesLocaleKey01);
  });
  if (!tips.empty()) StartRoutine(TurnMiniGameTips(std::move(tips)));
}

Routine PatchUI::TurnMiniGameTips(Tips tips) {
  for (int shown = -1;;) {
    const int index = Random().Range(0, static_cast<int>(tips.size()));
    // A repeat is drawn again in the next frame. That wait keeps a list of one tip, which can only
    // repeat, from looping without a pause.
    if (index == shown) {
      co_await NextFrame();
      continue;
    }
    shown = index;
    _MiniGameTip->SetKey(tips[index]->DesLocaleKey01);
    co_await Seconds(tips[index]->ReplayTime);
  }
}

void PatchUI::PatchLoadingDataLoad() {
  _PatchLoadingDataList = TableManager::GetLoading("Download_01");
  if (_PatchLoadingDataList.empty()) _PatchLoadingDataList = TableManager::GetLoading("Loading_01");
  if (_PatchLoadingDataList.empty()) return;
  // The first row sets the pace and the order for the whole list; a ReplayTime of 7.5 becomes 7
  // seconds.
  _PathcLoadingNextTime = static_cast<int>(_PatchLoadingDataList.front()->ReplayTime);
  _PathcLoadingLoadingType = _PatchLoadingDataList.front()->LoadingType;
}

void PatchUI::OnPatchLoading(bool show) {
  if (!_PageArea) return;
  show ? RestartPages() : _PageTimer.Cancel();
  _PageArea->SetActive(show);
  if (!show) _NextPage->SetActive(false);
}

void PatchUI::RestartPages() {
  // A tap on the next button comes here too, so the page it brings gets a full interval.
  _PageTimer.Cancel();
  ShowNextPage();
  _PageTimer = Every(this, _PathcLoadingNextTime, [this] { ShowNextPage(); });
}

void PatchUI::ChooseNextPage() {
  const int count = static_cast<int>(_PatchLoadingDataList.size());
  int& page = _PatchLoadingRandomSeed;
  // Once as many pages have been drawn as there are, the list starts over; without this the loop
  // below would find no free page and never end. With three pages, 2, 0 and 1 fill it, and the
  // fourth draw may be 1 again.
  if (std::ssize(_PatchLoadingOldSeedList) >= count) _PatchLoadingOldSeedList.clear();
  if (_PathcLoadingLoadingType == LoadingType::LoadingType_Page) {
    page = page + 1 < count ? page + 1 : 0;
  } else if (_PathcLoadingLoadingType == LoadingType::LoadingType_Random) {
    do {
      page = Random().Range(0, count);
    } while (std::ranges::count(_PatchLoadingOldSeedList, page) > 0);
    _PatchLoadingOldSeedList.push_back(page);
  }
}

void PatchUI::ShowNextPage() {
  if (_PatchLoadingDataList.empty()) PatchLoadingDataLoad();
  if (_PatchLoadingDataList.empty()) return;
  _NextPage->SetActive(true);
  ChooseNextPage();
  if (_PatchLoadingRandomSeed < 0) return;

  const TBL::FLM_Locale::Loading& row = *_PatchLoadingDataList.at(_PatchLoadingRandomSeed);
  ClearLoadingResource();
  const std::string key = "LoadingPrefabs/" + row.PrefabFileName;
  // A page whose layout does not exist still shows its two texts.
  if (Resources::Exists(key + ".xml")) Instantiate(key, _PageParent.Get());
  _PageText1->SetText(TipText(row.DesLocaleKey01));
  _PageText2->SetText(TipText(row.DesLocaleKey02));
}

// The cover hides the moment in which the figures' pictures are made.
void PatchUI::MakeTitleView() {
  if (_Cover) _Cover->SetActive(true);
  // The shorter list decides: with a single parent only the first character is made.
  for (size_t index = 0; index < std::min(_TitleParents.size(), kTitleCharacters.size()); ++index) {
    VessaAddressableManager::InstantiateAssetForceSync(kTitleCharacters[index], _TitleParents[index], false, Vec3(0),
                                                       PlaceTitleCharacter);
  }
  if (_Cover) After(this, 1, [this] { _Cover->SetActive(false); });
}

}  // namespace farland
