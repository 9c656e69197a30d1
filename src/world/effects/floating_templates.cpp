/*
 * Keeps a pointer to the templates last offered, and gives an empty set while there is none.
 */
#include "world/effects/floating_templates.h"

#include "engine/scene/engine.h"
#include "foundation/offered.h"

namespace farland {

namespace {

struct OfferedFloatingTemplates : Offered<const FloatingTemplates*> {};

}  // namespace

const FloatingTemplates& FloatingTemplates::Current() {
  static const FloatingTemplates kNone;
  const auto* offered = EngineLocal<OfferedFloatingTemplates>().Get();
  return offered ? **offered : kNone;
}

void FloatingTemplates::Offer(Owner owner, const FloatingTemplates& templates) {
  // Only the address is kept, so `templates` must live as long as the offer.
  EngineLocal<OfferedFloatingTemplates>().Set(std::move(owner), &templates);
}

}  // namespace farland
