#include "ui/features/mission/view/content_quest.h"

#include <algorithm>

#include "data/state/item_manager.h"
#include "data/tables/groups/guide_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/layout_registry.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/guide.h"
#include "support/strings.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"
#include "ui/framework/window.h"

namespace farland {
namespace {

// The summon shop's guide buys this product for free with this ticket.
constexpr int32_t kGuideProduct = 101006, kGuideTicket = 11110102;
// The windows that the guides walk through, by their layout names.
constexpr const char* kPolyWindow = "PolyUI";
constexpr const char* kPetWindow = "PetUI";
constexpr const char* kDungeonWindow = "SpecialDungeon";
constexpr const char* kSummonShopWindow = "SpecialCashShopUI";

// The screen of each guide, and the menu button that leads there.
TBL::MenuBtnType MenuOf(int32_t guideIndex) {
  switch (guideIndex) {
    case 1000020:
    case 1000030: return TBL::MenuBtnType_Dungeon;
    case 1000021: return TBL::MenuBtnType_Poly;
    case 1000022: return TBL::MenuBtnType_Pattern;
    case 1000024: return TBL::MenuBtnType_Pet;
    case 1000025: return TBL::MenuBtnType_Make;
    default: return TBL::MenuBtnType_None;
  }
}

// An entry reads flag:item:count, and only a flag above 0 asks for room.
std::vector<ReceiveItemInfo> GuideRewards(const TBL::FLM_Guide::Guide& row) {
  std::vector<ReceiveItemInfo> rewards;
  for (const std::string& entry : row.IssueItemReward) {
    std::vector<std::string_view> parts;
    ForEachPart(entry, ':', [&](std::string_view part) {
      parts.push_back(part);
      return true;
    });
    if (parts.size() < 3 || ParseNumber<int32_t>(parts[0]).value_or(0) <= 0) continue;
    rewards.push_back({.ItemIndex = ParseNumber<int32_t>(parts[1]).value_or(0),
                       .ItemCount = ParseNumber<int64_t>(parts[2]).value_or(0)});
  }
  return rewards;
}

}  // namespace

FARLAND_COMPONENT(ContentQuest);

void ContentQuest::Configure(LayoutReader& reader) {
  ContentQuestDatas = TutorialData::ReadAll(reader);
  reader.Read("focusAddPos", _Focus.AddSize);
}

void ContentQuest::OnCreate() {
  SingletonClassWithoutDontDestroy::OnCreate();
  Hear<TutorialEvent>(this, [this](const TutorialEvent& event) {
    if (IsContentGuideEvent(event.type) || event.type == TutorialType::OPENEXTENDMENU) CheckContentQuest(event.type);
  });
}

void ContentQuest::OnStart() {
  _BaseTutorialSpace->SetActive(false);
  _FocusEffect->SetActive(false);
}

void ContentQuest::PlayContentQuest(int32_t keyIndex) {
  const auto row = TableManager::GetGuideQuestByKey(keyIndex);
  if (!row) return;
  Publish(TutorialAsked{TutorialAsk::OpenNoticeList});
  SetNowContentQuest(static_cast<int32_t>(row->GuideIndex));
  const auto menu = TopMenuController::Instance();
  if (!menu) return;
  if (NowContentQuestIndex == 1000023) return menu->OnShopEffect(true);
  if (menu->IsOpenExtentMenu()) return CheckContentQuest(TutorialType::OPENEXTENDMENU);
  menu->OnMenuBtnEffect(true);
}

void ContentQuest::SetNowContentQuest(int32_t guideIndex) {
  NowContentQuestIndex = guideIndex;
  _Boxes.Start(TutorialData::Find(ContentQuestDatas, guideIndex));
}

void ContentQuest::CheckContentQuest(TutorialType tutorialType) {
  if (!IsContentQuestDoing()) return;
  if (tutorialType == TutorialType::OPENEXTENDMENU) {
    if (const auto menu = TopMenuController::Instance();
        menu && MenuOf(NowContentQuestIndex) != TBL::MenuBtnType_None) {
      menu->OnBtnEffect(MenuOf(NowContentQuestIndex));
    }
    return;
  }
  switch (NowContentQuestIndex) {
    case 1000022: return TendTreeGuide(tutorialType);
    case 1000023: return SummonShopGuide(tutorialType);
    case 1000025: return CraftGuide(tutorialType);
    case 1000021: return PolyLevelGuide(tutorialType);
    case 1000024: return PetGuide(tutorialType);
    case 1000020: return DungeonGuide(tutorialType);
    case 1000030: return SnakeTowerGuide(tutorialType);
    default: return;
  }
}

// The tend tree: its description, the active tendency, then the level-up button.
void ContentQuest::TendTreeGuide(TutorialType type) {
  if (type == TutorialType::OPENTENDTREE) {
    if (Gate()) Focus("TendTree/NodeDetail", 2, true);
    return;
  }
  if (type == TutorialType::NEXTBTN) NextStep({"TendTree/ActiveTend", "TendTree/StatLevelupBtn"});
}

// The forms' costume page: its tab, the level's buffs, all the buffs, the list, then the level-up button.
void ContentQuest::PolyLevelGuide(TutorialType type) {
  if (!WindowBase::BuiltNamed(kPolyWindow)) return;
  if (type == TutorialType::OPENPOLY) {
    if (Gate()) FocusOn(FindControl("PolyUI/DesignToggle"));
    return;
  }
  if (type == TutorialType::SELECTPOLYLEVELTAP) return Focus("PolyUI/NowBuffToggle", 3, true);
  if (type == TutorialType::NEXTBTN) NextStep({"PolyUI/TotalBuffToggle", "PolyUI/SlotsGrid", "PolyUI/MakeBtn"});
}

// The pets: the owned filter, the pet buffs, the list, then the summon button. Opening the window only points at
// the filter; choosing it ends the guide on the server.
void ContentQuest::PetGuide(TutorialType type) {
  if (!WindowBase::BuiltNamed(kPetWindow)) return;
  if (type == TutorialType::OPENPET) return FocusOn(FindControl("PetUI/HaveBottomToggle"));
  if (type == TutorialType::SELECTPETHAVE) {
    if (Gate()) Focus("PetUI/PetBuffBg", 2, true);
    return;
  }
  if (type == TutorialType::NEXTBTN) NextStep({"PetUI/SlotsGrid", "PetUI/PetSummonBtn"});
}

// Crafting: the class filter, the first shown recipe's detail button, the needed items, then the greyed craft button,
// or the craft button where the greyed one is not shown (something can be made), so that the frame lands on what shows.
void ContentQuest::CraftGuide(TutorialType type) {
  if (type == TutorialType::OPENCRAFT) {
    if (Gate()) Focus("Craft/ClassFilter", 3, true);
    return;
  }
  if (type != TutorialType::NEXTBTN) return;
  if (NextBtnCountNow == 1 && !FindControl("Craft/CraftDisableBtn")) return Focus("Craft/DoCraftBtn", 0, true);
  NextStep({"Craft/Recipes/#1/DetailBtn", "Craft/NeedItems", "Craft/CraftDisableBtn"});
}

// The summon shop: its pet tab, the free product, the purchase, and the way out once the reels have stopped. The
// overlay steps aside while the reels run; the guide goes on.
void ContentQuest::SummonShopGuide(TutorialType type) {
  const bool shop = WindowBase::BuiltNamed(kSummonShopWindow);
  switch (type) {
    case TutorialType::OPENSPECIALCASHSHOP:
      if (shop && Gate()) FocusOn(FindControl("SpecialCashShopUI/PetToggle"));
      return;
    case TutorialType::SELECTCASHSHOPGACHAMENU:
      if (shop) FocusOn(ControlShowing(Showing::SummonProduct, kGuideProduct));
      return;
    case TutorialType::CASHSHOPBUYOPEN:
      Publish(TutorialAsked{TutorialAsk::ShowCashPrice, kGuideProduct});
      if (shop) FocusOn(FindControl("SpecialCashShopUI/BuyOk"), FindControl("SpecialCashShopUI/ShopBuyPopup"));
      return;
    case TutorialType::CASHSHOBUYSTART: ReturnFocus(true); return OnUI(false);
    case TutorialType::CASHSHOPBUYEND:
      if (WindowBase::OpenNamed(kSummonShopWindow)) FocusOn(FindControl("SpecialCashShopUI/CloseBtn"));
      return;
    case TutorialType::CASHSHOPBUYCLOSE: return ClearContentQuest();
    default: return;
  }
}

void ContentQuest::FocusOn(Ref<SceneObject> target, Ref<SceneObject> sub) {
  if (!target) return;
  ReturnFocus(true);
  PickTutorialObj(target, sub);
  OnUI(true);
}

// The special dungeons: the two list tabs, the first normal dungeon's detail and enter buttons, then the detail's
// enter button over the detail.
void ContentQuest::DungeonGuide(TutorialType type) {
  if (!WindowBase::BuiltNamed(kDungeonWindow)) return;
  if (type == TutorialType::OPENDUNGEON) {
    if (Gate()) Focus("SpecialDungeon/Toggle_Normal", 3, true);
    return;
  }
  if (type == TutorialType::ENTERDUNGEON) {
    return Focus("SpecialDungeon/DetailPanel/JoinBtn", 0, true, "SpecialDungeon/DetailPanel/SpecialDungeonDetailObj");
  }
  if (type != TutorialType::NEXTBTN) return;
  if (NextBtnCountNow == 3) return Focus("SpecialDungeon/Toggle_Day", 2, true);
  if (NextBtnCountNow == 2) return Focus("SpecialDungeon/NormalPanel/Content/#1/Detail", 1, true);
  if (NextBtnCountNow == 1) return Focus("SpecialDungeon/NormalPanel/Content/#1/EnterBtn", 0, false);
  ClearContentQuest();
}

// The snake tower: the challenge tab, the tower's slot, then the tower's rewards, its sweep and its enter button.
void ContentQuest::SnakeTowerGuide(TutorialType type) {
  if (!WindowBase::BuiltNamed(kDungeonWindow)) return;
  switch (type) {
    case TutorialType::OPENDUNGEON:
      if (Gate()) FocusOn(FindControl("SpecialDungeon/Toggle_Challenge"));
      return;
    case TutorialType::SELECTDUNGEONCHALLENGETAP:
      if (IsCanStartContentQuest(1000030)) FocusOn(FindControl("SpecialDungeon/ChallengePanel/Content/#1/EnterBtn"));
      return;
    case TutorialType::ENTERDUNGEON: return Focus("SpecialDungeon/TowerDetail/SnakeTowerInfoObj", 2, true);
    case TutorialType::NEXTBTN:
      if (NextBtnCountNow == 2) return Focus("SpecialDungeon/TowerDetail/SweepBtn", 1, true);
      if (NextBtnCountNow == 1) return Focus("SpecialDungeon/TowerDetail/TowerEnterBtn", 0, true);
      return ClearContentQuest();
    default: return;
  }
}

// The arrow and the count change first, so that they stay when the control is not there to focus.
void ContentQuest::Focus(std::string_view path, int nextCount, bool arrow, std::string_view subPath) {
  OnNextObj(arrow);
  NextBtnCountNow = nextCount;
  FocusOn(FindControl(path), subPath.empty() ? nullptr : FindControl(subPath));
}

void ContentQuest::NextStep(std::initializer_list<std::string_view> steps) {
  const int count = NextBtnCountNow;
  const int size = static_cast<int>(steps.size());
  if (count == 0) return ClearContentQuest();
  if (count >= 1 && count <= size) Focus(*(steps.begin() + (size - count)), count - 1, true);
}

bool ContentQuest::Gate() {
  if (!IsCanStartContentQuest(NowContentQuestIndex)) return false;
  if (const auto row = TableManager::GetGuideQuest(NowContentQuestIndex))
    ReqEndGuideQuest(static_cast<int32_t>(row->Index));
  return true;
}

bool ContentQuest::CheckTutorialBuy(int32_t shopIndex) {
  const auto items = ItemManager::Instance();
  if (shopIndex == kGuideProduct && items && items->GetItemCountByIndex(kGuideTicket) > 0) return true;
  ClearContentQuest();
  return false;
}

bool ContentQuest::IsCanStartContentQuest(int32_t guideIndex) const {
  const auto row = TableManager::GetGuideQuest(guideIndex);
  if (!row) return false;
  const auto items = ItemManager::Instance();
  if (!items || items->IsCanGetRewards_SlotCount(GuideRewards(*row))) return true;
  if (const auto popups = PopupController::Instance()) {
    popups->AddMsg("SystemMsg_InventoryMail", TableManager::GetLocaleMessage("SystemMsg_InventoryMail"));
  }
  return false;
}

// The walkthrough goes on without waiting; the items land whenever the answer comes, also after the guide ended.
void ContentQuest::ReqEndGuideQuest(int32_t keyIndex) {
  Request(Engine::Current(), CTS_GUIDE_END_REQT{.GuideIndex = keyIndex})
      .OnAck([](const STC_GUIDE_END_ACK& ack) {
        if (const auto items = ItemManager::Instance()) items->ApplyAll(ack.AddItemList());
        Publish(ContentGuidePaid{static_cast<uint32_t>(ack.GuideIndex())});
      })
      .OnNak([](ErrorCode code) {
        if (const auto guide = Instance()) guide->ClearContentQuest();
        ShowRefusal(code);
      })
      .OnError([] {
        if (const auto guide = Instance()) guide->ClearContentQuest();
      });
}

void ContentQuest::ClearContentQuest(bool /*nextFind*/) {
  if (const auto menu = TopMenuController::Instance()) {
    menu->OnMenuBtnEffect(false);
    menu->OffBtnEffect();
  }
  NowContentQuestIndex = 0;
  _Boxes.Rewind();
  _Boxes.ShowTitle("");
  ReturnFocus(true);
  OnNextObj(false);
  OnUI(false);
  Publish(TutorialHeld{TutorialHold::CashShopScroll, false});
  IsContentQuestPlaying = false;
}

void ContentQuest::OnUI(bool value) {
  _BaseTutorialSpace->SetActive(value);
  _Focus.ShowFrame(value);
  if (value) IsContentQuestPlaying = true;
}

void ContentQuest::PickTutorialObj(Ref<SceneObject> targetObj, Ref<SceneObject> subTargetObj) {
  _Focus.Pick(targetObj, subTargetObj, true,
              [this] { _Boxes.ShowLine(TutorialData::Find(ContentQuestDatas, NowContentQuestIndex)); });
}

void ContentQuest::ReturnFocus(bool focusObjfalse) { _Focus.Return(focusObjfalse); }

}  // namespace farland
