#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/singleton.h"
#include "world/effects/effect_bullet.h"
#include "world/effects/floating_numbers.h"

namespace farland {

class Template;

// Places effects in the world by the names that the tables give them.
//
// A callback is always answered, with an empty Ref when there is no effect: for the name "0", a missing asset, or
// outside the world. It usually comes before the call returns but may come later, so it must test what it captures.
class EffectManager : public SingletonClassWithoutDontDestroy<EffectManager> {
 public:
  template <class T>
  using CallbackOf = std::function<void(Ref<T>)>;
  using Callback = CallbackOf<Effect>;
  using TemplatePtr = std::shared_ptr<const Template>;

  // In cells from the player's own unit.
  static constexpr float SHOW_EFFECT_LIMIT_DISTANCE = 20;

  // `height` is that of the owning unit. The template decides where on it the effect shows, and whether it follows.
  static void CreateEffectAsync(const std::string& effectName, Vec3 pos, Ref<SceneObject> owner = nullptr,
                                float height = 0, bool isMyEffect = false, Callback callback = {});
  static void CreateEffectWithDirAsync(const std::string& effectName, Vec3 pos, Ref<SceneObject> owner, float height,
                                       Direction dir, Callback callback = {});
  static void CreateEffectWithDirVectorAsync(const std::string& effectName, Vec3 pos, Ref<SceneObject> owner,
                                             Vec3 kDirection, float height, bool isMyEffect, Callback callback = {});
  // With `dontShowEffectIfNoLoop`, only an effect that lasts is shown.
  static void CreateBuffEffectAsync(const std::string& effectName, Vec3 pos, Ref<SceneObject> owner, float height,
                                    bool dontShowEffectIfNoLoop, Callback callback = {});
  // The hit always lands: when no bullet is made, such as far from the player, it does so at once.
  static void CreateEffectBulletAsync(BulletShot shot, CallbackOf<EffectBullet> callback = {});
  static void CreateEffectDeath(const std::string& effectName, Vec3 pos, CallbackOf<EffectDeath> callback = {});

  // These copy a template that the caller holds; FloatingTemplates::Current() has the usual ones.
  static Ref<EffectDamage> CreateDamageEffect(const TemplatePtr& source, Vec3 pos, int64_t controlValue,
                                              DamageType dmgType);
  // Shows the item's picture, or the amount when `itemIndex` is below 1.
  static Ref<SceneObject> CreateEffectGetItem(const TemplatePtr& source, Vec3 pos, int64_t controlValue,
                                              int32_t itemIndex);
  static Ref<SceneObject> CreateEffectGetQuestItem(const TemplatePtr& source, Vec3 pos, const std::string& msg);
  // `pos` is local to the owner.
  static Ref<SceneObject> CreateEffectLevelUp(const TemplatePtr& source, Vec3 pos, Ref<SceneObject> owner,
                                              int32_t controlValue);

  // An effect that was shown without a callback has ended: true when it is kept, hidden, to be shown again.
  static bool TakeBack(Effect& effect);

 private:
  // How an object of an effect stood when its template made it.
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    bool active;
  };
  // The effects of one name that nobody else holds: a crowd's blows show the same few again and again, and making
  // one from its template costs many times what showing a kept one again does.
  struct Reusables {
    std::vector<Pose> made;  // of its objects, parents first
    bool animated = false;
    std::vector<Ref<Effect>> idle;
  };
  using Turn = std::function<void(Effect&)>;

  void OnDestroy() override;
  // Gives null when the asset is missing.
  static void Load(const std::string& name, std::function<void(TemplatePtr)> loaded);
  template <class T>
  static void Create(const std::string& name, CallbackOf<T> created);
  static void Show(const std::string& name, Vec3 pos, Ref<SceneObject> owner, float height, bool isMyEffect, Turn turn,
                   Callback callback);
  // An ended effect of that name, standing as a new one does, or null.
  static Ref<Effect> Reuse(const std::string& name);
  static void Remember(const std::string& name, Effect& effect);

  // One use of every effect shown so far, so that its bundle is not read again for each blow.
  std::unordered_map<std::string, TemplatePtr> _Kept;
  std::unordered_map<std::string, Reusables> _Reusables;
};

// Makes one effect as its child when it starts: <EffectCreator effect="effect_aura" localPos="0 1 0" localScale="2"/>
class EffectCreator : public Component {
 public:
  void Configure(LayoutReader& layout) override;

 private:
  void OnStart() override;

  std::string eft_bundle_name;
  Vec3 localScale{1};
  Vec3 localPos{0};
};

}  // namespace farland
