/*
 * Creates effects from asset templates and shows them. Show is the common path: it answers null in
 * power-saving mode, otherwise takes an idle effect of the same name or loads and copies the
 * template, then places and turns the result. Effects created without a callback may be
 * remembered; they return through TakeBack when they end and go out again through Reuse. Each load
 * brings one use of the asset, which passes to the copy with its bundle name, while _Kept holds a
 * further use per name until the manager goes. Functions that are given a template copy it
 * directly.
 */
#include "world/effects/effect_manager.h"

#include <type_traits>

#include "assets/vessa_addressable_manager.h"
#include "data/state/power_saving.h"
#include "data/tables/groups/bullet_table.h"
#include "engine/animation/animator.h"
#include "engine/scene/layout.h"
#include "engine/scene/scenes.h"
#include "foundation/debug.h"
#include "rules/directions.h"
#include "rules/item_texts.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

using FollowType = Effect::FollowType;

// A missing manager counts as suppression too, so the show functions quietly answer null without
// one.
bool IsSuppressed() { return !EffectManager::InstanceExists() || PowerSaving::IsOn(); }

bool IsSuppressed(const std::string& name) {
  return name.empty() || !FLM_Extentions::IsValidTableString(name) || IsSuppressed();
}

// The type_identity_t keeps T from being deduced from the second argument, so that a plain nullptr
// can be passed; T comes from the callback alone.
template <class T>
void Answer(const std::function<void(Ref<T>)>& callback, std::type_identity_t<Ref<T>> effect) {
  if (callback) callback(std::move(effect));
}

// Takes over the use of the asset that loading it took.
template <class T>
Ref<T> Copy(const EffectManager::TemplatePtr& source, const std::string& name) {
  if (!source) return nullptr;
  const Ref<SceneObject> instance = PlaceInstance(source, ToLower(name), {});
  if (const Ref<T> effect = instance ? instance->Get<T>() : nullptr) {
    // From here on the effect owns the loaded use and gives it back when it is removed.
    effect->SetBundleName(name);
    return effect;
  }
  if (instance) {
    if constexpr (std::is_same_v<T, EffectBullet>) {
      Debug::LogErrorFormat("총알인데 총알 스크립트가 없다??? => {0}", name);
    } else {
      Debug::LogErrorFormat("The effect {0} has no {1}", name, TypeName(typeid(T)));
    }
    instance->Destroy();
  }
  // No effect took over the use, whether the copy failed or lacked the component, so it is
  // returned here.
  VessaAddressableManager::UnloadAsset(source);
  return nullptr;
}

// Gives the point that it chose.
Vec3 Place(Effect& effect, Vec3 pos, const Ref<SceneObject>& owner, float height) {
  // With a body attachment on a unit 2 tall and a raise of 0.5, y becomes 1 + 0.5 = 1.5. Without
  // an attachment the given y is raised instead.
  pos.y = effect.HeightOn(height, pos.y) + effect.Offset;
  // Attach is left out because Show parents it itself and treats the point as an offset; NoFollow
  // stays free of the owner. Parenting comes before the position is set, so the point holds in the
  // world either way.
  if (owner && (effect.followType == FollowType::NotUse || effect.followType == FollowType::Follow)) {
    effect.Object().SetParent(owner.Get(), true);
  }
  effect.Object().SetPosition(pos);
  return pos;
}

Ref<SceneObject> CopyAt(const EffectManager::TemplatePtr& source, Vec3 pos, SceneObject* parent = nullptr) {
  if (!source || IsSuppressed()) return nullptr;
  SceneObject& copy = source->Instantiate(parent);
  // Under a parent the position is an offset from it; without one it is a point in the world.
  copy.SetLocalPosition(pos);
  return copy;
}

// Passes null through, so callers need no separate test for a copy that was not made.
template <class T>
Ref<T> PartOf(const Ref<SceneObject>& object) {
  return object ? object->Get<T>() : nullptr;
}

bool IsOutOfSight(const Unit2D& shooter) {
  const Ref<Unit2D> me = EntityManager::MyUnit();
  // While the player has no unit, nothing counts as out of sight.
  return me && static_cast<float>(FLM_Extentions::NodeDistance(me->position(), shooter.position())) >=
                   EffectManager::SHOW_EFFECT_LIMIT_DISTANCE;
}

}  // namespace

FARLAND_COMPONENT(EffectManager);
FARLAND_COMPONENT(EffectCreator);

void EffectManager::Load(const std::string& name, std::function<void(TemplatePtr)> loaded) {
  VessaAddressableManager::LoadAsset<Template>(name, [name, loaded = std::move(loaded)](TemplatePtr source) {
    const auto manager = Instance();
    // The extra use is taken once per name, after a load that succeeded. It keeps the template
    // loaded between showings, when the copies have given back their own uses.
    if (source && manager && !manager->_Kept.contains(name)) {
      manager->_Kept[name] = VessaAddressableManager::LoadAssetForceSync<Template>(name);
    }
    // A failed load passes null on, so whoever waits for the effect is still answered.
    loaded(std::move(source));
  });
}

void EffectManager::OnDestroy() {
  for (const auto& [name, source] : _Kept) VessaAddressableManager::UnloadAsset(source);
  // They give their bundles back as they go.
  for (const auto& [name, reusables] : _Reusables) {
    for (const Ref<Effect>& effect : reusables.idle) {
      // An idle effect may have been destroyed in the meantime, which leaves an empty reference in
      // the list.
      if (effect) effect->Object().Destroy();
    }
  }
}

// Only the kinds whose end is their own timer's and which keep nothing of a showing but what Renew, the poses and their
// replay set back: the plain ones, and the interface's unless it only hides at its end.
void EffectManager::Remember(const std::string& name, Effect& effect) {
  const std::type_info& kind = typeid(effect);
  // Comparing exact types shuts out derived kinds, which a cast would let through although they
  // may carry state that Renew does not reset.
  const bool plain = kind == typeid(Effect) || kind == typeid(EffectHit) || kind == typeid(EffectCritical);
  if (!plain && !(kind == typeid(EffectUI) && static_cast<EffectUI&>(effect).EndsWhenDone())) return;
  const auto manager = Instance();
  if (!manager) return;
  Reusables& reusables = manager->_Reusables[name];
  // Only the first copy of a name is recorded; later ones come from the same template and share
  // its poses.
  if (reusables.made.empty()) {
    for (const SceneObject* object : effect.Object().Subtree()) {
      reusables.made.push_back(
          {object->LocalPosition(), object->LocalRotation(), object->LocalScale(), object->ActiveSelf()});
    }
    reusables.animated = !effect.Object().GetAllInChildren<Animator>().empty();
  }
  effect.SetReusable();
}

// One that ended under another object, such as the control that was tapped, is taken off it, so that the object's
// going does not take it along.
bool EffectManager::TakeBack(Effect& effect) {
  const auto manager = Instance();
  // A refusal makes DoDestory go on with the ordinary removal.
  if (!manager || effect.Object().Condemned()) return false;
  const auto found = manager->_Reusables.find(effect.BundleName());
  if (found == manager->_Reusables.end()) return false;
  effect.SetActive(false);
  effect.Object().SetParent(nullptr);
  found->second.idle.emplace_back(&effect);
  return true;
}

Ref<Effect> EffectManager::Reuse(const std::string& name) {
  const auto manager = Instance();
  if (!manager) return nullptr;
  const auto found = manager->_Reusables.find(name);
  if (found == manager->_Reusables.end()) return nullptr;
  Reusables& reusables = found->second;
  // Takes the latest returned effect first. Entries that cannot be shown leave the list for good,
  // and the search goes on until one fits or none is left.
  while (!reusables.idle.empty()) {
    const Ref<Effect> effect = std::move(reusables.idle.back());
    reusables.idle.pop_back();
    if (!effect) continue;
    // A new one would belong to the scene that is active now.
    if (effect->Object().SceneName() != Scenes::Active()) {
      // The effect still has its bundle name, so Effect::OnDestroy gives the asset back.
      effect->Object().Destroy();
      continue;
    }
    const std::vector<SceneObject*> objects = effect->Object().Subtree();
    // Poses are matched by their place in the subtree, so a part that was added or lost since
    // would shift them onto the wrong objects.
    if (objects.size() != reusables.made.size()) {
      effect->Object().Destroy();
      continue;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
      const Pose& made = reusables.made[i];
      objects[i]->SetLocalPosition(made.position);
      objects[i]->SetLocalRotation(made.rotation);
      objects[i]->SetLocalScale(made.scale);
      // The root, at index 0, is left for later, so that nothing shows before all the poses are
      // back and Renew has run.
      if (i > 0) objects[i]->SetActive(made.active);
    }
    // Without this _Removed would still be set, and the next DoDestory would return at once and
    // leave the effect standing.
    effect->Renew();
    effect->SetActive(true);
    // Remembered from the first copy, which spares the search for names that have no animator.
    if (reusables.animated) {
      for (const auto& animator : effect->Object().GetAllInChildren<Animator>()) animator->Rebind();
    }
    return effect;
  }
  return nullptr;
}

template <class T>
void EffectManager::Create(const std::string& name, CallbackOf<T> created) {
  // The name is captured by value, because the load may finish after the caller's string has gone.
  Load(name, [name, created = std::move(created)](const TemplatePtr& source) { created(Copy<T>(source, name)); });
}

void EffectManager::Show(const std::string& name, Vec3 pos, Ref<SceneObject> owner, float height, bool isMyEffect,
                         Turn turn, Callback callback) {
  if (IsSuppressed(name)) return Answer(callback, nullptr);
  // Copies its arguments, since it may run long after Show has returned, and accepts the null of a
  // failed load.
  const auto setUp = [=](const Ref<Effect>& effect) {
    if (!effect) return;
    effect->SetMyEffect(isMyEffect);
    const Vec3 point = Place(*effect, pos, owner, height);
    // Place has left the effect without a parent here. Set as a local position, a point of (0, 1,
    // 0) keeps it 1 above the owner's origin, along the owner's own y axis.
    if (effect->followType == FollowType::Attach) {
      effect->Object().SetParent(owner.Get(), true);
      effect->Object().SetLocalPosition(point);
    }
    if (turn) turn(*effect);
  };
  // The caller may keep the reference beyond the effect's end, so it gets a new copy that is not
  // marked as reusable.
  if (callback) {
    return Create<Effect>(name, [=](const Ref<Effect>& effect) {
      setUp(effect);
      Answer(callback, effect);
    });
  }
  // Nobody else holds it, so once it ends it can be shown again.
  if (const Ref<Effect> again = Reuse(name)) {
    // Comes before playing, because PlayEffect reads the own-effect flag, which Renew has just
    // cleared.
    setUp(again);
    // What starting did for it the first time.
    return again->PlayEffect();
  }
  Create<Effect>(name, [=](const Ref<Effect>& effect) {
    // Must precede the set-up, which moves and may turn the copy: the recorded poses have to be
    // those of the template.
    if (effect) Remember(name, *effect);
    setUp(effect);
  });
}

void EffectManager::CreateEffectAsync(const std::string& effectName, Vec3 pos, Ref<SceneObject> owner, float height,
                                      bool isMyEffect, Callback callback) {
  Show(effectName, pos, std::move(owner), height, isMyEffect, {}, std::move(callback));
}

void EffectManager::CreateEffectWithDirAsync(const std::string& effectName, Vec3 pos, Ref<SceneObject> owner,
                                             float height, Direction dir, Callback callback) {
  const auto turn = [dir, owner](Effect& effect) {
    // Without a direction the rotation stays as the template has it, also for a reused effect,
    // whose poses Reuse has restored.
    if (dir != Direction::None) effect.SetRot(dir, owner);
  };
  // The fixed false means that effects shown this way do not shake the camera.
  Show(effectName, pos, owner, height, false, turn, std::move(callback));
}

void EffectManager::CreateEffectWithDirVectorAsync(const std::string& effectName, Vec3 pos, Ref<SceneObject> owner,
                                                   Vec3 kDirection, float height, bool isMyEffect, Callback callback) {
  Show(
      effectName, pos, std::move(owner), height, isMyEffect,
      [kDirection](Effect& effect) { effect.SetRot(kDirection); }, std::move(callback));
}

void EffectManager::CreateBuffEffectAsync(const std::string& effectName, Vec3 pos, Ref<SceneObject> owner, float height,
                                          bool dontShowEffectIfNoLoop, Callback callback) {
  if (IsSuppressed(effectName)) return Answer(callback, nullptr);
  Create<Effect>(effectName, [=](const Ref<Effect>& effect) {
    // Power saving may have come on during the load, so it is tested again. A destroyTime above 0
    // means that the effect ends by itself: with dontShowEffectIfNoLoop, one of 1 second is
    // dropped and one of 0 is shown.
    if (effect && (IsSuppressed() || (dontShowEffectIfNoLoop && effect->DestroyTime() > 0))) {
      // Before it has started, so it is neither seen nor heard.
      effect->SetActive(false);
      // The qualified call bypasses overrides such as that of EffectUI, which may only hide the
      // object and so keep it and its asset.
      effect->Effect::DoDestory();
      return Answer(callback, nullptr);
    }
    if (effect) Place(*effect, pos, owner, height);
    Answer(callback, effect);
  });
}

void EffectManager::CreateEffectBulletAsync(BulletShot shot, CallbackOf<EffectBullet> callback) {
  const auto launch = [shot, callback](const Ref<EffectBullet>& bullet) {
    // The attack must land even when no bullet can be shown, so without one the hit is applied at
    // once.
    bullet ? bullet->SettingData(shot) : shot.Land();
    Answer(callback, bullet);
  };
  // The shooter is tested before IsOutOfSight, which takes it by reference. A shot from too far
  // away lands immediately, without a load.
  if (!InstanceExists() || !shot.Row || !shot.From || IsOutOfSight(*shot.From)) return launch(nullptr);
  Create<EffectBullet>(shot.Row->Remote, launch);
}

void EffectManager::CreateEffectDeath(const std::string& effectName, Vec3 pos, CallbackOf<EffectDeath> callback) {
  if (IsSuppressed(effectName)) return Answer(callback, nullptr);
  Create<EffectDeath>(effectName, [=](const Ref<EffectDeath>& effect) {
    // Only the position is applied; the attachment, the raise and the owner play no part here.
    if (effect) effect->Object().SetPosition(pos);
    Answer(callback, effect);
  });
}

Ref<EffectDamage> EffectManager::CreateDamageEffect(const TemplatePtr& source, Vec3 pos, int64_t controlValue,
                                                    DamageType dmgType) {
  const auto number = PartOf<EffectDamage>(CopyAt(source, pos));
  if (number) number->SetControlValue(controlValue, dmgType);
  return number;
}

Ref<SceneObject> EffectManager::CreateEffectGetItem(const TemplatePtr& source, Vec3 pos, int64_t controlValue,
                                                    int32_t itemIndex) {
  const Ref<SceneObject> copy = CopyAt(source, pos);
  if (const auto gain = PartOf<EffectGetItem>(copy)) {
    // An index below 1 means that there is no item: index 0 with value 500 passes on the 500,
    // while index 7 passes on only the 7.
    itemIndex < 1 ? gain->SetControlValue(controlValue) : gain->SetImageValue(itemIndex);
  }
  return copy;
}

Ref<SceneObject> EffectManager::CreateEffectGetQuestItem(const TemplatePtr& source, Vec3 pos, const std::string& msg) {
  const Ref<SceneObject> copy = CopyAt(source, pos);
  if (const auto gain = PartOf<EffectGetItem>(copy)) gain->SetControlString(msg);
  return copy;
}

Ref<SceneObject> EffectManager::CreateEffectLevelUp(const TemplatePtr& source, Vec3 pos, Ref<SceneObject> owner,
                                                    int32_t controlValue) {
  // Tested here because CopyAt takes a null parent as none and would place the banner at the
  // offset in the world.
  const Ref<SceneObject> copy = owner ? CopyAt(source, pos, owner.Get()) : nullptr;
  if (const auto banner = PartOf<EffectLevelUp>(copy)) banner->SetControlValue(controlValue);
  return copy;
}

void EffectCreator::Configure(LayoutReader& layout) {
  eft_bundle_name = layout.Require("effect");
  layout.Read("localScale", localScale);
  layout.Read("localPos", localPos);
}

void EffectCreator::OnStart() {
  VessaAddressableManager::InstantiateAsset(eft_bundle_name, Object(), false, localPos,
                                            [scale = localScale](const Ref<SceneObject>& instance) {
                                              if (instance) instance->SetLocalScale(scale);
                                            });
}

}  // namespace farland
