/*
 * Looks up the emblem's row in the tables and passes its icon name, with the image, to the loader
 * of atlas sprites.
 */
#include "ui/framework/guild_mark.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"

namespace farland {

void SetGuildMarkSprite(uint32_t emblemIndex, Ref<Image> image) {
  if (const auto mark = TableManager::GetGuildEmblem(emblemIndex)) {
    VessaAddressableManager::SetImageSprite(std::move(image), "atlas_guildmark", mark->Icon, true);
  }
}

}  // namespace farland
