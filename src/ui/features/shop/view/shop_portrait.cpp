#include "ui/features/shop/view/shop_body.h"

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/widgets.h"
#include "rules/scene_layers.h"
#include "ui/features/shop/view/shop_controller.h"

namespace farland {
namespace {

// A portrait is drawn 600 by 560 with the feet near its bottom edge; this stands a whole figure in the window's corner.
constexpr Vec3 kDefaultPortraitScale{0.32f, 0.32f, 1};
constexpr Vec3 kDefaultPortraitPosition{0, -14, 0};

}  // namespace

void ShopCommon::ExitShop() { ClearPortrait(); }

void ShopCommon::ClearPortrait() {
  if (!NpcLiveImgInst) return;
  VessaAddressableManager::ReleaseInstance(std::exchange(NpcLiveImgInst, nullptr), false);
  _shopNpcLiveImgParent->DestroyChildren();  // The one portrait, not a list.
}

// A merchant's placement comes from the window's layout, the last record for the unit winning; one without a record
// stands at the default.
Routine ShopCommon::MakeClassLiveImg(std::string npcName, int32_t npcIndex) {
  ClearPortrait();
  const Ref<SceneObject> loaded =
      co_await VessaAddressableManager::InstantiateAsset(npcName, _shopNpcLiveImgParent.Get(), false, Vec3(0));
  ClearPortrait();
  if (!loaded) co_return;
  NpcLiveImgInst = loaded;
  SceneObject& portrait = *loaded;
  portrait.SetLocalPosition(Vec3(0));
  portrait.SetLocalRotation(Quat(1, 0, 0, 0));
  portrait.SetLayerRecursively(LayerNumber(SceneLayer::UI));
  Vec3 scale = kDefaultPortraitScale;
  Vec3 place = kDefaultPortraitPosition;
  for (const MeshPortraitData& data : ShopController::Instance()->MeshPortraitDatas) {
    if (data.UnitIndex != npcIndex) continue;
    scale = data.Unit_Scale;
    place = data.Unit_Position;
  }
  portrait.SetLocalScale(scale);
  _shopNpcLiveImgParent->SetLocalPosition(place);
}

}  // namespace farland
