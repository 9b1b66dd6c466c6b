// Placement and hierarchy of scene objects.
#pragma once

#include "engine/core/Component.h"
