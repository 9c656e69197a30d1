#pragma once

// All of the namespace FLM_Extentions. Each of these headers also stands alone.
#include "rules/ability_rules.h"
#include "rules/classifications.h"
#include "rules/damage_types.h"
#include "rules/device_rules.h"
#include "rules/directions.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "rules/time_texts.h"
