#pragma once

// All of the namespace Helpers. Each of these headers also stands alone.
#include "foundation/low_device.h"
#include "rules/ability_rules.h"
#include "rules/device_rules.h"
#include "rules/directions.h"
#include "rules/item_texts.h"
#include "rules/name_checks.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
