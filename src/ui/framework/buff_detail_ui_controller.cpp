/*
 * Shows the running buffs as a list of lines, with a panel for details and a button that ends a
 * transformation. The list follows BuffManager's dictionary through the IsListed filter. A tap
 * reaches the Tapped handler first and then SelectBuffDetailView, which sets the marks and decides
 * which buttons can be pressed. Ending a buff is a request to the server.
 */
#include "ui/framework/buff_detail_ui_controller.h"

#include <algorithm>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "field/buff_manager.h"
#include "field/buff_tooltips.h"
#include "net/client/request.h"
#include "protocol/messages/unit_state.h"
#include "rules/object_chores.h"
#include "ui/framework/window_sounds.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

CTS_DELETE_BUFF_REQT EndOf(TBL::BuffGroup group) { return {.BuffGroup = static_cast<int32_t>(group)}; }

void PlayPanelSound(const char* sound) { SoundManager::PlayUISound(sound, sound); }

}  // namespace

FARLAND_COMPONENT(BuffDetailView);
FARLAND_COMPONENT(BuffDetailUIController);

BuffDetailView::BuffDetailView()
    : _BuffName(this, "BuffName"), _BuffDesc(this, "BuffDesc"), _BuffRemainTime(this, "RemainTime") {}

void BuffDetailView::SettingView(Shared<BuffInfo> buffInfo) {
  // Zero or negative time leaves the clock blank.
  _BuffRemainTime->SetText(buffInfo->RemainTick() > 0 ? BuffClockText(buffInfo->RemainTick()) : "");
  ShowStacks(buffInfo->OverlapCount, buffInfo->LifeCount);
  const auto row = buffInfo->Data;
  if (!row) return;
  ShowRow(*row);
  _BuffName->SetKey(row->Name);
  _BuffDesc->SetKey(row->Des);
}

BuffDetailUIController::BuffDetailUIController()
    : _BuffDetailInfo(this, "BuffDetailInfo"),
      _Button_DetailInfo(this, "BuffDetails", &BuffDetailUIController::OnClick_DetailInfo),
      _Button_DeleteBuff(this, "EndBuff", &BuffDetailUIController::ReqUnPoly) {}

void BuffDetailUIController::ConfigureExtraObservers() {
  _BuffDetailInfo->Dismissed.Subscribe(this, [this] { OnBuffDetailInfo(false); });
  // BoundList tells Tapped before it moves the selection, so Selection() is still the earlier one
  // here. A first tap on a buff compares it with none or another and gives false; a second tap on
  // it gives true, and SelectBuffDetailView then deselects it.
  _BuffDetailViewList.Tapped.Subscribe(
      this, [this](const Shared<BuffInfo>& buff) { _Retapped = buff == _BuffDetailViewList.Selection(); });
  _BuffDetailViewList.Selected.Subscribe(this, [this](const Shared<BuffInfo>& buff) { SelectBuffDetailView(buff); });
  _BuffDetailViewList.Listed().Subscribe(this, [this](int count) {
    Object().Find("NoBuffs")->SetActive(count == 0);
    // New rows are made at the end of the content, so the panel is put in order again at each
    // count told.
    Helpers::OrderPanelAlpabetically(&_ListParent->Content());
  });
  // Comes after the subscriptions because Show tells the count at once, which sets NoBuffs and the
  // order for the first contents.
  if (const auto buffs = BuffManager::Instance()) {
    _BuffDetailViewList.Show(buffs->BuffInfoDictionary(), [this](const BuffInfo& buff) { return IsListed(buff); });
  }
}

// One that came with no time left joins only when it is renewed, but a listed one that runs out keeps its line until
// the server ends it.
bool BuffDetailUIController::IsListed(const BuffInfo& buffInfo) const {
  if (buffInfo.ApplyAbilityIndex < 0 || !buffInfo.Data || !buffInfo.Data->IsViewIcon) return false;
  // The filter receives the bare record, so listed ones are matched by address. With RemainTick 0,
  // a buff already in Items passes and a new one fails; a negative value passes too, and its line
  // has a blank clock.
  return buffInfo.RemainTick() != 0 ||
         std::ranges::any_of(_BuffDetailViewList.Items(),
                             [&](const Shared<BuffInfo>& listed) { return &*listed == &buffInfo; });
}

// The marks are kept apart from the selection: opening the window hides them and keeps what is selected.
void BuffDetailUIController::MarkLines(const Shared<BuffInfo>& selected) {
  for (const Shared<BuffInfo>& buff : _BuffDetailViewList.Items()) {
    // RowOf gives none for a buff that has no row at the moment, as with recycled cells out of
    // view.
    if (const auto line = _BuffDetailViewList.RowOf(buff)) line->OnSelectEffect(buff == selected);
  }
}

void BuffDetailUIController::SelectBuffDetailView(const Shared<BuffInfo>& selected) {
  // The flag must be reset before Select(nullptr), because that emits Selected and enters this
  // method again; left set, it would recurse without end. The inner call clears the marks and
  // disables both buttons.
  if (std::exchange(_Retapped, false)) return _BuffDetailViewList.Select(nullptr);
  MarkLines(selected);
  _Button_DetailInfo->SetInteractable(selected && selected->Data && selected->Data->IsViewDes);
  _Button_DeleteBuff->SetInteractable(selected && IsPolyBuff(selected->ApplyAbilityIndex));
}

void BuffDetailUIController::OnOpened() {
  MarkLines(nullptr);
  _Button_DetailInfo->SetInteractable(false);
}

// Hides the panel directly, so closing the window adds no popup sound from here.
void BuffDetailUIController::OnClosed() { _BuffDetailInfo->SetActive(false); }

void BuffDetailUIController::OnBuffDetailInfo(bool value) {
  // Closing a panel that is already hidden makes no sound.
  if (value || _BuffDetailInfo->ActiveSelf()) PlayPanelSound(value ? kOpenPopupSound : kClosePopupSound);
  if (const Shared<BuffInfo>& selected = _BuffDetailViewList.Selection(); value && selected) {
    if (!selected->Data || !selected->Data->IsViewDes) return;
    _BuffDetailInfo->SetBuffDetailInfo(*selected);
  }
  _BuffDetailInfo->SetActive(value);
}

void BuffDetailUIController::ReqUnPoly() {
  // Names the whole buff group, not the selected buff. The line is not removed here; it goes when
  // the followed dictionary drops the record.
  Request(this, EndOf(TBL::BuffGroup_Poly)).OnAck([] {
    // The answer comes later, when the player's unit may be absent.
    if (const auto me = EntityManager::MyUnit()) {
      EffectManager::CreateEffectAsync("effect_transform", me->Position(), &me->Object(), me->UnitHeight);
    }
  });
}

void BuffDetailUIController::ReqUnPet() {
  Request(this, EndOf(TBL::BuffGroup_Pet)).OnAck([] {});
}

bool BuffDetailUIController::IsPolyBuff(int32_t buffIndex) {
  const auto row = TableManager::GetApplyAbility(buffIndex);
  // An index without a table row counts as no transformation, which keeps the end button disabled.
  return row && row->BuffGroup == TBL::BuffGroup_Poly;
}

}  // namespace farland
