#pragma once

// All of the namespace Utility. Each of these headers also stands alone.
#include "foundation/crypto_utility.h"
#include "foundation/game_math.h"
#include "foundation/network_queries.h"
#include "foundation/quad_mesh.h"
#include "foundation/random_utility.h"
#include "foundation/scene_utility.h"
#include "foundation/task_ex.h"
#include "foundation/text_utility.h"
#include "foundation/time_checker.h"
