/*
 * Sets the pictures and button states that guild windows and rows have in common, and fetches the
 * two lists of applications. A fetched list opens its page only from the answer's callback, and
 * only if the caller asked for that and the window exists by then.
 */
#include "ui/features/guild/view/guild_views.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/guild/view/guild_ui.h"

namespace farland {

void GuildViews::SetClassSprite(int32_t characterIndex, Ref<Image> image) {
  // The sprite's name ends in the index, so index 3 gives "common_icon_Class_3".
  VessaAddressableManager::SetImageSprite(std::move(image), "atlas_common",
                                          "common_icon_Class_" + std::to_string(characterIndex));
}

void GuildViews::SetContributionSprite(Ref<Image> image) {
  // Without a table row for the currency the image is left as it was.
  if (const auto item = TableManager::GetItem(TableManager::Vars()->Guild_ContributePoint_ID)) {
    VessaAddressableManager::SetImageSprite(std::move(image), "atlas_item", item->IconImgName);
  }
}

void GuildViews::SetButtonEnabled(Button& button, bool interactable) {
  constexpr Color kGreyed = Color::Bytes(100, 100, 100);
  // Tapping and tint change together, so a button enabled again also loses its grey.
  button.SetInteractable(interactable);
  button.Background().SetColor(interactable ? kWhite : kGreyed);
}

void GuildViews::ReqGuildRequestList(bool isOpen) {
  GuildManager::Instance()->ReqGuildRequestList({.shown = [isOpen](const auto&) {
    // The window is looked up when the answer arrives, as it may have changed since the request.
    if (const auto window = GuildUI::Instance(); window && isOpen) window->Open_RequestList();
  }});
}

void GuildViews::ReqJoinGuildRequest(bool isShow) {
  GuildManager::Instance()->ReqJoinGuildRequest({.shown = [isShow](const auto&) {
    if (const auto window = GuildUI::Instance(); window && isShow) window->OpenRequestList();
  }});
}

}  // namespace farland
