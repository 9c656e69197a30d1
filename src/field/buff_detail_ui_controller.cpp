/*
 * Lists the held buffs as selectable lines and lets the player read the details of one or end a
 * transformation. AddBuff and DeleteBuff keep the lines in step with the buffs, each line sharing
 * its buff's record. The selected line decides which of the two buttons can be pressed, and the
 * details panel is filled from it. Ending a buff only sends a request; the line stays until
 * DeleteBuff is called for it.
 */
#include "field/buff_detail_ui_controller.h"

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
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

// The request names the buff's group, not the index of one buff.
CTS_DELETE_BUFF_REQT EndOf(TBL::BuffGroup group) { return {.BuffGroup = static_cast<int32_t>(group)}; }

void PlayPanelSound(const char* sound) { SoundManager::PlayUISound(sound, sound); }

}  // namespace

FARLAND_COMPONENT(BuffDetailView);
FARLAND_COMPONENT(BuffDetailUIController);

BuffDetailView::BuffDetailView()
    : _BuffName(this, "BuffName"),
      _BuffDesc(this, "BuffDesc"),
      _BuffRemainTime(this, "RemainTime"),
      _Button_Select(this, "BuffLine", &BuffDetailView::OnClick_Button_Select) {}

// Buff() dereferences the record stored here, so a line needs this call before anything searches
// or selects it. Endless buffs, at -1, and finished ones, at 0, show no time. Without a table row
// the time and stacks are still refreshed, while picture, name and description stay as they were.
void BuffDetailView::SetBuffDetail(Shared<BuffInfo> buffInfo) {
  _BuffInfo = std::move(buffInfo);
  _BuffRemainTime->SetText(_BuffInfo->RemainTick() > 0 ? BuffClockText(_BuffInfo->RemainTick()) : "");
  ShowStacks(_BuffInfo->OverlapCount, _BuffInfo->LifeCount);
  const auto row = _BuffInfo->Data;
  if (!row) return;
  ShowRow(*row);
  _BuffName->SetKey(row->Name);
  _BuffDesc->SetKey(row->Des);
}

void BuffDetailView::OnClick_Button_Select() { BuffDetailUIController::Instance()->SelectBuffDetailView(this); }

BuffDetailUIController::BuffDetailUIController()
    : _BuffDetailInfo(this, "BuffDetailInfo"),
      _Button_DetailInfo(this, "BuffDetails", &BuffDetailUIController::OnClick_DetailInfo),
      _Button_DeleteBuff(this, "EndBuff", &BuffDetailUIController::ReqUnPoly) {}

void BuffDetailUIController::OnMessageAwake() {
  // Brings the panel's own close button through OnBuffDetailInfo, so that it sounds like any other
  // closing.
  _BuffDetailInfo->Dismissed.Subscribe(this, [this] { OnBuffDetailInfo(false); });
}

Ref<BuffDetailView> BuffDetailUIController::Find(int32_t buffIndex) const {
  for (const auto& view : _BuffDetailViewList) {
    if (view->Buff().ApplyAbilityIndex == buffIndex) return view;
  }
  return nullptr;
}

// A line that exists is refreshed even at 0 seconds, but a buff at 0 gets no new line. Negative
// indices are ignored.
void BuffDetailUIController::AddBuff(const Shared<BuffInfo>& buffInfo) {
  if (buffInfo->ApplyAbilityIndex < 0) return;
  if (const auto view = Find(buffInfo->ApplyAbilityIndex)) return view->SetBuffDetail(buffInfo);
  if (buffInfo->RemainTick() == 0) return;

  BuffDetailView& view = Instantiate<BuffDetailView>("ui/buffs/line", _ListParent.Get());
  view.SetBuffDetail(buffInfo);
  _BuffDetailViewList.emplace_back(&view);
  // Must follow SetBuffDetail, which gives the line's object the name that it is sorted by.
  Helpers::OrderPanelAlpabetically(_ListParent);
  _Empty->SetActive(false);
}

void BuffDetailUIController::DeleteBuff(int32_t buffIndex) {
  const auto view = Find(buffIndex);
  if (!view) return;
  // Deselecting comes before the line is destroyed, so that both buttons are disabled and no
  // selection points at a dead line.
  if (view == _SelectBuffDetailView) SelectBuffDetailView(nullptr);
  std::erase(_BuffDetailViewList, view);
  view->Object().Destroy();
  _Empty->SetActive(_BuffDetailViewList.empty());
}

// Goes through DeleteBuff so that the selection and the empty notice are kept right as well.
void BuffDetailUIController::ClearList() {
  while (!_BuffDetailViewList.empty()) DeleteBuff(_BuffDetailViewList.back()->Buff().ApplyAbilityIndex);
}

void BuffDetailUIController::SelectBuffDetailView(Ref<BuffDetailView> view) {
  if (view == _SelectBuffDetailView) view = nullptr;
  _SelectBuffDetailView = view;
  for (const auto& other : _BuffDetailViewList) other->OnSelectEffect(other == view);
  _Button_DetailInfo->SetInteractable(view && view->Buff().Data && view->Buff().Data->IsViewDes);
  // Lines other than transformations can be selected too, but they cannot be ended from here.
  _Button_DeleteBuff->SetInteractable(view && IsPolyBuff(view->Buff().ApplyAbilityIndex));
}

void BuffDetailUIController::OnOpened() {
  for (const auto& view : _BuffDetailViewList) view->OnSelectEffect(false);
  _Button_DetailInfo->SetInteractable(false);
}

// Hides the panel directly, so closing the window does not add the panel's own closing sound.
void BuffDetailUIController::OnClosed() { _BuffDetailInfo->SetActive(false); }

void BuffDetailUIController::OnBuffDetailInfo(bool value) {
  // Closing a panel that is already hidden stays silent.
  if (value || _BuffDetailInfo->ActiveSelf()) PlayPanelSound(value ? kOpenPopupSound : kClosePopupSound);
  if (value && _SelectBuffDetailView) {
    const BuffInfo& buff = _SelectBuffDetailView->Buff();
    if (!buff.Data || !buff.Data->IsViewDes) return;
    _BuffDetailInfo->SetBuffDetailInfo(buff);
  }
  _BuffDetailInfo->SetActive(value);
}

void BuffDetailUIController::ReqUnPoly() {
  // The acknowledgement only plays the effect, and the player's unit is looked up then, not when
  // the request is sent, as it may be gone by that time.
  Request(this, EndOf(TBL::BuffGroup_Poly)).OnAck([] {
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
  return row && row->BuffGroup == TBL::BuffGroup_Poly;
}

}  // namespace farland
