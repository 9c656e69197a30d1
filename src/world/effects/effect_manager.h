#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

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

  // These copy a template that the caller holds; BattleUIController::Effects() has the usual ones.
  static Ref<EffectDamage> CreateDamageEffect(const TemplatePtr& source, Vec3 pos, int64_t controlValue,
                                              DamageType dmgType);
  // Shows the item's picture, or the amount when `itemIndex` is below 1.
  static Ref<SceneObject> CreateEffectGetItem(const TemplatePtr& source, Vec3 pos, int64_t controlValue,
                                              int32_t itemIndex);
  static Ref<SceneObject> CreateEffectGetQuestItem(const TemplatePtr& source, Vec3 pos, const std::string& msg);
  // `pos` is local to the owner.
  static Ref<SceneObject> CreateEffectLevelUp(const TemplatePtr& source, Vec3 pos, Ref<SceneObject> owner,
                                              int32_t controlValue);

 private:
  void OnDestroy() override;
  // Gives null when the asset is missing.
  static void Load(const std::string& name, std::function<void(TemplatePtr)> loaded);
  template <class T>
  static void Create(const std::string& name, CallbackOf<T> created);

  // One use of every effect shown so far, so that its bundle is not read again for each blow.
  std::unordered_map<std::string, TemplatePtr> _Kept;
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
