/*
 * Runs a tester's panel for changing balance settings, summoning units, removing units and buffs,
 * and trying out skills. A BalanceToolAsked message starts it, but it opens only once the server's
 * settings have filled the toggles. Applying waits for an answer before closing, while summoning
 * and removing send their message and close at once. The unit list built at start feeds the
 * dropdown and later turns the chosen caption back into an index.
 */
#include "tools/balance_tool_ui.h"

#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "foundation/debug.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "protocol/messages/balance.h"
#include "support/strings.h"
#include "tools/camera_test_controller.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_COMPONENT(BalanceToolUI);
FARLAND_COMPONENT(BalanceToolSkillData);

namespace {

constexpr float kSkillPopupAlpha = 0.35f;

// A failed request is only logged; the panel stays open or closed as it was.
void LogRequestError(const RequestError& error) { DEBUG_ERROR("[{0}] {1}", EnumName(error.Code), error.Message); }

}  // namespace

std::optional<uint32_t> BalanceToolUI::SummonUnit(std::string_view typedIndex, std::string_view caption,
                                                  const std::vector<DataInfo>& units) {
  // A typed index wins over the dropdown. Zero or unreadable text means nothing was typed.
  if (const int32_t typed = ParseNumber<int32_t>(typedIndex).value_or(0); typed != 0) {
    return static_cast<uint32_t>(typed);
  }
  const auto chosen =
      std::find_if(units.begin(), units.end(), [&](const DataInfo& unit) { return unit.data == caption; });
  // The dropdown's first entry is a prompt that is not in the list, so leaving it selected gives
  // no unit.
  if (chosen == units.end() || chosen->index == 0) return std::nullopt;
  return chosen->index;
}

std::optional<int16_t> BalanceToolUI::SummonCount(std::string_view text) {
  const std::optional<int32_t> count = ParseNumber<int32_t>(text);
  if (!count) return std::nullopt;
  // The count wraps to 16 bits and is not clamped: 70000 becomes 4464 and 40000 becomes -25536.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(*count) & 0xFFFF));
}

// Heard from its creation on, as the world's popups ask for it.
void BalanceToolUI::OnMessageAwake() {
  Hear<BalanceToolAsked>(this, [this] { Show(); });
}

void BalanceToolUI::ConfigureExtraObservers() {
  _DropdownSummonIndex->Changed.Subscribe(this, [this](int) { OnSummonChanged(); });
  // Submitting a typed index puts the area dropdown back on its first entry, which
  // OnClick_ButtonSummon sends as NearPlayer.
  _InputSummonIndex->Submitted.Subscribe(this, [this](const std::string&) { _DropDownArea->SetValue(0); });
}

void BalanceToolUI::OnMessageStart() {
  _DropdownSummonIndex->ClearOptions();
  _DropdownSummonIndex->AddOption("소환할 몬스터 선택");
  for (const TBL::FLM_Unit::Unit& row : TBL::FLM_Unit::RootObject::root().Unit) {
    // The caption doubles as the lookup key in SummonUnit. With the index in it, as in "Wolf(12)",
    // units that share a name stay distinct.
    DataInfo& unit = units.emplace_back(
        DataInfo{row.Index, FormatText("{0}({1})", TableManager::GetLocaleMessage(row.Name), row.Index)});
    _DropdownSummonIndex->AddOption(unit.data);
  }
}

void BalanceToolUI::OnSummonChanged() {
  // Clears the typed index, which would otherwise override the new choice. Going back to the
  // prompt leaves the typed text alone.
  if (_DropdownSummonIndex->Value() != 0) _InputSummonIndex->SetText("0");
}

void BalanceToolUI::Show() {
  ShowProcessing(true);
  Request(this, CTS_BALANCE_LOAD_SETTING_REQT{})
      .OnAck([this](const STC_BALANCE_LOAD_SETTING_ACK& ack) {
        ShowProcessing(false);
        // Set silently, since these values come from the server and are no change made by the
        // user.
        _ToggleUndead->SetOnSilently(ack.Undead());
        _ToggleMovable->SetOnSilently(ack.Movable());
        _ToggleAttackable->SetOnSilently(ack.Attackable());
        _ToggleResurrection->SetOnSilently(ack.Resurrection());
        _ToggleNoMana->SetOnSilently(ack.NoMana());
        _ToggleSkillSucceed->SetOnSilently(ack.SkillSuccess());
        // Opening comes last, so the toggles never show values from before the answer. After an
        // error the panel is not opened.
        Open();
      })
      .OnError([this](const RequestError& error) {
        ShowProcessing(false);
        LogRequestError(error);
      });
}

void BalanceToolUI::OnClick_ButtonApply() {
  ShowProcessing(true);
  // All six settings go out together, changed or not. On an error the panel stays open with the
  // toggles as they were set.
  Request(this, CTS_BALANCE_SAVE_SETTING_REQT{.Undead = _ToggleUndead->IsOn(),
                                              .Movable = _ToggleMovable->IsOn(),
                                              .Attackable = _ToggleAttackable->IsOn(),
                                              .Resurrection = _ToggleResurrection->IsOn(),
                                              .NoMana = _ToggleNoMana->IsOn(),
                                              .SkillSuccess = _ToggleSkillSucceed->IsOn()})
      .OnAck([this](const STC_BALANCE_SAVE_SETTING_ACK&) {
        ShowProcessing(false);
        Close();
      })
      .OnError([this](const RequestError& error) {
        ShowProcessing(false);
        LogRequestError(error);
      });
}

void BalanceToolUI::OnClick_ButtonSummon() {
  const std::optional<uint32_t> unit =
      SummonUnit(_InputSummonIndex->GetText(), _DropdownSummonIndex->Label().GetText(), units);
  // A missing unit or an unreadable count sends nothing and leaves the panel open for another try.
  if (!unit) return;
  const std::optional<int16_t> count = SummonCount(_InputSummonCnt->GetText());
  if (!count) return;
  Send(CTS_BALANCE_CREATE_NPC_REQT{
      .Index = static_cast<int32_t>(*unit), .Count = *count, .NearPlayer = _DropDownArea->Value() == 0});
  Close();
}

void BalanceToolUI::RequestRemoveEntity(int entityId) { Send(CTS_BALANCE_DELETE_NPC_REQT{.ObjID = entityId}); }

void BalanceToolUI::RequestRemoveBuff(int buffIndex) { Send(CTS_BALANCE_DELETE_BUFF_REQT{.BuffIndex = buffIndex}); }

void BalanceToolUI::OnClick_ButtonKillAll() {
  // -1 takes the place of a single entity's id to address them all; the buff button does the same
  // with a buff index.
  RequestRemoveEntity(-1);
  Close();
}

void BalanceToolUI::OnClick_ButtonKillAllBuffs() {
  RequestRemoveBuff(-1);
  Close();
}

// Nothing shows a wait: the panel only ever hides its busy mark.
void BalanceToolUI::ShowProcessing(bool) { _Processing->SetActive(false); }

std::vector<uint32_t> BalanceToolUI::GetSkillList(uint32_t unitIndex) {
  const auto row = TableManager::GetUnit(unitIndex);
  // A unit without a table row has no skills, so the popup lists nothing for it.
  return row ? row->SkillGroup : std::vector<uint32_t>{};
}

std::vector<uint32_t> BalanceToolUI::GetSkillList(const Unit2D& unit) {
  // A unit's EntityType serves as its index in the unit table.
  return GetSkillList(static_cast<uint32_t>(unit.EntityType));
}

Ref<Unit2D> BalanceToolUI::GetSkillOwner() {
  // The clicked unit comes first and the player's own unit second; the result is empty when there
  // is neither, so callers test it.
  if (const auto battle = Battle::Instance(); battle && battle->ClickUnit()) return battle->ClickUnit();
  return EntityManager::MyUnit();
}

void BalanceToolUI::OpenSkill() {
  const Ref<Unit2D> me = EntityManager::MyUnit();
  // The target is fixed when the list opens: the player's own unit, or 0 when there is none.
  const int32_t myId = me ? me->EntityId : 0;
  _SkillPopup->SetActive(true);
  CanvasGroup* group = _SkillPopup->Get<CanvasGroup>().Get();
  // The group is added only when missing, so opening the popup again reuses it.
  if (!group) group = &_SkillPopup->Add<CanvasGroup>();
  group->SetAlpha(kSkillPopupAlpha);
  // Old rows go before the owner is looked up, so without an owner the popup shows an empty list
  // and not the previous unit's skills.
  _Content->Content().DestroyChildren();

  const Ref<Unit2D> owner = GetSkillOwner();
  if (!owner) return;
  for (const uint32_t skill : GetSkillList(*owner)) {
    SceneObject& copy = _SCROLLVIEW_PREFAB->Object().Clone(&_Content->Content());
    copy.SetActive(true);
    if (const Ref<Text> label = copy.GetInChildren<Text>()) label->SetText(std::to_string(skill));
    BalanceToolSkillData& entry = copy.Add<BalanceToolSkillData>();
    entry.entityOwnerID = static_cast<uint32_t>(owner->EntityId);
    entry.skillID = skill;
    entry._useBtn = copy.Get<Button>();
    // The handler refers to the entry, which sits on the same clone as the button, so both go when
    // the rows are cleared.
    if (entry._useBtn) entry._useBtn->Clicked.Subscribe(this, [this, &entry, myId] { UseSkill(entry, myId); });
  }
}

void BalanceToolUI::UseSkill(const BalanceToolSkillData& entry, int32_t targetId) {
  const auto battle = Battle::Instance();
  // The row keeps the id of its caster, which may have left the field since the list was built.
  if (!battle || !EntityManager::FindUnit(static_cast<int32_t>(entry.entityOwnerID))) return;
  if (!TableManager::GetSkill(entry.skillID)) return;
  const Ref<Unit2D> owner = GetSkillOwner();
  if (!owner) return;
  // A preview on this client alone: the server hears nothing of it.
  battle->UseSkillTest(static_cast<int32_t>(entry.entityOwnerID), targetId, static_cast<int32_t>(entry.skillID),
                       owner->Position().x, owner->Position().z, 100);
}

void BalanceToolUI::Test() {
  const auto battle = Battle::Instance();
  const Ref<Unit2D> me = EntityManager::MyUnit();
  if (!battle || !me || !TableManager::GetSkill(kTestSkill)) return;
  // The clicked unit casts the fixed test skill at the player's own unit; with no unit clicked,
  // the player's unit casts it at itself.
  const int32_t caster = battle->ClickUnit() ? battle->ClickUnit()->EntityId : me->EntityId;
  battle->UseSkillTest(caster, me->EntityId, kTestSkill, me->Position().x, me->Position().z, 100);
}

void BalanceToolUI::OnClick_ButtonCameraTest() {
  // Without a camera test panel in the scene the button does nothing.
  if (const auto panel = CameraTestController::Instance()) panel->OnCameraTest(true);
}

void BalanceToolUI::OnClick_closeBTN() { _SkillPopup->SetActive(false); }

}  // namespace farland
