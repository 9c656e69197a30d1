#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/view.h"
#include "engine/scene/control.h"
#include "world/title_bar/plate_spacing.h"

namespace farland {

class Camera;
class Effect;
class HiddenParts;
class Unit2D;

// All that shows over a unit's head. Each kind of unit has a layout with only the parts that it needs, and a call
// about a part that is missing does nothing. Bars are pooled: InitTitle begins a life and Release ends it. A pooled bar
// is a copy without the parts that start hidden, and makes each as it first shows it (HiddenParts), so that a crowd
// that comes at once makes only its names.
class UnitTitleUI : public Component {
 public:
  UnitTitleUI();

  // The bar must be a child of a canvas that covers the screen.
  void InitTitle(SceneObject& player, const std::string& name, const std::string& guildName = {}, int32_t guildMark = 0,
                 int32_t bitValue = 0);
  void UpdateTitle(const std::string& name);
  // Takes the size of the unit's picture, in world units.
  void UpdateTitlePos(float xPos, float yPos);
  // From now on each late frame raises the base over the picture that the renderer shows (UpdateTitlePos).
  void FollowPicture(const Ref<SpriteRenderer>& body) { body ? _Body.Follow(*body) : _Body.Stop(); }
  void Release();
  void DoDestroy() { Object().Destroy(); }

  // Styles.
  void SetMyState();
  void SetPartyState();
  void SetMyGuildState();
  void SetMonsterState();
  // Another player outside the party and guild: the monsters' look, with the name shown or left to selection.
  void SetOtherPlayerState(bool nameShown);
  void OnRedTeam(bool value);
  void OnBlueTeam(bool value);
  void OnEnemyGuild(bool value);
  // The icon of what an NPC does.
  void SetMark(int32_t unitIndex);
  void OnMark(bool value);
  void SetPartyNumber(int32_t number);

  // The name of a numbered target or of an enemy guild's member stays, unless the unit has died.
  void OnUnitTitle(bool value, bool die = false);
  void OnHpMpBar(bool value);
  void OnMpBar(bool value);
  void OnWanted(bool value);
  void UpdateBitValue(int32_t bitValue) { OnWanted(IsBitFlag(bitValue, 1)); }
  void OnTargeted(bool value);
  void OnAttacked(bool value);
  // Below 1 it has none.
  void SetTargetNumber(int32_t number);
  void OnTargetBtn(bool value);

  // Values.
  void UpdateHpMp(int32_t NowHp, int32_t MaxHp, int32_t NowMp, int32_t MaxMp);
  void ChangeHpBar(float ratio);
  void ChangeMpBar(float ratio);
  void UpdateTend(int32_t tend);
  void UpdateGuildMark(int32_t emblem);
  void UpdateGuildName(std::string guildName) { _GuildName = std::move(guildName); }

  // Quest marks (unit_title_quests.cpp). The main quest's mark hides the other.
  void ShowQuestMark(bool show, const Unit2D& unit, TBL::QuestType questType, bool isComplete, bool isEnable);
  void OnQuestMonsterMark(TBL::QuestType questType, bool value);
  void HideQuestmark();
  void CheckEffectTouchEffect(bool bshow);
  bool IsShowMainQuestMark() const;
  bool IsShowSubQuestMark() const;
  bool IsShowNpcMark() const;

  // Balloons and emotions (unit_title_talk.cpp). A new talk replaces the one before.
  void AddTalk(std::string talk, float delayTime, bool isLoop = false);
  void AddNPCTalk(const TBL::FLM_Unit::Unit& unit);
  void PlayEmotion(int32_t index);

  void NPCClickProcess();

  const std::string& GetGuildName() const { return _GuildName; }
  bool IsGuild() const { return !_GuildName.empty(); }
  // A mark not made yet shows what the original's does.
  Ref<Image> GetGuildMark() const { return _GuildMark || !_Original ? _GuildMark : _Original->_GuildMark; }
  Ref<SceneObject> GetEmotionParent() const { return _EmotionParent; }
  float GetNamePreferredWidth() const;
  // Where the bar stands on the canvas, at its unit's feet, while it may be seen.
  std::optional<Vec2> Anchor() const;
  // Where the plate stands as the bar puts it (plate_spacing.h), while its name or its balloon shows.
  std::optional<PlateFootprint> Footprint();
  // Whether its plate is stacked before the rest of a crowd's: a speaker's, or one that shows its bars, the player's
  // own and her party's.
  bool StacksFirst() const { return _IsOnHpBar || IsShown(_TalkBalloonObj); }
  // Moves the plate that many pixels from where the bar puts it, and its balloon aside from there.
  void Settle(const PlateMove& move);
  // Where its name stands as the bar puts it, in pixels, by the size that its layout last gave it.
  std::optional<Rect> NameBounds() const;
  // Leaves the bar undrawn while its unit is seen, or draws it again as it was.
  void LeaveOut(bool out) {
    if (std::exchange(_LeftOut, out) != out) Fade();
  }
  static bool IsBitFlag(int32_t bitValue, int value) { return bitValue >> (value & 31) & 1; }

  void Configure(LayoutReader& layout) override;

 protected:
  // A crowd's bars are copies of one built for their kind (MasterPool::CloneByCopy).
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  void OnLateFrame() override;
  // What the bar takes from its parts, once they are bound.
  void TakeParts();
  // The part, made now if the bar's copy left it out; empty where the layout lacks it.
  template <class T>
  const Ref<T>& Made(Control<T> UnitTitleUI::*part);
  // Whether the layout has the part, made or not.
  template <class T>
  bool Has(Control<T> UnitTitleUI::*part) const;
  // Shows or hides the part, making it to show it.
  template <class T>
  void ShowPart(Control<T> UnitTitleUI::*part, bool shown);
  // Gives a part just made what the bar set while it was not.
  void PartsMade();
  void OnDestroy() override;
  // The top of its unit's body, in pixels, where it has taken a form; lowest otherwise.
  float FormTop() const;
  // What stands over the name to mark its unit, and goes where the name goes.
  std::array<Ref<SceneObject>, 8> Marks() const;
  bool Fallen() const;
  void ShowBase(bool shown);
  // A plate is stacked with the others while its name or its balloon shows.
  void TrackPlate();
  // The balloon and the emotion, where they show, as the bar puts them, at the canvas's scale.
  void AddBalloon(PlateFootprint& plate, float scale) const;
  // Its tail stays over its speaker.
  void PlaceBalloon(float aside);
  void PlaceBase();
  void FollowUnit(const std::string& name);
  // All that a camera's view is made of.
  struct CameraPose {
    const Camera* Eye = nullptr;
    Vec3 Position{0};
    Quat Rotation{1, 0, 0, 0};
    Vec2 Screen{0};
    Rect Viewport;
    float Size = 0, FieldOfView = 0;
    bool Orthographic = false;

    static CameraPose Of(const Camera& camera);
    bool operator==(const CameraPose&) const = default;
  };
  void Place();
  // The camera's view in that pose, and the canvas's scale.
  static const std::pair<View, float>& ViewOf(const Camera& camera, const CameraPose& pose);
  void ShowSelection(bool shown, Color color);
  void ShowSubQuestMark(bool show, const Unit2D& unit, TBL::QuestType questType, bool isComplete, bool isEnable);
  Routine Talk(std::string talk, float delayTime, bool isLoop);
  Routine TalkByItself(uint32_t speakIndex);
  void ShowBalloon(std::string talk);
  void HideBalloon();
  void Fade();
  // Replaces the effect in `slot`.
  void ShowEffect(const std::string& name, SceneObject& stage, Ref<Effect> UnitTitleUI::*slot, Vec3 place = Vec3(0));
  void OnClick_SetTarget();
  void OnClick_NpcIcon();
  void OnClick_SubQuestMarkBtn();

  static void Show(const Ref<SceneObject>& part, bool shown);
  template <class T>
  static void Show(const Ref<T>& part, bool shown) {
    if (part) part->SetActive(shown);
  }
  template <class T>
  static bool IsShown(const Ref<T>& part) {
    return part && part->ActiveSelf();
  }

  // What each frame reads comes first, in a few cache lines: a crowd's bars are too many to stay cached.
  bool _IsInit = false;
  bool _IsOnHpBar = false;
  bool _LeftOut = false;
  // What Place last set.
  std::optional<bool> _Seen;
  float NameOffsetY = 0;
  // Where UpdateTitlePos last put the base, so that a crowd's bars are not touched each frame to find out.
  std::optional<Vec3> _BasePlace;
  // What it put it by: the base's height over the feet, and the screen's size, which gives the canvas's scale.
  std::optional<std::array<Vec2, 2>> _BaseBy;
  std::optional<Vec3> _Placed;
  // What Place last placed by: a bar stays as it is while its unit and the camera stand still.
  Vec3 _PlacedFeet{0};
  std::optional<CameraPose> _PlacedBy;
  Vec2 _Shift{0};  // in canvas units, on whole pixels
  Ref<SceneObject> _Player;
  PictureWatch _Body;
  Ref<Camera> _UnitTitleCamera;

  Control<SceneObject> _Base{this, "Base"};
  // Holds Base and BaseBack, which it raises to the unit's head as one.
  Control<SceneObject> _Raised{this, "Raised"};
  Control<SceneObject> _Plate{this, "Plate"};
  Control<SceneObject> _HpMpObj{this, "Bars", kOptional};
  Control<SceneObject> _MpObj{this, "MpBar", kOptional};
  Control<SceneObject> _RedTeam{this, "RedTeam", kOptional};
  Control<SceneObject> _BlueTeam{this, "BlueTeam", kOptional};
  Control<SceneObject> _TalkBalloonObj{this, "Balloon", kOptional};
  Control<SceneObject> _TalkBalloonPointObj{this, "BalloonPoint", kOptional};
  Control<SceneObject> _EnemyGuildObj{this, "EnemyGuild", kOptional};
  Control<SceneObject> _WantedObj{this, "Wanted", kOptional};
  Control<SceneObject> _QuestMark{this, "QuestMark", kOptional};
  Control<SceneObject> _MainQuestMonsterMark{this, "MainQuestMonster", kOptional};
  Control<SceneObject> _StoryQuestMonsterMark{this, "StoryQuestMonster", kOptional};
  Control<SceneObject> _SubQuestMonsterMark{this, "SubQuestMonster", kOptional};
  Control<SceneObject> _EmotionParent{this, "Emotions", kOptional};
  Control<SceneObject> _QuestParent{this, "Alarm", kOptional};
  Control<Image> _PlayerHpImg, _PlayerMpImg, _NpcMark, _GuildMark, _SearchSelect, _SubQuestMark;
  Control<Button> _SetTargetBtn, _NpcIconBtn, _QuestMarkBtn, _SubQuestMarkBtn;
  Control<Text> _Talk, _Name, _TargetNumber, _PartyNumber;
  Ref<CanvasGroup> _Group;
  Vec3 _PointPlace{0};  // where the balloon's tail stands under it, as the layout puts it
  Vec3 _RaisedFrom{0};  // where the layout puts Raised, under the feet, before it raises it
  // What the parts not made yet will show (HiddenParts).
  float _HpRatio = 1;
  float _MpRatio = 1;
  bool _MpShown = true;
  Ref<UnitTitleUI> _Original;
  std::shared_ptr<HiddenParts> _Hidden;

  Scope _Life;
  Ref<Unit2D> _ParentUnit2D;
  Ref<Effect> _Effect_UI_Touch;
  Ref<Effect> _emotionInst;
  RoutineHandle _Talking;
  std::string _GuildName;
  int32_t _targetNumber = -1;
  bool _isEnemyGuild = false;
  bool _IsWanted = false;
  bool _SubActive = false;  // The story or side quest can be taken or handed in.
};

}  // namespace farland
