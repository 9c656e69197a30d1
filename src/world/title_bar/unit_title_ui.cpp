#include "world/title_bar/unit_title_ui.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/hidden_parts.h"
#include "engine/scene/layout.h"
#include "rules/classifications.h"
#include "rules/item_texts.h"
#include "world/effects/effect.h"
#include "world/entities/entity_manager.h"
#include "world/map/npc_interaction_manager.h"
#include "world/targeting/field_targets.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr Color kAttackedColor{1, 0, 0, 1};
constexpr float kNameOffsetPerSize = 6.66f;
// How far beyond the screen a unit may stand with a part of its bar still in view, in world units.
constexpr float kBarReach = 6;

void SetFill(const Ref<Image>& bar, float ratio) {
  if (bar && std::isfinite(ratio)) bar->SetFillAmount(ratio);
}

// An empty number takes no room beside the name.
void SetNumber(const Ref<Text>& label, std::string number) {
  if (!label) return;
  label->SetActive(!number.empty());
  label->SetText(std::move(number));
}

float Ratio(int32_t part, int32_t whole) { return static_cast<float>(part) / static_cast<float>(whole); }

const SceneObject& ObjectOf(const SceneObject& object) { return object; }
const SceneObject& ObjectOf(const Component& component) { return component.Object(); }

}  // namespace

template <class T>
const Ref<T>& UnitTitleUI::Made(Control<T> UnitTitleUI::*part) {
  const Control<T>& mine = this->*part;
  if (mine || !_Hidden || !_Original) return mine;
  if (const Ref<T>& theirs = _Original.Get()->*part; theirs && _Hidden->Make(ObjectOf(*theirs))) PartsMade();
  return mine;
}

template <class T>
bool UnitTitleUI::Has(Control<T> UnitTitleUI::*part) const {
  return (this->*part) || (_Original && _Original.Get()->*part);
}

template <class T>
void UnitTitleUI::ShowPart(Control<T> UnitTitleUI::*part, bool shown) {
  Show(shown ? Made(part) : this->*part, shown);
}

template const Ref<SceneObject>& UnitTitleUI::Made(Control<SceneObject> UnitTitleUI::*);
template const Ref<Image>& UnitTitleUI::Made(Control<Image> UnitTitleUI::*);
template const Ref<Text>& UnitTitleUI::Made(Control<Text> UnitTitleUI::*);
template bool UnitTitleUI::Has(Control<SceneObject> UnitTitleUI::*) const;
template bool UnitTitleUI::Has(Control<Image> UnitTitleUI::*) const;
template void UnitTitleUI::ShowPart(Control<SceneObject> UnitTitleUI::*, bool);
template void UnitTitleUI::ShowPart(Control<Image> UnitTitleUI::*, bool);
template void UnitTitleUI::ShowPart(Control<Button> UnitTitleUI::*, bool);

FARLAND_COMPONENT(UnitTitleUI);

UnitTitleUI::UnitTitleUI()
    : _PlayerHpImg(this, "Hp", kOptional),
      _PlayerMpImg(this, "Mp", kOptional),
      _NpcMark(this, "NpcMark", kOptional),
      _GuildMark(this, "GuildMark", kOptional),
      _SearchSelect(this, "Selection", kOptional),
      _SubQuestMark(this, "SubQuestMark", kOptional),
      _SetTargetBtn(this, "SetTargetBtn", &UnitTitleUI::OnClick_SetTarget, kOptional),
      _NpcIconBtn(this, "NpcIconBtn", &UnitTitleUI::OnClick_NpcIcon, kOptional),
      _QuestMarkBtn(this, "QuestMarkBtn", &UnitTitleUI::OnClick_NpcIcon, kOptional),
      _SubQuestMarkBtn(this, "SubQuestMarkBtn", &UnitTitleUI::OnClick_SubQuestMarkBtn, kOptional),
      _Talk(this, "Talk", kOptional),
      _Name(this, "Name"),
      _TargetNumber(this, "TargetNumber", kOptional),
      _PartyNumber(this, "PartyNumber", kOptional) {}

void UnitTitleUI::Configure(LayoutReader&) { TakeParts(); }

std::unique_ptr<Component> UnitTitleUI::MakeCopy() const { return std::make_unique<UnitTitleUI>(); }

// The copy's parts, its groups among them, are copies of the original's, as they stood after TakeParts; the places of
// those that it has not made yet are the original's.
void UnitTitleUI::TakeCopy(const Component& original, const ObjectCopies& copies) {
  if ((_Hidden = copies.Hidden())) {
    const auto& theirs = static_cast<const UnitTitleUI&>(original);
    _Original = const_cast<UnitTitleUI*>(&theirs);
    _PointPlace = theirs._PointPlace;
    _RaisedFrom = theirs._RaisedFrom;
    _MpShown = !theirs._MpObj || theirs._MpObj->ActiveSelf();
  }
  TakeParts();
}

void UnitTitleUI::PartsMade() {
  SetFill(_PlayerHpImg, _HpRatio);
  SetFill(_PlayerMpImg, _MpRatio);
  Show(_MpObj, _MpShown);
}

void UnitTitleUI::TakeParts() {
  _Group = Object().GetOrAdd<CanvasGroup>();
  if (_TalkBalloonPointObj && !_Hidden) _PointPlace = _TalkBalloonPointObj->LocalPosition();
  if (!_Hidden) _RaisedFrom = _Raised->LocalPosition();
}

void UnitTitleUI::OnDestroy() { PlateSpacing::Track(*this, false); }

void UnitTitleUI::InitTitle(SceneObject& player, const std::string& name, const std::string& guildName,
                            int32_t guildMark, int32_t bitValue) {
  Release();
  _Player = player;
  _ParentUnit2D = player.Get<Unit2D>();
  _UnitTitleCamera = Camera::Main();
  UpdateTitle(name);
  _Name->SetColor(kWhite);
  UpdateBitValue(bitValue);
  UpdateGuildMark(guildMark);
  UpdateGuildName(guildName);
  NameOffsetY = 0;
  if (_ParentUnit2D) FollowUnit(name);
  _IsInit = true;
  OnUnitTitle(false);
  TrackPlate();
  Place();
}

void UnitTitleUI::FollowUnit(const std::string& name) {
  const auto user = UserInfo::Instance();
  const bool mine = !_ParentUnit2D->Npc && user && name == user->SelectCharName;
  OnMpBar(mine);
  UpdateTend(_ParentUnit2D->Tend.Get());
  if (mine) {
    _ParentUnit2D->Tend.Subscribe(&_Life, [this](int32_t tend) { UpdateTend(tend); });
    EveryFrame(&_Life, [this] {
      const auto me = CharacterInfo::Instance();
      if (!me) return;
      UpdateHpMp(me->CharInfo.CharHp.Get(), me->GetAbility(TBL::AbilityType_Hp), me->CharInfo.CharMp.Get(),
                 me->GetAbility(TBL::AbilityType_Mp));
    });
  }
  if (const auto row = TableManager::GetUnit(_ParentUnit2D->EntityType)) {
    NameOffsetY = row->NameHeight >= 1 ? static_cast<float>(row->NameHeight) : row->SizeY * kNameOffsetPerSize;
    if (row->SpeakIndex != 0) AddNPCTalk(*row);
  }
}

// Leaves nothing of this unit for the next one that gets the bar.
void UnitTitleUI::Release() {
  _Life.Reset();
  _IsInit = false;
  // The pool may have moved it since.
  _Seen.reset();
  _Placed.reset();
  _PlacedBy.reset();
  _ParentUnit2D = nullptr;
  _Body.Stop();
  TrackPlate();
  _Talking.Stop();
  if (const auto emotion = std::exchange(_emotionInst, nullptr)) emotion->DoDestory();
  HideBalloon();
  CheckEffectTouchEffect(false);
  HideQuestmark();
  OnTargeted(false);
  OnTargetBtn(false);
  OnRedTeam(false);
  OnBlueTeam(false);
  OnEnemyGuild(false);
  OnMark(false);
  OnHpMpBar(false);
  UpdateHpMp(1, 1, 1, 1);
  SetNumber(_PartyNumber, {});
  SetNumber(_TargetNumber, {});
  _targetNumber = -1;
}

// The name is measured as it is set, and keeps its measure until it changes: a crowd that comes into view finds its
// names' widths taken, and the first layout of their plates only places them.
void UnitTitleUI::UpdateTitle(const std::string& name) {
  _Name->SetText(name);
  _Name->PreferredWidth();
  Object().SetName(name);
}

float UnitTitleUI::GetNamePreferredWidth() const { return _Name->PreferredWidth(); }

// The bar reads the picture itself rather than being told by its unit, so that a frame visits only the bar.
void UnitTitleUI::OnLateFrame() {
  if (!_IsInit) return;
  if (!_Player) return DoDestroy();
  if (const Sprite* picture = _Body.Picture()) UpdateTitlePos(picture->Bounds().width, picture->Bounds().height);
  Place();
}

// Only an offset changes, so a crowd on the move causes no layout; and the canvas skips what is clear.
void UnitTitleUI::Place() {
  if (!_UnitTitleCamera) _UnitTitleCamera = Camera::Main();
  if (!_UnitTitleCamera) return;
  const Vec3 feet = _Player->Position();
  const CameraPose pose = CameraPose::Of(*_UnitTitleCamera);
  // Under a still camera a crowd's standing half costs no more than this.
  if (feet == _PlacedFeet && pose == _PlacedBy) return;
  _PlacedFeet = feet;
  _PlacedBy = pose;
  const auto& [view, scale] = ViewOf(*_UnitTitleCamera, pose);
  // Most of a crowd stands still, so what was set last is remembered here rather than read back from the bar.
  if (const bool seen = view.Sees(feet, kBarReach); seen != _Seen) {
    _Seen = seen;
    Fade();
  }
  // A bar moves by whole pixels, so that it is drawn again as a moved copy of what it drew.
  const Vec3 place(glm::round(view.Project(feet)) / scale, 0);
  if (place == _Placed) return;
  _Placed = place;
  Object().SetLocalPosition(place);
}

UnitTitleUI::CameraPose UnitTitleUI::CameraPose::Of(const Camera& camera) {
  return {.Eye = &camera,
          .Position = camera.Object().Position(),
          .Rotation = camera.Object().Rotation(),
          .Screen = Screen::Size(),
          .Viewport = camera.Viewport(),
          .Size = camera.OrthographicSize(),
          .FieldOfView = camera.FieldOfView(),
          .Orthographic = camera.IsOrthographic()};
}

// A crowd's bars are placed by the same camera one after another: its view is worked out once while it stands so.
const std::pair<View, float>& UnitTitleUI::ViewOf(const Camera& camera, const CameraPose& pose) {
  struct Shared {
    std::optional<CameraPose> pose;
    std::pair<View, float> view;
  };
  Shared& shared = EngineLocal<Shared>();
  if (pose != shared.pose) {
    shared.pose = pose;
    shared.view = {camera.CurrentView(), Canvas::Scale()};
  }
  return shared.view;
}

void UnitTitleUI::UpdateTitlePos(float xPos, float yPos) {
  const Vec2 raised(xPos * 0.01f, (100 + (_IsOnHpBar ? 25.f : 5.f) * yPos + NameOffsetY) * 1.15f);
  const std::array<Vec2, 2> by{raised, Screen::Size()};
  if (by == _BaseBy) return;
  _BaseBy = by;
  // On whole pixels, as the bar itself.
  const Vec3 place(glm::round(raised * Canvas::Scale()) / Canvas::Scale(), 0);
  if (place == _BasePlace) return;
  _BasePlace = place;
  PlaceBase();
}

void UnitTitleUI::PlaceBase() {
  _Raised->SetLocalPosition(_RaisedFrom + _BasePlace.value_or(Vec3(0)) + Vec3(_Shift, 0));
}

std::optional<Vec2> UnitTitleUI::Anchor() const {
  if (!_IsInit || !_Seen.value_or(false) || !_Placed) return std::nullopt;
  return Vec2(*_Placed);
}

std::optional<PlateFootprint> UnitTitleUI::Footprint() {
  if (!_IsInit || !_Player || !_UnitTitleCamera || !_Placed) return std::nullopt;
  RectTransform& name = RectTransform::Of(*_Plate);
  // The bar itself is seen (Anchor): what shows of it is what is active.
  const bool named = _Plate->ActiveInHierarchy();
  if (!named && !IsShown(_TalkBalloonObj)) return std::nullopt;
  const float scale = Canvas::Scale();
  PlateFootprint plate{
      .Feet = Vec2(*_Placed) * scale, .BodyTop = FormTop(), .Id = _ParentUnit2D ? _ParentUnit2D->EntityId : 0};
  if (named) plate.Name = name.ScreenRect();
  if (named && _IsOnHpBar && IsShown(_HpMpObj))
    plate.Name = plate.Name.Union(RectTransform::Of(*_HpMpObj).ScreenRect());
  for (const Ref<SceneObject>& mark : Marks()) {
    if (IsShown(mark)) plate.Marks = plate.Marks.Union(RectTransform::Of(*mark).ScreenRect());
  }
  AddBalloon(plate, scale);
  const Vec2 shift = _Shift * scale;
  for (Rect* each : {&plate.Name, &plate.Marks, &plate.Balloon, &plate.Emotion}) {
    if (each->Empty()) continue;
    each->x -= shift.x;
    each->y -= shift.y;
  }
  return plate;
}

// A unit's own row raises its name to suit its figure (NameOffsetY); a form's body may be far taller. The hit box
// covers the body's first picture: unlike the pictures, it does not bob as the unit breathes.
float UnitTitleUI::FormTop() const {
  const BoxCollider* box = _ParentUnit2D ? _ParentUnit2D->GetCollider().Get() : nullptr;
  if (!box || !_UnitTitleCamera || _ParentUnit2D->PolyUnitIndex < 1) return std::numeric_limits<float>::lowest();
  const Vec3 top = box->Object().ToWorld(box->Center() + Vec3(0, box->Size().y / 2, 0));
  return _UnitTitleCamera->CurrentView().Project(top).y;
}

std::array<Ref<SceneObject>, 8> UnitTitleUI::Marks() const {
  const auto of = [](const Ref<Image>& image) { return image ? Ref<SceneObject>(image->Object()) : nullptr; };
  return {of(_NpcMark),           _QuestMark,           of(_SubQuestMark), _MainQuestMonsterMark,
          _StoryQuestMonsterMark, _SubQuestMonsterMark, _RedTeam,          _BlueTeam};
}

void UnitTitleUI::Fade() { _Group->SetAlpha(_Seen.value_or(false) && !_LeftOut ? 1 : 0); }

std::optional<Rect> UnitTitleUI::NameBounds() const {
  if (!_Placed || !_Plate->ActiveInHierarchy()) return std::nullopt;
  const float scale = Canvas::Scale();
  const Vec2 size = _Plate->Get<RectTransform>()->ArrangedSize() * scale;
  const Vec2 middle = (Vec2(*_Placed) + Vec2(_RaisedFrom) + Vec2(_BasePlace.value_or(Vec3(0))) + _Shift) * scale;
  return Rect{middle.x - size.x / 2, middle.y - size.y / 2, size.x, size.y};
}

void UnitTitleUI::Settle(const PlateMove& move) {
  PlaceBalloon(move.Balloon);
  // Most of a crowd stands where its bar puts it, every frame.
  const Vec2 shift = move.Plate == Vec2(0) ? Vec2(0) : glm::round(move.Plate) / Canvas::Scale();
  if (shift == _Shift) return;
  _Shift = shift;
  PlaceBase();
}

void UnitTitleUI::ShowBase(bool shown) {
  _Base->SetActive(shown);
  TrackPlate();
}

void UnitTitleUI::TrackPlate() {
  const bool shown = _IsInit && (_Base->ActiveSelf() || IsShown(_TalkBalloonObj));
  PlateSpacing::Track(*this, shown);
  if (shown) return;
  Settle({});
  LeaveOut(false);
}

void UnitTitleUI::Show(const Ref<SceneObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}

// A unit that lies dead keeps its name and bars hidden, whatever style is chosen for it, until it lives again.
bool UnitTitleUI::Fallen() const { return _ParentUnit2D && _ParentUnit2D->IsDeath(); }

void UnitTitleUI::SetMyState() {
  OnUnitTitle(!Fallen(), Fallen());
  OnHpMpBar(!Fallen());
  OnMark(false);
}

void UnitTitleUI::SetPartyState() {
  SetMyState();
  OnMpBar(false);
}

void UnitTitleUI::SetMyGuildState() {
  OnUnitTitle(!Fallen(), Fallen());
  OnMark(false);
  OnHpMpBar(false);
  OnMpBar(false);
}

void UnitTitleUI::SetMonsterState() {
  OnMark(false);
  OnHpMpBar(false);
  OnMpBar(false);
  SetNumber(_PartyNumber, {});
}

void UnitTitleUI::SetOtherPlayerState(bool nameShown) {
  SetMonsterState();
  nameShown ? OnUnitTitle(!Fallen(), Fallen()) : OnUnitTitle(false, false);
}

void UnitTitleUI::OnRedTeam(bool value) { ShowPart(&UnitTitleUI::_RedTeam, value); }

void UnitTitleUI::OnBlueTeam(bool value) { ShowPart(&UnitTitleUI::_BlueTeam, value); }

void UnitTitleUI::OnEnemyGuild(bool value) {
  _isEnemyGuild = value;
  ShowPart(&UnitTitleUI::_EnemyGuildObj, value);
}

void UnitTitleUI::SetMark(int32_t unitIndex) {
  const auto row = TableManager::GetUnit(unitIndex);
  const bool hasIcon = row && !row->MiniMapIcon.empty() && FLM_Extentions::IsValidTableString(row->MiniMapIcon);
  if (hasIcon && Made(&UnitTitleUI::_NpcMark)) {
    VessaAddressableManager::SetImageSprite(_NpcMark, "atlas_common", row->MiniMapIcon);
  }
  OnMark(hasIcon);
}

void UnitTitleUI::OnMark(bool value) { ShowPart(&UnitTitleUI::_NpcMark, value); }

void UnitTitleUI::SetPartyNumber(int32_t number) {
  const bool valid = number >= 1 && static_cast<uint32_t>(number) <= TableManager::Vars()->Party_MaxCnt;
  SetNumber(valid ? Made(&UnitTitleUI::_PartyNumber) : _PartyNumber, valid ? std::to_string(number) + "P" : "");
}

void UnitTitleUI::OnUnitTitle(bool value, bool die) {
  if (value || die) {
    ShowBase(value);
    // The bars stand apart from the name; a fallen or hidden unit shows neither until its style is chosen again.
    if (die && !value) OnHpMpBar(false);
    return Show(_WantedObj, false);
  }
  if (_targetNumber < 0 && !_isEnemyGuild) ShowBase(false);
  ShowPart(&UnitTitleUI::_WantedObj, _IsWanted);
}

void UnitTitleUI::OnWanted(bool value) {
  _IsWanted = value;
  ShowPart(&UnitTitleUI::_WantedObj, value && !_Base->ActiveSelf());
}

void UnitTitleUI::OnHpMpBar(bool value) {
  if (!Has(&UnitTitleUI::_HpMpObj)) return;
  ShowPart(&UnitTitleUI::_HpMpObj, value);
  _IsOnHpBar = value;
}

void UnitTitleUI::OnMpBar(bool value) {
  _MpShown = value;
  Show(_MpObj, value);
}

void UnitTitleUI::OnTargeted(bool value) { ShowSelection(value, kWhite); }

void UnitTitleUI::OnAttacked(bool value) { ShowSelection(value, kAttackedColor); }

void UnitTitleUI::ShowSelection(bool shown, Color color) {
  if (shown && Made(&UnitTitleUI::_SearchSelect)) _SearchSelect->SetColor(color);
  Show(_SearchSelect, shown);
}

void UnitTitleUI::SetTargetNumber(int32_t number) {
  _targetNumber = number;
  SetNumber(number >= 1 ? Made(&UnitTitleUI::_TargetNumber) : _TargetNumber, number >= 1 ? std::to_string(number) : "");
  if (number >= 1) return ShowBase(true);
  if (!IsShown(_SearchSelect)) ShowBase(false);
  Show(_SearchSelect, false);
  // What its unit's look names, a party member or another player while the option shows them, it names still.
  if (_ParentUnit2D) _ParentUnit2D->OnUnitTitleUICheck();
}

void UnitTitleUI::OnTargetBtn(bool value) { ShowPart(&UnitTitleUI::_SetTargetBtn, value); }

void UnitTitleUI::UpdateHpMp(int32_t NowHp, int32_t MaxHp, int32_t NowMp, int32_t MaxMp) {
  ChangeHpBar(Ratio(NowHp, MaxHp));
  ChangeMpBar(Ratio(NowMp, MaxMp));
}

void UnitTitleUI::ChangeHpBar(float ratio) {
  if (std::isfinite(ratio)) _HpRatio = ratio;
  SetFill(_PlayerHpImg, ratio);
}

void UnitTitleUI::ChangeMpBar(float ratio) {
  if (std::isfinite(ratio)) _MpRatio = ratio;
  SetFill(_PlayerMpImg, ratio);
}

void UnitTitleUI::UpdateTend(int32_t tend) {
  const auto row = TableManager::GetSystemTend(tend);
  if (const auto color = row ? Color::Parse("#" + row->ColorValue) : std::nullopt) _Name->SetColor(*color);
}

void UnitTitleUI::UpdateGuildMark(int32_t emblem) {
  if (!Has(&UnitTitleUI::_GuildMark)) return;
  if (emblem <= 0) return Show(_GuildMark, false);
  if (const auto row = TableManager::GetGuildEmblem(emblem)) {
    VessaAddressableManager::SetImageSprite(Made(&UnitTitleUI::_GuildMark), "atlas_guildmark", row->Icon, true);
  }
}

void UnitTitleUI::OnClick_SetTarget() {
  if (!_ParentUnit2D || !EntityManager::MyUnit()) return;
  if (const auto orders = FieldTargets::Orders()) orders->ReserveChangeTarget(_ParentUnit2D);
  OnTargetBtn(false);
}

void UnitTitleUI::OnClick_NpcIcon() {
  if (!_ParentUnit2D) return;
  if (!FLM_Extentions::IsTownNPC(_ParentUnit2D->SpeciesType) && _ParentUnit2D->CheckEnableTarget()) return;
  if (const auto npcs = NPCInteractionManager::Instance()) npcs->SetNPC(_ParentUnit2D, this);
}

void UnitTitleUI::OnClick_SubQuestMarkBtn() {
  if (_ParentUnit2D && FLM_Extentions::IsTownNPC(_ParentUnit2D->SpeciesType)) OnClick_NpcIcon();
}

void UnitTitleUI::NPCClickProcess() {
  if (!_ParentUnit2D || !FLM_Extentions::IsTownNPC(_ParentUnit2D->SpeciesType)) return;
  if (const auto orders = FieldTargets::Orders()) {
    orders->NpcClick(_ParentUnit2D->EntityType, _ParentUnit2D->EntityId, IsShowMainQuestMark());
  }
}

}  // namespace farland
